// One mouse move while a control is dragged over a dialog of 100 controls on the canvas:
// the move callback erases the control's outline, moves the record, draws the outline
// again in exclusive-or mode and asks for the info area's position line; the event loop
// then shows what changed and repaints the info line. Against plain Qt: a widget holding
// 100 child widgets (push buttons and entry fields), one of them moved by the same step,
// with a label showing its position, and the event loop repainting what the move exposed.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ADMPRO.h"
#include "REDCANVAS.h"
#include "RED_LOC.h"
#include "TOLMOPRO.h"

namespace {

constexpr int Columns = 10, Rows = 10;
constexpr LONG Width = 40, Height = 13, Gap = 4;

void addTemplate(const char *resName, SHORT cx, SHORT cy)
{
    auto *t = static_cast<WNDREC *>(MemCalloc(1, sizeof(WNDREC)));
    t->sysClass = SysClassTwindow;
    t->resName = MemStrDup(resName);
    t->flags = WndFtitlebar;
    t->cx = cx;
    t->cy = cy;
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &t);
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ArgsList handleArg(HandleType h)
{
    ArgsList args = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
    String text = MemStrDup(std::to_string(h).c_str());
    MemListInsert(&args, MemListMaxEntries, &text);
    return args;
}

void BM_CanvasDragOneMove(benchmark::State &state)
{
    const HandleType canvas = WndCreateWindow("Canvas", "CANVAS", nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, 0);
    const HandleType tools = WndCreateWindow("Tools", "TOOLS", nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, 0);
    ArgsList args = handleArg(canvas);
    REdInitDlgWindow(args);
    MemListFreeFree(args);
    args = handleArg(tools);
    REdInitDlgToolsWindow(args);
    MemListFreeFree(args);
    redPutLong(REdVarName(REdToolOpenBase, '%', canvas), 1);
    redPutLong(REdVarName(REdDlgEdFocusBase, '%', canvas), 1);
    DLGREC *dialog = REdGetCurDlg();
    dialog->cx = Columns * (Width + Gap) + Gap;
    dialog->cy = Rows * (Height + Gap) + Gap;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            DLGCTRLREC ctrl{};
            REdInitNewDlgCtrl(&ctrl, (r + c) % 2 ? 3 : 4);
            REdMoveDlgCtrl(&ctrl, Gap + c * (Width + Gap), Gap + r * (Height + Gap));
            REdAddDlgCtrlToDlg(&REdDlgCtrlList, &ctrl);
        }
    *REdDlgGroupRectPtr = {0, 0, dialog->cx - 1, dialog->cy - 1};
    const GUIRECTREC whole = {0, 0, dialog->cx - 1, dialog->cy - 1};
    GuiInvalidateRegion(canvas, &whole, 1);
    settle();
    // Button 1 down on the control in the middle starts the drag; two moves take it up.
    const LONG left = REdDlgCtrlList[55].xLeft;
    LONG x = left + 5, y = REdDlgCtrlList[55].yBottom + 5;
    REdButtonDlgCallBack(canvas, 0, 1, x, y);
    REdMoveDlgCallBack(canvas, 0x100, x, y, 1);
    REdMoveDlgCallBack(canvas, 0x100, x, y, 1);
    settle();
    LONG step = 1;
    for (auto _ : state) {
        x += step;
        if (x > left + 40 || x < left)
            step = -step;
        REdMoveDlgCallBack(canvas, 0x100, x, y, 1);
        settle();
    }
    REdButtonDlgCallBack(canvas, 0, 4, x, y);
    settle();
    if (REdDlgCurMode != REdDlgModeSelect)
        state.SkipWithError("the drag did not end in select mode");
    state.counters["moved"] = static_cast<double>(REdDlgCtrlList[55].xLeft - left);
    REdFreeDlgGroup(0);
    REdFreeDlgCtrlList(&REdDlgCtrlList);
    WndDestroyWindow(WndGetWindowRecord(tools, nullptr));
    WndDestroyWindow(WndGetWindowRecord(canvas, nullptr));
    settle();
}
BENCHMARK(BM_CanvasDragOneMove);

void BM_PlainQtMoveOneOfHundredChildren(benchmark::State &state)
{
    const QFontMetrics metrics(QApplication::font());
    const int ux = std::max(1, metrics.averageCharWidth() / 4);
    const int uy = std::max(1, (metrics.height() + metrics.leading()) / 8);
    QWidget frame;
    frame.setGeometry(20, 20, (Columns * (Width + Gap) + Gap) * ux, (Rows * (Height + Gap) + Gap) * uy + 40);
    std::vector<QWidget *> children;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            QWidget *w = (r + c) % 2 ? static_cast<QWidget *>(new QPushButton(QStringLiteral("Text"), &frame))
                                     : new QLineEdit(&frame);
            w->setGeometry((Gap + c * (Width + Gap)) * ux, (Gap + r * (Height + Gap)) * uy, Width * ux, Height * uy);
            children.push_back(w);
        }
    auto *info = new QLabel(&frame);
    info->setGeometry(0, (Rows * (Height + Gap) + Gap) * uy, 200, 20);
    frame.show();
    settle();
    QWidget *moved = children[55];
    const QPoint origin = moved->pos();
    int dx = 0, step = 1;
    for (auto _ : state) {
        dx += step;
        if (dx > 40 || dx < 0)
            step = -step;
        moved->move(origin.x() + dx * ux, origin.y());
        info->setText(QStringLiteral("%1,%2").arg(origin.x() + dx).arg(origin.y()));
        settle();
    }
}
BENCHMARK(BM_PlainQtMoveOneOfHundredChildren);

void quietHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    if (AdmInitialize() != RtnOk || REdInitialize() != RtnOk)
        return 1;
    addTemplate("CANVAS", 460, 200);
    addTemplate("TOOLS", 200, 132);
    addTemplate("BASE", 50, 50);
    WndCreateWindow("Base", "BASE", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    REdTerminate();
    AdmTerminate();
    return 0;
}
