// TestSupport.h: the test programs' error hook, which records every report.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RecordedError {
    std::string text;
    std::int16_t severity;
};

// Reports since the last TestClearErrors, oldest first.
const std::vector<RecordedError> &TestErrors();
void TestClearErrors();
// Also echo reports to standard error (off by default).
void TestEchoErrors(bool on);
