// Creating and destroying a framework window from a template (title, background colour,
// icon; shown, as the window table shows it) against plain Qt code that builds the same
// widgets: a top-level frame holding a client, with the title, palette and icon set, then
// shown and deleted. A third case takes only the presentation side (GuiCreateWindow,
// GuiModifyWindow, GuiShowWindow, GuiRemoveWindow) on a record made once. Each iteration
// ends with what the event loop would run (window system events, put-off deletions), so
// every case pays for its own.
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "ADMPRO.h"
#include "TOLMOPRO.h"

namespace {

void addTemplate(const char *resName, WndFlags flags)
{
    auto *t = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    t->sysClass = SysClassTwindow;
    t->resName = MemStrDup(resName);
    t->title = MemStrDup("\"Benchmark window");
    t->flags = flags;
    t->cx = 200;
    t->cy = 120;
    t->color = static_cast<COLORREC *>(MemCalloc(1, sizeof(COLORREC)));
    t->color->rgb = 0x336699;
    t->icon = static_cast<ICONREC *>(MemCalloc(1, sizeof(ICONREC)));
    t->icon->name = MemStrDup("\"DemoIcon");
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &t);
}

// What the message loop does between two windows: the window system's events (expose,
// activation) and the deletions that were put off.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Widgets still alive after the run: a case that leaves any behind slows every later one.
void countWidgets(benchmark::State &state)
{
    state.counters["widgets"] = static_cast<double>(QApplication::allWidgets().size());
}

void BM_FrameworkWindowFromTemplate(benchmark::State &state)
{
    for (auto _ : state) {
        const HandleType h = WndCreateWindow("Bench", "BENCH", nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, 0);
        if (h == 0) {
            state.SkipWithError("WndCreateWindow failed");
            break;
        }
        WndDestroyWindow(WndGetWindowRecord(h, nullptr));
        settle();
    }
    countWidgets(state);
}
BENCHMARK(BM_FrameworkWindowFromTemplate);

void BM_PresentationSideOnly(benchmark::State &state)
{
    WNDREC record{};
    record.sysClass = SysClassTwindow;
    record.handle = 9;
    record.flags = WndFtitlebar | WndFsystemmenu | WndFmoveable;
    record.cx = 200;
    record.cy = 120;
    for (auto _ : state) {
        GuiCreateWindow(&record, nullptr, nullptr);
        GuiModifyWindow(&record, "Benchmark window", 0x336699);
        GuiShowWindow(&record);
        GuiRemoveWindow(&record);
        settle();
    }
    countWidgets(state);
}
BENCHMARK(BM_PresentationSideOnly);

void BM_PlainQtWidgets(benchmark::State &state)
{
    const QIcon icon = QApplication::windowIcon();
    // The framework window's size: 200 x 120 dialog units of the application font.
    const QFontMetrics metrics(QApplication::font());
    const QPoint pixels(200 * metrics.averageCharWidth() / 4, 120 * (metrics.height() + metrics.leading()) / 8);
    for (auto _ : state) {
        auto *frame = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        auto *client = new QWidget(frame);
        client->setAttribute(Qt::WA_OpaquePaintEvent);
        client->setMouseTracking(true);
        frame->setWindowTitle(QStringLiteral("Benchmark window"));
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0x99));
        client->setPalette(palette);
        frame->setWindowIcon(icon);
        frame->setGeometry(20, 20, pixels.x(), pixels.y());
        client->setGeometry(0, 0, pixels.x(), pixels.y());
        frame->show();
        delete frame;
        settle();
    }
    countWidgets(state);
}
BENCHMARK(BM_PlainQtWidgets);

// The screenless platform warns of every fixed-size or raised window; writing that out
// is no part of making a window.
void quietHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    if (AdmInitialize() != RtnOk)
        return 1;
    addTemplate("BENCH", WndFtitlebar | WndFsystemmenu | WndFmoveable | WndFmultipleinstance);
    // A base window that stays, so that the measured windows are never handle 1.
    addTemplate("BASE", WndFhidden);
    WndCreateWindow("Base", "BASE", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AdmTerminate();
    return 0;
}
