// Reading one entry of a profile of N sections (the last one), which parses the whole file.
// The cost must grow linearly with N (the reported complexity); looking every section line
// up one by one made it quadratic (100,000 sections took over a minute).
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "MEMPRO.h"
#include "SYSPRO.h"

namespace {

void BM_ProfileReadLastSection(benchmark::State &state)
{
    MemInitialize();
    SysInitialize();
    char pattern[] = "/tmp/bench_profile_XXXXXX";
    std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    const auto sections = static_cast<int>(state.range(0));
    {
        std::ofstream out(dir + "/big.ini", std::ios::binary);
        for (int i = 0; i < sections; ++i)
            out << "[section" << i << "]\nkey=" << i << "\n";
    }
    std::string file = "C:" + dir + "/big.ini";
    for (char &c : file)
        if (c == '/')
            c = '\\';
    const std::string last = "section" + std::to_string(sections - 1);
    for (auto _ : state) {
        std::string value;
        if (SysReadProfileString(file.c_str(), last.c_str(), "key", &value) != RtnOk)
            state.SkipWithError("the entry was not read");
        benchmark::DoNotOptimize(value);
    }
    state.SetComplexityN(state.range(0));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    SysTerminate();
    MemTerminate();
}

}  // namespace

BENCHMARK(BM_ProfileReadLastSection)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
