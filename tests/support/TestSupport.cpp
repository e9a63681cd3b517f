// The recording AdmTolmoError of the test programs. A fatal report (severity 4) ends the
// process with exit code -1, as the real hook does, so death tests can see it.
#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>

#include "ADMPRO.h"

namespace {
std::vector<RecordedError> &errors()
{
    static std::vector<RecordedError> recorded;
    return recorded;
}
bool echo = false;
}  // namespace

const std::vector<RecordedError> &TestErrors() { return errors(); }
void TestClearErrors() { errors().clear(); }
void TestEchoErrors(bool on) { echo = on; }

RtnStatus AdmTolmoError(const char *text, std::int16_t severity)
{
    errors().push_back({text ? text : "", severity});
    if (echo || severity == AdmSevFatal)
        std::fprintf(stderr, "AdmTolmoError(%d): %s\n", severity, text ? text : "");
    if (severity == AdmSevFatal)
        std::exit(-1);
    return RtnOk;
}
