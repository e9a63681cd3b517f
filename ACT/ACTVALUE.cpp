// ACTVALUE.cpp: value strings evaluated for actions, and the owned lists of texts that
// actions build for one call.
#include "ACT_LOC.h"
#include "VARPRO.h"

void ActList::append(const char *text) { adopt(MemStrDup(text ? text : "")); }

// Takes ownership of the text; the list itself is created only when the first text arrives.
void ActList::adopt(String text)
{
    if (!list_)
        list_ = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
    MemListInsert(&list_, MemListMaxEntries, &text);
}

bool actEvaluate(const char *value, ActText *text)
{
    if (!value)
        return false;
    if (VarRetrieveValue(value, nullptr, DataTstring, text->out(), 0) != RtnOk) {
        text->reset();
        return false;
    }
    return true;
}

// A null value succeeds and leaves no text; false means that a given value did not evaluate.
bool actEvaluateOptional(const char *value, ActText *text)
{
    text->reset();
    return !value || actEvaluate(value, text);
}

// The type must match the variable behind number, as DataTlong does for the LONG in timeValue.
bool actEvaluateNumber(const char *value, std::int16_t type, void *number)
{
    return value && VarRetrieveValue(value, nullptr, type, number, 0) == RtnOk;
}

// Stops at the first failure: when the third value fails, the first two texts stay in the list.
bool actEvaluateList(ArgsList values, ActList *list)
{
    for (MemIndex i = 0; i < MemListCount(values); ++i) {
        ActText text;
        if (!actEvaluate(values[i], &text))
            return false;
        list->adopt(text.release());
    }
    return true;
}

void actCopyList(ArgsList texts, ActList *list)
{
    for (MemIndex i = 0; i < MemListCount(texts); ++i)
        list->append(texts[i]);
}
