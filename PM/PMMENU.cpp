// PMMENU.cpp: menu bars, their accelerators, the menu sub-procedure and the operations on
// menus and menu items.
//
//   item class   entry (a QAction)                              attribute
//   1 submenu    a QMenu's menu action, its children inside     -
//   2 button     an action (the help item's choice is help)     disabled
//   3 static     a separator (MnuStatFseparator), else a label  -
//   4 check      a checkable action                             disabled
//   5 radio      a checkable action (no exclusive group: the
//                menu module clears the other radio items)
//   6 group      no entry: its children stand in its place
//
// An item with a bitmap (value string or file name) shows the bitmap instead of its text,
// at the item's size (cx, cy; the bitmap's own size while they are 0). Its text is never
// changed.
//
// Accelerators (Ctrl or Shift with a character or a virtual key) are QShortcuts of the
// frame; the item's text shows them after a tab, which the menus place in their shortcut
// column. A letter answers with and without Shift held, as the platform matches the
// character typed: Ctrl+S and Ctrl+s both choose "\tCtrl+S".
//
// Marks, enabled states and texts change under QSignalBlocker and send nothing; only the
// operations that the runtime engine expects to route select (setting and clearing a
// check item, setting a radio item) route it, explicitly. Qt toggles a checkable action
// by itself when it is chosen: the menu's handler undoes that first, and the mark then
// changes only through those operations.
//
// State: the selected item (the item highlighted last in any menu of the program), kept
// as window handle, client and item handle, so that it is never used once its window is
// gone.
#include <QtCore/QSignalBlocker>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWidgetAction>

#include <algorithm>
#include <utility>

#include "DLGPRO.h"
#include "MEMPRO.h"
#include "MNUPRO.h"
#include "PMDRAW.h"
#include "PMMENU.h"
#include "PMWIN.h"
#include "SYSPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// Limits of a changed item text, in characters: the label, then the accelerator text.
constexpr std::size_t kLabelChars = 80;
constexpr std::size_t kAccelChars = 19;

// ---- Texts ---------------------------------------------------------------------------------

// The head of a UTF-8 text of at most that many characters.
std::string headChars(const char *text, std::size_t chars)
{
    std::size_t i = 0, seen = 0;
    for (; text[i]; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == chars)
            break;
    }
    return std::string(text, i);
}

// The item's label resolved to text; empty when it has none or it does not resolve.
std::string labelOf(const MNUITMREC *item)
{
    std::string label;
    String text = nullptr;
    if (item->label && VarRetrieveValue(item->label, nullptr, DataTstring, &text, 0) == RtnOk && text)
        label = text;
    MemFree(text);
    return label;
}

// A label's text as a static item shows it: the mnemonic markers dropped.
QString plainText(const std::string &text)
{
    QString plain;
    const QString source = QString::fromUtf8(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == QLatin1Char('~') && i + 1 < source.size() && source[i + 1] != QLatin1Char('~'))
            continue;
        if (source[i] == QLatin1Char('~') && i + 1 < source.size())
            ++i;
        plain += source[i];
    }
    return plain;
}

QString entryText(const std::string &label, const char *accel)
{
    QString text = PMMenuText(label);
    if (accel)
        text += QString::fromUtf8(accel).replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

QLabel *staticLabel(QAction *action)
{
    auto *widgetAction = qobject_cast<QWidgetAction *>(action);
    return widgetAction ? qobject_cast<QLabel *>(widgetAction->defaultWidget()) : nullptr;
}

// ---- Accelerators --------------------------------------------------------------------------

struct VKeyRow {
    VKeyType vkey;
    Qt::Key key;
    const char *name;
};

constexpr VKeyRow kVKeys[] = {
    {VKeyTinsert, Qt::Key_Insert, "Insert"},
    {VKeyTdelete, Qt::Key_Delete, "Delete"},
    {VKeyTtab, Qt::Key_Tab, "Tab"},
    {VKeyTenter, Qt::Key_Enter, "Enter"},  // the numeric keypad's Enter
    {VKeyTbackspace, Qt::Key_Backspace, "BackSpace"},
    {VKeyTpageup, Qt::Key_PageUp, "PageUp"},
    {VKeyTpagedown, Qt::Key_PageDown, "PageDown"},
    {VKeyThome, Qt::Key_Home, "Home"},
    {VKeyTend, Qt::Key_End, "End"},
    {VKeyTspace, Qt::Key_Space, "Space"},
    {VKeyTleft, Qt::Key_Left, "Left"},
    {VKeyTright, Qt::Key_Right, "Right"},
    {VKeyTup, Qt::Key_Up, "Up"},
    {VKeyTdown, Qt::Key_Down, "Down"},
    {VKeyTescape, Qt::Key_Escape, "Esc"},
};

std::string utf8Of(char32_t code)
{
    return QString::fromUcs4(&code, 1).toStdString();
}

void addEntry(std::vector<PmAccelEntry> *table, Qt::KeyboardModifiers modifiers, int key, HandleType item)
{
    if (table)
        table->push_back({QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))), item});
}

// ---- Bitmaps -------------------------------------------------------------------------------

bool hasBitmap(const MNUITMREC *item) { return item->bitmap.value || item->bitmap.name; }

// The item's bitmap at the item's size: clipped (natural size from the lower-left corner,
// the rest in the menu background) or stretched (rows and columns that fall away combined
// by AND or OR, else dropped). The file is read as every bitmap is, through the cache and
// its validating reader. Null when the file cannot be read.
QPixmap itemBitmap(const MNUITMREC *item)
{
    const char *file = item->bitmap.name;
    if (!file || !*file)
        return QPixmap();
    ULONG hint = item->bitmap.slot;
    LONG index = PMfindbitmap(file, &hint, 0, 0, PmBmpFnatural);
    if (index < 0) {
        if (PMreadbitmap(file, &hint, 0, 0, PmBmpFnatural) != RtnOk)
            return QPixmap();
        index = static_cast<LONG>(hint);
    }
    const BMPSLOT &natural = PMBitmapSlot(index);
    const QSize size(item->cx > 0 ? item->cx : natural.width, item->cy > 0 ? item->cy : natural.height);
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull())
        return QPixmap();
    LONG background = 0;
    GuiQuerySystemColor(SysPropTmenubkg, &background);
    out.fill(QColor::fromRgb(static_cast<QRgb>(background)));
    ULONG flags = PmBmpFclip;
    if (!(item->flags & MnuItmFbitmapclip)) {
        flags = PmBmpFstretch;
        if (item->flags & MnuItmFbitmapand)
            flags |= PmBmpFshrinkAnd;
        else if (item->flags & MnuItmFbitmapor)
            flags |= PmBmpFshrinkOr;
    }
    QPainter painter(&out);
    const RtnStatus drawn =
        PMDrawBitmapOn(painter, size.height(), file, &hint, 0, 0, size.width(), size.height(), background, flags);
    painter.end();
    return drawn == RtnOk ? QPixmap::fromImage(out) : QPixmap();
}

// Menus with bitmap items show icons at the size of their largest bitmap.
class PmMenuStyle : public QProxyStyle {
public:
    PmMenuStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_SmallIconSize ? std::max(base, extent) : base;
    }
    int extent = 0;
};

void showBitmap(const MNUITMREC *item, QAction *action, PmMenuStyle *style)
{
    const QPixmap pixmap = itemBitmap(item);
    if (style)
        style->extent = std::max({style->extent, pixmap.width(), pixmap.height()});
    if (QLabel *label = staticLabel(action)) {
        label->setPixmap(pixmap);
        return;
    }
    QSignalBlocker block(action);
    action->setText(QString());
    action->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
}

// ---- Menu windows --------------------------------------------------------------------------

// The menu window of a menu record, when it is that record's.
PmMenuData *menuWindowOf(MNUREC *menu, QWidget **widget = nullptr)
{
    if (!menu)
        return nullptr;
    PmMenuData *data = PMMenuData(menu->system, widget);
    return data && data->menu == menu ? data : nullptr;
}

// The entry of an item in its menu window; null for an item without its menu, a menu
// without its window, or an item that has no entry.
QAction *itemAction(MNUITMREC *item)
{
    if (!item || !item->menu)
        return nullptr;
    PmMenuData *data = menuWindowOf(item->menu);
    if (!data)
        return nullptr;
    const auto it = data->actions.find(item->handle);
    return it == data->actions.end() ? nullptr : it->second.data();
}

// The style of the menu window that shows an item's bitmap.
PmMenuStyle *menuStyleOf(MNUITMREC *item)
{
    QWidget *widget = nullptr;
    return menuWindowOf(item->menu, &widget) ? widget->findChild<PmMenuStyle *>(QString(), Qt::FindDirectChildrenOnly)
                                             : nullptr;
}

// The live item of a window by its handle (its command identifier); null once the
// window is gone, while it is being created, or for a handle that is not its menu item.
MNUITMREC *itemOf(HandleType window, PmHandle client, HandleType id)
{
    const PMWNDREC *slot = PMLiveSlot(window, client);
    if (!slot || !slot->window || slot->creating)
        return nullptr;
    auto *item = static_cast<MNUITMREC *>(WndGetObjectRecord(slot->window, id, SysClassTmenuitem, SubClassTall, nullptr));
    return item && item->sysClass == SysClassTmenuitem ? item : nullptr;
}

// ---- Sub-procedure -------------------------------------------------------------------------

struct SelectedItem {
    HandleType window = HandleTnone;
    PmHandle client = PmNoHandle;
    HandleType item = HandleTnone;
};

SelectedItem &selectedItem()
{
    static SelectedItem selected;
    return selected;
}

// The dialog item whose control is the widget or holds it, inside the client.
DLGITMREC *itemOfControl(const WNDREC *window, QWidget *focus, const QWidget *client)
{
    const MemIndex count = MemListCount(window->objects);
    for (QWidget *widget = focus; widget && widget != client; widget = widget->parentWidget())
        for (MemIndex i = 1; i < count; ++i) {
            const WNDOBJREC &entry = window->objects[i];
            auto *item = static_cast<DLGITMREC *>(entry.record);
            if (entry.sysClass == SysClassTdialogitem && item && item->system &&
                PMHandleObject(item->system) == widget)
                return item;
        }
    return nullptr;
}

DLGREC *firstDialog(const WNDREC *window)
{
    const MemIndex count = MemListCount(window->objects);
    for (MemIndex i = 1; i < count; ++i)
        if (window->objects[i].sysClass == SysClassTdialog && window->objects[i].record)
            return static_cast<DLGREC *>(window->objects[i].record);
    return nullptr;
}

// Help goes to what has the focus: a control's item, else the focused window's dialog,
// else that window. Without a focused framework window, the menu's own window.
LONG menuHelp(HandleType window, PmHandle client)
{
    QWidget *focus = QApplication::focusWidget();
    PmClient *focusClient = nullptr;
    for (QWidget *widget = focus; widget && !focusClient; widget = widget->parentWidget())
        focusClient = dynamic_cast<PmClient *>(widget);
    PMWNDREC *slot = focusClient ? PMLiveSlot(focusClient->handle(), focusClient->self()) : nullptr;
    if (!slot) {
        slot = PMLiveSlot(window, client);
        focus = nullptr;
    }
    if (!slot || !slot->window || slot->creating)
        return 0;
    WNDREC *target = slot->window;
    if (focus && focus != focusClient)
        if (DLGITMREC *item = itemOfControl(target, focus, focusClient)) {
            DlgItemActMsgRouter(item, ActMsgThelp, nullptr);
            return 0;
        }
    if (DLGREC *dialog = firstDialog(target))
        DlgDialogActMsgRouter(dialog, ActMsgThelp, nullptr);
    else
        WndWindowActMsgRouter(target, ActMsgThelp, nullptr);
    return 0;
}

LONG menuCommand(HandleType window, PmHandle client, HandleType id)
{
    MNUITMREC *item = itemOf(window, client, id);
    if (!item)
        return 0;
    switch (item->itemClass) {
    case MnuItmClassTbutton:
        if (item->flags & MnuBtnFhelp)
            return menuHelp(window, client);
        break;
    case MnuItmClassTcheck: {
        SHORT checked = 0;
        GuiQueryMenuCheckItemState(item, &checked);
        if (checked)
            GuiClearMenuCheckItemState(item);
        else
            GuiSetMenuCheckItemState(item);
        return 0;
    }
    case MnuItmClassTradio: MnuSetClearRadios(item); return 0;
    default: break;
    }
    MnuItemActMsgRouter(item, ActMsgTenter, nullptr);
    return 0;
}

LONG menuSelect(HandleType window, PmHandle client, HandleType id, bool posting)
{
    SelectedItem &selected = selectedItem();
    // The platform reports a change of the highlight, not the same item again.
    if (!posting && selected.window == window && selected.client == client && selected.item == id)
        return -1;
    const SelectedItem previous = std::exchange(selected, SelectedItem{});
    if (MNUITMREC *old = itemOf(previous.window, previous.client, previous.item))
        MnuItemActMsgRouter(old, ActMsgTlosefocus, nullptr);
    if (posting)
        return -1;
    MNUITMREC *item = itemOf(window, client, id);
    if (!item)
        return -1;
    selected = {window, client, id};
    MnuItemActMsgRouter(item, ActMsgTgainfocus, nullptr);
    return -1;
}

// The user chose an item from a menu: the selection ends, then the command.
void chosen(PmHandle menuWindow, HandleType id)
{
    const PmMenuData *data = PMMenuData(menuWindow);
    if (!data)
        return;
    const HandleType window = data->window;
    const PmHandle client = data->client;
    PMMenuSubProc(window, client, PmMenuMsg::Select, id, true);
    PMMenuSubProc(window, client, PmMenuMsg::Command, id);
}

void hovered(PmHandle menuWindow, QAction *action)
{
    bool ok = false;
    const int id = action ? action->data().toInt(&ok) : 0;
    const PmMenuData *data = ok ? PMMenuData(menuWindow) : nullptr;
    if (data)
        PMMenuSubProc(data->window, data->client, PmMenuMsg::Select, static_cast<HandleType>(id));
}

void watchHover(QWidget *menu, PmHandle menuWindow)
{
    auto onHover = [menuWindow](QAction *action) { hovered(menuWindow, action); };
    if (auto *popup = qobject_cast<QMenu *>(menu))
        QObject::connect(popup, &QMenu::hovered, popup, onHover);
    else if (auto *bar = qobject_cast<QMenuBar *>(menu))
        QObject::connect(bar, &QMenuBar::hovered, bar, onHover);
}

// An accelerator: the command of its item, unless the item or its menu is disabled.
void accelerated(PmHandle menuWindow, HandleType id)
{
    QWidget *widget = nullptr;
    const PmMenuData *data = PMMenuData(menuWindow, &widget);
    if (!data || !widget->isEnabled())
        return;
    const auto it = data->actions.find(id);
    if (it == data->actions.end() || !it->second || !it->second->isEnabled())
        return;
    PMMenuSubProc(data->window, data->client, PmMenuMsg::Command, id);
}

// A window's accelerator table: the frame's shortcuts, which go with it.
class PmAccelTable : public QObject {
public:
    PmAccelTable(QWidget *frame, PmHandle menuWindow, const std::vector<PmAccelEntry> &entries) : QObject(frame)
    {
        for (const PmAccelEntry &entry : entries) {
            // The first entry of a key combination is the one that counts.
            if (std::any_of(shortcuts_.begin(), shortcuts_.end(),
                            [&](const QPointer<QShortcut> &s) { return s && s->key() == entry.keys; }))
                continue;
            auto *shortcut = new QShortcut(entry.keys, frame);
            shortcut->setContext(Qt::WindowShortcut);
            const HandleType item = entry.item;
            QObject::connect(shortcut, &QShortcut::activated, shortcut,
                             [menuWindow, item] { accelerated(menuWindow, item); });
            shortcuts_.emplace_back(shortcut);
        }
    }
    ~PmAccelTable() override
    {
        for (QPointer<QShortcut> &shortcut : shortcuts_)
            delete shortcut.data();
    }

private:
    std::vector<QPointer<QShortcut>> shortcuts_;
};

// ---- Building ------------------------------------------------------------------------------

QAction *newStatic(MNUITMREC *item, QWidget *target, const std::string &label)
{
    if ((item->flags & MnuStatFseparator) && !hasBitmap(item)) {
        auto *separator = new QAction(target);
        separator->setSeparator(true);
        return separator;
    }
    auto *action = new QWidgetAction(target);
    auto *text = new QLabel;
    text->setTextFormat(Qt::PlainText);
    text->setContentsMargins(QApplication::style()->pixelMetric(QStyle::PM_MenuHMargin) + 4, 2, 4, 2);
    if (!hasBitmap(item))
        text->setText(plainText(label + (item->accelText ? item->accelText : "")));
    action->setDefaultWidget(text);
    return action;
}

// One entry of an item (groups have none); null for an unknown item class.
QAction *newEntry(MNUITMREC *item, PmMenuBuild &build, QWidget *target)
{
    const std::string label = labelOf(item);
    QAction *action = nullptr;
    switch (item->itemClass) {
    case MnuItmClassTsubmenu: {
        auto *submenu = new QMenu(target);
        watchHover(submenu, build.menuWindow);
        action = submenu->menuAction();
        PMWalkMenuItem(item->u.subMenu.firstChild, build, submenu);
        break;
    }
    case MnuItmClassTbutton: action = new QAction(target); break;
    case MnuItmClassTstatic: action = newStatic(item, target, label); break;
    case MnuItmClassTcheck:
    case MnuItmClassTradio:
        action = new QAction(target);
        action->setCheckable(true);
        break;
    default: return nullptr;
    }
    if (!action->isSeparator() && !staticLabel(action) && !hasBitmap(item))
        action->setText(entryText(label, item->accelText));
    if (hasBitmap(item))
        build.bitmaps.emplace_back(item, action);
    if ((item->flags & MnuItmFdisabled) &&
        (item->itemClass == MnuItmClassTbutton || item->itemClass == MnuItmClassTcheck ||
         item->itemClass == MnuItmClassTradio))
        action->setEnabled(false);
    action->setData(static_cast<int>(item->handle));
    const bool choosable = item->itemClass == MnuItmClassTbutton || item->itemClass == MnuItmClassTcheck ||
                           item->itemClass == MnuItmClassTradio;
    if (choosable) {
        const PmHandle menuWindow = build.menuWindow;
        const HandleType id = item->handle;
        QObject::connect(action, &QAction::triggered, action, [menuWindow, id, action](bool checked) {
            if (action->isCheckable()) {
                QSignalBlocker block(action);
                action->setChecked(!checked);
            }
            chosen(menuWindow, id);
        });
    }
    target->addAction(action);
    build.data->actions[item->handle] = action;
    item->system = PMRegisterHandle(action);
    return action;
}

// Gives the menu window a style for its bitmaps when it has any, and shows them.
void showBitmaps(QWidget *root, const PmMenuBuild &build)
{
    if (build.bitmaps.empty())
        return;
    // Made after every submenu, so that it goes after them.
    auto *style = new PmMenuStyle;
    style->setParent(root);
    root->setStyle(style);
    for (QMenu *menu : root->findChildren<QMenu *>())
        menu->setStyle(style);
    for (const auto &[item, action] : build.bitmaps)
        if (action)
            showBitmap(item, action, style);
}

// The presentation colours of the menu window on every menu of it.
void applyColors(QWidget *root, const PmMenuData &data)
{
    QList<QWidget *> widgets{root};
    for (QMenu *menu : root->findChildren<QMenu *>())
        widgets.push_back(menu);
    for (QWidget *widget : widgets) {
        QPalette palette = widget->palette();
        if (data.foreground >= 0) {
            const QColor color = QColor::fromRgb(static_cast<QRgb>(data.foreground));
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                             QPalette::Highlight})
                palette.setColor(role, color);
        }
        if (data.background >= 0) {
            const QColor color = QColor::fromRgb(static_cast<QRgb>(data.background));
            for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base,
                                             QPalette::HighlightedText})
                palette.setColor(role, color);
        }
        widget->setPalette(palette);
    }
}

RtnStatus setMark(MNUITMREC *item, bool checked, bool routeSelect)
{
    QAction *action = itemAction(item);
    if (!action)
        return RtnError;
    {
        QSignalBlocker block(action);
        action->setCheckable(true);
        action->setChecked(checked);
    }
    if (routeSelect)
        MnuItemActMsgRouter(item, ActMsgTselect, nullptr);
    return RtnOk;
}

RtnStatus queryMark(MNUITMREC *item, SHORT *checked)
{
    QAction *action = itemAction(item);
    if (!action)
        return RtnError;
    if (checked)
        *checked = action->isChecked() ? 1 : 0;
    return RtnOk;
}

RtnStatus modifyItem(MNUITMREC *item, const char *text)
{
    QAction *action = itemAction(item);
    if (!action)
        return RtnError;
    if (hasBitmap(item)) {
        showBitmap(item, action, menuStyleOf(item));
        return RtnOk;
    }
    if (!text)
        return RtnOk;
    const std::string label = headChars(text, kLabelChars);
    const std::string accel = item->accelText ? headChars(item->accelText, kAccelChars) : std::string();
    if (QLabel *static_ = staticLabel(action)) {
        static_->setText(plainText(label + accel));
        return RtnOk;
    }
    QSignalBlocker block(action);
    action->setText(entryText(label, item->accelText ? accel.c_str() : nullptr));
    return RtnOk;
}

RtnStatus enableItem(MNUITMREC *item, bool enabled)
{
    QAction *action = itemAction(item);
    if (!action)
        return RtnError;
    QSignalBlocker block(action);
    action->setEnabled(enabled);
    return RtnOk;
}

}  // namespace

// ---- Texts ---------------------------------------------------------------------------------

QString PMMenuText(const std::string &text)
{
    QString out;
    const QString source = QString::fromUtf8(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == QLatin1Char('&')) {
            out += QStringLiteral("&&");
        } else if (c == QLatin1Char('~') && i + 1 < source.size()) {
            const bool doubled = source[i + 1] == QLatin1Char('~');
            out += doubled ? QLatin1Char('~') : QLatin1Char('&');
            i += doubled ? 1 : 0;
        } else {
            out += c;
        }
    }
    return out;
}

// ---- Menu windows --------------------------------------------------------------------------

PmMenuBar::PmMenuBar(QWidget *parent) : QMenuBar(parent) { setNativeMenuBar(false); }

PmPopupMenu::PmPopupMenu(QWidget *parent) : QMenu(parent) {}

PmMenuData *PMMenuData(PmHandle menuWindow, QWidget **widget)
{
    QObject *object = PMHandleObject(menuWindow);
    PmMenuData *data = nullptr;
    QWidget *found = nullptr;
    if (auto *bar = dynamic_cast<PmMenuBar *>(object)) {
        data = &bar->data;
        found = bar;
    } else if (auto *popup = dynamic_cast<PmPopupMenu *>(object)) {
        data = &popup->data;
        found = popup;
    }
    if (data && !PMLiveSlot(data->window, data->client)) {
        data = nullptr;
        found = nullptr;
    }
    if (widget)
        *widget = found;
    return data;
}

void PMFillMenu(QWidget *root, PmMenuBuild &build, MNUITMREC *first)
{
    watchHover(root, build.menuWindow);
    PMWalkMenuItem(first, build, root);
    showBitmaps(root, build);
}

int PMWalkMenuItem(MNUITMREC *first, PmMenuBuild &build, QWidget *target)
{
    int entries = 0;
    for (MNUITMREC *item = first; item; item = item->next) {
        if (item->itemClass == MnuItmClassTgroup) {
            entries += PMWalkMenuItem(item->u.group.firstChild, build, target);
            continue;
        }
        PMGetMenuAccel(item, build.accels);
        if (newEntry(item, build, target))
            ++entries;
    }
    return entries;
}

int PMGetMenuAccel(MNUITMREC *item, std::vector<PmAccelEntry> *table)
{
    MemFree(item->accelText);
    item->accelText = nullptr;
    const KeyFlags flags = item->accelFlags;
    if (!(flags & (KeyFchar | KeyFvirtual)) || !item->parent)
        return 0;

    std::string text = "\t";
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (flags & KeyFctrl) {
        text += "Ctrl+";
        modifiers = Qt::ControlModifier;
    } else if (flags & KeyFshift) {
        text += "Shift+";
        modifiers = Qt::ShiftModifier;
    }
    const HandleType id = item->handle;
    const auto key = static_cast<std::uint16_t>(item->accelKey);

    if (flags & KeyFvirtual) {
        if (key >= VKeyTf1 && key <= VKeyTf12) {
            text += "F" + std::to_string(key - VKeyTf1 + 1);
            addEntry(table, modifiers, Qt::Key_F1 + (key - VKeyTf1), id);
        } else {
            const auto row = std::find_if(std::begin(kVKeys), std::end(kVKeys),
                                          [key](const VKeyRow &r) { return r.vkey == key; });
            if (row == std::end(kVKeys))
                return 0;
            text += row->name;
            addEntry(table, modifiers, row->key, id);
            // Qt reports Shift with Tab as the back tab key.
            if (row->vkey == VKeyTtab && modifiers == Qt::ShiftModifier)
                addEntry(table, modifiers, Qt::Key_Backtab, id);
        }
    } else {
        if (key == 0)
            return 0;
        const QChar ch(static_cast<char16_t>(key));
        const QChar upper = ch.toUpper(), lower = ch.toLower();
        if (upper != lower) {
            // A letter: the platform matches the character, so both forms choose the item.
            text += utf8Of(upper.unicode());
            addEntry(table, modifiers | Qt::ShiftModifier, upper.unicode(), id);
            if (modifiers != Qt::ShiftModifier)
                addEntry(table, modifiers, upper.unicode(), id);
        } else {
            text += utf8Of(ch.unicode());
            addEntry(table, modifiers, ch.unicode(), id);
        }
    }
    item->accelText = MemStrDup(text.c_str());
    return static_cast<int>(text.size());
}

RtnStatus PMCreateMenu(WNDREC *window, MNUREC *menu)
{
    if (!window || !menu || menu->sysClass == SysClassTpopup)
        return RtnError;
    PMWNDREC *slot = PMWindowSlot(window);
    PmFrame *frame = slot ? PMFrameOf(*slot) : nullptr;
    if (!frame)
        return RtnError;

    auto *bar = new PmMenuBar(frame);
    bar->data.menu = menu;
    bar->data.window = window->handle;
    bar->data.client = slot->client;
    const PmHandle menuWindow = PMRegisterHandle(bar);
    std::vector<PmAccelEntry> accels;
    PmMenuBuild build{&bar->data, menuWindow, &accels, {}};
    PMFillMenu(bar, build, menu->firstItem);

    if (QObject *old = PMHandleObject(slot->accelTable))
        PMRetire(old);
    PMReleaseHandle(slot->accelTable);
    slot->accelTable = PmNoHandle;
    PMReleaseHandle(slot->menuBar);
    menu->system = menuWindow;
    slot->menuBar = menuWindow;
    frame->setMenuBar(bar);
    if (!accels.empty())
        slot->accelTable = PMRegisterHandle(new PmAccelTable(frame, menuWindow, accels));
    return RtnOk;
}

// ---- Sub-procedure -------------------------------------------------------------------------

LONG PMMenuSubProc(HandleType window, PmHandle client, PmMenuMsg msg, HandleType item, bool posting)
{
    switch (msg) {
    case PmMenuMsg::Command: return menuCommand(window, client, item);
    case PmMenuMsg::Help: return menuHelp(window, client);
    case PmMenuMsg::Select: return menuSelect(window, client, item, posting);
    }
    return -1;
}

// ---- Menus ---------------------------------------------------------------------------------

RtnStatus GuiModifyMenu(MNUREC *menu, LONG foreground, LONG background, LONG border)
{
    QWidget *widget = nullptr;
    PmMenuData *data = menuWindowOf(menu, &widget);
    if (!data)
        return RtnError;
    if (foreground >= 0)
        data->foreground = foreground & 0xFFFFFF;
    if (background >= 0)
        data->background = background & 0xFFFFFF;
    if (border >= 0)
        data->border = border & 0xFFFFFF;
    applyColors(widget, *data);
    return RtnOk;
}

RtnStatus GuiQueryMenuColor(MNUREC *menu, LONG *foreground, LONG *background, LONG *border)
{
    const PmMenuData *data = menuWindowOf(menu);
    if (!data)
        return RtnError;
    // A colour that was never set is the system's.
    auto answer = [](LONG *out, LONG set, PropType system) {
        if (!out)
            return;
        if (set >= 0)
            *out = set;
        else
            GuiQuerySystemColor(system, out);
    };
    answer(foreground, data->foreground, SysPropTmenufrg);
    answer(background, data->background, SysPropTmenubkg);
    answer(border, data->border, SysPropTmenubrdr);
    return RtnOk;
}

RtnStatus GuiDisableMenu(MNUREC *menu)
{
    QWidget *widget = nullptr;
    if (!menuWindowOf(menu, &widget))
        return RtnError;
    widget->setEnabled(false);
    return RtnOk;
}

RtnStatus GuiEnableMenu(MNUREC *menu)
{
    QWidget *widget = nullptr;
    if (!menuWindowOf(menu, &widget))
        return RtnError;
    widget->setEnabled(true);
    return RtnOk;
}

// ---- Menu items ----------------------------------------------------------------------------

RtnStatus GuiSetMenuCheckItemState(MNUITMREC *item) { return setMark(item, true, true); }
RtnStatus GuiClearMenuCheckItemState(MNUITMREC *item) { return setMark(item, false, true); }
RtnStatus GuiQueryMenuCheckItemState(MNUITMREC *item, SHORT *checked) { return queryMark(item, checked); }
RtnStatus GuiSetMenuRadioItemState(MNUITMREC *item) { return setMark(item, true, true); }
RtnStatus GuiClearMenuRadioItemState(MNUITMREC *item) { return setMark(item, false, false); }
RtnStatus GuiQueryMenuRadioItemState(MNUITMREC *item, SHORT *checked) { return queryMark(item, checked); }
RtnStatus GuiModifyMenuCheckItem(MNUITMREC *item, const char *text) { return modifyItem(item, text); }
RtnStatus GuiModifyMenuRadioItem(MNUITMREC *item, const char *text) { return modifyItem(item, text); }
RtnStatus GuiModifyMenuButtonItem(MNUITMREC *item, const char *text) { return modifyItem(item, text); }
RtnStatus GuiModifyMenuSubMenuItem(MNUITMREC *item, const char *text) { return modifyItem(item, text); }
RtnStatus GuiModifyMenuStaticItem(MNUITMREC *item, const char *text) { return modifyItem(item, text); }
RtnStatus GuiDisableMenuItem(MNUITMREC *item) { return enableItem(item, false); }
RtnStatus GuiEnableMenuItem(MNUITMREC *item) { return enableItem(item, true); }
