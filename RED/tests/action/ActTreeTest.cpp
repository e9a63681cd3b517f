// The action editor's tree: line texts, line edits at the first, a middle and the last
// line, the clipboard of its three kinds, and the save back into the object.
#include "ActTestSupport.h"

namespace {

constexpr ActMsgMask Bit(ActMsgType t) { return ActMsgBit(t); }

// Handlers of 4, 2 and 3 lines:
//  0 H0  1 cond  2 A0  3 A0 cond  4 A0 cond  5 A1 |  6 H1  7 A2 |  8 H2  9 cond  10 cond
ACTONREC *Tree()
{
    return Chain({
        Handler(Bit(ActMsgTcreate) | Bit(ActMsgTclose), {"Go"}, Cond({"a% > 1"}),
                {CallC("proc", {"a", "b", "c", "d", "e"}, Cond({"b% = 2", "c% = 3"})), CallC("two")}),
        Handler(Bit(ActMsgTenter), {}, nullptr, {CallC("three")}),
        Handler(0, {"Last"}, Cond({"x% = 1", "y% = 2"}), {}),
    });
}

const std::vector<std::string> TreeLines = {
    "ACTIONON  ActMsgTclose | ActMsgTcreate | \"Go\"",
    "     CONDITIONAL   a% > 1 ",
    "     ACTION  ActTcallc {proc;a,b,c...}",
    "          CONDITIONAL   b% = 2 ",
    "          CONDITIONAL   c% = 3 ",
    "     ACTION  ActTcallc {two;}",
    "ACTIONON  ActMsgTenter",
    "     ACTION  ActTcallc {three;}",
    "ACTIONON  \"Last\"",
    "     CONDITIONAL   x% = 1 ",
    "     CONDITIONAL   y% = 2 ",
};

class ActTree : public ActTest {
protected:
    void SetUp() override
    {
        ActTest::SetUp();
        Open(Tree());
    }
    // The lines after removing / replacing some of TreeLines.
    static std::vector<std::string> Without(std::initializer_list<int> lines)
    {
        std::vector<std::string> out;
        for (int i = 0; i < static_cast<int>(TreeLines.size()); ++i)
            if (std::find(lines.begin(), lines.end(), i) == lines.end())
                out.push_back(TreeLines[i]);
        return out;
    }
    void Select(int line) { Call(REdActEnableDisable, {"7", std::to_string(line)}); }
};

TEST_F(ActTree, LinesOfEveryKindInTreeOrder)
{
    EXPECT_EQ(Lines(), TreeLines);
    REdFillActionList(nullptr);
    ASSERT_EQ(MemListCount(REdActLineList), static_cast<MemIndex>(TreeLines.size()));
    String first = nullptr;
    ASSERT_EQ(VarRetrieveRegCVariable("_REdActActionList", 10, nullptr, DataTstring, &first, 0), RtnOk);
    EXPECT_EQ(std::string(first), TreeLines[10]);
    MemFree(first);
}

TEST_F(ActTree, WindowTitleNamesTheObject)
{
    REdActSetWindowTitle(nullptr);
    EXPECT_EQ(Text("_REdActWindowTitle$"), "Actions  (pushbutton: okBtn)");
    REdSetActionTreeInfo(SysClassTmenuitem, 4, nullptr, &object);
    REdActSetWindowTitle(nullptr);
    EXPECT_EQ(Text("_REdActWindowTitle$"), "Actions  (menu check: \?\?\?)");
    REdSetActionTreeInfo(SysClassTwindow, 0, "main", &object);
    REdActSetWindowTitle(nullptr);
    EXPECT_EQ(Text("_REdActWindowTitle$"), "Actions  (window: main)");
}

TEST_F(ActTree, DeleteAtFirstMiddleAndLastLine)
{
    struct Case {
        int line;
        SHORT status;
        std::vector<int> gone;
    };
    const Case cases[] = {
        {0, 0, {0, 1, 2, 3, 4, 5}},  // a handler with its block
        {3, 3, {3}},                 // one section of an action's condition
        {5, 5, {5}},                 // an action
        {2, 2, {2, 3, 4}},           // an action with its condition
        {10, 10, {10}},              // the last line
        {8, 7, {8, 9, 10}},          // the last handler: the line before is selected
        {11, -1, {}},                // no such line
    };
    for (const Case &c : cases) {
        Open(Tree());
        EXPECT_EQ(Call(REdDeleteActionLine, {std::to_string(c.line), "0"}), c.status) << c.line;
        std::vector<std::string> expected;
        for (int i = 0; i < static_cast<int>(TreeLines.size()); ++i)
            if (std::find(c.gone.begin(), c.gone.end(), i) == c.gone.end())
                expected.push_back(TreeLines[i]);
        EXPECT_EQ(Lines(), expected) << c.line;
    }
    // The only section of a condition: the element is left without one.
    Open(Tree());
    Call(REdDeleteActionLine, {"1", "0"});
    EXPECT_EQ(object->conditional != nullptr, true) << "the object is untouched until saved";
    EXPECT_EQ(REdActCurrentActOnHeadPtr->conditional, nullptr);
    // Fewer than two arguments change nothing but still return the status.
    EXPECT_EQ(Call(REdDeleteActionLine, {"0"}), -99);
}

TEST_F(ActTree, DeletingTheOnlyHandlerLeavesAnEmptyTree)
{
    Open(Chain({Handler(Bit(ActMsgTenter), {}, nullptr, {})}));
    EXPECT_EQ(Call(REdDeleteActionLine, {"0", "0"}), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ActTree, InsertConditionFirstOrAfterTheSection)
{
    SetText("_REdCondit$", "n% = 5");
    const std::string handlerCond = "     CONDITIONAL   n% = 5 ", actionCond = "          CONDITIONAL   n% = 5 ";
    struct Case {
        int line;
        SHORT status;
        int at;  // where the new line appears
        std::string text;
    };
    const Case cases[] = {
        {0, 1, 1, handlerCond},   // before the handler's existing section
        {1, 2, 2, handlerCond},   // after the section
        {2, 3, 3, actionCond},    // the action's first section
        {5, 6, 6, actionCond},    // an action without a condition gets one
        {10, 11, 11, handlerCond},  // after the last line
    };
    for (const Case &c : cases) {
        Open(Tree());
        EXPECT_EQ(Call(REdInsertCondit, {std::to_string(c.line)}), c.status) << c.line;
        std::vector<std::string> expected = TreeLines;
        expected.insert(expected.begin() + c.at, c.text);
        EXPECT_EQ(Lines(), expected) << c.line;
    }
    EXPECT_EQ(Call(REdInsertCondit, {"12"}), -1);
    // A text that does not compile changes nothing.
    Open(Tree());
    SetText("_REdCondit$", "a% > ");
    EXPECT_EQ(Call(REdInsertCondit, {"0"}), -1);
    EXPECT_EQ(Lines(), TreeLines);
}

TEST_F(ActTree, ReplaceConditionOnlyAtAConditionLine)
{
    SetText("_REdCondit$", "n% = 5");
    EXPECT_EQ(Call(REdReplaceCondit, {"4"}), 4);
    std::vector<std::string> expected = TreeLines;
    expected[4] = "          CONDITIONAL   n% = 5 ";
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Call(REdReplaceCondit, {"2"}), -1);
    EXPECT_EQ(Lines(), expected);
}

TEST_F(ActTree, InsertAndReplaceActionsFromTheBuffer)
{
    EXPECT_EQ(Call(REdInsertAct, {"0"}), -1) << "no buffer";
    Call(REdNewAct, {"deletefile"});
    ASSERT_NE(REdActBufferPtr, nullptr);
    REdActBufferPtr->u.delFile.file = MemStrDup("old.txt");
    const std::string added = "     ACTION  ActTdeletefile {old.txt}";
    struct Case {
        int line;
        SHORT status;
    };
    // At a handler or its condition: the first action; else after the action's block.
    for (Case c : {Case{0, 2}, Case{1, 2}, Case{3, 5}, Case{5, 6}, Case{6, 7}, Case{10, 11}}) {
        Open(Tree());
        EXPECT_EQ(Call(REdInsertAct, {std::to_string(c.line)}), c.status) << c.line;
        std::vector<std::string> expected = TreeLines;
        expected.insert(expected.begin() + c.status, added);
        EXPECT_EQ(Lines(), expected) << c.line;
    }
    EXPECT_EQ(Call(REdInsertAct, {"99"}), -1);

    Open(Tree());
    EXPECT_EQ(Call(REdReplaceAct, {"2"}), 2);
    std::vector<std::string> expected = TreeLines;
    expected[2] = added;  // the replaced action's condition stays
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Call(REdReplaceAct, {"1"}), -1);
}

TEST_F(ActTree, ShiftMovesWholeBlocks)
{
    Select(6);
    EXPECT_EQ(REdActCurrentSelectedType, REdLineActOn);
    EXPECT_EQ(Call(REdActShiftUp, {"6"}), 0);
    std::vector<std::string> expected = {TreeLines[6], TreeLines[7]};
    expected.insert(expected.end(), TreeLines.begin(), TreeLines.begin() + 6);
    expected.insert(expected.end(), TreeLines.begin() + 8, TreeLines.end());
    EXPECT_EQ(Lines(), expected);
    Select(0);
    EXPECT_EQ(Call(REdActShiftUp, {"0"}), -1) << "first handler";
    EXPECT_EQ(Call(REdActShiftDown, {"0"}), 6);
    EXPECT_EQ(Lines(), TreeLines);

    Select(2);
    EXPECT_EQ(Call(REdActShiftUp, {"2"}), -1) << "first action of its handler";
    EXPECT_EQ(Call(REdActShiftDown, {"2"}), 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{TreeLines[0], TreeLines[1], TreeLines[5], TreeLines[2], TreeLines[3],
                                                 TreeLines[4], TreeLines[6], TreeLines[7], TreeLines[8], TreeLines[9],
                                                 TreeLines[10]}));
    Open(Tree());
    Select(10);
    EXPECT_EQ(Call(REdActShiftDown, {"10"}), -1) << "last section";
    EXPECT_EQ(Call(REdActShiftUp, {"10"}), 9);
    std::vector<std::string> swapped = TreeLines;
    std::swap(swapped[9], swapped[10]);
    EXPECT_EQ(Lines(), swapped);
}

TEST_F(ActTree, ClipboardOfEveryKind)
{
    // A line that does not exist copies nothing and keeps the clipboard.
    EXPECT_EQ(Call(REdActionListToClip, {"99"}), 0);
    EXPECT_EQ(Call(REdClipToActionList, {"0"}), -1);

    EXPECT_EQ(Call(REdActionListToClip, {"6"}), 1);
    EXPECT_EQ(REdActClipBoard.type, REdClipActOn);
    EXPECT_EQ(Call(REdActionListToClip, {"99"}), 0);
    EXPECT_EQ(REdActClipBoard.type, REdClipActOn);
    EXPECT_EQ(Call(REdClipToActionList, {"10"}), 11);
    std::vector<std::string> expected = TreeLines;
    expected.push_back(TreeLines[6]);
    expected.push_back(TreeLines[7]);
    EXPECT_EQ(Lines(), expected);

    EXPECT_EQ(Call(REdActionListToClip, {"2"}), 1);  // an action with its condition
    EXPECT_EQ(REdActClipBoard.type, REdClipAction);
    Call(REdDeleteActionLine, {"2", "0"});
    // At the last handler's condition line: its first action, after its two sections.
    EXPECT_EQ(Call(REdClipToActionList, {"6"}), 8);
    EXPECT_EQ(Lines()[8], TreeLines[2]);
    EXPECT_EQ(Lines()[9], TreeLines[3]);
    EXPECT_EQ(Lines()[10], TreeLines[4]);

    EXPECT_EQ(Call(REdActionListToClip, {"1"}), 1);  // one section
    EXPECT_EQ(REdActClipBoard.type, REdClipCondition);
    Open(Tree());
    EXPECT_EQ(Call(REdClipToActionList, {"7"}), 8);
    EXPECT_EQ(Lines()[8], "          CONDITIONAL   a% > 1 ");
    // The clipboard keeps its content and outlives the session.
    REdFreeActVars(nullptr);
    EXPECT_EQ(REdActClipBoard.type, REdClipCondition);
}

TEST_F(ActTree, PasteIntoAnEmptyTree)
{
    Call(REdActionListToClip, {"6"});
    Open(nullptr);
    EXPECT_EQ(Call(REdClipToActionList, {"0"}), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{TreeLines[6], TreeLines[7]}));
}

TEST_F(ActTree, DiscardKeepsTheObjectAndSaveWritesIt)
{
    Call(REdDeleteActionLine, {"0", "0"});
    EXPECT_EQ(object->actMsgMask, Bit(ActMsgTcreate) | Bit(ActMsgTclose)) << "not saved yet";
    REdSaveActionTree(nullptr);
    EXPECT_EQ(object->actMsgMask, Bit(ActMsgTenter));
    // The window stays open on its copy: a second save after more edits keeps them all.
    Call(REdDeleteActionLine, {"0", "0"});
    REdSaveActionTree(nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->next, nullptr);
    ASSERT_NE(object->userMsgMask, nullptr);
    EXPECT_EQ(std::string(object->userMsgMask[0]), "Last");
    // Closing without a save leaves the object as saved.
    Call(REdDeleteActionLine, {"0", "0"});
    REdFreeActVars(nullptr);
    ASSERT_NE(object, nullptr);
    REdSaveActionTree(nullptr);  // no session: nothing
    ASSERT_NE(object, nullptr);
}

TEST_F(ActTree, AFreedObjectIsNeverWritten)
{
    REdActObjectFreed(&object, sizeof object);
    ACTONREC *before = object;
    Call(REdDeleteActionLine, {"0", "0"});
    REdSaveActionTree(nullptr);
    EXPECT_EQ(object, before);
}

}  // namespace
