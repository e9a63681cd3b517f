// ACT_LOC.h: what the action module's files share: owned texts and lists for the length
// of one call, the evaluation of value strings, and the stop functions of each file.
#pragma once
#include "MEMPRO.h"
#include "TOLMO.h"

// ---- Texts and lists owned for one call ----------------------------------------------------

// A text this module owns until the end of the scope; the shared empty text is not freed.
class ActText {
public:
    ActText() = default;
    ~ActText() { reset(); }
    ActText(const ActText &) = delete;
    ActText &operator=(const ActText &) = delete;

    String *out()
    {
        reset();
        return &text_;
    }
    String get() const { return text_; }
    // The text, or "" when there is none (for the operations that take an empty name).
    const char *orEmpty() const { return text_ ? text_ : ""; }
    // Hands the text over as an allocated text of its own (never the shared empty one).
    String release()
    {
        String t = text_ && text_ != NULL_CHARARRAY ? text_ : MemStrDup(text_ ? text_ : "");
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

// A list of strings (type 1) owned until the end of the scope; null means no list.
class ActList {
public:
    ActList() = default;
    ~ActList() { MemListFreeFree(list_); }
    ActList(const ActList &) = delete;
    ActList &operator=(const ActList &) = delete;

    ArgsList get() const { return list_; }
    // Appends a copy of the text; the list is made on first use.
    void append(const char *text);
    // Appends a text that the list now owns.
    void adopt(String text);

private:
    ArgsList list_ = nullptr;
};

// ---- Value strings -------------------------------------------------------------------------

// The leading marker of a literal value string.
inline constexpr char ActLiteralMarker = '"';

// Evaluates a value string into a new text; false (no text) for a null value string or one
// that does not evaluate.
bool actEvaluate(const char *value, ActText *text);
// Evaluates an optional value string: a null one gives no text and true.
bool actEvaluateOptional(const char *value, ActText *text);
// Evaluates a value string as a number of the type (DataTshort or DataTlong).
bool actEvaluateNumber(const char *value, std::int16_t type, void *number);
// Evaluates every value string of a list into a new list; a null list gives a null list.
// False when any of them does not evaluate.
bool actEvaluateList(ArgsList values, ActList *list);
// Copies a list of texts as it is (null for null).
void actCopyList(ArgsList texts, ActList *list);

// Reads a time value for the initiate-timer action (see ActTimeValuesToMS); false when a
// part is given but does not evaluate.
bool actTimeValue(const TIMEVALUEREC *time, LONG *ms);

// ---- Stop functions of the files (called by ActTerminate) ----------------------------------

void actFreeCFunctions();
void actFreeTimers();
void actCloseChannel();
