// Compiling one group of N windows into a new resource database: parsing, building the
// templates and writing the database. The cost must grow linearly with N (the reported
// complexity); writing a group object by object re-reads the whole group directory for
// every object and grew quadratically (8,000 windows took about 19 s).
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "MEMPRO.h"
#include "RES_PRO.h"
#include "RcDatabase.h"
#include "RcText.h"
#include "SYSPRO.h"
#include "TOLMODB.h"

namespace {

std::string groupSource(int windows)
{
    std::string text = "group \"BENCH\"\n";
    for (int i = 0; i < windows; ++i)
        text += "window \"W" + std::to_string(i) + "\" {\n    pos 1 2\n    size 10 10\n    title 'Window'\n}\n";
    return text;
}

void BM_TolmorcBuildGroup(benchmark::State &state)
{
    MemInitialize();
    SysInitialize();
    btInitialize();
    ResInitialize();
    char pattern[] = "/tmp/bench_tolmorc_XXXXXX";
    std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    std::string output = dir + "/BENCH";
    std::string source = groupSource(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<rc::Object> objects = rc::BuildObjects(rc::ParseSource(source, "bench.trs"), "bench.trs");
        std::string errors;
        if (!rc::WriteDatabase(output, objects, &errors))
            state.SkipWithError(errors.c_str());
        rc::FreeObjects(&objects);
    }
    state.SetComplexityN(state.range(0));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ResTerminate();
    btTerminate();
    SysTerminate();
    MemTerminate();
}

}  // namespace

BENCHMARK(BM_TolmorcBuildGroup)->RangeMultiplier(2)->Range(500, 8000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
