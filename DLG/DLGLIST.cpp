// DLGLIST.cpp: filling list boxes and combo boxes from their list columns.
//
// Each column draws its values from one source, chosen by its column type in the table
// `sources` (variables, databases, the registries of C variables, C functions and user
// variable kinds, windows and their objects and callbacks, GUI variables, resource
// databases, files); count columns count, in a second pass, as far as the longest other
// column reaches. Line k of the list is value k of every column side by side, each cut to
// its column's width. The layout (dlgColumnLayout) is shared with the list column
// property, so that a column reads back exactly the part of a line that it shows.
//
// No state: the working lists live for one fill.
#include <algorithm>
#include <cstring>
#include <string>

#include "ACTPRO.h"
#include "DLGPRO.h"
#include "DLG_LOC.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

// ---- Sources ---------------------------------------------------------------------------------
// Each makes a new list of strings (through the format) and returns its number of values;
// a source that fails gives none.

using Fetch = MemIndex (*)(DLGITMREC *column, const char *format, String **list);
using RegistryList = MemIndex (*)(const char *format, String **list);
using DatabaseList = MemIndex (*)(const DBVARREC *low, const DBVARREC *high, const char *format, String **list);
using ObjectList = MemIndex (*)(WNDREC *window, const char *format, String **list);
using FileList = MemIndex (*)(const char *spec, ULONG flags, const char *format, String **list);

const DLGLSTCOLSRC &sourceOf(const DLGITMREC *column) { return column->u.listColumn.src; }

MemIndex fromVariable(DLGITMREC *column, const char *format, String **list)
{
    return VarRetrieveVariables(sourceOf(column).value.var, format, DataTstring, reinterpret_cast<void **>(list), 0);
}

template <DatabaseList F>
MemIndex fromDatabase(DLGITMREC *column, const char *format, String **list)
{
    return F(sourceOf(column).db.dbLo, sourceOf(column).db.dbHi, format, list);
}

template <RegistryList F>
MemIndex fromRegistry(DLGITMREC *, const char *format, String **list)
{
    return F(format, list);
}

// The objects of the window that the column names by handle and name.
template <ObjectList F>
MemIndex fromObjects(DLGITMREC *column, const char *format, String **list)
{
    SHORT handle = HandleTnone;
    if (!dlgResolveShort(sourceOf(column).object.wndHandle, &handle))
        handle = HandleTnone;
    DlgText name;
    dlgResolveText(sourceOf(column).object.wndName, &name);
    WNDREC *window = WndGetWindowRecord(handle, name.get());
    return window ? F(window, format, list) : 0;
}

// Negative results of the resource lists are reasons for no names.
MemIndex fromGroups(DLGITMREC *column, const char *format, String **list)
{
    DlgText database;
    if (!dlgResolveText(sourceOf(column).resource.database, &database))
        return 0;
    return std::max<SHORT>(ResRetrieveGroupNames(database.get(), format, list), 0);
}

MemIndex fromObjectNames(DLGITMREC *column, const char *format, String **list)
{
    DlgText database, group;
    if (!dlgResolveText(sourceOf(column).resource.database, &database) ||
        !dlgResolveText(sourceOf(column).resource.group, &group))
        return 0;
    return std::max<SHORT>(
        ResRetrieveObjectNames(database.get(), group.get(), sourceOf(column).resource.sysClass, format, list), 0);
}

template <FileList F>
MemIndex fromFiles(DLGITMREC *column, const char *format, String **list)
{
    DlgText spec;
    if (!dlgResolveText(sourceOf(column).file.fileSpec, &spec))
        return 0;
    return F(spec.get(), column->flags, format, list);
}

MemIndex fromDirectories(DLGITMREC *column, const char *format, String **list)
{
    return SysRetrieveDirectoryNames(column->flags, format, list);
}

struct SourceRow {
    DlgLstColType type;
    Fetch fetch;  // null: no values (count columns count in the second pass)
};

constexpr SourceRow sources[] = {
    {DlgLstColTvalue, fromVariable},
    {DlgLstColTrecordtype, fromDatabase<VarRetrieveDbRecordTypes>},
    {DlgLstColTrecordname, fromDatabase<VarRetrieveDbRecordNames>},
    {DlgLstColTfieldname, fromDatabase<VarRetrieveDbFieldNames>},
    {DlgLstColTcount, nullptr},
    {DlgLstColTcvarname, fromRegistry<VarRetrieveRegCVarNames>},
    {DlgLstColTcvartype, fromRegistry<VarRetrieveRegCVarTypes>},
    {DlgLstColTcvarlength, fromRegistry<VarRetrieveRegCVarLengths>},
    {DlgLstColTcvaraddress, fromRegistry<VarRetrieveRegCVarAddresses>},
    {DlgLstColTcvarindex, fromRegistry<VarRetrieveRegCVarIndeces>},
    {DlgLstColTcvarstructlength, fromRegistry<VarRetrieveRegCVarStructLengths>},
    {DlgLstColTcvaroffset, fromRegistry<VarRetrieveRegCVarOffsets>},
    {DlgLstColTcvarvalue, fromRegistry<VarRetrieveRegCVarValues>},
    {DlgLstColTcfunctionname, fromRegistry<ActRetrieveRegCFuncNames>},
    {DlgLstColTcfunctiontype, fromRegistry<ActRetrieveRegCFuncTypes>},
    {DlgLstColTcfunctionaddress, fromRegistry<ActRetrieveRegCFuncAddresses>},
    {DlgLstColTwindowresourceid, fromRegistry<WndRetrieveWindowResIds>},
    {DlgLstColTwindowname, fromRegistry<WndRetrieveWindowNames>},
    {DlgLstColTwindowhandle, fromRegistry<WndRetrieveWindowHandles>},
    {DlgLstColTwindowtitle, fromRegistry<WndRetrieveWindowTitles>},
    {DlgLstColTwindowparent, fromRegistry<WndRetrieveWindowParents>},
    {DlgLstColTguivarstringname, fromRegistry<VarRetrieveGuiStringNames>},
    {DlgLstColTguivarintegername, fromRegistry<VarRetrieveGuiIntegerNames>},
    {DlgLstColTguivarfloatname, fromRegistry<VarRetrieveGuiFloatNames>},
    {DlgLstColTguivarstringvalue, fromRegistry<VarRetrieveGuiStringValues>},
    {DlgLstColTguivarintegervalue, fromRegistry<VarRetrieveGuiIntegerValues>},
    {DlgLstColTguivarfloatvalue, fromRegistry<VarRetrieveGuiFloatValues>},
    {DlgLstColTobjectsystemclass, fromObjects<WndRetrieveObjectSystemClasses>},
    {DlgLstColTobjectsubclass, fromObjects<WndRetrieveObjectSubClasses>},
    {DlgLstColTobjecthandle, fromObjects<WndRetrieveObjectHandles>},
    {DlgLstColTobjectresourceid, fromObjects<WndRetrieveObjectResourceIds>},
    {DlgLstColTresourcegroup, fromGroups},
    {DlgLstColTresourceobjectname, fromObjectNames},
    {DlgLstColTfilename, fromFiles<SysRetrieveFileNames>},
    {DlgLstColTfiledate, fromFiles<SysRetrieveFileDates>},
    {DlgLstColTfilesize, fromFiles<SysRetrieveFileSizes>},
    {DlgLstColTdirectoryname, fromDirectories},
    {DlgLstColTuservarname, fromRegistry<VarRetrieveUserVarNames>},
    {DlgLstColTretrievevaraddress, fromRegistry<VarRetrieveUserVarRVarAddr>},
    {DlgLstColTmodifyvaraddress, fromRegistry<VarRetrieveUserVarMVarAddr>},
    {DlgLstColTretrievevarsaddress, fromRegistry<VarRetrieveUserVarRVarsAddr>},
    {DlgLstColTmodifyvarsaddress, fromRegistry<VarRetrieveUserVarMVarsAddr>},
    {DlgLstColTinitvarsaddress, fromRegistry<VarRetrieveUserVarIVarsAddr>},
    {DlgLstColTpaintcallback, fromRegistry<WndRetrieveWindowPaintAddress>},
    {DlgLstColTbuttoncallback, fromRegistry<WndRetrieveWindowButtonAddress>},
    {DlgLstColTmousecallback, fromRegistry<WndRetrieveWindowMouseAddress>},
    {DlgLstColTkeycallback, fromRegistry<WndRetrieveWindowKeyAddress>},
    {DlgLstColTdialogitemcallback, fromRegistry<WndRetrieveWindowDlgItmAddress>},
    {DlgLstColTmenuitemcallback, fromRegistry<WndRetrieveWindowMnuItmAddress>},
    // Models and components do not exist in this framework.
    {DlgLstColTmodelclassname, nullptr},
    {DlgLstColTmodelclassparent, nullptr},
    {DlgLstColTmodelclassproperty, nullptr},
    {DlgLstColTcmpclassname, nullptr},
    {DlgLstColTcmpclassparent, nullptr},
    {DlgLstColTcmpclassproperty, nullptr},
    {DlgLstColTmodelname, nullptr},
    {DlgLstColTcmpname, nullptr},
};

// Every column type has its row.
constexpr bool everyTypeOnce()
{
    constexpr DlgLstColType types[] = {
#define DLG_COLUMN_TYPE(id, value) id,
        LST_COL_TYPE_TABLE(DLG_COLUMN_TYPE)
#undef DLG_COLUMN_TYPE
    };
    for (DlgLstColType t : types) {
        int n = 0;
        for (const SourceRow &row : sources)
            n += row.type == t;
        if (n != 1)
            return false;
    }
    return std::size(sources) == std::size(types);
}
static_assert(everyTypeOnce());

Fetch fetchOf(DlgLstColType type)
{
    for (const SourceRow &row : sources)
        if (row.type == type)
            return row.fetch;
    return nullptr;
}

// ---- Working records -------------------------------------------------------------------------

// One column during a fill: its place and values.
struct ColumnValues {
    DlgColumnSlot slot;
    DlgText format;
    DlgText heading;
    String *values = nullptr;
    MemIndex count = 0;

    ColumnValues() = default;
    ColumnValues(const ColumnValues &) = delete;
    ColumnValues &operator=(const ColumnValues &) = delete;
    ~ColumnValues() { MemListFreeFree(values); }

    // Takes a source's list; the count never passes the list.
    void take(String *list, MemIndex reported)
    {
        MemListFreeFree(values);
        values = list;
        count = std::clamp<MemIndex>(reported, 0, MemListCount(list));
    }
    const char *value(MemIndex k) const { return k < count ? values[k] : nullptr; }
};

// Count columns: low to high by step, high 0 meaning as far as the other columns reach.
void countValues(ColumnValues &c, MemIndex lines)
{
    const auto &src = sourceOf(c.slot.column).count;
    float low = 0, high = 0, step = 0;
    dlgResolveFloat(src.low, &low);
    dlgResolveFloat(src.high, &high);
    dlgResolveFloat(src.step, &step);
    if (high == 0)
        high = static_cast<float>(lines) + low - 1;
    if (step == 0)
        step = 1;
    String *list = nullptr;
    MemIndex n = VarRetrieveCountList(low, high, step, c.format.get(), &list);
    c.take(list, n);
}

}  // namespace

// ---- Layout ----------------------------------------------------------------------------------

int dlgColumnWidth(const DLGITMREC *column)
{
    const char *value = column->u.listColumn.width;
    if (!value)
        return DlgColumnDefaultWidth;
    SHORT width = 0;
    if (!dlgResolveShort(value, &width) || width <= 0)
        return 0;
    return std::min<int>(width, DlgListLineMax);
}

std::vector<DlgColumnSlot> dlgColumnLayout(DLGITMREC *container)
{
    std::vector<DlgColumnSlot> slots;
    DLGITMCHILDREN *children = DlgItmChildren(container);
    int offset = 0;
    for (DLGITMREC *c = children ? children->firstChild : nullptr; c; c = c->next) {
        int width = std::min(dlgColumnWidth(c), DlgListLineMax - offset);
        slots.push_back({c, offset, width});
        offset += width;
    }
    return slots;
}

String dlgColumnPart(const char *line, const DlgColumnSlot &slot)
{
    const int length = line ? static_cast<int>(std::strlen(line)) : 0;
    if (length == 0)
        return nullptr;
    if (slot.width <= 0 || length <= slot.offset)
        return MemStrDup("");
    int start = slot.offset;
    int end = std::min(slot.offset + slot.width - 1, length - 1);
    while (start <= end && line[start] == ' ')
        ++start;
    while (end > start && line[end] == ' ')
        --end;
    if (end < start)
        return MemStrDup("");
    return MemStrDup(std::string(line + start, static_cast<std::size_t>(end - start + 1)).c_str());
}

// ---- Filling ---------------------------------------------------------------------------------

RtnStatus DlgUpdateList(DLGITMREC *item)
{
    DLGITMCHILDREN *children = DlgItmChildren(item);
    if (!item || item->itemClass == DlgItmClassTgroup || !children || !children->firstChild)
        return RtnError;
    const bool combo = item->itemClass == DlgItmClassTcombobox;

    // First pass: the columns shown, their headings and their values.
    std::vector<DlgColumnSlot> layout = dlgColumnLayout(item);
    std::vector<ColumnValues> columns(layout.size());
    std::size_t shown = 0;
    MemIndex lines = 0;
    for (const DlgColumnSlot &slot : layout) {
        if (slot.width <= 0)
            continue;
        ColumnValues &c = columns[shown++];
        c.slot = slot;
        const auto &col = slot.column->u.listColumn;
        dlgResolveText(col.heading, &c.heading);
        dlgResolveText(col.format, &c.format);
        if (Fetch fetch = fetchOf(col.colType)) {
            String *list = nullptr;
            MemIndex n = fetch(slot.column, c.format.get(), &list);
            c.take(list, n);
        }
        lines = std::max(lines, c.count);
    }
    // Second pass: count columns reach as far as the others, or further.
    for (std::size_t i = 0; i < shown; ++i)
        if (columns[i].slot.column->u.listColumn.colType == DlgLstColTcount)
            countValues(columns[i], lines);
    for (std::size_t i = 0; i < shown; ++i)
        lines = std::max(lines, columns[i].count);

    std::vector<SHORT> widths;
    std::vector<String> headings;
    int lineLength = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        widths.push_back(static_cast<SHORT>(columns[i].slot.width));
        headings.push_back(const_cast<String>(columns[i].heading.get()));
        lineLength = columns[i].slot.offset + columns[i].slot.width;
    }
    const SHORT count = static_cast<SHORT>(shown);
    if (combo)
        GuiSetComboBoxColumns(item, count, widths.data(), headings.data());
    else
        GuiSetListBoxColumns(item, count, widths.data(), headings.data());

    std::string buffer;
    for (MemIndex k = 0; k < lines; ++k) {
        buffer.assign(static_cast<std::size_t>(lineLength), ' ');
        for (std::size_t i = 0; i < shown; ++i) {
            const char *value = columns[i].value(k);
            if (!value)
                continue;
            std::size_t n = std::min<std::size_t>(std::strlen(value), static_cast<std::size_t>(columns[i].slot.width));
            buffer.replace(static_cast<std::size_t>(columns[i].slot.offset), n, value, n);
        }
        buffer.erase(buffer.find_last_not_of(' ') + 1);
        if (combo)
            GuiInsertComboBoxLine(item, k, buffer.c_str());
        else
            GuiInsertListBoxLine(item, k, buffer.c_str());
    }
    return RtnOk;
}
