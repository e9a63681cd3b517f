// The action error code, for tests built while the action module does not provide it
// (TOLMO_FAKE_<name>, set by the tests' CMakeLists).
#include "ACTPRO.h"

namespace {
[[maybe_unused]] SHORT errorCode = 0;
}

#ifdef TOLMO_FAKE_ActQueryError
RtnStatus ActQueryError(SHORT *code)
{
    if (code)
        *code = errorCode;
    return RtnOk;
}
#endif

#ifdef TOLMO_FAKE_ActSetError
RtnStatus ActSetError(SHORT code)
{
    errorCode = code;
    return RtnOk;
}
#endif
