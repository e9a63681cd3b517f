// REDINIT.cpp: the editor's start and stop, the string C variables over its name tables,
// the dialog canvas state, the action editor's clipboard, and the helpers of the calling
// convention that every editor C function follows.
//
// State (all process-wide, one editor per process):
// - the canvas state of RED.h: start values from REdInitialize, freed by REdTerminate;
#include <cctype>
#include <climits>
#include <iterator>

#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RED.h"
#include "REDDLG.h"
#include "REDCANVAS.h"
#include "REDWND.h"
#include "RES_PRO.h"
#include "VARPRO.h"

// ---- Canvas state --------------------------------------------------------------------------

DLGCTRLREC *REdDlgCtrlList = nullptr;
DLGCTRLREC *REdDlgCtrlPtr = nullptr;
DLGCTRLREC *REdDlgCtrlBufferPtr = nullptr;
SHORT *REdDlgGroupList = nullptr;
DLGCTRLREC *REdDlgCtrlBufferList = nullptr;
DLGITMREC *REdDlgItemBufferHead = nullptr;
DLGCTRLREC *REdDlgCtrlResizeList = nullptr;
REDRECT *REdDlgGroupRectPtr = nullptr;
SHORT REdDlgGroupIndex = 0;
SHORT REdDlgCtrlBufferIndex = 0;
SHORT REdDlgCurMode = 0;
SHORT REdDlgWndHandle = 0;
SHORT REdPreMoveModeFlag = 0;
SHORT REdPreMoveModeFlag2 = 0;
REDPOINT REdDlgPrevCursorCoord = {-1, -1};
REDPOINT REdDlgStartCursorCoord = {-1, -1};


// ---- The C variables over the name tables --------------------------------------------------

namespace {

// The name column of a table of rows: element i is the name of row i.
template <class Row, std::size_t N>
constexpr REDCVARROW tableColumn(const char *name, const Row (&table)[N])
{
    return {name, &table[0].name, static_cast<SHORT>(sizeof(Row)), static_cast<SHORT>(N - 1)};
}

// An array of texts: element i is text i.
template <std::size_t N>
constexpr REDCVARROW textArray(const char *name, const char *const (&array)[N])
{
    return {name, &array[0], static_cast<SHORT>(sizeof(array[0])), static_cast<SHORT>(N)};
}

}  // namespace

const REDCVARROW REdNameTableVariables[] = {
    textArray("_REdListColTypeArray", REdListColTypeArray),
    tableColumn("_REdVarTypeArray", REdVarTypeTable),
    tableColumn("_REdCursorArray", REdCursorTable),
    tableColumn("_REdHelpIdArray", REdHelpTable),
    tableColumn("_REdIconArray", REdIconTable),
    tableColumn("_REdAppHandleArray", REdAppHandleTable),
    tableColumn("_REdWndHandleArray", REdWndHandleTable),
    tableColumn("_REdObjHandleArray", REdObjHandleTable),
    tableColumn("_REdSysClassArray", REdSysClassTable),
    tableColumn("_REdSubClassArray", REdSubClassTable),
    textArray("_REdPropTypeArray", REdPropTypeArray),
    {nullptr, nullptr, 0, 0},
};
static_assert(std::size(REdNameTableVariables) == REdNameTableVariableCount + 1);

// ---- Arguments -----------------------------------------------------------------------------

bool REdArgsExactly(ArgsList args, MemIndex count) { return args && MemListCount(args) == count; }

bool REdArgsAtLeast(ArgsList args, MemIndex count) { return args && MemListCount(args) >= count; }

SHORT REdArgShort(ArgsList args, MemIndex i)
{
    if (!args || i < 0 || i >= MemListCount(args) || !args[i])
        return 0;
    const char *p = args[i];
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        if (value <= SHRT_MAX + 1L)
            value = value * 10 + (*p - '0');
    if (negative)
        value = -value;
    return static_cast<SHORT>(value < SHRT_MIN ? SHRT_MIN : value > SHRT_MAX ? SHRT_MAX : value);
}

MsgBoxButton REdWarningBox(HandleType window, const char *text)
{
    return GuiCreateMessageBox(MsgBoxTok, "", text, MsgBoxSymTwarning, MsgBoxBtnTok, window);
}

// ---- Canvas records ------------------------------------------------------------------------

void REdFreeDlgCtrl(DLGCTRLREC *ctrl)
{
    if (!ctrl)
        return;
    if (ctrl->font) {
        MemFree(ctrl->font->face);
        MemFree(ctrl->font);
        ctrl->font = nullptr;
    }
    MemFree(ctrl->bitmap);
    MemFree(ctrl->text);
    MemFree(ctrl->resName);
    ctrl->bitmap = ctrl->text = ctrl->resName = nullptr;
}

void REdFreeDlgCtrlList(DLGCTRLREC **list)
{
    if (!list || !*list)
        return;
    for (MemIndex i = 0; i < MemListCount(*list); ++i)
        REdFreeDlgCtrl(&(*list)[i]);
    MemListFree(*list);
    *list = nullptr;
}

// ---- Start and stop ------------------------------------------------------------------------

RtnStatus REdInitialize()
{
    // A second start frees what the first one left instead of dropping it.
    REdFreeCanvasState();
    REdDlgCtrlList = nullptr;
    REdDlgCtrlPtr = nullptr;
    REdDlgCtrlBufferPtr = nullptr;
    REdDlgGroupList = nullptr;
    REdDlgCtrlBufferList = nullptr;
    REdDlgItemBufferHead = nullptr;
    REdDlgCtrlResizeList = nullptr;
    REdDlgGroupIndex = 0;
    REdDlgCtrlBufferIndex = 0;
    REdDlgCurMode = 0;
    REdDlgWndHandle = 0;
    REdPreMoveModeFlag = 0;
    REdPreMoveModeFlag2 = 0;
    REdDlgPrevCursorCoord = {-1, -1};
    REdDlgStartCursorCoord = {-1, -1};
    REdDlgGroupRectPtr = static_cast<REDRECT *>(MemCalloc(1, sizeof(REDRECT)));

    // The tables are constant: read-only, so that no write frees one of their texts.
    for (const REDCVARROW *v = REdNameTableVariables; v->name; ++v)
        VarRegisterCVariable(v->name, DataTstring, const_cast<void *>(v->address), 0, v->stride, 0, v->count,
                             VarCFreadonly);
    return RtnOk;
}

RtnStatus REdTerminate()
{
    REdFreeDlgLists();
    REdFreeCanvasState();
    REdDropCurDlg();
    REdTerminateWnd();
    return RtnOk;
}

// The action editor's part of the shut-down: its clipboard. (Its lists and the C
// variables over them come and go with the action editor's windows.)

