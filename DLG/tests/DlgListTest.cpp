// Filling list boxes and combo boxes from list columns: the layout of a line, count
// columns, and every source of lines that the framework serves.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "ACTPRO.h"
#include "DLGPRO.h"
#include "DlgTestSupport.h"
#include "GUIPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

namespace fs = std::filesystem;

// Opens dialogs with a list box or combo box and compares the lines that the fake control received
// with the expected ones. The layout tests bind columns to GUI arrays filled by SetLines, while
// the source tests build a database, files and registered names first and then try one column type
// after another. Column sources and array values must be in place before the dialog opens, because
// opening it fills the list.
class DlgListTest : public DlgTest {
protected:
    static void SetLines(const std::string &array, const Strings &values)
    {
        // Drops the old elements first, since a shorter list would otherwise leave the tail of a
        // longer one behind. With no values the array ends up empty. For {"a", "b"} the loop sets
        // elements (0) and (1).
        VarFreeGuiVariable((array + "(*)").c_str());
        for (std::size_t i = 0; i < values.size(); ++i)
            SetGui(array + "(" + std::to_string(i) + ")", values[i]);
    }
};

// ---- Layout ----------------------------------------------------------------------------------

struct ColumnSpec {
    const char *width;  // null: none
    Strings values;
};

// The expected widths cover just the columns that are shown: a column that is left out has no
// entry, so {"0", "3"} gives {3}.
struct LayoutCase {
    const char *what;
    std::vector<ColumnSpec> columns;
    Strings lines;
    std::vector<SHORT> widths;
};

TEST_F(DlgListTest, ColumnsLieSideBySideEachCutToItsWidth)
{
    // In the first case "ab" is padded to 5 and "cdefg" is cut to 3, which gives "ab   cde". In
    // the case of unequal lengths the first column has run out on the second line, so its 2 blanks
    // stay in front of "c", while the blank after "c" is cut.
    const LayoutCase cases[] = {
        {"a short value is padded, a long one cut", {{"5", {"ab"}}, {"3", {"cdefg"}}}, {"ab   cde"}, {5, 3}},
        {"without a width a column takes 10", {{nullptr, {"abcdefghijkl"}}, {"2", {"z"}}}, {"abcdefghijz"}, {10, 2}},
        {"a column of width 0 is left out", {{"0", {"ab"}}, {"3", {"xy"}}}, {"xy"}, {3}},
        {"a negative width too", {{"-4", {"ab"}}, {"4", {"xy"}}}, {"xy"}, {4}},
        {"a width that does not evaluate too", {{"NoSuchWidth%", {"ab"}}, {"2", {"xy"}}}, {"xy"}, {2}},
        {"the longest column decides the lines, trailing blanks are cut",
         {{"2", {"a"}}, {"2", {"b", "c", "d"}}}, {"a b", "  c", "  d"}, {2, 2}},
        {"no values, no lines", {{"2", {}}}, {}, {2}},
    };
    int n = 0;
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A dialog name and array names of its own for each case (L0 with ColL0_0$, ColL0_1$) keep
        // values of one case out of the next.
        const std::string dlg = "L" + std::to_string(n++);
        DialogTemplate t(dlg.c_str());
        DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L");
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            const std::string array = "Col" + dlg + "_" + std::to_string(i) + "$";
            // Column returns the new column's record, and the variable is bound to it while the
            // dialog is still a template.
            t.Column(list, DlgLstColTvalue, c.columns[i].width)->u.listColumn.src.value.var = GuiArray(array);
            SetLines(array, c.columns[i].values);
        }
        HandleType w = OpenDialog(dlg.c_str());
        DLGITMREC *item = ItemOf(w, "L");
        // No refresh is sent: these lines come from opening the dialog.
        EXPECT_EQ(GuiFakeListBoxLines(item), c.lines);
        EXPECT_EQ(GuiFakeListBoxColumns(item), c.widths);
    }
}

TEST_F(DlgListTest, CountColumnsReachAsFarAsTheOtherColumns)
{
    DialogTemplate t("D");
    DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L");
    t.Column(list, DlgLstColTvalue, "2")->u.listColumn.src.value.var = GuiArray("Names$");
    DLGITMREC *count = t.Column(list, DlgLstColTcount, "3", "\"%.0f");
    // Start 1, end 0, step 0. The zeros set no limit and count up by one: beside four names the
    // column shows 1 to 4.
    count->u.listColumn.src.count = {Text("1"), Text("0"), Text("0")};
    DLGITMREC *combo = t.Add(DlgItmClassTcombobox, "C", nullptr, DlgCBoxFreadonly);
    DLGITMREC *alone = t.Column(combo, DlgLstColTcount, "3", "\"%.0f");
    // Start 10, end 4, step -3 gives 10, 7, 4, with the end included. No other column is there to
    // set the number of lines, so the end value does it.
    alone->u.listColumn.src.count = {Text("10"), Text("4"), Text("-3")};
    SetLines("Names$", {"a", "b", "c", "d"});
    HandleType w = OpenDialog("D");

    EXPECT_EQ(GuiFakeListBoxLines(ItemOf(w, "L")), (Strings{"a 1", "b 2", "c 3", "d 4"}));
    EXPECT_EQ(GuiFakeListBoxLines(ItemOf(w, "C")), (Strings{"10", "7", "4"})) << "a combo box, counting down";
}

TEST_F(DlgListTest, AListWithoutColumnsFails)
{
    DialogTemplate t("D");
    t.Add(DlgItmClassTlistbox, "L");
    t.Add(DlgItmClassTgroup, "G");
    HandleType w = OpenDialog("D");
    DLGITMREC *item = ItemOf(w, "L");
    // A list box without columns, an item that is no list, and a window handle of 0 all return an
    // error.
    EXPECT_EQ(DlgUpdateList(item), RtnError);
    EXPECT_EQ(DlgUpdateList(ItemOf(w, "G")), RtnError);
    EXPECT_EQ(DlgUpdateListBox(0, item), RtnError);
    EXPECT_FALSE(GuiFakeControlOf(item).frozen) << "repainting resumes also then";
}

// ---- Sources ---------------------------------------------------------------------------------

void *noResult(ArgsList) { return nullptr; }
// Registered for KindU in SetUp together with userModify, so that the user variable columns have a
// name and addresses to list. A call would report an error.
RtnStatus userRetrieve(ArgsList, const char *, std::int16_t, void *, std::int16_t) { return RtnError; }
RtnStatus userModify(ArgsList, const char *, std::int16_t, const void *) { return RtnError; }

// A user database with two record types, two records and the fields of one type.
class DlgSourceTest : public DlgListTest {
protected:
    // Builds one source for each family of columns: database records, resources, files, a C
    // variable, a user variable, a C function and GUI variables. The two database layers are
    // started before anything is created in them, and an ASSERT that fails ends the setup at that
    // point.
    void SetUp() override
    {
        DlgListTest::SetUp();
        SysResetDrives();
        // mkdtemp needs the six X at the end and overwrites them in place, so the pattern must be
        // a writable string. It is copied to dir only once the directory exists.
        std::string pattern = (fs::temp_directory_path() / "dlgsrcXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_EQ(btInitialize(), RtnOk);
        ASSERT_EQ(DbInitialize(), RtnOk);

        SHORT handle = 0;
        ASSERT_EQ(DbCreate(Path("people").c_str(), &handle), RtnOk);
        for (const char *typeName : {"Person", "Animal"}) {
            RECORDTYPEREC *type = nullptr;
            ASSERT_EQ(DbMakeRecordTypeRec(typeName, nullptr, nullptr, &type), RtnOk);
            for (const char *fieldName : {"age", "nick"}) {
                FIELDREC *field = nullptr;
                DbMakeFieldRec(fieldName, nullptr, nullptr, DbFieldLong, 4, 0, DbKeyNone, &field);
                // Takes both the list by position and the list by name, so the field is entered in
                // both. This happens before the type is handed to DbCreateRecordType.
                DbInsertFieldPtr(type->fieldsByPosition, type->fieldsByName, field);
            }
            ASSERT_EQ(DbCreateRecordType(handle, type), RtnOk);
        }
        LONG record = 0;
        // Both records are of type Person, so the record name column for Person must show alice
        // and bob.
        ASSERT_EQ(DbCreateRecord(handle, "Person", "alice", &record), RtnOk);
        ASSERT_EQ(DbCreateRecord(handle, "Person", "bob", &record), RtnOk);
        ASSERT_EQ(DbSave(handle), RtnOk);

        // A resource database with a dialog in two groups.
        resources = dir + "/res";
        // The resource database takes the plain path, whereas the user database gets the drive and
        // backslash form from Path.
        ASSERT_NE(btCreateDb(resources.c_str()), 0);
        ASSERT_EQ(ResUpdateDbVersionString("002.200.000"), RtnOk);
        // Zeroed, so the fields not set here are null or 0. The name is the one allocation to
        // release, after both saves have read it.
        DLGREC saved{};
        saved.sysClass = SysClassTdialog;
        saved.resName = Text("Saved");
        // The same dialog goes into two groups: the group column then shows G1 and G2, while the
        // object column limited to G2 shows Saved once.
        EXPECT_EQ(ResSaveDialog(resources.c_str(), "G1", &saved), RtnOk);
        EXPECT_EQ(ResSaveDialog(resources.c_str(), "G2", &saved), RtnOk);
        MemFree(saved.resName);

        fs::create_directory(dir + "/files");
        // The subdirectory is a counter-example: the file name column must list one.txt and
        // two.dat but not sub.
        fs::create_directory(dir + "/files/sub");
        std::ofstream(dir + "/files/one.txt") << "1";
        std::ofstream(dir + "/files/two.dat") << "22";

        // Static, because its address is registered and must stay valid after SetUp returns.
        static int value = 7;
        VarRegisterCVariable("CounterC", DataTlong, &value, 0, 0, 0, 1);
        VarRegisterUserVariable("KindU", userRetrieve, userModify, nullptr, nullptr);
        ActRegisterCFunction("NoResult", noResult, DataTnone);
        // One variable for each of the suffixes $, % and !, so that the string, integer and float
        // columns all have something to show.
        SetGui("Alpha$", "first");
        SetGui("Count%", "3");
        SetGui("Ratio!", "0.5");
    }
    void TearDown() override
    {
        // Shuts down in the reverse order of SetUp, and before the directory with the database
        // files is removed. The error_code form of remove_all does not throw, so a failed removal
        // cannot keep the base class from cleaning up.
        DbTerminate();
        btTerminate();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        DlgListTest::TearDown();
    }

public:
    std::string Path(const std::string &name) const
    {
        std::string path = "C:" + dir + "/" + name;
        for (char &c : path)
            if (c == '/')
                c = '\\';
        return path;
    }
    DBVARREC *DbPart(const char *type)
    {
        // Zeroed memory from MemCalloc, which the caller hangs into a column. A null type leaves
        // rectype null, as the record type column uses it; the record name and field name columns
        // pass "Person".
        auto *part = static_cast<DBVARREC *>(MemCalloc(1, sizeof(DBVARREC)));
        part->dbname = Lit(Path("people"));
        part->rectype = type ? Lit(type) : nullptr;
        return part;
    }

    std::string dir;
    std::string resources;
};

// The lines a source's own list gives in a column of width 80.
Strings linesOf(String *list, MemIndex count)
{
    Strings lines;
    // Goes no further than the shorter of the reported count and the real list length.
    for (MemIndex i = 0; i < std::min<MemIndex>(count, MemListCount(list)); ++i) {
        std::string line = list[i] ? list[i] : "";
        line = line.substr(0, 80);
        // For a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the
        // whole line is erased. This matches the list box, which also cuts trailing blanks.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    // Frees the list and its strings, so the caller must not touch it again; the lines are copies.
    MemListFreeFree(list);
    return lines;
}

struct SourceCase {
    DlgLstColType type;
    // Fills the column's source fields (null: nothing to fill).
    std::function<void(DlgSourceTest &, DLGITMREC *)> source;
    // The same list straight from the source (null: the column gives no lines).
    std::function<MemIndex(WNDREC *, String **)> direct;
};

template <MemIndex (*F)(const char *, String **)>
std::function<MemIndex(WNDREC *, String **)> registry()
{
    // F is a template argument, so the lambda captures nothing. It ignores the window and passes
    // null as the first argument.
    return [](WNDREC *, String **list) { return F(nullptr, list); };
}

template <MemIndex (*F)(WNDREC *, const char *, String **)>
std::function<MemIndex(WNDREC *, String **)> objects()
{
    // Hands on the window of the case's own dialog, the same one that thisWindow names for the
    // column.
    return [](WNDREC *w, String **list) { return F(w, nullptr, list); };
}

TEST_F(DlgSourceTest, EveryColumnTypeShowsItsSourcesValues)
{
    auto values = [](DlgSourceTest &, DLGITMREC *c) { c->u.listColumn.src.value.var = GuiArray("Alpha$"); };
    auto database = [](const char *type) {
        // Returns a filler that holds the type name by value; the pointer stays good because the
        // callers pass string literals or null.
        return [type](DlgSourceTest &t, DLGITMREC *c) { c->u.listColumn.src.db.dbLo = t.DbPart(type); };
    };
    auto thisWindow = [](DlgSourceTest &, DLGITMREC *c) { c->u.listColumn.src.object.wndHandle = Text("^WndHandle%"); };
    auto groups = [](DlgSourceTest &t, DLGITMREC *c) { c->u.listColumn.src.resource.database = Lit(t.resources); };
    auto objectNames = [](DlgSourceTest &t, DLGITMREC *c) {
        c->u.listColumn.src.resource = {Lit(t.resources), Lit("G2"), SysClassTdialog};
    };
    auto files = [](DlgSourceTest &t, DLGITMREC *c) { c->u.listColumn.src.file.fileSpec = Lit(t.Path("files/*")); };
    // Elements of the array, beside the plain Alpha$ from SetUp. The value column is bound to the
    // array.
    SetGui("Alpha$(0)", "a");
    SetGui("Alpha$(1)", "b");

    // A row is judged in one of three ways: against the content in known, against the list that
    // direct fetches, or, with neither, as a column that must stay empty. The model and component
    // rows at the end are of the last kind.
    const SourceCase cases[] = {
        {DlgLstColTvalue, values,
         [](WNDREC *, String **list) {
             // The variable record belongs to this function: its contents are destroyed first,
             // then the record itself is freed.
             VARREC *v = GuiArray("Alpha$");
             MemIndex n = VarRetrieveVariables(v, nullptr, DataTstring, reinterpret_cast<void **>(list), 0);
             ResDestroyVariable(v);
             MemFree(v);
             return n;
         }},
        {DlgLstColTcvarname, nullptr, registry<VarRetrieveRegCVarNames>()},
        {DlgLstColTcvartype, nullptr, registry<VarRetrieveRegCVarTypes>()},
        {DlgLstColTcvarlength, nullptr, registry<VarRetrieveRegCVarLengths>()},
        {DlgLstColTcvaraddress, nullptr, registry<VarRetrieveRegCVarAddresses>()},
        {DlgLstColTcvarindex, nullptr, registry<VarRetrieveRegCVarIndeces>()},
        {DlgLstColTcvarstructlength, nullptr, registry<VarRetrieveRegCVarStructLengths>()},
        {DlgLstColTcvaroffset, nullptr, registry<VarRetrieveRegCVarOffsets>()},
        {DlgLstColTcvarvalue, nullptr, registry<VarRetrieveRegCVarValues>()},
        {DlgLstColTcfunctionname, nullptr, registry<ActRetrieveRegCFuncNames>()},
        {DlgLstColTcfunctiontype, nullptr, registry<ActRetrieveRegCFuncTypes>()},
        {DlgLstColTcfunctionaddress, nullptr, registry<ActRetrieveRegCFuncAddresses>()},
        {DlgLstColTwindowresourceid, nullptr, registry<WndRetrieveWindowResIds>()},
        {DlgLstColTwindowname, nullptr, registry<WndRetrieveWindowNames>()},
        {DlgLstColTwindowhandle, nullptr, registry<WndRetrieveWindowHandles>()},
        {DlgLstColTwindowtitle, nullptr, registry<WndRetrieveWindowTitles>()},
        {DlgLstColTwindowparent, nullptr, registry<WndRetrieveWindowParents>()},
        {DlgLstColTguivarstringname, nullptr, registry<VarRetrieveGuiStringNames>()},
        {DlgLstColTguivarintegername, nullptr, registry<VarRetrieveGuiIntegerNames>()},
        {DlgLstColTguivarfloatname, nullptr, registry<VarRetrieveGuiFloatNames>()},
        {DlgLstColTguivarstringvalue, nullptr, registry<VarRetrieveGuiStringValues>()},
        {DlgLstColTguivarintegervalue, nullptr, registry<VarRetrieveGuiIntegerValues>()},
        {DlgLstColTguivarfloatvalue, nullptr, registry<VarRetrieveGuiFloatValues>()},
        {DlgLstColTobjectsystemclass, thisWindow, objects<WndRetrieveObjectSystemClasses>()},
        {DlgLstColTobjectsubclass, thisWindow, objects<WndRetrieveObjectSubClasses>()},
        {DlgLstColTobjecthandle, thisWindow, objects<WndRetrieveObjectHandles>()},
        {DlgLstColTobjectresourceid, thisWindow, objects<WndRetrieveObjectResourceIds>()},
        {DlgLstColTuservarname, nullptr, registry<VarRetrieveUserVarNames>()},
        {DlgLstColTretrievevaraddress, nullptr, registry<VarRetrieveUserVarRVarAddr>()},
        {DlgLstColTmodifyvaraddress, nullptr, registry<VarRetrieveUserVarMVarAddr>()},
        {DlgLstColTretrievevarsaddress, nullptr, registry<VarRetrieveUserVarRVarsAddr>()},
        {DlgLstColTmodifyvarsaddress, nullptr, registry<VarRetrieveUserVarMVarsAddr>()},
        {DlgLstColTinitvarsaddress, nullptr, registry<VarRetrieveUserVarIVarsAddr>()},
        {DlgLstColTpaintcallback, nullptr, registry<WndRetrieveWindowPaintAddress>()},
        {DlgLstColTbuttoncallback, nullptr, registry<WndRetrieveWindowButtonAddress>()},
        {DlgLstColTmousecallback, nullptr, registry<WndRetrieveWindowMouseAddress>()},
        {DlgLstColTkeycallback, nullptr, registry<WndRetrieveWindowKeyAddress>()},
        {DlgLstColTdialogitemcallback, nullptr, registry<WndRetrieveWindowDlgItmAddress>()},
        {DlgLstColTmenuitemcallback, nullptr, registry<WndRetrieveWindowMnuItmAddress>()},
        {DlgLstColTrecordtype, database(nullptr), nullptr},
        {DlgLstColTrecordname, database("Person"), nullptr},
        {DlgLstColTfieldname, database("Person"), nullptr},
        {DlgLstColTresourcegroup, groups, nullptr},
        {DlgLstColTresourceobjectname, objectNames, nullptr},
        {DlgLstColTfilename, files, nullptr},
        {DlgLstColTfiledate, files, nullptr},
        {DlgLstColTfilesize, files, nullptr},
        {DlgLstColTdirectoryname, nullptr, [](WNDREC *, String **list) {
             // Passes the same flag that the loop below sets on the column, so that both lists
             // hold the same kind of entry.
             return SysRetrieveDirectoryNames(DlgLstColFdirectory, nullptr, list);
         }},
        {DlgLstColTmodelclassname, nullptr, nullptr},
        {DlgLstColTcmpclassproperty, nullptr, nullptr},
        {DlgLstColTmodelname, nullptr, nullptr},
        {DlgLstColTcmpname, nullptr, nullptr},
    };
    // Sources whose own list is compared by content below.
    const std::map<DlgLstColType, Strings> known = {
        {DlgLstColTrecordtype, {"Animal", "Person"}},
        {DlgLstColTrecordname, {"alice", "bob"}},
        {DlgLstColTfieldname, {"age", "nick"}},
        {DlgLstColTresourcegroup, {"G1", "G2"}},
        {DlgLstColTresourceobjectname, {"Saved"}},
        {DlgLstColTfilename, {"one.txt", "two.dat"}},
        {DlgLstColTfiledate, {"", ""}},
        {DlgLstColTfilesize, {"", ""}},
    };

    int n = 0;
    for (const SourceCase &c : cases) {
        SCOPED_TRACE("column type " + std::to_string(c.type));
        const std::string dlg = "S" + std::to_string(n++);
        DialogTemplate t(dlg.c_str());
        DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L");
        DLGITMREC *column = t.Column(list, c.type, "80");
        column->flags = c.type == DlgLstColTdirectoryname ? DlgLstColFdirectory : 0;
        if (c.source)
            c.source(*this, column);
        HandleType w = OpenDialog(dlg.c_str());
        ASSERT_NE(w, 0);
        DLGITMREC *item = ItemOf(w, "L");
        // Fills the list again now that the window is open. The window and object columns list the
        // open window itself, so the list and the direct call below must both read that later
        // state.
        DlgItemActMsgRouter(item, ActMsgTrefresh, nullptr);
        const Strings shown = GuiFakeListBoxLines(item);

        // The lookup comes first, so an entry in known decides even before direct is considered.
        // The two empty strings given for dates and sizes supply just the count, 2.
        if (auto k = known.find(c.type); k != known.end()) {
            // Dates and sizes (allocated space) depend on the machine: one line per file.
            if (c.type == DlgLstColTfiledate || c.type == DlgLstColTfilesize)
                EXPECT_EQ(shown.size(), k->second.size());
            else
                EXPECT_EQ(shown, k->second);
        } else if (c.direct) {
            String *direct = nullptr;
            // Fetched right after the list was filled, with nothing opened or registered in
            // between that could change the source.
            const MemIndex count = c.direct(Window(w), &direct);
            Strings expected = linesOf(direct, count);
            // Without this check two empty lists would count as equal and the case would prove
            // nothing.
            EXPECT_FALSE(expected.empty()) << "the source has values here";
            EXPECT_EQ(shown, expected);
        } else {
            EXPECT_EQ(shown, Strings{});
        }
    }
    // The column type table has no gaps: a type of no source gives nothing, never a crash.
    DialogTemplate t("Unknown");
    DLGITMREC *list = t.Add(DlgItmClassTlistbox, "L");
    t.Column(list, static_cast<DlgLstColType>(999), "5");
    HandleType w = OpenDialog("Unknown");
    EXPECT_EQ(GuiFakeListBoxLines(ItemOf(w, "L")), Strings{});
}

}  // namespace
