// REDLOAD.cpp: the editor's staged loading ("_REdLoadResources").
//
// The host loads only the editor's main group; the rest comes one group per tick of a
// 100 ms timer, behind the copyright window whose progress bar grows with each step, so
// that the program shows its first window at once:
//
//   "0" (resources) -> step 0 -> timer "1" -> step 1 -> timer "2" ... step 6 -> timer "7"
//                                                                     "7" -> end of chain
//
// The timers tick on "_dialogEditorWin", whose timer handler calls the function again with
// the timer's name. A timer is stopped once its step is done: without that every timer of
// the chain would go on ticking for the life of the program. A step is marked as taken
// before its work runs, because the work can run a nested message loop (a load that fails
// reports through a modal message box) in which the same timer ticks again.
//
// State: loadedGroupFlags, from 0 to 1 per step, never back.
#include <cstdio>
#include <iterator>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "RED.h"
#include "RES_PRO.h"
#include "WNDPRO.h"

SHORT loadedGroupFlags[REdLoadSteps] = {};

namespace {

// What each step loads (database, group; some steps load a second group); the last step
// loads nothing and opens the editor.
struct LoadStep {
    const char *database;
    const char *group;
    const char *database2;
    const char *group2;
};

constexpr LoadStep Steps[REdLoadSteps] = {
    {"dbsnoop", "SNOOPER", nullptr, nullptr},
    {"dbred", "_VAR_GROUP", nullptr, nullptr},
    {"dbred", "_ACT_GROUP", nullptr, nullptr},
    {"dbred", "_DLG_GROUP", nullptr, nullptr},
    {"dbred", "_WND_GROUP", "dbred", "_MNU_GROUP"},
    {"dbred", "_RED_GROUP", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};
constexpr int OpenEditorStep = REdLoadSteps - 1;
// The name of the timer after the last step: its tick ends the chain.
constexpr int EndStep = REdLoadSteps;

// The progress bar grows by this many dialog units per step and stays this high.
constexpr LONG ProgressStepWidth = 21;
constexpr const char *ProgressHeight = "10";

constexpr const char *CopyrightWindow = "_copyrightWnd";
constexpr const char *ProgressItem = "_scaleGrph";
constexpr const char *BaseWindow = "DemoBase";
constexpr HandleType SelfApplication = HandleTself;

// The editor windows opened by the last step, children of the dialog editor's window.
struct EditorWindow {
    const char *name;
    WndFlags flags;
};
constexpr EditorWindow EditorWindows[] = {
    {"_editToolboxWnd", 0},
    {"_windowEditorWin", WndFhidden},
    {"_menueditor", WndFhidden},
};

// A list of argument texts that frees itself.
class Args {
public:
    Args() = default;
    ~Args() { MemListFreeFree(list_); }
    Args(const Args &) = delete;
    Args &operator=(const Args &) = delete;
    void append(const char *text)
    {
        if (!list_)
            list_ = static_cast<ArgsList>(MemListMalloc(DataTstring, 2, 0));
        String copy = MemStrDup(text);
        MemListInsert(&list_, MemListMaxEntries, &copy);
    }
    ArgsList get() const { return list_; }

private:
    ArgsList list_ = nullptr;
};

// The step's number as decimal text: the name of its timer.
void stepName(int step, char (&name)[12]) { std::snprintf(name, sizeof name, "%1.1d", step); }

// Sends a system message to a window of this application, or to one of its dialog items.
void sendToWindow(const char *window, SysMsgType message)
{
    ActSendMessage(nullptr, SelfApplication, window, HandleTnone, SysClassTwindow, 0, nullptr, nullptr, HandleTnone,
                   message, nullptr, nullptr);
}

void growProgress(int step)
{
    char width[16];
    std::snprintf(width, sizeof width, "%10.10ld", static_cast<long>(ProgressStepWidth * (step + 1)));
    Args params;
    params.append(width);
    params.append(ProgressHeight);
    ActSendMessage(nullptr, SelfApplication, CopyrightWindow, HandleTnone, SysClassTdialogitem, DlgItmClassTstatic,
                   nullptr, ProgressItem, HandleTnone, SysMsgTsetsize, nullptr, params.get());
}

void openEditor()
{
    sendToWindow(CopyrightWindow, SysMsgTclose);
    for (const EditorWindow &w : EditorWindows)
        WndCreateWindow(w.name, w.name, REdLoadTimerWindow, HandleTnone, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, w.flags);
    sendToWindow(BaseWindow, SysMsgTshow);
    sendToWindow(BaseWindow, SysMsgTsetfocus);
}

void runStep(int step)
{
    const LoadStep &s = Steps[step];
    if (step == OpenEditorStep) {
        openEditor();
        return;
    }
    // A group that does not load stays absent; the resource store has reported why.
    ResLoadResource(s.database, s.group);
    if (s.group2)
        ResLoadResource(s.database2, s.group2);
    growProgress(step);
}

}  // namespace

void *REdLoadResources(ArgsList args)
{
    if (!REdArgsAtLeast(args, 1) || !args[0] || !*args[0])
        return nullptr;
    const int step = REdArgShort(args, 0);
    if (step < 0 || step > EndStep)
        return nullptr;

    char own[12];
    stepName(step, own);
    if (step == EndStep || loadedGroupFlags[step]) {
        ActTerminateTimer(own);
        return nullptr;
    }
    loadedGroupFlags[step] = 1;
    ActTerminateTimer(own);
    runStep(step);

    char next[12];
    stepName(step + 1, next);
    ActInitiateTimer(next, REdLoadTimerWindow, HandleTnone, REdLoadTimerInterval, 0, 0, 0);
    return nullptr;
}
