// Low-level file access: positioned reads and writes that report every short transfer.
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <csignal>

#include "TempDrive.h"

namespace {

using SysFile = TempDrive;

TEST_F(SysFile, WritesAndReadsAtOffsets)
{
    // A file opened with SysFileCreate can also be read, which the reads through this descriptor
    // rely on.
    int fd = SysFileOpen("T:\\data.bin", SysFileCreate);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(SysFileWriteAt(fd, 0, "hello world", 11), 11);
    // Writing past the end leaves a gap at offsets 11 to 19, and the size becomes 20 + 1 = 21.
    EXPECT_EQ(SysFileWriteAt(fd, 20, "!", 1), 1);
    EXPECT_EQ(SysFileSize(fd), 21);

    char buffer[16] = {};
    EXPECT_EQ(SysFileReadAt(fd, 6, buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "world");
    // From offset 15 only 21 - 15 = 6 bytes remain. The last of them, buffer[5], is the byte at
    // offset 20.
    EXPECT_EQ(SysFileReadAt(fd, 15, buffer, 10), 6);  // short only at the end
    EXPECT_EQ(buffer[5], '!');
    // At the end of the file or beyond it a read returns 0, so -1 is left to mean a real failure.
    EXPECT_EQ(SysFileReadAt(fd, 21, buffer, 4), 0);
    EXPECT_EQ(SysFileReadAt(fd, 1000, buffer, 4), 0);
    EXPECT_EQ(SysFileWriteAt(fd, 0, buffer, 0), 0);

    EXPECT_EQ(SysFileTruncate(fd, 5), RtnOk);
    EXPECT_EQ(SysFileSize(fd), 5);
    EXPECT_EQ(SysFileSync(fd), RtnOk);
    EXPECT_EQ(SysFileClose(fd), RtnOk);
    EXPECT_EQ(Read("data.bin"), "hello");

    // Found again by a name in another case; a create truncates.
    fd = SysFileOpen("t:\\DATA.BIN", SysFileRead);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(SysFileReadAt(fd, 0, buffer, sizeof buffer), 5);
    EXPECT_EQ(SysFileWriteAt(fd, 0, "x", 1), -1);  // opened for reading only
    EXPECT_EQ(SysFileClose(fd), RtnOk);
    fd = SysFileOpen("T:\\DATA.BIN", SysFileCreate);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(SysFileSize(fd), 0);
    EXPECT_EQ(SysFileClose(fd), RtnOk);
    EXPECT_FALSE(Exists("DATA.BIN"));  // the existing file, not a second one
}

TEST_F(SysFile, OpenRefusesWhatItCannotServe)
{
    MakeDir("dir");
    struct Case {
        const char *path;
        // Values such as 3 and -1, outside the three modes, are refused.
        int mode;
    } cases[] = {
        {"T:\\missing", SysFileRead},       {"T:\\missing", SysFileReadWrite},
        {"T:\\nodir\\new", SysFileCreate},  {"T:\\dir", SysFileRead},
        {"T:\\dir", SysFileCreate},         {"Q:\\x", SysFileCreate},
        {"T:\\x", 3},                       {"T:\\x", -1},
        {"", SysFileCreate},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SysFileOpen(c.path, c.mode), -1) << c.path << " " << c.mode;
    // A FIFO in a file's place is refused at once: a blocking open would wait for a writer.
    ASSERT_EQ(mkfifo(Native("fifo").c_str(), 0600), 0);
    for (int mode : {SysFileRead, SysFileReadWrite, SysFileCreate})
        EXPECT_EQ(SysFileOpen("T:\\fifo", mode), -1) << "fifo " << mode;
    EXPECT_EQ(SysFileOpen(nullptr, SysFileRead), -1);
    // The calls with a bad mode named T:\x; they must fail before a file is created.
    EXPECT_FALSE(Exists("x"));
}

TEST_F(SysFile, ReadOnlyFileNeverOpensForWriting)
{
    MakeFile("locked", "keep", 0444);
    MakeFile("open", "", 0644);
    EXPECT_EQ(SysFileOpen("T:\\locked", SysFileReadWrite), -1);
    // Creating truncates an existing file, so the mode has to be checked first. The content read
    // below proves that nothing was cut.
    EXPECT_EQ(SysFileOpen("T:\\LOCKED", SysFileCreate), -1);
    EXPECT_EQ(Read("locked"), "keep");
    int fd = SysFileOpen("T:\\locked", SysFileRead);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(SysFileClose(fd), RtnOk);

    // These two functions answer 1 or 0 and not a status, so a missing file, an unknown drive and
    // a null path all read as "no".
    EXPECT_EQ(SysFileWritable("T:\\locked"), 0);
    EXPECT_EQ(SysFileWritable("T:\\OPEN"), 1);
    EXPECT_EQ(SysFileWritable("T:\\missing"), 0);
    EXPECT_EQ(SysFileExists("T:\\Locked"), 1);
    EXPECT_EQ(SysFileExists("T:\\"), 1);
    EXPECT_EQ(SysFileExists("T:\\missing"), 0);
    EXPECT_EQ(SysFileExists("Q:\\x"), 0);
    EXPECT_EQ(SysFileExists(nullptr), 0);
    EXPECT_EQ(SysFileWritable(nullptr), 0);
}

TEST_F(SysFile, BadArgumentsFail)
{
    int fd = SysFileOpen("T:\\f", SysFileCreate);
    ASSERT_GE(fd, 0);
    // Never filled, which is harmless because each call that gets it must be refused before its
    // bytes are used.
    char buffer[4];
    EXPECT_EQ(SysFileReadAt(-1, 0, buffer, 4), -1);
    EXPECT_EQ(SysFileReadAt(fd, -1, buffer, 4), -1);
    EXPECT_EQ(SysFileReadAt(fd, 0, buffer, -4), -1);
    EXPECT_EQ(SysFileReadAt(fd, 0, nullptr, 4), -1);
    // Offset plus count would be LONG_MAX + 2, which overflows a signed long.
    EXPECT_EQ(SysFileReadAt(fd, LONG_MAX - 2, buffer, 4), -1);
    EXPECT_EQ(SysFileWriteAt(-1, 0, buffer, 4), -1);
    EXPECT_EQ(SysFileWriteAt(fd, -1, buffer, 4), -1);
    EXPECT_EQ(SysFileWriteAt(fd, 0, nullptr, 4), -1);
    EXPECT_EQ(SysFileWriteAt(fd, LONG_MAX - 2, buffer, 4), -1);
    EXPECT_EQ(SysFileTruncate(fd, -1), RtnError);
    EXPECT_EQ(SysFileSize(-1), -1);
    EXPECT_EQ(SysFileSync(-1), RtnError);
    EXPECT_EQ(SysFileTruncate(-1, 0), RtnError);
    // The refused calls have left the descriptor open and usable.
    EXPECT_EQ(SysFileClose(fd), RtnOk);
    EXPECT_EQ(SysFileClose(-1), RtnError);
}

// A file size limit makes the kernel take only part of a write, then refuse the rest.
TEST_F(SysFile, ShortWriteIsAFailure)
{
    int fd = SysFileOpen("T:\\big", SysFileCreate);
    ASSERT_GE(fd, 0);
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write fails with an error
    // instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. With the hard limit unchanged, the old value can be restored
    // without privileges.
    struct rlimit small = {4096, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::vector<char> data(8192, 'd');
    // Of the 8192 bytes the kernel takes 4096 and refuses the rest. The result has to be -1, not
    // the partial count.
    long written = SysFileWriteAt(fd, 0, data.data(), static_cast<long>(data.size()));
    long beyond = SysFileWriteAt(fd, 5000, "x", 1);
    // The limit holds for every file the process writes, so it is lifted before the results, kept
    // in locals, are checked.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(beyond, -1);
    // A failed write is not undone: the part that fitted stays in the file, and the write at 5000
    // added nothing.
    EXPECT_EQ(SysFileSize(fd), 4096);
    EXPECT_EQ(SysFileClose(fd), RtnOk);
}

}  // namespace
