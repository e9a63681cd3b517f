// ADMCTX.cpp: the context stacks, the privilege level and the framework colour table.
//
// State, process-wide, on the one thread:
// - the action, message and object stacks: memory lists (type 9, room 10) that exist
//   from a successful start-up to shut-down. Each keeps its zero bottom entry: popping
//   stops there, so a query never reads an empty list;
// - the framework colour table: one entry per code 311..347, existing like the stacks;
// - the privilege level, 0 from program start, kept for the whole process.
// Without the stacks (before start-up, after shut-down, or while shut-down destroys
// windows) pushes and pops do nothing and queries give the zero entry.
#include <cstring>

#include "ADMINT.h"
#include "ADMPRO.h"
#include "MEMPRO.h"

namespace {

constexpr MemIndex StackRoom = 10;

OBJIDREC *objectStack = nullptr;
ADMMSGREC *messageStack = nullptr;
ActType *actionStack = nullptr;
LONG *colorTable = nullptr;
SHORT privilegeLevel = 0;

template <class Entry>
Entry *createStack()
{
    auto *stack = static_cast<Entry *>(MemListMalloc(DataTrecord, StackRoom, sizeof(Entry)));
    if (stack) {
        Entry zero{};
        MemListInsert(&stack, MemListMaxEntries, &zero);
    }
    return stack;
}

template <class Entry>
void freeStack(Entry *&stack)
{
    MemListFree(stack);
    stack = nullptr;
}

template <class Entry>
void push(Entry *&stack, const Entry &entry)
{
    if (stack)
        MemListInsert(&stack, MemListMaxEntries, &entry);
}

// Removes the top entry unless it is the bottom one.
template <class Entry>
void pop(Entry *stack)
{
    MemIndex count = MemListCount(stack);
    if (count > 1)
        MemListDelete(stack, static_cast<MemIndex>(count - 1));
}

// The top entry, or a zero entry without the stack.
template <class Entry>
Entry top(const Entry *stack)
{
    MemIndex count = MemListCount(stack);
    return count > 0 ? stack[count - 1] : Entry{};
}

bool isTolmoColor(SHORT code) { return code >= TolmoColorFirst && code <= TolmoColorLast; }

}  // namespace

RtnStatus admCreateContexts()
{
    admFreeContexts();
    actionStack = createStack<ActType>();
    messageStack = createStack<ADMMSGREC>();
    objectStack = createStack<OBJIDREC>();
    colorTable = static_cast<LONG *>(MemMalloc(sizeof(LONG) * TolmoColorCount));
    if (!actionStack || !messageStack || !objectStack || !colorTable) {
        admFreeContexts();
        return RtnError;
    }
    for (SHORT i = 0; i < TolmoColorCount; ++i)
        colorTable[i] = ColorTdefault;
    return RtnOk;
}

void admFreeContexts()
{
    MemFree(colorTable);
    colorTable = nullptr;
    freeStack(actionStack);
    freeStack(messageStack);
    freeStack(objectStack);
}

// ---- Context stacks ------------------------------------------------------------------------

RtnStatus AdmPushObject(HandleType window, SystemClass sysClass, SubClass subClass, HandleType object)
{
    push(objectStack, OBJIDREC{window, sysClass, subClass, object});
    return RtnOk;
}

RtnStatus AdmPushMessage(const char *userMsg, ActMsgType actMsg, ArgsList params)
{
    push(messageStack, ADMMSGREC{userMsg, actMsg, params});
    return RtnOk;
}

RtnStatus AdmPushAction(ActType type)
{
    push(actionStack, type);
    return RtnOk;
}

RtnStatus AdmPopObject()
{
    if (!objectStack)
        return RtnError;
    pop(objectStack);
    return RtnOk;
}

RtnStatus AdmPopMessage()
{
    pop(messageStack);
    return RtnOk;
}

RtnStatus AdmPopAction()
{
    pop(actionStack);
    return RtnOk;
}

RtnStatus AdmQueryObject(HandleType *window, SystemClass *sysClass, SubClass *subClass, HandleType *object)
{
    OBJIDREC entry = top(objectStack);
    if (window)
        *window = entry.window;
    if (sysClass)
        *sysClass = entry.sysClass;
    if (subClass)
        *subClass = entry.subClass;
    if (object)
        *object = entry.object;
    return objectStack ? RtnOk : RtnError;
}

RtnStatus AdmQueryMessage(const char **userMsg, ActMsgType *actMsg, ArgsList *params)
{
    ADMMSGREC entry = top(messageStack);
    if (userMsg)
        *userMsg = entry.userMsg;
    if (actMsg)
        *actMsg = entry.actMsg;
    if (params)
        *params = entry.params;
    return RtnOk;
}

RtnStatus AdmQueryAction(ActType *type)
{
    if (type)
        *type = top(actionStack);
    return RtnOk;
}

MemIndex AdmObjectDepth() { return MemListCount(objectStack); }
MemIndex AdmMessageDepth() { return MemListCount(messageStack); }
MemIndex AdmActionDepth() { return MemListCount(actionStack); }

// ---- Privilege -----------------------------------------------------------------------------

RtnStatus AdmSetPrivilege(SHORT level)
{
    privilegeLevel = level;
    return RtnOk;
}

RtnStatus AdmQueryPrivilege(SHORT *level)
{
    if (!level)
        return RtnError;
    *level = privilegeLevel;
    return RtnOk;
}

// ---- Framework colours ---------------------------------------------------------------------

RtnStatus AdmQueryTolmoColor(SHORT code, LONG *color)
{
    if (!color || !colorTable || !isTolmoColor(code))
        return RtnError;
    *color = colorTable[code - TolmoColorFirst];
    return RtnOk;
}

RtnStatus AdmModifyTolmoColor(SHORT code, LONG color)
{
    if (!colorTable || !isTolmoColor(code))
        return RtnError;
    colorTable[code - TolmoColorFirst] = color;
    return RtnOk;
}
