// CanvasTestSupport.cpp: the fixture and builders of the canvas's tests.
#include "CanvasTestSupport.h"

#include "ADMPRO.h"
#include "RES_PRO.h"
#include "TestSupport.h"

// Builds records for the canvas tests and turns the presentation layer's recorded calls into text.
// Trace formats through Call, as the expected side does, so a test compares plain strings.
// CanvasTest::SetUp clears the recording and the errors before it starts the framework and then
// the editor; TearDown drops the dialog, stops the two in reverse order and fails a test that left
// an error behind.
DLGCTRLREC Ctrl(SHORT itemClass, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop)
{
    DLGCTRLREC c{};
    c.itemClass = itemClass;
    c.xLeft = xLeft;
    c.yBottom = yBottom;
    c.xRight = xRight;
    c.yTop = yTop;
    return c;
}

SHORT AddCtrl(DLGCTRLREC ctrl)
{
    EXPECT_EQ(REdAddDlgCtrlToDlg(&REdDlgCtrlList, &ctrl), RtnOk);
    return static_cast<SHORT>(MemListCount(REdDlgCtrlList) - 1);
}

DLGREC *NewCurrentDialog(SHORT cx, SHORT cy)
{
    auto *d = static_cast<DLGREC *>(MemCalloc(1, sizeof(DLGREC)));
    d->sysClass = SysClassTdialog;
    d->resName = MemStrDup("dialog1");
    d->cx = cx;
    d->cy = cy;
    return REdSetCurDlg(d);
}

DLGITMREC *AddItem(DLGREC *dialog, DLGITMREC *parent, DlgItmClassType itemClass, const char *resName, SHORT x,
                   SHORT y, SHORT cx, SHORT cy)
{
    DLGITMREC *item = MemMallocDlgItm(itemClass, resName);
    item->x = x;
    item->y = y;
    item->cx = cx;
    item->cy = cy;
    item->parent = parent;
    // Holds the address of the link to fill, so an empty chain needs no special case: the item is
    // written into the head or into the last item's next.
    DLGITMREC **chain = parent ? &DlgItmChildren(parent)->firstChild : &dialog->firstItem;
    DLGITMREC *prev = nullptr;
    while (*chain) {
        prev = *chain;
        chain = &(*chain)->next;
    }
    *chain = item;
    item->prev = prev;
    return item;
}

COLORREC *WholeColor(const char *value)
{
    auto *c = static_cast<COLORREC *>(MemCalloc(1, sizeof(COLORREC)));
    c->color = MemStrDup(value);
    return c;
}

std::string Call(const std::string &name, const std::vector<LONG> &numbers, const std::string &text)
{
    std::string s = name;
    for (LONG n : numbers)
        s += " " + std::to_string(n);
    if (!text.empty())
        s += " | " + text;
    return s;
}

std::vector<std::string> Trace(const std::string &prefix)
{
    std::vector<std::string> out;
    for (const GuiFakeCall &c : GuiFakeCalls()) {
        if (c.name.rfind(prefix, 0) != 0)
            continue;
        std::string text;
        for (const std::string &t : c.texts)
            text += (text.empty() ? "" : " ") + t;
        // Drops the leading "Gui", so a recorded GuiDrawLines matches an expected "DrawLines".
        out.push_back(Call(c.name.substr(3), c.numbers, text));
    }
    return out;
}

void CanvasTest::SetUp()
{
    GuiFakeReset();
    TestClearErrors();
    ASSERT_EQ(AdmInitialize(), RtnOk);
    ASSERT_EQ(REdInitialize(), RtnOk);
    DlgItmID = 1;
    REdDlgInfoWndHandle = 0;
    // Sets the answer from the code in the call's first number: code 5 gives 0x100005.
    GuiFakeOnCall("GuiQuerySystemColor",
                  [](const GuiFakeCall &c) { GuiFakeSetOutputs("GuiQuerySystemColor", {SysColor(PropType(c.numbers[0]))}); });
}

void CanvasTest::TearDown()
{
    REdClearCurDlg();
    REdFreeCurDlg();
    REdTerminate();
    AdmTerminate();
    EXPECT_TRUE(TestErrors().empty());
}
