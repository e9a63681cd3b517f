// DbTestSupport.h: fixtures of the database tests: a fresh temporary directory named both
// as a POSIX path and as a framework path, and a fixture that starts and stops the
// database module around each test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TOLMODB.h"

namespace dbtest {

using Bytes = std::vector<std::uint8_t>;

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &native() const { return native_; }
    // The framework path of a name in the directory ("C:\tmp\dbtestXXXXXX\name").
    std::string path(const std::string &name) const;
    std::string file(const std::string &name) const { return native_ + "/" + name; }

private:
    std::string native_;
};

Bytes ReadFile(const std::string &native);
void WriteFile(const std::string &native, const Bytes &bytes);
bool Exists(const std::string &native);
// Modification time and size of every file in the directory, to see what a call wrote.
std::vector<std::string> Snapshot(const std::string &directory);

// The database module started for each test and stopped after it; every report is
// recorded (TestErrors) and none may be fatal.
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TempDir dir;
};

// Every key of the current database in walk order, with the record numbers they map to.
std::vector<std::pair<std::string, LONG>> Keys();

}  // namespace dbtest

namespace dbtest {
// CheckCDM of the current database, with its checker log as the failure message.
::testing::AssertionResult Checked(const TempDir &dir, const std::string &base);
}  // namespace dbtest
