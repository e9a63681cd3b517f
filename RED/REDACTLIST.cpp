// REDACTLIST.cpp: the variable dialog's sub-class and property lists. Choosing a system
// class or a property category re-registers the matching name table as the combo box's
// C variable, refreshes the box, picks its default row and enables the groups that apply.

#include <string>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "REDACT.h"
#include "TOLMOTBL.h"
#include "VARPRO.h"

namespace {

// Passes the table's own address with a whole row as the element size, so the list steps from row
// to row. The const_cast satisfies the parameter type, and VarCFreadonly marks the variable as
// read-only.
void tableVariable(const char *name, const TypeTableEntry *table)
{
    VarRegisterCVariable(name, DataTstring, const_cast<TypeTableEntry *>(table), 0, sizeof(TypeTableEntry), 0,
                         static_cast<SHORT>(DbgTableRows(table)), VarCFreadonly);
}

void send(HandleType w, const char *item, SysMsgType msg, const char *param = nullptr)
{
    String *list = nullptr;
    if (param) {
        // A message parameter travels as a one-element list of strings. The copy belongs to this
        // function, so the list and its text are freed once ActSendMessage has returned. Without a
        // parameter, the message gets a null list.
        list = static_cast<String *>(MemListMalloc(DataTstring, 1, 0));
        String copy = MemStrDup(param);
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    ActSendMessage(nullptr, HandleTself, nullptr, w, SysClassTdialogitem, DlgItmClassTcombobox, nullptr, item, 0, msg,
                   nullptr, list);
    REdActFreeTexts(list);
}

// Both texts must be non-null, because REdSetPropertyArray builds a std::string from args[1],
// which is undefined for a null pointer.
bool twoArguments(ArgsList args) { return REdArgsExactly(args, 2) && args[0] && args[1]; }

}  // namespace

void *REdSetSubClassArray(ArgsList args)
{
    if (!twoArguments(args))
        return nullptr;
    HandleType w = REdArgHandle(args);
    MemIndex row = DbgTypeRowByName(REdSysClassTable, args[1]);
    SHORT cls = row >= 0 ? REdSysClassTable[row].type : 0;
    switch (cls) {
    case SysClassTdialog:
    case SysClassTmenu:
    case SysClassTpopup:
    case SysClassTwindow:
        // The order matters: the variable must name the new table before the refresh, and the
        // default row can be searched for once the box holds the new rows.
        tableVariable("_REdSubClassArray", REdSubClassTable);
        send(w, "_subClassCmb", SysMsgTrefresh);
        send(w, "_subClassCmb", SysMsgTsearchlist, "[None]");
        send(w, "_subClassGrp", SysMsgTdisable);
        if (cls == SysClassTwindow) {
            send(w, "_objCmb", SysMsgTsearchlist, "[None]");
            send(w, "_objGrp", SysMsgTdisable);
        } else {
            send(w, "_objGrp", SysMsgTenable);
            send(w, "_objCmb", SysMsgTsearchlist, "[Self]");
        }
        break;
    case SysClassTdialogitem:
    case SysClassTmenuitem:
    case SysClassTself:
    case SysClassTparent:
        // Self and parent share REdSubClassTable with the window-like classes above, but here the
        // group stays enabled and the default row is "[All]" instead of "[None]".
        tableVariable("_REdSubClassArray", cls == SysClassTdialogitem ? REdDlgItmClassTable
                                           : cls == SysClassTmenuitem ? REdMnuItmClassTable
                                                                      : REdSubClassTable);
        send(w, "_subClassGrp", SysMsgTenable);
        send(w, "_subClassCmb", SysMsgTrefresh);
        send(w, "_subClassCmb", SysMsgTsearchlist, "[All]");
        send(w, "_objGrp", SysMsgTenable);
        break;
    default:
        break;
    }
    return nullptr;
}

void *REdSetPropertyArray(ArgsList args)
{
    if (!twoArguments(args))
        return nullptr;
    HandleType w = REdArgHandle(args);
    std::string category = args[1];
    // The comparison is exact and case-sensitive. Any other category text falls through to
    // REdObjPropTable, so a misspelt category gives the object properties and no error.
    const TypeTableEntry *table = category == "TOLMO"    ? REdTolmoPropTable
                                  : category == "System" ? REdSystemPropTable
                                  : category == "Action" ? REdActionPropTable
                                                         : REdObjPropTable;
    tableVariable("_REdPropertyArray", table);
    send(w, "_propCmb", SysMsgTrefresh);
    send(w, "_propCmb", SysMsgTsetlisthilite, "0");
    return nullptr;
}
