// Loading a group of 50 dialogs of 20 items each (every item with an event handler and
// most bound to a variable) from a resource database into templates, against Qt's
// QUiLoader building the same 50 dialogs and items from a .ui description (whose signal
// connections and dynamic properties stand for the handlers and bindings).
//
// Both run in one program. BM_QUiLoader parses the .ui text, builds its 50 dialogs with all
// their widgets (offscreen, not shown) and deletes them again. Against it:
// - BM_ResLoadAndCreateWindows, the fair comparison: the same work on our side, loading the
//   group and creating the 50 windows (one per dialog, hidden, so with every control built
//   and filled from its variable but not shown, like the .ui's widgets), then destroying
//   them and freeing the group;
// - BM_ResLoadResource, the load alone: it builds templates only, no widgets, so its ratio
//   to the .ui loader compares different work and is shown for the cost of the load.
#include <stdlib.h>

#include <QtCore/QBuffer>
#include <QtUiTools/QUiLoader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ADMPRO.h"
#include "BenchDialogs.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "SYSPRO.h"
#include "TOLMODB.h"
#include "TOLMOPRO.h"

namespace {

constexpr int kDialogs = 50;
constexpr int kItems = 20;
constexpr char kGroup[] = "BENCH";
constexpr char kBaseGroup[] = "BENCHBASE";

std::string uiText()
{
    std::string ui = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>Bench</class>\n"
                     "<widget class=\"QWidget\" name=\"Bench\">\n";
    std::string connections;
    for (int d = 0; d < kDialogs; ++d) {
        ui += " <widget class=\"QDialog\" name=\"Dialog" + std::to_string(d) + "\">\n";
        ui += "  <property name=\"windowTitle\"><string>Dialog " + std::to_string(d) + "</string></property>\n";
        for (int i = 0; i < kItems; ++i) {
            std::string name = "Item" + std::to_string(d) + "_" + std::to_string(i);
            const char *cls[] = {"QLineEdit", "QCheckBox", "QPushButton", "QLabel"};
            ui += "  <widget class=\"" + std::string(cls[i % 4]) + "\" name=\"" + name + "\">\n";
            ui += "   <property name=\"geometry\"><rect><x>10</x><y>" + std::to_string(20 * i) +
                  "</y><width>200</width><height>16</height></rect></property>\n";
            if (i % 4 == 1 || i % 4 == 2 || i % 4 == 3)
                ui += "   <property name=\"text\"><string>Label " + name + "</string></property>\n";
            if (i % 4 == 0 || i % 4 == 1)
                ui += "   <property name=\"variable\" stdset=\"0\"><string>" + name + "</string></property>\n";
            ui += "   <property name=\"handler\" stdset=\"0\"><string>Last$=" + name + "</string></property>\n";
            ui += "  </widget>\n";
            if (i % 4 == 2)
                connections += " <connection><sender>" + name + "</sender><signal>clicked()</signal><receiver>Dialog" +
                               std::to_string(d) + "</receiver><slot>accept()</slot></connection>\n";
        }
        ui += " </widget>\n";
    }
    ui += "</widget>\n<connections>\n" + connections + "</connections>\n</ui>\n";
    return ui;
}

struct Setup {
    std::string dir, db;
    QByteArray ui;
    Setup()
    {
        char pattern[] = "/tmp/bench_resload_XXXXXX";
        dir = mkdtemp(pattern) ? pattern : "/tmp";
        db = dir + "/BENCHDB";
        bench::buildDatabase(db, kGroup, kBaseGroup, kDialogs, kItems, bench::Dress::Full);
        ui = QByteArray::fromStdString(uiText());
    }
    ~Setup()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Setup *setup = nullptr;

void BM_ResLoadResource(benchmark::State &state)
{
    for (auto _ : state) {
        if (ResLoadResource(setup->db.c_str(), kGroup) != RtnOk) {
            state.SkipWithError("the group did not load");
            break;
        }
        ResFreeResource(kGroup);
    }
    state.SetItemsProcessed(state.iterations() * kDialogs * kItems);
}
BENCHMARK(BM_ResLoadResource)->Unit(benchmark::kMillisecond);

// What the message loop does between two runs: window system events and put-off deletions.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ResLoadAndCreateWindows(benchmark::State &state)
{
    HandleType handles[kDialogs] = {};
    for (auto _ : state) {
        if (ResLoadResource(setup->db.c_str(), kGroup) != RtnOk) {
            state.SkipWithError("the group did not load");
            break;
        }
        for (int d = 0; d < kDialogs; ++d) {
            const std::string name = bench::windowName(d);
            handles[d] = WndCreateWindow(name.c_str(), name.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, 0);
            if (handles[d] == 0) {
                state.SkipWithError("a window was not created");
                return;
            }
        }
        if (state.iterations() == 0 && QApplication::allWidgets().size() < kDialogs * kItems) {
            state.SkipWithError("the windows hold fewer controls than their dialogs have items");
            return;
        }
        for (HandleType h : handles)
            WndDestroyWindow(WndGetWindowRecord(h, nullptr));
        ResFreeResource(kGroup);
        settle();
    }
    state.SetItemsProcessed(state.iterations() * kDialogs * kItems);
    state.counters["widgets"] = static_cast<double>(QApplication::allWidgets().size());
}
BENCHMARK(BM_ResLoadAndCreateWindows)->Unit(benchmark::kMillisecond);

void BM_QUiLoader(benchmark::State &state)
{
    QUiLoader loader;
    for (auto _ : state) {
        QBuffer buffer(&setup->ui);
        buffer.open(QIODevice::ReadOnly);
        QWidget *w = loader.load(&buffer);
        if (!w) {
            state.SkipWithError("the .ui did not load");
            break;
        }
        delete w;
        settle();
    }
    state.SetItemsProcessed(state.iterations() * kDialogs * kItems);
}
BENCHMARK(BM_QUiLoader)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (AdmInitialize() != RtnOk)
        return 1;
    {
        Setup s;
        setup = &s;
        // A base window that stays, so that the measured windows are never handle 1.
        if (ResLoadResource(s.db.c_str(), kBaseGroup) != RtnOk ||
            WndCreateWindow("Base", "Base", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            0) == 0)
            return 1;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    AdmTerminate();
    return 0;
}
