// CanvasRegistrationTest.cpp: the canvas's C functions are registered under the names the
// editor's resources call, and the canvas state survives a second start and a stop
// without leaks (the sanitizer build's leak checker watches).
#include <gtest/gtest.h>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "REDCANVAS.h"

namespace {

class CanvasStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiFakeReset();
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
    }
    void TearDown() override
    {
        REdTerminate();
        AdmTerminate();
    }
};

// The names by which the resources call them, each with its function, none with a result.
TEST_F(CanvasStart, EveryCanvasFunctionIsRegisteredByItsName)
{
    struct Row {
        const char *name;
        RegCFunc function;
    };
    const Row rows[] = {
        {"_REdInitDlgDrawWindow", REdInitDlgWindow},   {"_REdInitDlgToolsWin", REdInitDlgToolsWindow},
        {"_REdInitEditToolboxWnd", REdInitEditToolboxWnd}, {"_REdDiscard", REdRegDeleteDlgCtrl},
        {"_REdPushback", REdRegPushBackDlgCtrl},       {"_REdPopup", REdRegPopFrontDlgCtrl},
        {"_REdNewcontrol", REdNewDlgCtrl},             {"_REdSelectcontrol", REdSelectDlgCtrl},
        {"_REdCut", REdRegCutDlgCtrl},                 {"_REdCopy", REdRegCopyDlgCtrl},
        {"_REdPaste", REdRegPasteDlgCtrl},             {"_REdAligntop", REdRegAlignTop},
        {"_REdAlignbottom", REdRegAlignBottom},        {"_REdAlignleft", REdRegAlignLeft},
        {"_REdAlignright", REdRegAlignRight},          {"_REdAligncenterhorz", REdRegAlignCenterHorz},
        {"_REdAligncentervert", REdRegAlignCenterVert}, {"_REdSamewidth", REdRegSameWidth},
        {"_REdSameheight", REdRegSameHeight},          {"_REdEvenspacehorz", REdRegEvenSpaceHorz},
        {"_REdEvenspacevert", REdRegEvenSpaceVert},    {"_REdSetXspacing", REdRegSetXSpacing},
        {"_REdSetYspacing", REdRegSetYSpacing},        {"_REdCenterhorz", REdRegCenterHorz},
        {"_REdCentervert", REdRegCenterVert},          {"_REdUpdDrawList", REdRecreateDlgCtrlList},
    };
    ASSERT_EQ(REdRegisterCFunctions(), RtnOk);
    for (const Row &r : rows) {
        RegCFunc address = nullptr;
        DataType type = DataTshort;
        EXPECT_EQ(ActLookUpCFunction(r.name, &address, &type), RtnOk) << r.name;
        EXPECT_EQ(address, r.function) << r.name;
        EXPECT_EQ(type, DataTnone) << r.name;
    }
}

// A second start frees the canvas lists it finds; a stop frees the scratch record and a
// new control still being placed.
TEST_F(CanvasStart, RestartAndStopFreeWhatTheCanvasHolds)
{
    auto fill = [] {
        DLGCTRLREC c{};
        c.resName = MemStrDup("a");
        c.text = MemStrDup("label");
        REdAddDlgCtrlToDlg(&REdDlgCtrlList, &c);
        DLGCTRLREC scratch{};
        scratch.resName = MemStrDup("b");
        REdCopyDlgCtrl(&scratch, &REdDlgCtrlBufferPtr);
        REdFreeDlgCtrl(&scratch);
        SHORT zero = 0;
        REdDlgGroupList = static_cast<SHORT *>(MemListMalloc(DataTshort, 1, 0));
        MemListInsert(&REdDlgGroupList, MemListMaxEntries, &zero);
    };
    fill();
    ASSERT_EQ(REdInitialize(), RtnOk);
    EXPECT_EQ(REdDlgCtrlList, nullptr);
    EXPECT_EQ(REdDlgCtrlBufferPtr, nullptr);
    EXPECT_EQ(REdDlgGroupList, nullptr);
    ASSERT_NE(REdDlgGroupRectPtr, nullptr);

    fill();
    auto *pending = static_cast<DLGCTRLREC *>(MemCalloc(1, sizeof(DLGCTRLREC)));
    pending->text = MemStrDup("Text");
    REdDlgCtrlPtr = pending;
    REdDlgCurMode = REdDlgModeNewCtrl;
    EXPECT_EQ(REdTerminate(), RtnOk);
    EXPECT_EQ(REdDlgCtrlPtr, nullptr);
    EXPECT_EQ(REdDlgCtrlBufferPtr, nullptr);
}

}  // namespace
