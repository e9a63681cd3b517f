// MNU_LOC.h: what the menu module's files share.
#pragma once
#include "MEMPRO.h"
#include "MNUPRO.h"
#include "TOLMO.h"
#include "WNDPRO.h"

// ---- Route classes (MNUROUTE.cpp) ----------------------------------------------------------

// The skeleton's parts of menu bars and pop-up menus (one set for both) and of menu items.
extern const WNDROUTECLASS mnuMenuRouteClass;
extern const WNDROUTECLASS mnuItemRouteClass;

// The members of one item class's family that the router and the updates choose by the
// item's class.
struct MNUITEMCLASSREC {
    MnuItemClassType itemClass;
    RtnStatus (*actionHandler)(MNUITMREC *item, ACTREC *action, ArgsList params);
    RtnStatus (*actMsgHandler)(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
    RtnStatus (*sysMsgHandler)(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);
    RtnStatus (*storeVariable)(MNUITMREC *item);          // on select; null: none
    RtnStatus (*update)(BOOL firstUpdate, MNUITMREC *item); // null: none (groups)
};
// The family of the item's class; for a class outside 1..6 one that runs the shared action
// handler and does nothing else.
const MNUITEMCLASSREC &mnuItemClassOf(const MNUITMREC *item);

// Puts a check item's mark in the state given, through the presentation layer (which
// routes select), unless it is in that state already (MNUHAND.cpp). -1 when its state
// cannot be read.
RtnStatus mnuSetCheck(MNUITMREC *item, bool checked);

// ---- Texts ---------------------------------------------------------------------------------

// A text that this module owns for the length of a call: freed unless it is the shared
// empty text.
class MnuText {
public:
    MnuText() = default;
    ~MnuText() { reset(); }
    MnuText(const MnuText &) = delete;
    MnuText &operator=(const MnuText &) = delete;

    String *out()
    {
        reset();
        return &text_;
    }
    const char *get() const { return text_ ? text_ : ""; }
    void reset()
    {
        if (text_ && text_ != NULL_CHARARRAY)
            MemFree(text_);
        text_ = nullptr;
    }

private:
    String text_ = nullptr;
};

// Evaluates a value string to text; false (and an empty text) for a null value string or
// one that does not evaluate.
bool mnuResolve(const char *value, MnuText *text);

// The window that owns the item or menu (null for a template).
inline WNDREC *mnuOwner(const MNUITMREC *item) { return item ? item->owner : nullptr; }
inline WNDREC *mnuOwner(const MNUREC *menu) { return menu ? menu->owner : nullptr; }
