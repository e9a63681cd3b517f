// WND_LOC.h: what the window module's files share.
#pragma once
#include "MEMPRO.h"
#include "TOLMO.h"
#include "WNDPRO.h"

// The parts of the window class (WNDMSG.cpp).
extern const WNDROUTECLASS wndWindowClass;

// ---- Window table (WNDTABLE.cpp) -----------------------------------------------------------

// Creates the table with its empty slot 0; frees it (the windows must be gone).
void wndCreateTable();
void wndFreeTable();
// Number of slots, slot 0 included.
HandleType wndSlotCount();
// Enters a window into the lowest free slot from 1 (or a new one) and gives it a new
// serial; the handle, or 0 when the table is full (or does not exist).
HandleType wndEnterWindow(WNDREC *window);
// Empties the slot of the window if it holds it; false when it does not.
bool wndRemoveWindow(const WNDREC *window);

// ---- Freeing windows ----------------------------------------------------------------------

// Frees a window that is out of the table with everything it owns (WNDCREATE.cpp).
void wndFreeWindow(WNDREC *window);
// Frees a destroyed window now, or, while messages are being routed, once the outermost
// one is done (WNDROUTE.cpp): code that was running for the window when an action
// destroyed it may still read its records until it returns.
void wndReleaseWindow(WNDREC *window);
// Frees the windows that wait for the end of routing.
void wndFreeReleasedWindows();

// ---- Objects (WNDTABLE.cpp) ----------------------------------------------------------------

// The resource name, handle and sub-class of an object record (by its class); null, 0 and
// 0 for a class without records.
const char *wndObjectResName(const void *record);
HandleType wndObjectHandle(const void *record);
SubClass wndObjectSubClass(const void *record);
// A new object list holding the dummy slot 0.
WNDOBJREC *wndNewObjectList();

// ---- Texts ---------------------------------------------------------------------------------

// A text that this module owns for the length of a call: freed unless it is the shared
// empty text.
class WndText {
public:
    WndText() = default;
    explicit WndText(String text) : text_(text) {}
    ~WndText() { reset(); }
    WndText(const WndText &) = delete;
    WndText &operator=(const WndText &) = delete;

    String *out()
    {
        reset();
        return &text_;
    }
    const char *get() const { return text_; }
    bool empty() const { return !text_ || !*text_; }
    // Hands the text over; the caller now owns it.
    String release()
    {
        String t = text_;
        text_ = nullptr;
        return t;
    }
    void reset()
    {
        if (text_ && text_ != NULL_CHARARRAY)
            MemFree(text_);
        text_ = nullptr;
    }

private:
    String text_ = nullptr;
};

// Evaluates a value string to text; false (and an empty text) when it does not evaluate.
bool wndEvaluate(const char *value, WndText *text);
// A plain name: a leading literal marker skipped; null for a null or empty name.
const char *wndPlainName(const char *name);
