// ADMCTX.cpp: the context stacks, the privilege level and the framework colour table.
//
// State, process-wide, on the one thread:
// - the action, message and object stacks: vectors with reserved room that exist
//   from a successful start-up to shut-down. Each keeps its zero bottom entry: popping
//   stops there, so a query never reads an empty list;
// - the framework colour table: one entry per code 311..347, existing like the stacks;
// - the privilege level, 0 from program start, kept for the whole process.
// Without the stacks (before start-up, after shut-down, or while shut-down destroys
// windows) pushes and pops do nothing and queries give the zero entry.
#include <cstring>
#include <vector>

#include "ADMINT.h"
#include "ADMPRO.h"
#include "MEMPRO.h"

namespace {

// Deep enough for every nesting the router allows without growing; past it the vector grows.
constexpr std::size_t StackRoom = 128;

// A context stack: absent until start-up, then never empty (its zero bottom entry stays).
// Pushes on the routing road must not allocate, so the storage is reserved once.
template <class Entry>
class Stack {
public:
    bool create()
    {
        entries_.clear();
        entries_.reserve(StackRoom);
        entries_.push_back(Entry{});
        live_ = true;
        return true;
    }
    void destroy()
    {
        entries_.clear();
        entries_.shrink_to_fit();
        live_ = false;
    }
    bool live() const { return live_; }
    void push(const Entry &entry)
    {
        if (live_)
            entries_.push_back(entry);
    }
    // Removes the top entry unless it is the bottom one.
    void pop()
    {
        if (entries_.size() > 1)
            entries_.pop_back();
    }
    // The top entry, or a zero entry without the stack.
    Entry top() const { return entries_.empty() ? Entry{} : entries_.back(); }
    MemIndex depth() const { return static_cast<MemIndex>(entries_.size()); }

private:
    std::vector<Entry> entries_;
    bool live_ = false;
};

Stack<OBJIDREC> objectStack;
Stack<ADMMSGREC> messageStack;
Stack<ActType> actionStack;
LONG *colorTable = nullptr;
SHORT privilegeLevel = 0;

bool isTolmoColor(SHORT code) { return code >= TolmoColorFirst && code <= TolmoColorLast; }

}  // namespace

RtnStatus admCreateContexts()
{
    admFreeContexts();
    actionStack.create();
    messageStack.create();
    objectStack.create();
    colorTable = static_cast<LONG *>(MemMalloc(sizeof(LONG) * TolmoColorCount));
    if (!colorTable) {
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
    actionStack.destroy();
    messageStack.destroy();
    objectStack.destroy();
}

// ---- Context stacks ------------------------------------------------------------------------

RtnStatus AdmPushObject(HandleType window, SystemClass sysClass, SubClass subClass, HandleType object)
{
    objectStack.push(OBJIDREC{window, sysClass, subClass, object});
    return RtnOk;
}

RtnStatus AdmPushMessage(const char *userMsg, ActMsgType actMsg, ArgsList params)
{
    messageStack.push(ADMMSGREC{userMsg, actMsg, params});
    return RtnOk;
}

RtnStatus AdmPushAction(ActType type)
{
    actionStack.push(type);
    return RtnOk;
}

RtnStatus AdmPopObject()
{
    if (!objectStack.live())
        return RtnError;
    objectStack.pop();
    return RtnOk;
}

RtnStatus AdmPopMessage()
{
    messageStack.pop();
    return RtnOk;
}

RtnStatus AdmPopAction()
{
    actionStack.pop();
    return RtnOk;
}

RtnStatus AdmQueryObject(HandleType *window, SystemClass *sysClass, SubClass *subClass, HandleType *object)
{
    OBJIDREC entry = objectStack.top();
    if (window)
        *window = entry.window;
    if (sysClass)
        *sysClass = entry.sysClass;
    if (subClass)
        *subClass = entry.subClass;
    if (object)
        *object = entry.object;
    return objectStack.live() ? RtnOk : RtnError;
}

RtnStatus AdmQueryMessage(const char **userMsg, ActMsgType *actMsg, ArgsList *params)
{
    ADMMSGREC entry = messageStack.top();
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
        *type = actionStack.top();
    return RtnOk;
}

MemIndex AdmObjectDepth() { return objectStack.depth(); }
MemIndex AdmMessageDepth() { return messageStack.depth(); }
MemIndex AdmActionDepth() { return actionStack.depth(); }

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
