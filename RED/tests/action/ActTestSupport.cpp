// ActTestSupport.cpp: the helpers of ActTestSupport.h.
#include "ActTestSupport.h"

String *Texts(std::initializer_list<const char *> texts)
{
    if (texts.size() == 0)
        return nullptr;
    auto list = static_cast<String *>(MemListMalloc(DataTstring, static_cast<MemIndex>(texts.size()), 0));
    for (const char *t : texts) {
        String copy = MemStrDup(t);
        // The insert gets the address of the list because growing it may move it, so `list` must
        // not be cached across the call.
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    return list;
}

namespace {
EXPRREC *compile(std::initializer_list<const char *> sections, SHORT mode)
{
    EXPRREC *list = nullptr;
    int k = 0;
    for (const char *text : sections) {
        EXPRREC *one = nullptr;
        // EXPECT and not ASSERT, because a fatal check cannot leave a function that returns a
        // value; after a failure the loop goes on with the next text.
        EXPECT_EQ(REdParseExpr(text, mode, &one), RtnOk) << text;
        REdExprInsertSection(&list, k++, one);
    }
    return list;
}
}  // namespace

EXPRREC *Cond(std::initializer_list<const char *> sections) { return compile(sections, REdExprCondition); }
EXPRREC *Calc(std::initializer_list<const char *> sections) { return compile(sections, REdExprAssignment); }

ACTREC *CallC(const char *proc, std::initializer_list<const char *> args, EXPRREC *cond)
{
    // The zeroed record matters: `next` stays null, so the last action a handler links ends the
    // chain by itself.
    auto a = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    a->type = ActTcallc;
    a->u.callC.procName = MemStrDup(proc);
    a->u.callC.args = Texts(args);
    a->conditional = cond;
    return a;
}

ACTONREC *Handler(ActMsgMask mask, std::initializer_list<const char *> users, EXPRREC *cond,
                  std::initializer_list<ACTREC *> actions)
{
    auto h = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
    h->actMsgMask = mask;
    h->userMsgMask = Texts(users);
    h->conditional = cond;
    // `link` holds the address of the slot to fill next, so the first action needs no special
    // case: for {A, B}, `h->actions` becomes A and `A->next` becomes B. An empty initializer
    // leaves `actions` null.
    ACTREC **link = &h->actions;
    for (ACTREC *a : actions) {
        *link = a;
        link = &a->next;
    }
    return h;
}

ACTONREC *Chain(std::initializer_list<ACTONREC *> handlers)
{
    ACTONREC *head = nullptr, **link = &head;
    for (ACTONREC *h : handlers) {
        *link = h;
        link = &h->next;
    }
    return head;
}

SHORT Call(void *(*fn)(ArgsList), std::initializer_list<std::string> args)
{
    auto list = static_cast<String *>(MemListMalloc(DataTstring, 4, 0));
    for (const std::string &a : args) {
        String copy = MemStrDup(a.c_str());
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    // Preset to a value the tests use for "no status set"; a call that returns early, for example
    // for too few arguments, is then seen as -99 and not as the status of the call before.
    REdActStatus = -99;
    fn(list);
    // The argument texts die here, so a called function must copy what it wants to keep.
    MemListFreeFree(list);
    return REdActStatus;
}

std::string Text(const std::string &name)
{
    String value = nullptr;
    if (VarRetrieveGuiVariable(name.c_str(), nullptr, DataTstring, &value, 0) != RtnOk) {
        MemFree(value);
        return "<unset>";
    }
    // A variable that exists with a null text reads as "", which keeps it apart from "<unset>".
    std::string text = value ? value : "";
    MemFree(value);
    return text;
}

void SetText(const std::string &name, const std::string &value)
{
    const char *text = value.c_str();
    // A fatal failure leaves this helper but not the test that called it.
    ASSERT_EQ(VarModifyGuiVariable(name.c_str(), nullptr, DataTstring, &text), RtnOk) << name;
}

LONG Number(const std::string &name)
{
    LONG value = 0;
    if (VarRetrieveGuiVariable(name.c_str(), nullptr, DataTlong, &value, 0) != RtnOk)
        return -99999;
    return value;
}

void SetNumber(const std::string &name, LONG value)
{
    ASSERT_EQ(VarModifyGuiVariable(name.c_str(), nullptr, DataTlong, &value), RtnOk) << name;
}

void ActTest::SetUp()
{
    GuiFakeReset();
    TestClearErrors();
    ASSERT_EQ(AdmInitialize(), RtnOk);
    ASSERT_EQ(REdInitialize(), RtnOk);
    ASSERT_EQ(REdRegisterActCFunctions(), RtnOk);
}

void ActTest::Open(ACTONREC *tree, SystemClass cls, SubClass sub)
{
    // The tree of the previous Open is released first, which lets a test reopen in a loop. From
    // here the fixture owns `tree`; the editor gets the address of `object`, so that a save can
    // replace the pointer itself.
    ResDestroyActionOnList(object);
    object = tree;
    REdSetActionTreeInfo(cls, sub, "okBtn", &object);
    REdFillActMsgList(nullptr);
}

void ActTest::TearDown()
{
    // The editor is shut down before the tree goes, since it was given the address of `object`.
    REdTerminateAct();
    REdTerminate();
    ResDestroyActionOnList(object);
    object = nullptr;
    AdmTerminate();
}
