// EditorDumpTest.cpp: what the dialog editor saves lives in version control: the source
// dump of an editor-saved database compiles back to the same database, and opening and
// saving every dialog of the demo's database unchanged leaves every object's text in its
// dump as it was (only their order, the store's, changes: a save puts the object last). On the
// real runtime and resource store in a temporary drive, with the source compiler's library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../editors/EditorTestUtil.h"
#include "../../../OS2/tests/TempDrive.h"
#include "ADMPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "REDDLG.h"
#include "RES_PRO.h"
#include "RcDatabase.h"
#include "TOLMODB.h"
#include "VARPRO.h"

namespace {

constexpr HandleType W = 7;
using Dump = std::vector<std::pair<std::string, std::string>>;

std::string Wn() { return std::to_string(W); }

// The first line where two texts differ, with its number, for a readable failure.
std::string FirstDifference(const std::string &a, const std::string &b)
{
    std::size_t start = 0;
    for (int line = 1;; ++line) {
        const std::size_t ea = a.find('\n', start), eb = b.find('\n', start);
        const std::string la = a.substr(start, ea - start), lb = b.substr(start, eb - start);
        if (la != lb)
            return "line " + std::to_string(line) + ": \"" + la + "\" became \"" + lb + "\"";
        if (ea == std::string::npos || eb == std::string::npos)
            return a == b ? "" : "the lengths differ";
        start = ea + 1;
    }
}

void ExpectSameDump(const Dump &before, const Dump &after)
{
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t g = 0; g < before.size(); ++g) {
        EXPECT_EQ(before[g].first, after[g].first);
        EXPECT_TRUE(before[g].second == after[g].second)
            << before[g].first << ": " << FirstDifference(before[g].second, after[g].second);
    }
}

// A group's text as its objects' texts in name order. Saving replaces an object by a
// delete and an add, which moves it to the end of the group's directory: the order of the
// objects is the store's, their text is what the editor answers for.
std::vector<std::string> Objects(const std::string &text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\n\n", start)) != std::string::npos; start = at + 2)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    std::sort(parts.begin(), parts.end());
    return parts;
}

class EditorDump : public TempDrive {
protected:
    void SetUp() override
    {
        TempDrive::SetUp();
        GuiFakeReset();
        ASSERT_EQ(AdmInitialize(), RtnOk);
        ASSERT_EQ(SysSetCurrentDrive("T"), RtnOk);
        ASSERT_EQ(REdInitialize(), RtnOk);
        ASSERT_EQ(REdRegisterCFunctions(), RtnOk);
        ASSERT_EQ(REdRegisterDlgCFunctions(), RtnOk);
    }
    void TearDown() override
    {
        REdTerminate();
        AdmTerminate();
        TempDrive::TearDown();
    }
    Dump dump(const std::string &database)
    {
        Dump groups;
        std::string errors;
        EXPECT_TRUE(rc::DumpDatabase(database, "", &groups, &errors)) << errors;
        return groups;
    }
    // Compiles sources into a database of the drive; the objects are kept.
    void build(const std::vector<std::string> &sources, const std::string &name, std::vector<rc::Object> *objects)
    {
        std::string errors;
        ASSERT_TRUE(rc::CompileSources(sources, objects, &errors)) << errors;
        ASSERT_TRUE(rc::WriteDatabase(name, *objects, &errors)) << errors;
    }
    std::string file(const std::string &name, const std::string &text)
    {
        const std::string path = root + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(EditorDump, EveryDemoDialogOpenedAndSavedUnchangedKeepsTheDump)
{
    std::vector<std::string> sources;
    for (const auto &e : std::filesystem::directory_iterator(std::string(RED_RESOURCES_DIR) + "/DBDEMO"))
        if (e.path().extension() == ".trs")
            sources.push_back(e.path().string());
    std::sort(sources.begin(), sources.end());
    std::vector<rc::Object> objects;
    build(sources, "DBDEMO", &objects);
    const Dump before = dump("DBDEMO");
    ASSERT_FALSE(before.empty());
    int dialogs = 0;
    for (const rc::Object &o : objects) {
        if (o.sysClass != SysClassTdialog)
            continue;
        const char *name = static_cast<const DLGREC *>(o.record)->resName;
        SCOPED_TRACE(name);
        Call(REdOpenDialog, {Wn(), "DBDEMO", o.group, name});
        ASSERT_NE(REdGetCurDlg(), nullptr);
        ASSERT_STREQ(REdGetCurDlg()->resName, name);
        Call(REdSaveDlgToDbase, {"DBDEMO", o.group});
        ++dialogs;
    }
    rc::FreeObjects(&objects);
    EXPECT_GT(dialogs, 0);
    const Dump after = dump("DBDEMO");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t g = 0; g < before.size(); ++g) {
        const std::vector<std::string> was = Objects(before[g].second), is = Objects(after[g].second);
        ASSERT_EQ(was.size(), is.size()) << before[g].first;
        for (std::size_t k = 0; k < was.size(); ++k)
            EXPECT_TRUE(was[k] == is[k]) << before[g].first << ": " << FirstDifference(was[k], is[k]);
    }
}

TEST_F(EditorDump, AnEditorSavedDatabaseDumpsToSourceThatBuildsItAgain)
{
    ASSERT_NE(btCreateDb("MYAPP"), 0);
    ASSERT_EQ(ResUpdateDbVersionString("002.200.000"), RtnOk);
    ASSERT_NE(btCloseDb(), 0);
    // A dialog made with the editor's functions: new, two items given their fields by the
    // item form, a new name and a title.
    Call(REdNewDialog, {Wn(), "MYAPP", "MAIN"});
    DLGREC *d = REdGetCurDlg();
    ASSERT_NE(d, nullptr);
    for (const auto &[cls, id] : {std::pair{DlgItmClassTentryfield, "NameEnt"}, {DlgItmClassTpushbutton, "GoBtn"}}) {
        DLGCTRLREC ctrl{};
        ASSERT_EQ(REdInitNewDlgCtrl(&ctrl, cls == DlgItmClassTentryfield ? 4 : 3), RtnOk);
        REdDlgCtrlPtr = &ctrl;
        DLGITMREC *item = REdDlgAllocateItem();
        ASSERT_NE(item, nullptr);
        REdCopyDlgCtrlToDlgItem(&ctrl, item);
        MemFree(item->resName);
        item->resName = MemStrDup(id);
        REdFreeDlgCtrl(&ctrl);
        REdDlgCtrlPtr = nullptr;
    }
    Call(REdRecreateDlgCtrlList, {});
    REdDlgCtrlPtr = &REdDlgCtrlList[0];
    Call(REdLoadDlgItemGuiVars, {Wn(), "x"});
    PutText(REdVarName("_REdVName", '$', W, 0), "Name$");
    PutText(REdVarName("_REdFormat", '$', W), "%s");
    Call(REdSaveDlgItemGuiVars, {Wn(), "x"});
    PutText(REdVarName("_REdId", '$', W), "GreetDlg");
    Call(REdSaveDlgId, {Wn()});
    PutText(REdVarName("_REdLabel", '$', W), "Greeter");
    Call(REdLoadDlgGuiVars, {"8"});
    PutText(REdVarName("_REdLabel", '$', 8), "Greeter");
    Call(REdSaveDlgGuiVars, {"8"});
    Call(REdSaveDlgToDbase, {"MYAPP", "MAIN"});

    const Dump saved = dump("MYAPP");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].second.find("dialog \"GreetDlg\""), std::string::npos) << saved[0].second;
    EXPECT_NE(saved[0].second.find("Name$"), std::string::npos) << saved[0].second;
    std::vector<rc::Object> objects;
    build({file("MAIN.trs", saved[0].second)}, "REBUILT", &objects);
    rc::FreeObjects(&objects);
    ExpectSameDump(saved, dump("REBUILT"));
}

}  // namespace
