// ADMINIT.cpp: start-up and shut-down of the framework's modules.
//
// State: the module table of the last start-up and how many of its modules started;
// set by AdmStartModules, cleared by AdmTerminate. Shut-down stops exactly the modules
// that started, in reverse, and never stops early: a module that fails to stop must
// not keep the database engine from saving and closing its files.
#include "ADMINT.h"
#include "ADMPRO.h"

namespace {
std::span<const ADMMODULE> startedTable;
std::size_t startedCount = 0;
}  // namespace

// ---- Start-up and shut-down ----------------------------------------------------------------

RtnStatus AdmStartModules(std::span<const ADMMODULE> modules)
{
    startedTable = modules;
    startedCount = 0;
    for (const ADMMODULE &module : modules) {
        if (module.initialize && module.initialize() != RtnOk)
            return RtnError;
        ++startedCount;
    }
    return admCreateContexts();
}

RtnStatus AdmTerminate()
{
    admFreeContexts();
    RtnStatus status = RtnOk;
    while (startedCount > 0) {
        const ADMMODULE &module = startedTable[--startedCount];
        if (module.terminate && module.terminate() != RtnOk)
            status = RtnError;
    }
    startedTable = {};
    return status;
}
