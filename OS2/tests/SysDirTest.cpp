// File and directory operations, searches, list feeders, and building and splitting paths.
#include "TempDrive.h"

namespace {

using SysOps = TempDrive;

std::vector<std::string> Listing(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SysOps, DeleteFileRemovesOnlyWritableFiles)
{
    MakeFile("plain", "x");
    MakeFile("locked", "x", 0444);
    MakeDir("dir");
    // The file was made as "plain", so this also shows that a name is matched without regard to
    // case.
    EXPECT_EQ(SysDeleteFile("T:\\PLAIN"), RtnOk);
    EXPECT_FALSE(Exists("plain"));
    // POSIX unlink asks for write permission on the directory, not on the file, so a 0444 file
    // would vanish unless SysDeleteFile looked at the file's own mode.
    EXPECT_EQ(SysDeleteFile("T:\\locked"), RtnError);
    EXPECT_TRUE(Exists("locked"));
    EXPECT_EQ(SysDeleteFile("T:\\dir"), RtnError);
    // The file went with the first call, so a name that matches nothing is an error and not a
    // silent success.
    EXPECT_EQ(SysDeleteFile("T:\\plain"), RtnError);
    EXPECT_EQ(SysDeleteFile("T:\\*"), RtnError);  // no wild cards: names are names
    EXPECT_EQ(SysDeleteFile(nullptr), RtnError);
}

TEST_F(SysOps, CopyFileReplacesTheTargetAndKeepsTheWriteTime)
{
    MakeFile("from.txt", "new content");
    MakeFile("to.txt", "old");
    // A time long past, so that a copy stamped with the present moment cannot pass the comparison
    // below.
    SetWriteTime("from.txt", 1996, 1, 3, 0, 5, 0);
    ASSERT_EQ(SysCopyFile("T:\\FROM.TXT", "T:\\TO.TXT"), RtnOk);
    EXPECT_EQ(Read("to.txt"), "new content");
    EXPECT_EQ(std::filesystem::last_write_time(Native("to.txt")), std::filesystem::last_write_time(Native("from.txt")));
    ASSERT_EQ(SysCopyFile("T:\\from.txt", "T:\\fresh"), RtnOk);
    EXPECT_EQ(Read("fresh"), "new content");
    // The replaced file is still spelled "to.txt" although the call named it TO.TXT: an existing
    // target keeps its own spelling.
    EXPECT_EQ(Listing(root), (std::vector<std::string>{"fresh", "from.txt", "to.txt"}));  // nothing left over
}

TEST_F(SysOps, CopyFileRefusalsLeaveEverythingAsItWas)
{
    MakeFile("src", "source");
    MakeFile("locked", "keep", 0444);
    MakeDir("dir");
    // Names ignore case, so T:\SRC is the source file itself. A copy that emptied its target
    // before reading would lose the content.
    EXPECT_EQ(SysCopyFile("T:\\src", "T:\\SRC"), RtnError);  // onto itself
    EXPECT_EQ(SysCopyFile("T:\\src", "T:\\locked"), RtnError);
    EXPECT_EQ(SysCopyFile("T:\\src", "T:\\dir"), RtnError);
    EXPECT_EQ(SysCopyFile("T:\\dir", "T:\\copy"), RtnError);
    EXPECT_EQ(SysCopyFile("T:\\missing", "T:\\copy"), RtnError);
    // The directory of the target has to exist; a copy does not create it.
    EXPECT_EQ(SysCopyFile("T:\\src", "T:\\nodir\\copy"), RtnError);
    EXPECT_EQ(SysCopyFile("T:\\src", "Q:\\copy"), RtnError);
    EXPECT_EQ(SysCopyFile(nullptr, "T:\\copy"), RtnError);
    EXPECT_EQ(SysCopyFile("T:\\src", nullptr), RtnError);
    // Checked once after all the refusals. The listing also proves that no "copy" was created and
    // then abandoned by a failed call.
    EXPECT_EQ(Read("src"), "source");
    EXPECT_EQ(Read("locked"), "keep");
    EXPECT_EQ(Listing(root), (std::vector<std::string>{"dir", "locked", "src"}));
}

TEST_F(SysOps, RenameNeverReplacesAnExistingFile)
{
    MakeFile("a.txt", "a");
    MakeFile("b.txt", "b");
    // POSIX rename replaces an existing target without a word, so the refusal has to be made
    // before the system is asked.
    EXPECT_EQ(SysRenameFile("T:\\a.txt", "T:\\b.txt"), RtnError);
    EXPECT_EQ(SysRenameFile("T:\\a.txt", "T:\\B.TXT"), RtnError);  // the same file to us
    EXPECT_EQ(Read("a.txt"), "a");
    EXPECT_EQ(Read("b.txt"), "b");

    MakeDir("sub");
    // The directory part SUB finds the existing "sub", while the last part is a new name and is
    // stored as it is written.
    EXPECT_EQ(SysRenameFile("T:\\A.TXT", "T:\\SUB\\moved.txt"), RtnOk);
    EXPECT_EQ(Read("sub/moved.txt"), "a");
    // Source and target are the same entry here, which the rule against existing targets would
    // refuse. This one case is let through, and the listing below proves that the stored spelling
    // really changed.
    EXPECT_EQ(SysRenameFile("T:\\sub\\moved.txt", "T:\\sub\\MOVED.TXT"), RtnOk);  // a change of case
    EXPECT_EQ(Listing(Native("sub")), (std::vector<std::string>{"MOVED.TXT"}));
    // Directories are renamed by the same call, and what they contain goes with them.
    EXPECT_EQ(SysRenameFile("T:\\sub", "T:\\Renamed"), RtnOk);
    EXPECT_TRUE(Exists("Renamed/MOVED.TXT"));

    EXPECT_EQ(SysRenameFile("T:\\missing", "T:\\x"), RtnError);
    // The target is the root and holds no name to give the file.
    EXPECT_EQ(SysRenameFile("T:\\b.txt", "T:\\"), RtnError);
    EXPECT_EQ(SysRenameFile("T:\\b.txt", "Q:\\x"), RtnError);
    EXPECT_EQ(SysRenameFile(nullptr, "T:\\x"), RtnError);
    EXPECT_EQ(SysRenameFile("T:\\b.txt", nullptr), RtnError);
}

TEST_F(SysOps, CreateAndRemoveDirectories)
{
    ASSERT_EQ(SysCreateDirectory("T:\\New"), RtnOk);
    EXPECT_EQ(SysCreateDirectory("T:\\NEW"), RtnError);  // exists, in another case
    // T:\a does not exist: only the last level is created, never the parents.
    EXPECT_EQ(SysCreateDirectory("T:\\a\\b"), RtnError);
    // The parent is found as "New", so "inner" lands there and no second directory "new" appears
    // beside it.
    ASSERT_EQ(SysCreateDirectory("T:\\new\\inner"), RtnOk);
    EXPECT_TRUE(Exists("New/inner"));
    EXPECT_EQ(SysRemoveDirectory("T:\\NEW"), RtnError);  // not empty
    ASSERT_EQ(SysSetCurrentPath("T:\\new\\inner"), RtnOk);
    // Linux itself would remove an empty directory that is current, so this refusal is a rule of
    // the Sys functions. A caller has to move away first.
    EXPECT_EQ(SysRemoveDirectory("T:\\new\\inner"), RtnError);  // a current directory
    // Without this step the removal of the inner directory below would be refused as well.
    ASSERT_EQ(SysSetCurrentPath("T:\\"), RtnOk);
    EXPECT_EQ(SysRemoveDirectory("T:\\NEW\\INNER"), RtnOk);
    EXPECT_EQ(SysRemoveDirectory("T:\\new"), RtnOk);
    EXPECT_EQ(SysRemoveDirectory("T:\\"), RtnError);
    MakeFile("file");
    EXPECT_EQ(SysRemoveDirectory("T:\\file"), RtnError);
    EXPECT_EQ(SysRemoveDirectory("T:\\missing"), RtnError);
    EXPECT_EQ(SysCreateDirectory(nullptr), RtnError);
    EXPECT_EQ(SysRemoveDirectory(nullptr), RtnError);
}

TEST_F(SysOps, SystemPathFollowsComspec)
{
    // The path is COMSPEC up to and including its last backslash: "D:\A\B\X.EXE" gives "D:\A\B\".
    // A value without a backslash, "CMD.EXE", gives an empty text and still RtnOk. Only an unset
    // variable brings in the default C:\OS2\.
    struct Case {
        const char *comspec;  // null: unset
        const char *path;
    } cases[] = {
        {nullptr, "C:\\OS2\\"}, {"C:\\OS2\\CMD.EXE", "C:\\OS2\\"}, {"D:\\A\\B\\X.EXE", "D:\\A\\B\\"}, {"CMD.EXE", ""},
    };
    for (const Case &c : cases) {
        // The last argument of setenv makes it overwrite; with 0 the value of the previous case
        // would stay in force.
        if (c.comspec)
            setenv("COMSPEC", c.comspec, 1);
        else
            unsetenv("COMSPEC");
        Owned path;
        EXPECT_EQ(SysGetSystemPath(&path), RtnOk);
        EXPECT_EQ(path.str(), c.path);
    }
    // The environment belongs to the whole process, so a value left here would reach the tests
    // that run later.
    unsetenv("COMSPEC");
    EXPECT_EQ(SysGetSystemPath(nullptr), RtnError);
}

// The fixture directory of the searches.
class SysSearch : public TempDrive {
protected:
    // The counts and list positions in the tests below depend on exactly these entries: four
    // visible files, one of them read-only, a visible directory with a child, and a file and a
    // directory whose names begin with a dot. Adding an entry here changes many expected results.
    void SetUp() override
    {
        TempDrive::SetUp();
        MakeFile("alpha.txt", std::string(10, 'a'));
        MakeFile("Beta.TXT", std::string(5000, 'b'));
        MakeFile("gamma", "");
        MakeFile(".hidden", "h");
        MakeFile("locked.dat", "r", 0444);
        MakeDir("sub/inner");
        MakeDir(".git");
    }
    std::vector<std::string> Names(const char *spec, LONG attributes)
    {
        String *names = nullptr;
        if (SysFindFile(spec, attributes, &names, nullptr, nullptr, nullptr, nullptr) != RtnOk)
            return {"<none>"};
        return TakeTexts(names);
    }
    using Texts = std::vector<std::string>;
};

TEST_F(SysSearch, FindsByPatternAndAttributes)
{
    struct Case {
        const char *spec;
        // Attributes widen a search and never narrow it. Even 0 finds the normal and the read-only
        // files, SysAttrDirectory adds directories to the files, and SysAttrHidden adds the dot
        // names.
        LONG attributes;
        // The order ignores case: "alpha.txt" comes before "Beta.TXT", where byte order would
        // reverse them. "*.*" also matches "gamma", which has no dot. The entries "." and ".."
        // appear below a subdirectory but not at the root.
        std::vector<std::string> names;
    } cases[] = {
        {"T:\\*.*", SysAttrNormal, {"alpha.txt", "Beta.TXT", "gamma", "locked.dat"}},
        {"T:\\*", SysAttrNormal | SysAttrHidden, {".hidden", "alpha.txt", "Beta.TXT", "gamma", "locked.dat"}},
        {"T:\\*.*", SysAttrDirectory, {"alpha.txt", "Beta.TXT", "gamma", "locked.dat", "sub"}},
        {"T:\\*.*", SysAttrDirectory | SysAttrHidden,
         {".git", ".hidden", "alpha.txt", "Beta.TXT", "gamma", "locked.dat", "sub"}},
        {"T:\\*.txt", SysAttrNormal, {"alpha.txt", "Beta.TXT"}},
        {"*.TXT", 0, {"alpha.txt", "Beta.TXT"}},          // the current directory
        {"T:BETA.TXT", 0, {"Beta.TXT"}},
        {"\\g?mm?", 0, {"gamma"}},
        {"T:\\sub\\*.*", SysAttrDirectory, {".", "..", "inner"}},
        {"T:\\SUB\\*.*", SysAttrNormal, {"<none>"}},
        {"T:\\sub\\..\\*.dat", 0, {"locked.dat"}},
        {"T:\\*.xyz", SysAttrNormal, {"<none>"}},
        {"T:\\missing\\*.*", SysAttrNormal, {"<none>"}},
        {"T:\\alpha.txt\\*", SysAttrNormal, {"<none>"}},
        {"T:\\", SysAttrNormal, {"<none>"}},
        {"Q:\\*.*", SysAttrNormal, {"<none>"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Names(c.spec, c.attributes), c.names) << c.spec << " " << c.attributes;
}

TEST_F(SysSearch, ListsDescribeEachEntry)
{
    // The odd second is deliberate. Times are kept in steps of two seconds, so 7 is cut to 3 steps
    // and comes back as 6.
    SetWriteTime("alpha.txt", 1996, 1, 3, 0, 5, 7);
    String *names = nullptr;
    SYSDATEREC *dates = nullptr;
    SYSTIMEREC *times = nullptr;
    LONG *sizes = nullptr, *codes = nullptr;
    // All five lists run in parallel: one index means the same entry in each. Here 0 is alpha.txt,
    // 1 Beta.TXT, 2 gamma, 3 locked.dat and 4 sub.
    ASSERT_EQ(SysFindFile("T:\\*.*", SysAttrDirectory, &names, &dates, &times, &sizes, &codes), RtnOk);
    // Each list carries a header with its element type; for the record lists it also has to give
    // the size of the record, checked below.
    EXPECT_EQ(MemListHeader(names)->type, DataTstring);
    EXPECT_EQ(MemListHeader(dates)->type, DataTrecord);
    EXPECT_EQ(MemListHeader(dates)->elemSize, sizeof(SYSDATEREC));
    EXPECT_EQ(MemListHeader(times)->type, DataTrecord);
    EXPECT_EQ(MemListHeader(times)->elemSize, sizeof(SYSTIMEREC));
    EXPECT_EQ(MemListHeader(sizes)->type, DataTlong);
    EXPECT_EQ(MemListHeader(codes)->type, DataTlong);
    // Fatal on purpose, because the subscripts below go up to 4.
    ASSERT_EQ(MemListCount(names), 5);
    for (void *list : {static_cast<void *>(dates), static_cast<void *>(times), static_cast<void *>(sizes),
                       static_cast<void *>(codes)})
        EXPECT_EQ(MemListCount(list), 5);

    EXPECT_STREQ(names[0], "alpha.txt");
    // 1996 - 1980 = 16. SysGetDateTime fills the same record type with the full year, so the two
    // kinds of date must not be mixed.
    EXPECT_EQ(dates[0].year, 16);  // counted from 1980
    EXPECT_EQ(dates[0].month, 1);
    EXPECT_EQ(dates[0].day, 3);
    EXPECT_EQ(times[0].hour, 0);
    EXPECT_EQ(times[0].minute, 5);
    EXPECT_EQ(times[0].second, 6);  // two-second steps
    EXPECT_EQ(times[0].fraction, 0);

    for (MemIndex i = 0; i < MemListCount(names); ++i) {
        struct stat st;
        ASSERT_EQ(stat(Native(names[i]).c_str(), &st), 0);
        bool dir = S_ISDIR(st.st_mode);
        // st_blocks counts units of 512 bytes whatever the block size of the file system. If that
        // is 4096, the 5000 bytes of Beta.TXT take two blocks, 16 units, and the size reported is
        // 8192. A directory reports 0 even when stat gives it blocks.
        EXPECT_EQ(sizes[i], dir ? 0 : st.st_blocks * 512) << names[i];  // space allocated
    }
    EXPECT_GE(sizes[1], 5000);  // Beta.TXT
    EXPECT_EQ(codes[0], SysAttrNormal);
    EXPECT_EQ(codes[3], SysAttrReadOnly);   // locked.dat
    EXPECT_EQ(codes[4], SysAttrDirectory);  // sub
    // The elements of this list are texts with storage of their own, so they are freed together
    // with the list. The other four hold plain values and need only MemListFree.
    MemListFreeFree(names);
    MemListFree(dates);
    MemListFree(times);
    MemListFree(sizes);
    MemListFree(codes);

    // Hidden is a name beginning with a dot; "." and ".." are not hidden.
    ASSERT_EQ(SysFindFile("T:\\.*", SysAttrHidden | SysAttrDirectory, &names, nullptr, nullptr, nullptr, &codes), RtnOk);
    EXPECT_EQ(TakeTexts(names), (Texts{".git", ".hidden"}));
    // Compared for equality, so both bits must be set and no other.
    EXPECT_EQ(codes[0], SysAttrDirectory | SysAttrHidden);
    EXPECT_EQ(codes[1], SysAttrHidden);
    // The next search overwrites the pointer without freeing the old list, so the list has to go
    // first.
    MemListFree(codes);
    // Any output can be requested alone; the codes are complete even though no names are
    // collected.
    ASSERT_EQ(SysFindFile("T:\\sub\\*", SysAttrDirectory, nullptr, nullptr, nullptr, nullptr, &codes), RtnOk);
    // The three entries are ".", ".." and "inner".
    EXPECT_EQ(MemListCount(codes), 3);
    EXPECT_EQ(codes[0], SysAttrDirectory);
    EXPECT_EQ(codes[1], SysAttrDirectory);
    MemListFree(codes);
}

TEST_F(SysSearch, NoMatchLeavesEveryListNull)
{
    // Each output starts out pointing somewhere, to see that the search clears it.
    String stale[1] = {};
    // These arrays are not list storage, so the search must overwrite the pointers and not try to
    // free what they point to.
    SYSDATEREC staleDate[1] = {};
    SYSTIMEREC staleTime[1] = {};
    LONG staleLongs[2] = {};
    String *names = stale;
    SYSDATEREC *dates = staleDate;
    SYSTIMEREC *times = staleTime;
    LONG *sizes = &staleLongs[0], *codes = &staleLongs[1];
    EXPECT_EQ(SysFindFile("T:\\*.none", SysAttrNormal, &names, &dates, &times, &sizes, &codes), RtnError);
    EXPECT_EQ(names, nullptr);
    EXPECT_EQ(dates, nullptr);
    EXPECT_EQ(times, nullptr);
    EXPECT_EQ(sizes, nullptr);
    EXPECT_EQ(codes, nullptr);
    codes = staleLongs;
    // A null spec fails like a search without a match, and it too clears the output first.
    EXPECT_EQ(SysFindFile(nullptr, SysAttrNormal, nullptr, nullptr, nullptr, nullptr, &codes), RtnError);
    EXPECT_EQ(codes, nullptr);
    // With no outputs at all the call still tells whether anything matches.
    EXPECT_EQ(SysFindFile("T:\\*.*", SysAttrNormal, nullptr, nullptr, nullptr, nullptr, nullptr), RtnOk);
}

TEST_F(SysSearch, FileNameColumn)
{
    String *list = nullptr;
    // The result is the number of entries, not a status. Without a format the names are listed as
    // they are.
    EXPECT_EQ(SysRetrieveFileNames("T:\\*.*", 0, nullptr, &list), 4);
    EXPECT_EQ(TakeTexts(list), (Texts{"alpha.txt", "Beta.TXT", "gamma", "locked.dat"}));
    // The extension is cut before the format is applied. ".hidden" consists of nothing but an
    // extension, so an empty text remains and becomes "<>". The directory .git is left out even
    // though hidden names were requested.
    EXPECT_EQ(SysRetrieveFileNames("T:\\*.*", DlgLstColFhidden | DlgLstColFnoextension, "<%s>", &list), 5);
    EXPECT_EQ(TakeTexts(list), (Texts{"<>", "<alpha>", "<Beta>", "<gamma>", "<locked>"}));
    EXPECT_EQ(SysRetrieveFileNames("T:\\*.*", DlgLstColFdirectory, "", &list), 4);  // never directories
    MemListFreeFree(list);

    // No match, no spec: an empty list all the same.
    EXPECT_EQ(SysRetrieveFileNames("T:\\*.none", 0, nullptr, &list), 0);
    // Here the feeders differ from SysFindFile, which leaves null when nothing matches: the caller
    // gets a real list of no elements and has to free it.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(MemListHeader(list)->type, DataTstring);
    MemListFreeFree(list);
    EXPECT_EQ(SysRetrieveFileNames(nullptr, 0, nullptr, &list), 0);
    ASSERT_NE(list, nullptr);
    MemListFreeFree(list);
    // Without an output the count is 0, although four files match.
    EXPECT_EQ(SysRetrieveFileNames("T:\\*.*", 0, nullptr, nullptr), 0);
    EXPECT_EQ(SysRetrieveFileDates("T:\\*.*", 0, nullptr, nullptr), 0);
    EXPECT_EQ(SysRetrieveFileSizes("T:\\*.*", 0, nullptr, nullptr), 0);
    EXPECT_EQ(SysRetrieveDirectoryNames(DlgLstColFdirectory, nullptr, nullptr), 0);
}

TEST_F(SysSearch, FileDateColumnUsesTheTwelveHourClock)
{
    // The times sit on the edges of the twelve-hour clock. Hour 0 is shown as 12 with "a", hour 12
    // as 12 with "p", 13 as 01 with "p" and 23 as 11 with "p".
    SetWriteTime("alpha.txt", 1996, 1, 3, 0, 5, 0);
    SetWriteTime("Beta.TXT", 1996, 1, 3, 12, 30, 0);
    SetWriteTime("gamma", 1996, 1, 3, 13, 0, 0);
    SetWriteTime("locked.dat", 2024, 12, 31, 23, 59, 59);
    String *list = nullptr;
    EXPECT_EQ(SysRetrieveFileDates("T:\\*.*", 0, nullptr, &list), 4);
    // The rows follow the order of the file names, not of the dates, so they line up with the name
    // column for the same spec.
    EXPECT_EQ(TakeTexts(list),
              (Texts{"01-03-1996 12:05a", "01-03-1996 12:30p", "01-03-1996 01:00p", "12-31-2024 11:59p"}));
    EXPECT_EQ(SysRetrieveFileDates("T:\\gamma", 0, "[%s]", &list), 1);
    EXPECT_EQ(TakeTexts(list), (Texts{"[01-03-1996 01:00p]"}));
}

TEST_F(SysSearch, FileSizeColumnShowsTheSpaceAllocated)
{
    String *list = nullptr;
    EXPECT_EQ(SysRetrieveFileSizes("T:\\B*", 0, nullptr, &list), 1);
    struct stat st;
    ASSERT_EQ(stat(Native("Beta.TXT").c_str(), &st), 0);
    EXPECT_EQ(TakeTexts(list), (Texts{std::to_string(st.st_blocks * 512)}));
    // The format receives a long, hence %ld, where the name and date columns take %s. An empty
    // file occupies no blocks and shows 0.
    EXPECT_EQ(SysRetrieveFileSizes("T:\\gamma", 0, "%ld bytes", &list), 1);
    EXPECT_EQ(TakeTexts(list), (Texts{"0 bytes"}));
}

TEST_F(SysSearch, DirectoryColumnListsSubdirectoriesThenDrives)
{
    String *list = nullptr;
    // The hidden .git is not listed, so "sub" is the only row.
    EXPECT_EQ(SysRetrieveDirectoryNames(DlgLstColFdirectory, nullptr, &list), 1);
    EXPECT_EQ(TakeTexts(list), (Texts{"[sub]"}));  // at the root: no "[..]"

    ASSERT_EQ(SysSetCurrentPath("T:\\SUB"), RtnOk);
    // Two directory rows and two drive rows. Directories come first, and the brackets and dashes
    // are part of the text that SysBuildFilePath understands as an entry.
    EXPECT_EQ(SysRetrieveDirectoryNames(DlgLstColFdirectory | DlgLstColFvolume, nullptr, &list), 4);
    EXPECT_EQ(TakeTexts(list), (Texts{"[..]", "[inner]", "[-C-]", "[-T-]"}));  // never "[.]"
    EXPECT_EQ(SysRetrieveDirectoryNames(DlgLstColFvolume, "%s!", &list), 2);
    EXPECT_EQ(TakeTexts(list), (Texts{"[-C-]!", "[-T-]!"}));
    // With neither flag set the list is empty but still has to be freed.
    EXPECT_EQ(SysRetrieveDirectoryNames(0, nullptr, &list), 0);
    MemListFreeFree(list);

    ASSERT_EQ(SysSetCurrentPath("T:\\sub\\inner"), RtnOk);
    // The directory is current, so the removal must fail; the next call then lists an existing
    // directory that is empty.
    ASSERT_EQ(SysRemoveDirectory("T:\\sub\\inner"), RtnError);
    EXPECT_EQ(SysRetrieveDirectoryNames(DlgLstColFdirectory, nullptr, &list), 1);
    EXPECT_EQ(TakeTexts(list), (Texts{"[..]"}));
}

TEST(SysBuildPath, FollowsTheEntryChosen)
{
    struct Case {
        const char *directory;
        // The form of the entry decides: "[..]" goes to the parent, "[-D-]" to the root of a drive
        // whatever the directory was, and "[SUB]" adds a level with its closing backslash. A name
        // without brackets is a file and gives no path.
        const char *entry;
        // Empty and null are different answers. The parent is the text up to the backslash before
        // the last one: "C:\A\B\" gives "C:\A\", while "C:\" has no earlier backslash and gives
        // "". An unfinished bracket such as "[-" gives null.
        const char *path;  // null: no path
    } cases[] = {
        {"C:\\A\\B\\", "[..]", "C:\\A\\"},
        {"C:\\A\\", "[SUB]", "C:\\A\\SUB\\"},
        {"C:\\A\\", "[-D-]", "D:\\"},
        {nullptr, "[-D-]", "D:\\"},
        {"C:\\", "[..]", ""},
        {"\\A\\", "[..]", "\\"},
        {"AB", "[..]", ""},
        {"A", "[..]", nullptr},
        {"C:\\A\\", nullptr, "C:\\A\\"},
        {"C:\\A\\", "", "C:\\A\\"},
        {"C:\\A\\", "[.]", "C:\\A\\"},
        {"C:\\A\\", "FILE.TXT", nullptr},
        {nullptr, "[SUB]", "SUB\\"},
        {nullptr, "[.]", nullptr},
        {nullptr, "[..]", nullptr},
        {nullptr, "FILE.TXT", nullptr},
        {nullptr, nullptr, nullptr},
        {nullptr, "", nullptr},
        {"C:\\A\\", "[", nullptr},
        {"C:\\A\\", "[-", nullptr},
        {nullptr, "[", nullptr},
    };
    for (const Case &c : cases) {
        Owned path;
        // The status is RtnOk even where no path results, so a caller has to test the text for
        // null. Only a missing output is an error, as the last check shows.
        EXPECT_EQ(SysBuildFilePath(c.directory, c.entry, &path), RtnOk);
        EXPECT_EQ(path.str(), c.path ? c.path : "<null>")
            << (c.directory ? c.directory : "null") << " " << (c.entry ? c.entry : "null");
    }
    EXPECT_EQ(SysBuildFilePath("C:\\", "[..]", nullptr), RtnError);
}

TEST(SysSplitPath, TakesDriveDirectoryAndName)
{
    struct Case {
        const char *path;
        // Without a drive output the drive is not dropped but stays in the directory: "C:\A\B.TXT"
        // then splits into "C:\A\" and "B.TXT".
        bool wantDrive;
        // A drive or directory that the path lacks is null, but the name is always a text: a path
        // that ends in a backslash gives "". A single "C" has no colon and is therefore a name,
        // not a drive.
        const char *drive, *directory, *name;  // null: none
    } cases[] = {
        {"C:\\A\\B.TXT", true, "C:", "\\A\\", "B.TXT"},
        {"C:\\A\\B.TXT", false, nullptr, "C:\\A\\", "B.TXT"},
        {"C:B.TXT", true, "C:", nullptr, "B.TXT"},
        {"C:\\", true, "C:", "\\", ""},
        {"\\A\\", true, nullptr, "\\A\\", ""},
        {"B.TXT", true, nullptr, nullptr, "B.TXT"},
        {"A\\B\\C", true, nullptr, "A\\B\\", "C"},
        {"", true, nullptr, nullptr, ""},
        {"C", true, nullptr, nullptr, "C"},
    };
    for (const Case &c : cases) {
        Owned drive, directory, name;
        EXPECT_EQ(SysSplitFilePath(c.path, c.wantDrive ? &drive : nullptr, &directory, &name), RtnOk);
        EXPECT_EQ(drive.str(), c.drive ? c.drive : "<null>") << c.path;
        EXPECT_EQ(directory.str(), c.directory ? c.directory : "<null>") << c.path;
        EXPECT_EQ(name.str(), c.name ? c.name : "<null>") << c.path;
    }
    Owned drive;
    drive.text = NULL_CHARARRAY;
    EXPECT_EQ(SysSplitFilePath(nullptr, &drive, nullptr, nullptr), RtnError);
    EXPECT_EQ(drive.text, nullptr);
    // Every output is optional; the path alone decides success.
    EXPECT_EQ(SysSplitFilePath("C:\\X", nullptr, nullptr, nullptr), RtnOk);
}

}  // namespace
