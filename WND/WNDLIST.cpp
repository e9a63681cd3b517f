// WNDLIST.cpp: the lists of windows and objects offered to list columns.
//
// Every list has one entry per window (or object), so that columns built from several of
// them line up: an entry that cannot be formatted is empty rather than left out.
#include <cstdint>

#include "DBGPRO.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"
#include "WND_LOC.h"

namespace {

// Pointer entries count 4 bytes against a list's byte limit: the most a list of texts holds.
constexpr MemIndex MaxEntries = static_cast<MemIndex>((MemListMaxBytes - sizeof(MEMLISTHDR)) / 4);
constexpr MemIndex ListRoom = 10;

constexpr const char *NoCallback = "NONE";
constexpr const char *NoSubClass = "NONE";
constexpr const char *UnknownSubClass = "UNKNOWN";
constexpr const char *BadObject = "ERROR";
constexpr SHORT BadObjectHandle = -1;

// Words of the object lists, indexed by class number.
constexpr const char *classWords[] = {nullptr,  "dialog", "menu",  "dialogitem", "menuitem",
                                      "plot",   "component", "model", "popup"};
constexpr const char *dialogItemWords[] = {nullptr,      "listbox",     "group",     "pushbutton",
                                           "entryfield", "checkbox",    "radiobutton", "scrollbar",
                                           "listcolumn", "static",      "combobox"};
constexpr const char *menuItemWords[] = {nullptr, "submenu", "button", "static", "check", "radio", "group"};

template <std::size_t N>
const char *wordOf(const char *const (&words)[N], int index, const char *otherwise)
{
    return index > 0 && static_cast<std::size_t>(index) < N ? words[index] : otherwise;
}

// A new list of texts, each entry through the format.
class TextList {
public:
    TextList(const char *format, String **list) : format_(format), list_(list)
    {
        if (list_)
            *list_ = static_cast<String *>(MemListMalloc(DataTstring, ListRoom, 0));
    }
    bool full() const { return !list_ || MemListCount(*list_) >= MaxEntries; }
    void add(std::int16_t type, const void *value)
    {
        if (full())
            return;
        String text = nullptr;
        if (VarCopyMemoryVariable(type, value, format_, DataTstring, &text, 0) != RtnOk || !text)
            text = MemStrDup("");
        MemListInsert(list_, MemListMaxEntries, &text);
    }
    void addText(const char *text)
    {
        const char *value = text ? text : "";
        add(DataTstring, &value);
    }
    void addShort(SHORT value) { add(DataTshort, &value); }
    // An address, which an integer format prints whole (VarFormatAddress).
    void addAddress(const void *address)
    {
        if (full())
            return;
        String text = nullptr;
        if (VarFormatAddress(address, format_, &text) != RtnOk || !text || text == NULL_CHARARRAY)
            text = MemStrDup("");
        MemListInsert(list_, MemListMaxEntries, &text);
    }
    MemIndex count() const { return list_ ? MemListCount(*list_) : 0; }

private:
    const char *format_;
    String **list_;
};

// One entry per window in handle order, leaving out those whose resource name is hidden.
template <class Entry>
MemIndex windowList(const char *format, String **list, Entry entry)
{
    TextList texts(format, list);
    SHORT level = DbgSuppressEditor;
    DbgQuerySuppression(&level);
    for (WNDREC *w = WndGetNextWindowRecord(HandleTnone, nullptr); w && !texts.full();
         w = WndGetNextWindowRecord(HandleTnone, w)) {
        if (!DbgIsNameSuppressed(w->resName, level))
            entry(texts, w);
    }
    return texts.count();
}

MemIndex callbackList(const char *format, String **list, GuiCallbackKind kind)
{
    return windowList(format, list, [kind](TextList &texts, WNDREC *w) {
        void *address = nullptr;
        if (GuiQueryWindowCallback(w, kind, &address) != RtnOk || !address) {
            texts.addText(NoCallback);
            return;
        }
        // An address does not fit the framework's 32-bit long: in full, in decimal without
        // a format, and whole through an integer format.
        texts.addAddress(address);
    });
}

// One entry per object in handle order; an object of a class without records ends the list
// with the error entry.
template <class Entry>
MemIndex objectList(WNDREC *window, const char *format, String **list, Entry entry)
{
    TextList texts(format, list);
    MemIndex count = window ? MemListCount(window->objects) : 0;
    for (MemIndex i = 1; i < count && !texts.full(); ++i) {
        const WNDOBJREC &object = window->objects[i];
        if (!wordOf(classWords, object.sysClass, nullptr) || !object.record) {
            entry(texts, nullptr);
            break;
        }
        entry(texts, &object);
    }
    return texts.count();
}

}  // namespace

// ---- Windows -------------------------------------------------------------------------------

MemIndex WndRetrieveWindowHandles(const char *format, String **list)
{
    return windowList(format, list, [](TextList &t, WNDREC *w) { t.addShort(w->handle); });
}

MemIndex WndRetrieveWindowResIds(const char *format, String **list)
{
    return windowList(format, list, [](TextList &t, WNDREC *w) { t.addText(w->resName); });
}

MemIndex WndRetrieveWindowNames(const char *format, String **list)
{
    return windowList(format, list, [](TextList &t, WNDREC *w) { t.addText(w->name); });
}

MemIndex WndRetrieveWindowTitles(const char *format, String **list)
{
    return windowList(format, list, [](TextList &t, WNDREC *w) {
        WndText title;
        wndEvaluate(w->title, &title);
        t.addText(title.get());
    });
}

MemIndex WndRetrieveWindowParents(const char *format, String **list)
{
    return windowList(format, list, [](TextList &t, WNDREC *w) { t.addShort(w->parent.window); });
}

MemIndex WndRetrieveWindowPaintAddress(const char *format, String **list)
{
    return callbackList(format, list, GuiCallbackPaint);
}
MemIndex WndRetrieveWindowButtonAddress(const char *format, String **list)
{
    return callbackList(format, list, GuiCallbackButton);
}
MemIndex WndRetrieveWindowMouseAddress(const char *format, String **list)
{
    return callbackList(format, list, GuiCallbackMouseMove);
}
MemIndex WndRetrieveWindowKeyAddress(const char *format, String **list)
{
    return callbackList(format, list, GuiCallbackKey);
}
MemIndex WndRetrieveWindowDlgItmAddress(const char *format, String **list)
{
    return callbackList(format, list, GuiCallbackDlgItm);
}
MemIndex WndRetrieveWindowMnuItmAddress(const char *format, String **list)
{
    return callbackList(format, list, GuiCallbackMnuItm);
}

// ---- Objects of one window -----------------------------------------------------------------

MemIndex WndRetrieveObjectSystemClasses(WNDREC *window, const char *format, String **list)
{
    return objectList(window, format, list, [](TextList &t, const WNDOBJREC *o) {
        t.addText(o ? classWords[o->sysClass] : BadObject);
    });
}

MemIndex WndRetrieveObjectSubClasses(WNDREC *window, const char *format, String **list)
{
    return objectList(window, format, list, [](TextList &t, const WNDOBJREC *o) {
        if (!o)
            t.addText(BadObject);
        else if (o->sysClass == SysClassTdialogitem)
            t.addText(wordOf(dialogItemWords, wndObjectSubClass(o->record), UnknownSubClass));
        else if (o->sysClass == SysClassTmenuitem)
            t.addText(wordOf(menuItemWords, wndObjectSubClass(o->record), UnknownSubClass));
        else
            t.addText(NoSubClass);
    });
}

MemIndex WndRetrieveObjectHandles(WNDREC *window, const char *format, String **list)
{
    return objectList(window, format, list, [](TextList &t, const WNDOBJREC *o) {
        t.addShort(o ? wndObjectHandle(o->record) : BadObjectHandle);
    });
}

MemIndex WndRetrieveObjectResourceIds(WNDREC *window, const char *format, String **list)
{
    return objectList(window, format, list, [](TextList &t, const WNDOBJREC *o) {
        t.addText(o ? wndObjectResName(o->record) : BadObject);
    });
}
