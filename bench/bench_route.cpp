// Routing one action message (enter) through a window with ten event handlers (also 1 and
// 100, to show how the cost grows with the handlers a message passes), of which one, the
// last, answers it, under the condition a% > 5, with a set-variable action b% := a%;
// against a Qt signal connected to a lambda doing the same work (compare an int, assign
// it to another). Both run in one program; the ratio of the two times is the figure to
// report.
//
// The framework side is the whole road: the debug monitor's test, the three contexts
// pushed and popped, the mask tests of all ten handlers, the compiled condition reading a
// GUI variable, the action's own context and the default action handler writing the GUI
// variable through its reference, and the window's built-in behaviour. The presentation
// layer is the recording fake; nothing on this road calls it.
#include <QtCore/QObject>

#include <benchmark/benchmark.h>

#include "ACTPRO.h"
#include "ADMPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {


template <class T>
T *newRecord()
{
    return static_cast<T *>(MemCalloc(1, sizeof(T)));
}

EXPRREC entry(std::uint8_t type, std::uint8_t flags, std::int32_t value)
{
    EXPRREC e{};
    e.type = type;
    e.flags = flags;
    e.value.ival = value;
    return e;
}

// a% > 5, as the editor's compiler writes a condition.
EXPRREC *condition()
{
    auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 8, sizeof(EXPRREC)));
    EXPRREC var = entry(ExprTlong, ExprFvariable, 0);
    var.value.sval = MemStrDup("a%");
    const EXPRREC entries[] = {entry(ExprTheader, 0, 4), var, entry(ExprTlong, ExprFconstant, 5),
                               entry(ExprToperator, 0, ExprOpTgreater), entry(ExprToperator, 0, ExprOpTconditional),
                               entry(ExprTheader, 0, 0)};
    for (const EXPRREC &e : entries)
        MemListInsert(&list, MemListMaxEntries, &e);
    return list;
}

// b% := a%
ACTREC *setVariable()
{
    auto *a = newRecord<ACTREC>();
    a->type = ActTsetvar;
    auto *var = newRecord<VARREC>();
    var->vtype = VarTgui;
    var->u.gui.varLo = newRecord<GUIVARREC>();
    var->u.gui.varLo->varName = MemStrDup("\"b%");
    a->u.setVar.var = var;
    a->u.setVar.value = MemStrDup("a%");
    return a;
}

// The window: handlers - 1 for other messages, then the one for enter.
void addTemplate(int handlers)
{
    auto *t = newRecord<WNDREC>();
    t->sysClass = SysClassTwindow;
    t->resName = MemStrDup("Bench");
    ACTONREC **next = &t->actionOns;
    const ActMsgType others[] = {ActMsgTselect,   ActMsgTlosefocus, ActMsgTmodified,   ActMsgTgainfocus,
                                 ActMsgTposition, ActMsgTclose,     ActMsgTrefresh,    ActMsgTsize,
                                 ActMsgTtimer};
    for (int i = 0; i + 1 < handlers; ++i) {
        auto *h = newRecord<ACTONREC>();
        h->actMsgMask = ActMsgBit(others[i % std::size(others)]);
        h->actions = setVariable();
        *next = h;
        next = &h->next;
    }
    auto *enter = newRecord<ACTONREC>();
    enter->actMsgMask = ActMsgBit(ActMsgTenter);
    enter->conditional = condition();
    enter->actions = setVariable();
    *next = enter;
    MemListInsert(&WndTemplateListHead, MemListMaxEntries, &t);
}

class Framework {
public:
    explicit Framework(int handlers)
    {
        AdmStartModules({});
        VarInitialize();
        ActInitialize();
        WndInitialize();
        ResInitialize();
        addTemplate(handlers);
        window_ = WndGetWindowRecord(WndCreateWindow(nullptr, "Bench", nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, WndFhidden),
                                     nullptr);
        LONG a = 7;
        VarModifyGuiVariable("a%", nullptr, DataTlong, &a);
    }
    ~Framework()
    {
        WndTerminate();
        ResTerminate();
        ActTerminate();
        VarTerminate();
        AdmTerminate();
    }
    WNDREC *window() const { return window_; }

private:
    WNDREC *window_ = nullptr;
};

class Emitter : public QObject {
    Q_OBJECT
public:
    void fire() { emit entered(); }
signals:
    void entered();
};

void BM_RouteActionMessage(benchmark::State &state)
{
    Framework framework(static_cast<int>(state.range(0)));
    WNDREC *w = framework.window();
    if (!w) {
        state.SkipWithError("the window was not created");
        return;
    }
    for (auto _ : state)
        WndWindowActMsgRouter(w, ActMsgTenter, nullptr);
    LONG b = 0;
    VarRetrieveGuiVariable("b%", nullptr, DataTlong, &b, 0);
    if (b != 7)
        state.SkipWithError("the action did not run");
}
BENCHMARK(BM_RouteActionMessage)->Arg(10)->Arg(1)->Arg(100);

void BM_QtSignalLambda(benchmark::State &state)
{
    Emitter emitter;
    int a = 7;
    int b = 0;
    QObject::connect(&emitter, &Emitter::entered, [&] {
        if (a > 5)
            b = a;
    });
    for (auto _ : state) {
        emitter.fire();
        benchmark::DoNotOptimize(b);
    }
    if (b != 7)
        state.SkipWithError("the slot did not run");
}
BENCHMARK(BM_QtSignalLambda);

}  // namespace

BENCHMARK_MAIN();

#include "bench_route.moc"
