// Memory, not time: what the framework holds, measured as resident size.
// - memory/demo_peak: the peak resident size of the demo program (its own process, offscreen,
//   closing itself once the editor's staged loading has run: TOLMO_DEMO_AUTOCLOSE);
// - memory/gui_variable: per GUI variable, from 100,000 integer and 100,000 string variables
//   ("Count%(i)", "Name$(i)" holding an eight-character text) set and then freed;
// - memory/dialog_template: per dialog template of 20 items, from a group of 50 loaded;
// - memory/open_window: per open (hidden) window showing such a dialog, from 50 created.
// Each in-process figure is the growth of the heap in use (mallinfo2: every allocation of
// the framework and of Qt, backing images included) divided by the count, in the counter
// "bytes"; resident size would hide what the allocator reuses. The time column means
// nothing here.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtWidgets/QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ADMPRO.h"
#include "BenchDialogs.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "TOLMODB.h"
#include "TOLMOPRO.h"

extern char **environ;

namespace {

constexpr int kDialogs = 50;
constexpr int kItems = 20;
constexpr int kVariables = 100000;
constexpr char kGroup[] = "MEMBENCH";

long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string scratch;
std::string database;

void buildDatabase()
{
    char pattern[] = "/tmp/bench_memory_XXXXXX";
    scratch = mkdtemp(pattern) ? pattern : "/tmp";
    database = scratch + "/MEMDB";
    bench::buildDatabase(database, kGroup, "MEMBASE", kDialogs, kItems, bench::Dress::Plain);
}

void report(benchmark::State &state, long grown, int count)
{
    state.counters["bytes"] = static_cast<double>(grown) / count;
}

void BM_DemoPeak(benchmark::State &state)
{
    const std::string program = std::string(TOLMO_DEMO_DIR) + "/tolmodemo";
    for (auto _ : state) {
        std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "TOLMO_DEMO_AUTOCLOSE=1", "TOLMO_MSGBOX_AUTO=",
                                        "XDG_RUNTIME_DIR=" + scratch, "XDG_CONFIG_HOME=" + scratch + "/config"};
        for (char **e = environ; *e; ++e) {
            std::string entry = *e;
            const std::string key = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const std::string &mine : env)
                replaced = replaced || mine.compare(0, key.size(), key) == 0;
            if (!replaced)
                env.push_back(entry);
        }
        std::vector<char *> envp;
        for (std::string &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = program;
        char *argv[] = {path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addchdir_np(&actions, TOLMO_DEMO_DIR);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("the demo program did not start");
            return;
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the demo program did not end by itself");
            return;
        }
        state.counters["bytes"] = static_cast<double>(usage.ru_maxrss) * 1024;
    }
}
BENCHMARK(BM_DemoPeak)->Name("memory/demo_peak")->Iterations(1);

void BM_GuiVariables(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = heapInUse();
        for (int i = 0; i < kVariables; ++i) {
            const std::string n = "Count%(" + std::to_string(i) + ")";
            const std::string s = "Name$(" + std::to_string(i) + ")";
            LONG value = i;
            VarModifyGuiVariable(n.c_str(), nullptr, DataTlong, &value);
            VarModifyGuiVariable(s.c_str(), nullptr, DataTchararray, "abcdefgh");
        }
        report(state, heapInUse() - before, 2 * kVariables);
        VarFreeGuiVariable("Count%(*)");
        VarFreeGuiVariable("Name$(*)");
    }
}
BENCHMARK(BM_GuiVariables)->Name("memory/gui_variable")->Iterations(1);

void BM_DialogTemplates(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = heapInUse();
        if (ResLoadResource(database.c_str(), kGroup) != RtnOk) {
            state.SkipWithError("the group did not load");
            return;
        }
        // Each dialog comes with its small window template, counted in.
        report(state, heapInUse() - before, kDialogs);
        ResFreeResource(kGroup);
    }
}
BENCHMARK(BM_DialogTemplates)->Name("memory/dialog_template")->Iterations(1);

void BM_OpenWindows(benchmark::State &state)
{
    for (auto _ : state) {
        if (ResLoadResource(database.c_str(), kGroup) != RtnOk) {
            state.SkipWithError("the group did not load");
            return;
        }
        settle();
        const long before = heapInUse();
        std::vector<HandleType> handles;
        for (int d = 0; d < kDialogs; ++d) {
            const std::string name = bench::windowName(d);
            handles.push_back(WndCreateWindow(name.c_str(), name.c_str(), nullptr, 0, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, 0));
        }
        settle();
        report(state, heapInUse() - before, kDialogs);
        for (HandleType h : handles)
            WndDestroyWindow(WndGetWindowRecord(h, nullptr));
        settle();
        ResFreeResource(kGroup);
    }
}
BENCHMARK(BM_OpenWindows)->Name("memory/open_window")->Iterations(1);

void quietHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    if (AdmInitialize() != RtnOk)
        return 1;
    buildDatabase();
    // A base window that stays, so that the measured windows are never handle 1.
    if (ResLoadResource(database.c_str(), "MEMBASE") != RtnOk ||
        WndCreateWindow("Base", "Base", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        0) == 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AdmTerminate();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
