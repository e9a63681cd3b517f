// REDREG.cpp: the editor's C functions, one registration table per editor module.
//
// Each table is the module's whole set of names, in registration order, with the result
// type the call-C action stores (DataTnone: nothing; DataTshort: the action editor's
// status short). A row whose function is null belongs to a part of the editor that is
// not built yet: it is not registered, so that a call of it from a resource fails (the
// action error code is set) instead of running nothing silently. Building such a part
// means filling in its rows here.

#include "ACTPRO.h"
#include "RED.h"
#include "REDACT.h"
#include "REDCANVAS.h"
#include "REDDLG.h"
#include "REDMNU.h"
#include "REDWND.h"

namespace {

constexpr DataType None = DataTnone;
constexpr DataType Status = DataTshort;

RtnStatus registerTable(const REDCFUNCROW *table)
{
    for (const REDCFUNCROW *row = table; row->name; ++row)
        if (row->function)
            ActRegisterCFunction(row->name, row->function, row->type);
    return RtnOk;
}

}  // namespace

// The editor's main module: staged loading, colour dialog, canvas windows and commands,
// sub-class and property lists, resource database commands.
const REDCFUNCROW REdMainCFuncTable[] = {
    {"_REdLoadResources", REdLoadResources, None},
    // colour dialog
    {"_REdInitColorWin", REdInitColorWin, None},
    {"_REdSetDefColors", REdSetDefColors, None},
    {"_REdMakeRGBFromColor", REdMakeRGBFromColor, None},
    {"_REdMakeColorFromRGB", REdMakeColorFromRGB, None},
    {"_REdGetSysColors", REdGetSysColors, None},
    // canvas windows
    {"_REdInitDlgDrawWindow", REdInitDlgWindow, None},
    {"_REdInitDlgToolsWin", REdInitDlgToolsWindow, None},
    {"_REdInitEditToolboxWnd", REdInitEditToolboxWnd, None},
    // canvas commands
    {"_REdDiscard", REdRegDeleteDlgCtrl, None},
    {"_REdPushback", REdRegPushBackDlgCtrl, None},
    {"_REdPopup", REdRegPopFrontDlgCtrl, None},
    {"_REdNewcontrol", REdNewDlgCtrl, None},
    {"_REdSelectcontrol", REdSelectDlgCtrl, None},
    {"_REdCut", REdRegCutDlgCtrl, None},
    {"_REdCopy", REdRegCopyDlgCtrl, None},
    {"_REdPaste", REdRegPasteDlgCtrl, None},
    {"_REdAligntop", REdRegAlignTop, None},
    {"_REdAlignbottom", REdRegAlignBottom, None},
    {"_REdAlignleft", REdRegAlignLeft, None},
    {"_REdAlignright", REdRegAlignRight, None},
    {"_REdAligncenterhorz", REdRegAlignCenterHorz, None},
    {"_REdAligncentervert", REdRegAlignCenterVert, None},
    {"_REdSamewidth", REdRegSameWidth, None},
    {"_REdSameheight", REdRegSameHeight, None},
    {"_REdEvenspacehorz", REdRegEvenSpaceHorz, None},
    {"_REdEvenspacevert", REdRegEvenSpaceVert, None},
    {"_REdSetXspacing", REdRegSetXSpacing, None},
    {"_REdSetYspacing", REdRegSetYSpacing, None},
    {"_REdCenterhorz", REdRegCenterHorz, None},
    {"_REdCentervert", REdRegCenterVert, None},
    {"_REdUpdDrawList", REdRecreateDlgCtrlList, None},
    // sub-class and property lists
    {"_REdSetSubClassArray", REdSetSubClassArray, None},
    {"_REdSetPropertyArray", REdSetPropertyArray, None},
    // resource database commands
    {"_REdCreateNewFile", REdCreateNewFile, None},
    {"_REdFileExist", REdFileExist, None},
    {"_REdResgroupExist", REdResgroupExist, None},
    {"_REdObjectExist", REdObjectExist, None},
    {"_REdRenameResgroup", REdRenameResgroup, None},
    {"_REdDeleteResgroup", REdDeleteResgroup, None},
    {"_REdDeleteObject", REdDeleteObject, None},
    {"_REdFreeVariableGui", REdFreeVariableGui, None},
    {"_REdFreeColorGui", REdFreeColorGui, None},
    {"_REdAdjustWinPos", REdAdjustWinPos, None},
    {nullptr, nullptr, None},
};

// The action editor: the action tree and its lines, event handlers, actions and targets.
const REDCFUNCROW REdActCFuncTable[] = {
    {"_REdFillActionList", REdFillActionList, None},
    {"_REdFillActMsgList", REdFillActMsgList, None},
    {"_REdDeleteActionLine", REdDeleteActionLine, Status},
    {"_REdActionListToBuffer", REdActionListToBuffer, Status},
    {"_REdInsertActOn", REdInsertActOn, Status},
    {"_REdInsertCondit", REdInsertCondit, Status},
    {"_REdInsertAct", REdInsertAct, Status},
    {"_REdReplaceActOn", REdReplaceActOn, Status},
    {"_REdReplaceCondit", REdReplaceCondit, Status},
    {"_REdReplaceAct", REdReplaceAct, Status},
    {"_REdActionListToClip", REdActionListToClip, Status},
    {"_REdClipToActionList", REdClipToActionList, Status},
    {"_REdActShiftUp", REdActShiftUp, Status},
    {"_REdActShiftDown", REdActShiftDown, Status},
    {"_REdNewAct", REdNewAct, None},
    {"_REdActEnableDisable", REdActEnableDisable, None},
    {"_REdFreeActVars", REdFreeActVars, None},
    {"_REdSaveActionTree", REdSaveActionTree, None},
    {"_REdSaveActionGuiVars", REdSaveActionGuiVars, None},
    {"_REdLoadActionGuiVars", REdLoadActionGuiVars, None},
    {"_REdActFillSubClassList", REdActFillSubClassList, None},
    {"_REdActFillSysMsgList", REdActFillSysMsgList, None},
    {"_REdCalcAdjust", REdCalcAdjust, Status},
    {"_REdActSetWindowTitle", REdActSetWindowTitle, None},
    {nullptr, nullptr, None},
};

// The menu editor and its accelerators.
const REDCFUNCROW REdMnuCFuncTable[] = {
    {"_REdInitMenuEd", REdInitMenuEd, None},
    {"_REdNewMenu", REdNewMenu, None},
    {"_REdOpenMenu", REdOpenMenu, None},
    {"_REdUnLoadMenuItems", REdUnLoadMenuItems, None},
    {"_REdSelectMenuItem", REdSelectMenuItem, None},
    {"_REdLoadMenuItemList", REdLoadMenuItemList, None},
    {"_REdCopyMenuItem", REdCopyMenuItem, None},
    {"_REdEditMenuItem", REdEditMenuItem, None},
    {"_REdCutMenuItem", REdCutMenuItem, None},
    {"_REdDeleteMenuItem", REdDeleteMenuItem, None},
    {"_REdReplaceMenuItem", REdReplaceMenuItem, None},
    {"_REdNewMenuItem", REdNewMenuItem, None},
    {"_REdInsertMenuItem", REdInsertMenuItem, None},
    {"_REdPasteMenuItem", REdPasteMenuItem, None},
    {"_REdShiftMenuItem", REdShiftMenuItem, None},
    {"_REdSaveMnuToDbase", REdSaveMnuToDbase, None},
    {"_REdNeedNewMenuName", REdNeedNewMenuName, None},
    {"_REdSetMenuAction", REdSetMenuAction, None},
    {"_REdBuildFilePath", REdBuildFilePath, None},
    {"_REdEnableMenuObjs", REdEnableMenuObjs, None},
    {nullptr, nullptr, None},
};

// The dialog editor: dialogs and items, list columns and the item tree.
const REDCFUNCROW REdDlgCFuncTable[] = {
    {"_REdNewDialog", REdNewDialog, None},
    {"_REdOpenDialog", REdOpenDialog, None},
    {"_REdLoadDlgGuiVars", REdLoadDlgGuiVars, None},
    {"_REdSaveDlgGuiVars", REdSaveDlgGuiVars, None},
    {"_REdLoadDlgItemGuiVars", REdLoadDlgItemGuiVars, None},
    {"_REdSaveDlgItemGuiVars", REdSaveDlgItemGuiVars, None},
    {"_REdSaveDlgId", REdSaveDlgId, None},
    {"_REdSaveDlgItemId", REdSaveDlgItemId, None},
    {"_REdSaveDlgREdLabel", REdSaveDlgREdLabel, None},
    {"_REdSaveDlgToDbase", REdSaveDlgToDbase, None},
    {"_REdDialogAction", REdDialogAction, None},
    // list columns
    {"_REdListColAction", REdListColAction, None},
    {"_REdLoadListCols", REdLoadListCols, None},
    {"_REdSaveListCols", REdSaveListCols, None},
    {"_REdUnLoadListCols", REdUnLoadListCols, None},
    {"_REdLoadListColGuiVars", REdLoadListColGuiVars, None},
    {"_REdNewListCol", REdNewListCol, None},
    {"_REdInsertListCol", REdInsertListCol, None},
    {"_REdReplaceListCol", REdReplaceListCol, None},
    {"_REdDeleteListCol", REdDeleteListCol, None},
    {"_REdShiftUpListCol", REdShiftUpListCol, None},
    {"_REdShiftDownListCol", REdShiftDownListCol, None},
    {"_REdSelectLstList", REdSelectLstList, None},
    // the item tree
    {"_REdDlgListAction", REdDlgListAction, None},
    {"_REdLoadDlgList", REdLoadDlgList, None},
    {"_REdSaveDlgList", REdSaveDlgList, None},
    {"_REdUnLoadDlgList", REdUnLoadDlgList, None},
    {"_REdLoadDlgListGuiVars", REdLoadDlgListGuiVars, None},
    {"_REdSelectDlgList", REdSelectDlgList, None},
    {"_REdNewDlgList", REdNewDlgList, None},
    {"_REdInsertDlgList", REdInsertDlgList, None},
    {"_REdReplaceDlgList", REdReplaceDlgList, None},
    {"_REdDeleteDlgList", REdDeleteDlgList, None},
    {"_REdShiftUpDlgList", REdShiftUpDlgList, None},
    {"_REdShiftDownDlgList", REdShiftDownDlgList, None},
    {"_REdShiftLeftDlgList", REdShiftLeftDlgList, None},
    {"_REdShiftRightDlgList", REdShiftRightDlgList, None},
    {nullptr, nullptr, None},
};

// The window editor.
const REDCFUNCROW REdWndCFuncTable[] = {
    {"_REdInitWindowEditor", REdInitWindowEditor, None},
    {"_REdWindowAction", REdWindowAction, None},
    {"_REdNewWindow", REdNewWindow, None},
    {"_REdOpenWindow", REdOpenWindow, None},
    {"_REdSaveWndToDbase", REdSaveWndToDbase, None},
    {"_REdSaveWndId", REdSaveWndId, None},
    {nullptr, nullptr, None},
};

RtnStatus REdRegisterCFunctions() { return registerTable(REdMainCFuncTable); }
RtnStatus REdRegisterActCFunctions()
{
    registerTable(REdActCFuncTable);
    return REdActRegisterVariables();
}
RtnStatus REdRegisterMnuCFunctions()
{
    REdInitMnuState();
    return registerTable(REdMnuCFuncTable);
}
RtnStatus REdRegisterDlgCFunctions() { return registerTable(REdDlgCFuncTable); }
RtnStatus REdRegisterWndCFunctions() { return registerTable(REdWndCFuncTable); }
