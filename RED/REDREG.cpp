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
    {"_REdSetMenuAction", nullptr, None},
    {"_REdBuildFilePath", REdBuildFilePath, None},
    {"_REdEnableMenuObjs", REdEnableMenuObjs, None},
    {nullptr, nullptr, None},
};

// The dialog editor: dialogs and items, list columns and the item tree.
const REDCFUNCROW REdDlgCFuncTable[] = {
    {"_REdNewDialog", nullptr, None},
    {"_REdOpenDialog", nullptr, None},
    {"_REdLoadDlgGuiVars", nullptr, None},
    {"_REdSaveDlgGuiVars", nullptr, None},
    {"_REdLoadDlgItemGuiVars", nullptr, None},
    {"_REdSaveDlgItemGuiVars", nullptr, None},
    {"_REdSaveDlgId", nullptr, None},
    {"_REdSaveDlgItemId", nullptr, None},
    {"_REdSaveDlgREdLabel", nullptr, None},
    {"_REdSaveDlgToDbase", nullptr, None},
    {"_REdDialogAction", nullptr, None},
    // list columns
    {"_REdListColAction", nullptr, None},
    {"_REdLoadListCols", nullptr, None},
    {"_REdSaveListCols", nullptr, None},
    {"_REdUnLoadListCols", nullptr, None},
    {"_REdLoadListColGuiVars", nullptr, None},
    {"_REdNewListCol", nullptr, None},
    {"_REdInsertListCol", nullptr, None},
    {"_REdReplaceListCol", nullptr, None},
    {"_REdDeleteListCol", nullptr, None},
    {"_REdShiftUpListCol", nullptr, None},
    {"_REdShiftDownListCol", nullptr, None},
    {"_REdSelectLstList", nullptr, None},
    // the item tree
    {"_REdDlgListAction", nullptr, None},
    {"_REdLoadDlgList", nullptr, None},
    {"_REdSaveDlgList", nullptr, None},
    {"_REdUnLoadDlgList", nullptr, None},
    {"_REdLoadDlgListGuiVars", nullptr, None},
    {"_REdSelectDlgList", nullptr, None},
    {"_REdNewDlgList", nullptr, None},
    {"_REdInsertDlgList", nullptr, None},
    {"_REdReplaceDlgList", nullptr, None},
    {"_REdDeleteDlgList", nullptr, None},
    {"_REdShiftUpDlgList", nullptr, None},
    {"_REdShiftDownDlgList", nullptr, None},
    {"_REdShiftLeftDlgList", nullptr, None},
    {"_REdShiftRightDlgList", nullptr, None},
    {nullptr, nullptr, None},
};

// The window editor.
const REDCFUNCROW REdWndCFuncTable[] = {
    {"_REdInitWindowEditor", REdInitWindowEditor, None},
    {"_REdWindowAction", nullptr, None},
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
