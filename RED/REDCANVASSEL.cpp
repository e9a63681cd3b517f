// REDCANVASSEL.cpp: the canvas's selection group, the GUI variables that describe the
// current object to the editor's dialogs, and the enabling of the commands that depend
// on the selection.
//
// The group (REdDlgGroupList) holds control indexes in the order they were selected;
// REdDlgGroupIndex is the anchor's position in it. Each operation keeps the marks on the
// screen in step: it erases them (drawing them again), changes the group, then draws them.
#include <string>
#include <string_view>
#include <utility>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "REDCANVAS.h"
#include "RED_LOC.h"

namespace {

// The group list of shorts (element type 2) starts with room for one member.
constexpr MemIndex GroupListCapacity = 1;

constexpr const char *DialogItemType = "dialog";

// ---- Enabling ------------------------------------------------------------------------------

void send(const char *window, HandleType windowHandle, SystemClass sysClass, SubClass subClass, const char *object,
          bool enable)
{
    ActSendMessage(nullptr, HandleTself, window, windowHandle, sysClass, subClass, nullptr, object, HandleTnone,
                   enable ? SysMsgTenable : SysMsgTdisable, nullptr, nullptr);
}

// A menu item of the canvas window, and a push button (or group) of the toolbox.
void menuItem(const char *name, SubClass subClass, bool enable)
{
    send(nullptr, REdDlgWndHandle, SysClassTmenuitem, subClass, name, enable);
}
void toolboxItem(const char *name, SubClass subClass, bool enable)
{
    send(REdToolboxWindow, HandleTnone, SysClassTdialogitem, subClass, name, enable);
}

// A command offered both in the canvas menu and as a toolbox button.
struct Command {
    const char *menuItem;
    const char *button;
};
void setCommand(const Command &c, bool enable)
{
    menuItem(c.menuItem, MnuItmClassTbutton, enable);
    toolboxItem(c.button, DlgItmClassTpushbutton, enable);
}

constexpr Command selectionCommands[] = {
    {"_cutMbtn", "_cutBtn"},
    {"_copyMbtn", "_copyBtn"},
    {"_deleteMbtn", "_deleteBtn"},
    {"_dupMbtn", "_dupBtn"},
};

constexpr Command colorCommand = {"_colorPropMbtn", "_colorPropBtn"};
constexpr const char *PropertyMenuGroup = "_childPropMgrp";
constexpr const char *PropertyToolboxGroup = "_childPropGrp";

// The property commands that depend on the class of the current control.
constexpr ULONG classBit(SHORT itemClass) { return ULONG{1} << itemClass; }
struct PropertyCommand {
    Command command;
    ULONG classes;  // classBit of each class it is enabled for
};
constexpr PropertyCommand propertyCommands[] = {
    {{"_fontPropMbtn", "_fontPropBtn"},
     classBit(DlgItmClassTlistbox) | classBit(DlgItmClassTpushbutton) | classBit(DlgItmClassTentryfield) |
         classBit(DlgItmClassTcheckbox) | classBit(DlgItmClassTradiobutton) | classBit(DlgItmClassTstatic) |
         classBit(DlgItmClassTcombobox)},
    {{"_bitmapPropMbtn", "_bitmapPropBtn"},
     classBit(DlgItmClassTpushbutton) | classBit(DlgItmClassTstatic) | classBit(DlgItmClassTcheckbox) |
         classBit(DlgItmClassTradiobutton)},
    {{"_dataPropMbtn", "_dataPropBtn"},
     classBit(DlgItmClassTentryfield) | classBit(DlgItmClassTcombobox) | classBit(DlgItmClassTscrollbar) |
         classBit(DlgItmClassTcheckbox) | classBit(DlgItmClassTradiobutton)},
    {{"_columnPropMbtn", "_columnPropBtn"}, classBit(DlgItmClassTlistbox) | classBit(DlgItmClassTcombobox)},
};

// Whether the command fits the class (a class outside the mask's range fits none).
bool fits(const PropertyCommand &p, SHORT itemClass)
{
    return itemClass >= 0 && itemClass < 32 && (p.classes & classBit(itemClass)) != 0;
}

// ---- The current object --------------------------------------------------------------------

// Classes whose label the canvas does not show (they have none).
bool unlabelled(SHORT itemClass)
{
    return itemClass == DlgItmClassTlistbox || itemClass == DlgItmClassTentryfield ||
           itemClass == DlgItmClassTscrollbar || itemClass == DlgItmClassTcombobox;
}

// The kind word of an item class (REdDlgCtrlNames counts from class 1); empty for a class
// without one.
std::string_view kindWord(SHORT itemClass)
{
    if (itemClass < 1 || itemClass > REdDlgCtrlKinds)
        return {};
    return REdDlgCtrlNames[itemClass - 1];
}

std::string_view text(const char *t) { return t ? t : ""; }

// A title as the editor shows it: without its literal marker.
std::string_view shown(const char *text)
{
    if (!text)
        return {};
    std::string_view s(text);
    if (!s.empty() && s.front() == REdLiteralMarker)
        s.remove_prefix(1);
    return s;
}

RtnStatus setObject(HandleType w, std::string_view type, std::string_view id, std::string_view label)
{
    RtnStatus rc = RtnOk;
    const std::pair<const char *, std::string_view> values[] = {
        {REdItemTypeBase, type}, {REdIdBase, id}, {REdLabelBase, label}};
    for (const auto &[base, value] : values)
        if (redPutText(REdVarName(base, '$', w), std::string(value)) != RtnOk)
            rc = RtnError;
    return rc;
}

}  // namespace

// ---- Selection group -------------------------------------------------------------------------

void REdFreeDlgGroup(SHORT flag)
{
    if (MemListCount(REdDlgGroupList) == 0)
        return;
    REdHighlightGroup(REdDlgWndHandle, flag);
    MemListFree(REdDlgGroupList);
    REdDlgGroupList = nullptr;
    REdDlgGroupIndex = 0;
    REdUpdateBufferCutMenuItems(0);
}

void REdAddToDlgGroup(SHORT index, SHORT flag)
{
    if (index < 0 || index >= MemListCount(REdDlgCtrlList))
        return;
    if (REdDlgGroupList) {
        REdHighlightGroup(REdDlgWndHandle, flag);
    } else {
        REdDlgGroupList = static_cast<SHORT *>(MemListMalloc(DataTshort, GroupListCapacity, 0));
        REdDlgGroupIndex = 0;
        REdUpdateBufferCutMenuItems(1);
    }
    MemListInsert(&REdDlgGroupList, MemListMaxEntries, &index);
    REdDlgGroupIndex = static_cast<SHORT>(MemListCount(REdDlgGroupList) - 1);
    REdGetGroupRectPtr();
    REdHighlightGroup(REdDlgWndHandle, flag);
}

void REdDeleteFromDlgGroup(SHORT pos, SHORT flag)
{
    const MemIndex members = MemListCount(REdDlgGroupList);
    if (members == 0 || pos < 0 || pos >= members)
        return;
    if (members == 1) {
        REdFreeDlgGroup(1);
        return;
    }
    REdHighlightGroup(REdDlgWndHandle, flag);
    MemListDelete(REdDlgGroupList, pos);
    if (pos < REdDlgGroupIndex)
        --REdDlgGroupIndex;
    else if (pos == REdDlgGroupIndex)
        REdDlgGroupIndex = static_cast<SHORT>(members - 2);
    REdGetGroupRectPtr();
    REdHighlightGroup(REdDlgWndHandle, flag);
}

// ---- The current object ------------------------------------------------------------------------

RtnStatus REdSetDlgParams(HandleType w)
{
    const DLGREC *dialog = REdGetCurDlg();
    if (!dialog)
        return RtnError;
    return setObject(w, DialogItemType, text(dialog->resName), shown(dialog->title));
}

RtnStatus REdSetDlgCtrlParams(HandleType w, SHORT index)
{
    if (!REdDlgCtrlList || index < 0 || index >= MemListCount(REdDlgCtrlList))
        return RtnError;
    const DLGCTRLREC &c = REdDlgCtrlList[index];
    return setObject(w, kindWord(c.itemClass), text(c.resName), unlabelled(c.itemClass) ? "" : text(c.text));
}

// ---- Commands -----------------------------------------------------------------------------------

void REdUpdateBufferCutMenuItems(SHORT flag)
{
    for (const Command &c : selectionCommands)
        setCommand(c, flag != 0);
}

void REdUpdateChildPropMenuItems()
{
    if (!REdDlgCtrlPtr) {
        menuItem(PropertyMenuGroup, MnuItmClassTgroup, false);
        toolboxItem(PropertyToolboxGroup, DlgItmClassTgroup, false);
        return;
    }
    // The groups were disabled while the dialog was the current object.
    menuItem(PropertyMenuGroup, MnuItmClassTgroup, true);
    toolboxItem(PropertyToolboxGroup, DlgItmClassTgroup, true);
    setCommand(colorCommand, true);
    const SHORT itemClass = REdDlgCtrlPtr->itemClass;
    for (const PropertyCommand &p : propertyCommands)
        setCommand(p.command, fits(p, itemClass));
}
