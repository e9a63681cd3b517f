// Context stacks, privilege and framework colours at their edges.
#include <gtest/gtest.h>

#include "ADMPRO.h"
#include "MEMPRO.h"

namespace {

class AdmContexts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AdmStartModules({}), RtnOk); }
    void TearDown() override { AdmTerminate(); }
};

struct ObjectContext {
    HandleType window = -9;
    SystemClass sysClass = SysClassTself;
    SubClass subClass = -9;
    HandleType object = -9;
    RtnStatus status = -9;
};

ObjectContext queryObject()
{
    ObjectContext c;
    c.status = AdmQueryObject(&c.window, &c.sysClass, &c.subClass, &c.object);
    return c;
}

void expectZeroContexts()
{
    ObjectContext o = queryObject();
    EXPECT_EQ(o.window, 0);
    EXPECT_EQ(o.sysClass, SysClassTnone);
    EXPECT_EQ(o.subClass, 0);
    EXPECT_EQ(o.object, 0);
    const char *userMsg = "x";
    ActMsgType actMsg = ActMsgTrestore;
    ArgsList params = reinterpret_cast<ArgsList>(&o);
    EXPECT_EQ(AdmQueryMessage(&userMsg, &actMsg, &params), RtnOk);
    EXPECT_EQ(userMsg, nullptr);
    EXPECT_EQ(actMsg, ActMsgTnone);
    EXPECT_EQ(params, nullptr);
    ActType action = ActTcalculate;
    EXPECT_EQ(AdmQueryAction(&action), RtnOk);
    EXPECT_EQ(action, ActTnone);
}

TEST_F(AdmContexts, OutsideRoutingTheZeroEntriesAnswer)
{
    EXPECT_EQ(queryObject().status, RtnOk);
    expectZeroContexts();
    // Null out-parameters are skipped.
    EXPECT_EQ(AdmQueryObject(nullptr, nullptr, nullptr, nullptr), RtnOk);
    EXPECT_EQ(AdmQueryMessage(nullptr, nullptr, nullptr), RtnOk);
    EXPECT_EQ(AdmQueryAction(nullptr), RtnOk);
}

TEST_F(AdmContexts, PoppingNeverRemovesTheBottomEntry)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AdmPopObject(), RtnOk);
        EXPECT_EQ(AdmPopMessage(), RtnOk);
        EXPECT_EQ(AdmPopAction(), RtnOk);
    }
    EXPECT_EQ(AdmObjectDepth(), 1);
    EXPECT_EQ(AdmMessageDepth(), 1);
    EXPECT_EQ(AdmActionDepth(), 1);
    expectZeroContexts();

    // Pushing after that still works.
    AdmPushObject(3, SysClassTwindow, 0, 3);
    EXPECT_EQ(queryObject().window, 3);
}

TEST_F(AdmContexts, NestedMessagesShowTheInnermost)
{
    String values[] = {MemStrDup("7")};
    ArgsList params = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
    MemListInsert(&params, MemListMaxEntries, &values[0]);

    AdmPushObject(2, SysClassTwindow, 0, 2);
    AdmPushMessage(nullptr, ActMsgTcreate, nullptr);
    AdmPushAction(ActTsendmessage);

    AdmPushObject(2, SysClassTdialogitem, DlgItmClassTpushbutton, 5);
    AdmPushMessage("Ping", ActMsgTnone, params);
    AdmPushAction(ActTsetvar);

    ObjectContext o = queryObject();
    EXPECT_EQ(o.window, 2);
    EXPECT_EQ(o.sysClass, SysClassTdialogitem);
    EXPECT_EQ(o.subClass, DlgItmClassTpushbutton);
    EXPECT_EQ(o.object, 5);
    const char *userMsg = nullptr;
    ActMsgType actMsg = ActMsgTrestore;
    ArgsList got = nullptr;
    AdmQueryMessage(&userMsg, &actMsg, &got);
    EXPECT_STREQ(userMsg, "Ping");
    EXPECT_EQ(actMsg, ActMsgTnone);
    EXPECT_EQ(got, params);
    ActType action = ActTnone;
    AdmQueryAction(&action);
    EXPECT_EQ(action, ActTsetvar);

    AdmPopAction();
    AdmPopMessage();
    AdmPopObject();
    o = queryObject();
    EXPECT_EQ(o.sysClass, SysClassTwindow);
    EXPECT_EQ(o.object, 2);
    AdmQueryMessage(&userMsg, &actMsg, &got);
    EXPECT_EQ(userMsg, nullptr) << "an action message has no user message";
    EXPECT_EQ(actMsg, ActMsgTcreate);
    AdmQueryAction(&action);
    EXPECT_EQ(action, ActTsendmessage);

    AdmPopAction();
    AdmPopMessage();
    AdmPopObject();
    expectZeroContexts();
    MemListFreeFree(params);
}

TEST_F(AdmContexts, DeepNestingGrowsAndUnwinds)
{
    constexpr int depth = 200;
    for (int i = 1; i <= depth; ++i) {
        AdmPushObject(static_cast<HandleType>(i), SysClassTwindow, 0, static_cast<HandleType>(i));
        AdmPushAction(ActTcallc);
    }
    EXPECT_EQ(AdmObjectDepth(), depth + 1);
    for (int i = depth; i >= 1; --i) {
        EXPECT_EQ(queryObject().window, i);
        AdmPopObject();
        AdmPopAction();
    }
    expectZeroContexts();
}

RtnStatus routeWithEarlyReturn(bool leaveEarly)
{
    AdmContextGuard contexts({4, SysClassTmenuitem, MnuItmClassTcheck, 9}, nullptr, ActMsgTselect, nullptr);
    if (leaveEarly)
        return RtnError;
    return RtnOk;
}

TEST_F(AdmContexts, TheGuardPopsOnEveryPath)
{
    routeWithEarlyReturn(true);
    routeWithEarlyReturn(false);
    EXPECT_EQ(AdmObjectDepth(), 1);
    EXPECT_EQ(AdmMessageDepth(), 1);
    EXPECT_EQ(AdmActionDepth(), 1);
    expectZeroContexts();
}

TEST(AdmContextsAbsent, WithoutStacksNothingBreaks)
{
    AdmTerminate();
    EXPECT_EQ(AdmPushObject(1, SysClassTwindow, 0, 1), RtnOk);
    EXPECT_EQ(AdmPushMessage("x", ActMsgTnone, nullptr), RtnOk);
    EXPECT_EQ(AdmPushAction(ActTcallc), RtnOk);
    EXPECT_EQ(AdmObjectDepth(), 0);
    EXPECT_EQ(AdmPopObject(), RtnError);
    EXPECT_EQ(AdmPopMessage(), RtnOk);
    EXPECT_EQ(AdmPopAction(), RtnOk);
    EXPECT_EQ(queryObject().status, RtnError);
    expectZeroContexts();
}

TEST_F(AdmContexts, FrameworkColoursCoverTheirCodesOnly)
{
    struct Case {
        SHORT code;
        RtnStatus status;
    };
    const Case cases[] = {{310, RtnError}, {311, RtnOk}, {312, RtnOk}, {318, RtnOk},
                          {347, RtnOk},    {348, RtnError}, {0, RtnError}, {-1, RtnError}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        LONG color = 12345;
        EXPECT_EQ(AdmQueryTolmoColor(c.code, &color), c.status);
        EXPECT_EQ(color, c.status == RtnOk ? ColorTdefault : 12345);
        EXPECT_EQ(AdmModifyTolmoColor(c.code, 0x00FF00), c.status);
    }
    EXPECT_EQ(AdmQueryTolmoColor(311, nullptr), RtnError);

    ASSERT_EQ(AdmModifyTolmoColor(311, 0x123456), RtnOk);
    ASSERT_EQ(AdmModifyTolmoColor(347, ColorTwhite), RtnOk);
    LONG color = 0;
    AdmQueryTolmoColor(311, &color);
    EXPECT_EQ(color, 0x123456);
    AdmQueryTolmoColor(347, &color);
    EXPECT_EQ(color, ColorTwhite);
    AdmQueryTolmoColor(346, &color);
    EXPECT_EQ(color, ColorTdefault) << "neighbours are untouched";

    // A new start-up begins with every colour at the default again.
    AdmTerminate();
    EXPECT_EQ(AdmQueryTolmoColor(311, &color), RtnError);
    EXPECT_EQ(AdmModifyTolmoColor(311, 0), RtnError);
    ASSERT_EQ(AdmStartModules({}), RtnOk);
    AdmQueryTolmoColor(311, &color);
    EXPECT_EQ(color, ColorTdefault);
}

TEST(AdmPrivilege, KeepsItsLevelAcrossShutDown)
{
    SHORT level = -1;
    ASSERT_EQ(AdmQueryPrivilege(&level), RtnOk);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(AdmQueryPrivilege(nullptr), RtnError);
    EXPECT_EQ(AdmSetPrivilege(5), RtnOk);
    AdmTerminate();
    AdmQueryPrivilege(&level);
    EXPECT_EQ(level, 5);
    AdmSetPrivilege(0);
}

}  // namespace
