// REDACT.h: the action editor's shared state and line model (REDACTTREE.cpp, REDACTDLG.cpp).
//
// One tree is edited at a time. The editor works on a deep copy of the object's handler
// chain; the object is only written by REdSaveActionTree. Nothing in here keeps a pointer
// into the working copy from one C function call to the next: every call finds its line
// again by walking the tree (REdActFindLine), so a delete, cut or replace can never leave
// a stale pointer behind.
#pragma once
#include <string>
#include <vector>

#include "RED.h"

// ---- State ---------------------------------------------------------------------------------
extern ACTONREC *REdActCurrentActOnHeadPtr;  // the working copy, owned
extern ACTONREC **REdActOrigActOnHeadPtr;    // the object's handler field, or null
extern SHORT REdActCurrentSubClass;
extern ACTREC *REdActBufferPtr;  // the action the dialogs edit (no condition), owned
extern SHORT REdActStatus;
extern SHORT REdActCurrentSelectedType;  // 0 none, 1 handler, 2 condition, 3 action
extern String REdActObjectName;          // owned

// Kinds of line.
inline constexpr SHORT REdLineNone = 0;
inline constexpr SHORT REdLineActOn = 1;
inline constexpr SHORT REdLineCondition = 2;
inline constexpr SHORT REdLineAction = 3;

// One line of the tree, found by REdActFindLine. The pointers are valid until the tree
// changes; callers use them within the call that found them.
struct REDACTLINE {
    SHORT kind = REdLineNone;
    int line = -1;
    ACTONREC *handler = nullptr;      // the handler whose block holds the line
    ACTONREC *prevHandler = nullptr;  // the one before it, or null
    int handlerLine = -1;
    ACTREC *action = nullptr;  // the action whose block holds the line (action, its condition)
    ACTREC *prevAction = nullptr;
    int actionLine = -1;
    EXPRREC **condField = nullptr;  // condition lines: the owner's condition field
    int section = -1;               // condition lines: which section of that list
};

// The line list ("_REdActActionList"), and the lines of the working copy as they are now.
extern String *REdActLineList;
std::vector<std::string> REdActLineTexts();
// Registers the action editor's C variables (type list, window-handle list, calculate list).
RtnStatus REdActRegisterVariables();

// Frees a memory list of texts with its texts; null is ignored.
void REdActFreeTexts(String *list);

// The header indexes of the whole sections of an expression list, in order.
std::vector<MemIndex> REdExprSections(const EXPRREC *list);
// Removes section k of *list (a list left with its end entry only is freed); moves the
// one section of `section` (consumed) into *list as section k (past the end: appended);
// exchanges sections k and k + 1. Out-of-range sections change nothing.
void REdExprRemoveSection(EXPRREC **list, int k);
void REdExprInsertSection(EXPRREC **list, int k, EXPRREC *section);
void REdExprSwapSections(EXPRREC *list, int k);
// The calculate dialog's working list; loading a calculate action copies its list there.
const EXPRREC *REdActCalcList();
void REdActLoadCalc(const EXPRREC *list);
// The send-message dialog's sub-class and system-message lists for a target's texts.
void REdActPrepareTargetLists(const std::string &sysClass, const std::string &subClass);
// The number of lines of a handler's block and of an action's block.
int REdActOnLines(const ACTONREC *handler);
int REdActionLines(const ACTREC *action);
// The line of the tree with that number; kind REdLineNone when there is none.
REDACTLINE REdActFindLine(int line);

// The action-message names offered for the edited object (owned list of pointers into
// actMsgTypeTable, without their prefix), "_REdActActMsgList".
extern const char **REdActMsgList;
// Reads the event dialog of window w: 0 and the mask and user messages (a new list or
// none); -1 when nothing is chosen.
RtnStatus REdActOnDlgToMasks(HandleType w, ActMsgMask *mask, String **userMsgs);
// Fills the event dialog from a handler's mask and user messages.
RtnStatus REdActOnMasksToDlg(ActMsgMask mask, const String *userMsgs);
// Frees what the dialog side holds (message lists, calculate lists); called by
// "_REdFreeActVars" and REdTerminateAct.
void REdActFreeDlgVars();
void REdActFreeCalcVars();

// The text of a condition or assignment section (for the line texts), and the text lines
// of a calculate action's assignments ("LET ..." each).
std::vector<std::string> REdCalcLines(const EXPRREC *list);

// The C functions of the dialogs (REDACTDLG.cpp).
void *REdFillActMsgList(ArgsList args);
void *REdNewAct(ArgsList args);
void *REdActEnableDisable(ArgsList args);
void *REdSaveActionGuiVars(ArgsList args);
void *REdLoadActionGuiVars(ArgsList args);
void *REdActFillSubClassList(ArgsList args);
void *REdActFillSysMsgList(ArgsList args);
void *REdCalcAdjust(ArgsList args);
// And of the tree (REDACTTREE.cpp).
void *REdFillActionList(ArgsList args);
void *REdDeleteActionLine(ArgsList args);
void *REdActionListToBuffer(ArgsList args);
void *REdInsertActOn(ArgsList args);
void *REdInsertCondit(ArgsList args);
void *REdInsertAct(ArgsList args);
void *REdReplaceActOn(ArgsList args);
void *REdReplaceCondit(ArgsList args);
void *REdReplaceAct(ArgsList args);
void *REdActionListToClip(ArgsList args);
void *REdClipToActionList(ArgsList args);
void *REdActShiftUp(ArgsList args);
void *REdActShiftDown(ArgsList args);
void *REdFreeActVars(ArgsList args);
void *REdSaveActionTree(ArgsList args);
void *REdActSetWindowTitle(ArgsList args);
// The variable dialog's lists (REDACTLIST.cpp).
void *REdSetSubClassArray(ArgsList args);
void *REdSetPropertyArray(ArgsList args);
