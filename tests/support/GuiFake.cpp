// GuiFake.cpp: the recording fake of every Gui… function of GUIPRO.h.
//
// One line per function below, grouped as the header groups them. To add a function:
// declare it in GUIPRO.h and add its line here with `Call` (record the arguments, then
// `out(...)` for out-parameters and `result()` for the status). State: the recorded
// calls, the scripts, the list boxes and the dialog items' controls, process-wide for the
// test program, cleared by GuiFakeReset.
#include "GuiFake.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <type_traits>

#include "GUIPRO.h"
#include "ACTPRO.h"
#include "MEMPRO.h"

namespace {

// Scripted behaviour for one function name. The parts are set independently: giving a result
// leaves earlier outputs and the hook in place, and `hasResult` tells a scripted RtnOk from no
// scripted result.
struct Script {
    bool hasResult = false;
    RtnStatus result = RtnOk;
    std::vector<LONG> outputs;
    // Runs inside Call's constructor, before the fake reads its result and outputs, so a hook can
    // still script the answer of the very call it is handling.
    std::function<void(const GuiFakeCall &)> hook;
};

// Contents of one list or combo box; both kinds of control share this type and the same map.
struct ListBox {
    std::vector<std::string> lines;
    SHORT top = 0;
    std::vector<SHORT> columns;
};

// A menu item as its menu window keeps it.
struct MenuItem {
    bool checked = false;
    bool disabled = false;
    std::string text;
};

// The maps are keyed by record address and an entry appears on first use. Freeing a record does
// not remove its entry, so a later record at the same address finds the old contents until
// GuiFakeReset runs.
struct State {
    std::vector<GuiFakeCall> calls;
    std::map<std::string, Script, std::less<>> scripts;
    std::map<const DLGITMREC *, ListBox> listBoxes;
    std::map<const DLGITMREC *, GuiFakeControl> controls;
    std::map<const MNUITMREC *, MenuItem> menuItems;
    std::map<const MNUREC *, std::vector<LONG>> menuColors;  // foreground, background, border
};

// Access to the shared state goes through this function.
State &state()
{
    // A function-local static is built on first use, so a fake called during another file's static
    // initialisation still finds a constructed state.
    static State s;
    return s;
}

// The handle of the window a record belongs to (every record begins with its class).
HandleType windowOf(const void *record)
{
    // A null record gives handle 0, the value GuiFakeTrace treats as "no window".
    if (!record)
        return 0;
    const WNDREC *owner = nullptr;
    // The first member is read through a SystemClass pointer, so the record must be live and have
    // its class set before it is passed to a fake.
    switch (*static_cast<const SystemClass *>(record)) {
    case SysClassTwindow: return static_cast<const WNDREC *>(record)->handle;
    case SysClassTdialog: owner = static_cast<const DLGREC *>(record)->owner; break;
    case SysClassTmenu:
    case SysClassTpopup: owner = static_cast<const MNUREC *>(record)->owner; break;
    case SysClassTdialogitem: owner = static_cast<const DLGITMREC *>(record)->owner; break;
    case SysClassTmenuitem: owner = static_cast<const MNUITMREC *>(record)->owner; break;
    // An unknown class falls through with no owner and gives 0, as does a known record whose owner
    // is null.
    default: break;
    }
    return owner ? owner->handle : 0;
}

// Keeps a null argument distinguishable from an empty string in the recorded texts.
std::string textOf(const char *text) { return text ? text : "(null)"; }

// One recorded call: made at the start of a fake function, it records the arguments and
// runs the hook; out() and result() then answer as scripted.
class Call {
public:
    // `record` is stored as given and decides the window. With `refusesNull` a null record makes
    // the default answer RtnError, but the call is recorded all the same.
    Call(const char *name, const void *record, std::vector<LONG> numbers = {}, std::vector<std::string> texts = {},
         bool refusesNull = true)
        : refused_(refusesNull && !record)
    {
        // The window handle is taken now, so later changes to the record or its owner do not alter
        // the recorded call.
        GuiFakeCall call{name, record, windowOf(record), std::move(numbers), std::move(texts)};
        auto it = state().scripts.find(call.name);
        // Points into the script map. std::map keeps its elements in place when others are added,
        // so a hook may script further functions; it must not call GuiFakeReset, which destroys
        // the Script still in use here.
        script_ = it == state().scripts.end() ? nullptr : &it->second;
        // Recorded before the hook runs, so the hook finds its own call last in GuiFakeCalls, and
        // calls it makes itself follow in order.
        state().calls.push_back(call);
        // The hook gets the local `call` rather than the stored element, because nested fake calls
        // may make the vector reallocate.
        if (script_ && script_->hook)
            script_->hook(call);
    }
    // A fake without a record argument.
    explicit Call(const char *name, std::vector<LONG> numbers = {}, std::vector<std::string> texts = {})
        : Call(name, nullptr, std::move(numbers), std::move(texts), false)
    {
    }

    // Order of precedence: a scripted result, then RtnError for a refused null record, then
    // `otherwise`. So scripting RtnOk makes even a null record succeed, unless the calling fake
    // checks for itself.
    RtnStatus result(RtnStatus otherwise = RtnOk) const
    {
        if (script_ && script_->hasResult)
            return script_->result;
        // `otherwise` is ignored for a refused record, so a caller's default cannot turn the
        // refusal into success.
        return refused_ ? RtnError : otherwise;
    }
    // Fills the out-parameters that are not null from the scripted outputs (0 without).
    template <class... Out>
    void out(Out *...outs) const
    {
        // The comma fold runs left to right, and a null target still uses up its index. With
        // outputs {10, 20}, `out(nullptr, &y)` sets y to 20, not 10.
        std::size_t i = 0;
        (put(outs, i++), ...);
    }

private:
    // Writes one out-parameter by position.
    template <class T>
    void put(T *target, std::size_t i) const
    {
        // The real arguments may be null, so such a target is skipped.
        if (!target)
            return;
        // A position past the end of the scripted outputs gets 0: outputs {7} with two targets
        // give 7 and 0.
        LONG value = script_ && i < script_->outputs.size() ? script_->outputs[i] : 0;
        // Outputs are LONG values and cannot stand for addresses, so a pointer target is set to
        // null whatever is scripted.
        if constexpr (std::is_pointer_v<T>)
            *target = nullptr;
        else
            *target = static_cast<T>(value);
    }

    // Set once from the record argument and consulted by result() when no result is scripted.
    bool refused_;
    // Not owned; null when the function name had no script at the time of the call.
    const Script *script_ = nullptr;

public:
    // The scripted outputs, none without a script.
    const std::vector<LONG> &outputs() const
    {
        // Static, so that a reference can be returned without a script; a local vector would be
        // gone by the time the caller read it.
        static const std::vector<LONG> none;
        return script_ ? script_->outputs : none;
    }
};

// Creates an empty box on first use, so a null return means a null item and nothing else.
ListBox *listBox(const DLGITMREC *item) { return item ? &state().listBoxes[item] : nullptr; }

// A menu item operation: refused for an item without its menu. The change is made before
// the call is recorded, so that a hook that routes select (as the real layer does after
// changing the mark) sees the new state.
template <class Change>
RtnStatus menuItemCall(const char *name, MNUITMREC *item, std::vector<std::string> texts, Change change)
{
    // The test is made once, up front, because it governs both the change and the answer.
    const bool inMenu = item && item->menu;
    // Entering the map is skipped for a refused item, so a null key is not created here.
    if (inMenu)
        change(state().menuItems[item]);
    Call k(name, item, {}, std::move(texts));
    // RtnError for an item outside a menu wins over a scripted result, while a scripted failure
    // for a proper item does not undo the change already made.
    return inMenu ? k.result() : RtnError;
}

// Reads the mark after recording, so a hook that changes the mark affects the value returned by
// this query.
RtnStatus queryMenuItem(const char *name, MNUITMREC *item, SHORT *checked)
{
    const bool inMenu = item && item->menu;
    Call k(name, item);
    // A refused item still gets a defined value: `checked` becomes 0 and the status is RtnError.
    if (checked)
        *checked = inMenu && state().menuItems[item].checked ? 1 : 0;
    return inMenu ? k.result() : RtnError;
}

// Changes the text through menuItemCall, which runs the lambda only for an item in a menu, so
// `item` can be dereferenced there.
RtnStatus modifyMenuItem(const char *name, MNUITMREC *item, const char *text)
{
    // The text is recorded even when it is not stored: null text leaves the old one, and so does
    // an item with a bitmap value or name.
    return menuItemCall(name, item, {textOf(text)}, [item, text](MenuItem &m) {
        if (text && !item->bitmap.value && !item->bitmap.name)
            m.text = text;
    });
}

}  // namespace

// ---- Test interface --------------------------------------------------------------------------

void GuiFakeReset() { state() = State{}; }
// The reference follows the live vector: later fake calls append to it and GuiFakeClearCalls
// empties it, so copy it to keep a snapshot.
const std::vector<GuiFakeCall> &GuiFakeCalls() { return state().calls; }
// Scripts, boxes, controls and menu items survive; a test can thus set up its state and then look
// at just the calls that follow.
void GuiFakeClearCalls() { state().calls.clear(); }

// Gives the order of calls in a form that is easy to compare. A call on window 5 reads
// "GuiShowWindow:5"; a call with window 0 is the bare name.
std::vector<std::string> GuiFakeTrace(std::string_view prefix)
{
    std::vector<std::string> trace;
    for (const GuiFakeCall &c : state().calls) {
        // A name shorter than the prefix compares unequal and is skipped, and an empty prefix
        // matches every call.
        if (c.name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Fakes that take a handle instead of a record have window 0 here; their handle is in the
        // numbers and does not show in the trace.
        trace.push_back(c.window ? c.name + ":" + std::to_string(c.window) : c.name);
    }
    return trace;
}

// Compares the whole name, unlike the prefix match of GuiFakeTrace.
std::size_t GuiFakeCount(std::string_view name)
{
    return std::count_if(state().calls.begin(), state().calls.end(),
                         [&](const GuiFakeCall &c) { return c.name == name; });
}

// Returns copies in call order, so the result stays valid after further calls or a reset.
std::vector<GuiFakeCall> GuiFakeCallsOf(std::string_view name)
{
    std::vector<GuiFakeCall> calls;
    for (const GuiFakeCall &c : state().calls)
        if (c.name == name)
            calls.push_back(c);
    return calls;
}

// The result stays in force for all later calls of that name until it is set again or the fake is
// reset.
void GuiFakeSetResult(std::string_view name, RtnStatus result)
{
    // Creates the script when the name is new. The name is not checked against the fakes, so a
    // misspelt one simply has no effect.
    Script &s = state().scripts[std::string(name)];
    s.hasResult = true;
    s.result = result;
}

// Replaces the whole list and leaves the result and hook alone. The same values serve repeated
// calls; they are not used up one call at a time.
void GuiFakeSetOutputs(std::string_view name, std::vector<LONG> values)
{
    state().scripts[std::string(name)].outputs = std::move(values);
}

// One hook per name: a second replaces the first, and passing an empty function removes it, since
// Call tests the hook before running it.
void GuiFakeOnCall(std::string_view name, std::function<void(const GuiFakeCall &)> hook)
{
    state().scripts[std::string(name)].hook = std::move(hook);
}

// These accessors bypass the menu check and record nothing. An item not seen before gets a default
// entry: unchecked, enabled and with empty text.
bool GuiFakeMenuItemChecked(const MNUITMREC *item) { return state().menuItems[item].checked; }
void GuiFakeSetMenuItemChecked(const MNUITMREC *item, bool checked) { state().menuItems[item].checked = checked; }
bool GuiFakeMenuItemDisabled(const MNUITMREC *item) { return state().menuItems[item].disabled; }
std::string GuiFakeMenuItemText(const MNUITMREC *item) { return state().menuItems[item].text; }

// The item must not be null in this group, as listBox would return null and the result is
// dereferenced. A box not used before reads as empty.
std::vector<std::string> GuiFakeListBoxLines(const DLGITMREC *item) { return listBox(item)->lines; }
SHORT GuiFakeListBoxTop(const DLGITMREC *item) { return listBox(item)->top; }
std::vector<SHORT> GuiFakeListBoxColumns(const DLGITMREC *item) { return listBox(item)->columns; }
// Replaces the lines without recording a call. The first visible line, the columns and the
// selection stay as they were.
void GuiFakeFillListBox(const DLGITMREC *item, std::vector<std::string> lines) { listBox(item)->lines = std::move(lines); }

// ---- Start and stop, pointer -----------------------------------------------------------------

RtnStatus GuiInitialize() { return Call("GuiInitialize").result(); }
RtnStatus GuiTerminate() { return Call("GuiTerminate").result(); }
RtnStatus GuiSetCursorType(CursorType pointer) { return Call("GuiSetCursorType", {pointer}).result(); }

// ---- Windows ---------------------------------------------------------------------------------

RtnStatus GuiCreateWindow(WNDREC *w, MNUREC *m, DLGREC *d)
{
    // The menu and dialog are recorded by handle, 0 for one not given; a null window record is
    // refused.
    return Call("GuiCreateWindow", w, {m ? m->handle : 0, d ? d->handle : 0}).result();
}
RtnStatus GuiRemoveWindow(WNDREC *w) { return Call("GuiRemoveWindow", w).result(); }
RtnStatus GuiModifyWindow(WNDREC *w, const char *title, LONG bg) { return Call("GuiModifyWindow", w, {bg}, {textOf(title)}).result(); }
// The pattern for queries: record, fill the outputs, then answer. Filling comes after the Call so
// that outputs scripted by the hook are used.
RtnStatus GuiQueryWindowColor(WNDREC *w, LONG *c) { Call k("GuiQueryWindowColor", w); k.out(c); return k.result(); }
RtnStatus GuiQueryWindowSize(WNDREC *w, LONG *cx, LONG *cy) { Call k("GuiQueryWindowSize", w); k.out(cx, cy); return k.result(); }
RtnStatus GuiQueryWindowPosition(WNDREC *w, LONG *x, LONG *y) { Call k("GuiQueryWindowPosition", w); k.out(x, y); return k.result(); }
// Only recorded: the size and position queries above answer from scripted outputs, not from what
// was set here.
RtnStatus GuiSetWindowSize(WNDREC *w, LONG cx, LONG cy) { return Call("GuiSetWindowSize", w, {cx, cy}).result(); }
RtnStatus GuiSetWindowPosition(WNDREC *w, LONG x, LONG y) { return Call("GuiSetWindowPosition", w, {x, y}).result(); }
RtnStatus GuiSetWindowFocus(WNDREC *w) { return Call("GuiSetWindowFocus", w).result(); }
RtnStatus GuiDisableWindow(WNDREC *w) { return Call("GuiDisableWindow", w).result(); }
RtnStatus GuiEnableWindow(WNDREC *w) { return Call("GuiEnableWindow", w).result(); }
RtnStatus GuiMinimizeWindow(WNDREC *w) { return Call("GuiMinimizeWindow", w).result(); }
RtnStatus GuiMaximizeWindow(WNDREC *w) { return Call("GuiMaximizeWindow", w).result(); }
RtnStatus GuiRestoreWindow(WNDREC *w) { return Call("GuiRestoreWindow", w).result(); }
RtnStatus GuiHideWindow(WNDREC *w) { return Call("GuiHideWindow", w).result(); }
RtnStatus GuiShowWindow(WNDREC *w) { return Call("GuiShowWindow", w).result(); }
// Without a scripted result a window has no callbacks (-1).
RtnStatus GuiQueryWindowCallback(WNDREC *w, GuiCallbackKind kind, void **address)
{
    Call k("GuiQueryWindowCallback", w, {kind});
    // A `void *` target always becomes null, also when a script says RtnOk.
    k.out(address);
    // A null window gives RtnError as well, so the two cases look the same to the caller.
    return k.result(RtnError);
}

// ---- Coordinates -----------------------------------------------------------------------------

// Numbers: window, count, from, to, then the points' x and y. The points are left as they
// are unless outputs are scripted: then output pairs replace them in order.
RtnStatus GuiMapCoordinates(HandleType window, LONG count, GUIPOINTREC *points, LONG from, LONG to)
{
    // The points are copied into the numbers before anything is replaced, so the record holds the
    // input coordinates.
    std::vector<LONG> numbers{window, count, from, to};
    for (LONG i = 0; points && i < count; ++i) {
        numbers.push_back(points[i].x);
        numbers.push_back(points[i].y);
    }
    Call k("GuiMapCoordinates", std::move(numbers));
    // These refusals are defaults: a scripted result still wins, but the points remain untouched.
    if (window <= 0 || count <= 0 || !points)
        return k.result(RtnError);
    const std::vector<LONG> &out = k.outputs();
    // Needs a complete pair for each point. With 3 points and 5 outputs, points 0 and 1 are
    // replaced and point 2 stays, since its y would be output 5.
    for (LONG i = 0; i < count && static_cast<std::size_t>(2 * i + 1) < out.size(); ++i)
        points[i] = {out[2 * i], out[2 * i + 1]};
    return k.result();
}

// ---- Drawing ---------------------------------------------------------------------------------
// Numbers: the window handle, then the arguments in order; arrays are recorded element by
// element after their count (rectangles as left, bottom, right, top; lines as start x, y
// and end x, y; ellipses as centre x, y and radii x, y). The primitives refuse a count of
// 0 or less and missing arrays (-1), as the real layer does.

namespace {

// A null array or a count of 0 or less adds nothing. The caller has already put the count in, so
// the record shows what was asked for even when no points follow.
std::vector<LONG> withPoints(std::vector<LONG> numbers, LONG count, const GUIPOINTREC *points)
{
    for (LONG i = 0; points && i < count; ++i) {
        numbers.push_back(points[i].x);
        numbers.push_back(points[i].y);
    }
    return numbers;
}

// Shared answer of the drawing primitives. The refusal is passed as the default, so a scripted
// result overrides it.
RtnStatus drawn(const Call &k, LONG count, bool arrays) { return k.result(count > 0 && arrays ? RtnOk : RtnError); }

}  // namespace

RtnStatus GuiInvalidateRegion(HandleType window, const GUIRECTREC *r, BOOL now)
{
    std::vector<LONG> numbers{window};
    // Without a rectangle the numbers are just the window and `now`: two entries instead of six,
    // so `now` is best read as the last one.
    if (r)
        numbers.insert(numbers.end(), {r->left, r->bottom, r->right, r->top});
    numbers.push_back(now);
    Call k("GuiInvalidateRegion", std::move(numbers));
    return k.result(window > 0 && r ? RtnOk : RtnError);
}
RtnStatus GuiSetLineContext(HandleType window, LONG style, LONG width)
{
    // The context setters do not check the handle; window 0 also answers RtnOk unless a result is
    // scripted.
    return Call("GuiSetLineContext", {window, style, width}).result();
}
RtnStatus GuiSetFillContext(HandleType window, LONG style) { return Call("GuiSetFillContext", {window, style}).result(); }
RtnStatus GuiSetColors(HandleType window, LONG foreground, LONG background)
{
    return Call("GuiSetColors", {window, foreground, background}).result();
}
RtnStatus GuiSetMixMode(HandleType window, LONG mode) { return Call("GuiSetMixMode", {window, mode}).result(); }
RtnStatus GuiSetMarker(HandleType window, LONG type, LONG flags, LONG width, LONG height)
{
    return Call("GuiSetMarker", {window, type, flags, width, height}).result();
}
RtnStatus GuiSetTextContext(HandleType window, const char *faceName, LONG face, LONG size, LONG style, LONG angle,
                            LONG alignment)
{
    // The face name goes to the texts and the numeric `face` to the numbers, so the numbers from
    // index 1 are face, size, style, angle and alignment.
    return Call("GuiSetTextContext", {window, face, size, style, angle, alignment}, {textOf(faceName)}).result();
}
RtnStatus GuiDrawRectangles(HandleType window, LONG count, const GUIRECTREC *rects)
{
    std::vector<LONG> numbers{window, count};
    // Four numbers per rectangle after the window and count, so rectangle i starts at index 2 + 4
    // * i; the second one starts at 6.
    for (LONG i = 0; rects && i < count; ++i)
        numbers.insert(numbers.end(), {rects[i].left, rects[i].bottom, rects[i].right, rects[i].top});
    Call k("GuiDrawRectangles", std::move(numbers));
    return drawn(k, count, rects);
}
RtnStatus GuiDrawLines(HandleType window, LONG count, const GUIPOINTREC *starts, const GUIPOINTREC *ends)
{
    std::vector<LONG> numbers{window, count};
    // Both arrays must be present before either is read; with one missing, just the window and
    // count are recorded.
    for (LONG i = 0; starts && ends && i < count; ++i)
        numbers.insert(numbers.end(), {starts[i].x, starts[i].y, ends[i].x, ends[i].y});
    Call k("GuiDrawLines", std::move(numbers));
    return drawn(k, count, starts && ends);
}
RtnStatus GuiDrawPolygon(HandleType window, LONG count, const GUIPOINTREC *points)
{
    Call k("GuiDrawPolygon", withPoints({window, count}, count, points));
    return drawn(k, count, points);
}
RtnStatus GuiDrawMarkers(HandleType window, LONG count, const GUIPOINTREC *points)
{
    Call k("GuiDrawMarkers", withPoints({window, count}, count, points));
    return drawn(k, count, points);
}
RtnStatus GuiDrawEllipses(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                          const LONG *yRadii)
{
    // Tested once, because the loop reads all three arrays together and the answer depends on the
    // same condition.
    const bool arrays = centres && xRadii && yRadii;
    std::vector<LONG> numbers{window, count};
    for (LONG i = 0; arrays && i < count; ++i)
        numbers.insert(numbers.end(), {centres[i].x, centres[i].y, xRadii[i], yRadii[i]});
    Call k("GuiDrawEllipses", std::move(numbers));
    return drawn(k, count, arrays);
}
// Numbers: window, count, then each centre, radii and angles.
static RtnStatus arcLike(const char *name, HandleType window, LONG count, const GUIPOINTREC *centres,
                         const LONG *xRadii, const LONG *yRadii, const LONG *starts, const LONG *ends)
{
    // One missing array is enough to leave out all elements and to make the default answer
    // RtnError.
    const bool arrays = centres && xRadii && yRadii && starts && ends;
    std::vector<LONG> numbers{window, count};
    // Six numbers per element, so element i starts at index 2 + 6 * i: centre x and y, both radii,
    // then start and end angle.
    for (LONG i = 0; arrays && i < count; ++i)
        numbers.insert(numbers.end(), {centres[i].x, centres[i].y, xRadii[i], yRadii[i], starts[i], ends[i]});
    Call k(name, std::move(numbers));
    return drawn(k, count, arrays);
}
RtnStatus GuiDrawArcs(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                      const LONG *yRadii, const LONG *startAngles, const LONG *endAngles)
{
    // The name is passed on because arcs and pies differ in nothing else; scripts and hooks find
    // the function by it.
    return arcLike("GuiDrawArcs", window, count, centres, xRadii, yRadii, startAngles, endAngles);
}
RtnStatus GuiDrawPies(HandleType window, LONG count, const GUIPOINTREC *centres, const LONG *xRadii,
                      const LONG *yRadii, const LONG *startAngles, const LONG *endAngles)
{
    return arcLike("GuiDrawPies", window, count, centres, xRadii, yRadii, startAngles, endAngles);
}
// Numbers: window, then the rectangle.
RtnStatus GuiSetWorld(HandleType window, const GUIRECTREC *r)
{
    std::vector<LONG> numbers{window};
    if (r)
        numbers.insert(numbers.end(), {r->left, r->bottom, r->right, r->top});
    // Unlike the context setters above, this one and GuiSetViewport refuse a window handle of 0 or
    // less by default.
    return Call("GuiSetWorld", std::move(numbers)).result(window > 0 && r ? RtnOk : RtnError);
}
RtnStatus GuiSetViewport(HandleType window, const GUIRECTREC *r)
{
    std::vector<LONG> numbers{window};
    if (r)
        numbers.insert(numbers.end(), {r->left, r->bottom, r->right, r->top});
    return Call("GuiSetViewport", std::move(numbers)).result(window > 0 && r ? RtnOk : RtnError);
}
// Outputs: left, bottom, right, top.
RtnStatus GuiQueryViewport(HandleType window, GUIRECTREC *r)
{
    Call k("GuiQueryViewport", {window});
    // Taking the members' addresses needs a record, so the test comes before `out`; a null record
    // is recorded and then refused.
    if (r)
        k.out(&r->left, &r->bottom, &r->right, &r->top);
    return k.result(window > 0 && r ? RtnOk : RtnError);
}
// Numbers: window, then 1 for each callback given (paint, move, key, button, item, menu item).
RtnStatus GuiRegisterCallbacks(HandleType window, GuiPaintCallback paint, GuiMouseMoveCallback mouseMove,
                               GuiKeyCallback key, GuiButtonCallback button, GuiDlgItmCallback dlgItem,
                               GuiMnuItmCallback mnuItem)
{
    // The comparisons turn the pointers into 1 or 0, which a test can compare without knowing the
    // callbacks' addresses.
    return Call("GuiRegisterCallbacks", {window, paint != nullptr, mouseMove != nullptr, key != nullptr,
                                         button != nullptr, dlgItem != nullptr, mnuItem != nullptr})
        .result(window > 0 ? RtnOk : RtnError);
}
// The code of a pointer name: scripted by outputs (default CursorTnone).
CursorType GuiQueryCursorCode(const char *name)
{
    Call k("GuiQueryCursorCode", {}, {textOf(name)});
    LONG code = CursorTnone;
    k.out(&code);
    return code;
}
RtnStatus GuiDrawCharString(HandleType window, const char *text, const GUIPOINTREC *point)
{
    // Reuses withPoints with a count of 1, which handles a null point. No count is recorded: the
    // numbers are window, x, y.
    Call k("GuiDrawCharString", withPoints({window}, 1, point), {textOf(text)});
    return k.result(point ? RtnOk : RtnError);
}

// ---- Menus -----------------------------------------------------------------------------------

RtnStatus GuiCreatePopup(WNDREC *w, MNUREC *p) { return Call("GuiCreatePopup", w, {p ? p->handle : 0}).result(); }
RtnStatus GuiInvokePopup(HandleType w, HandleType item, const char *name, HandleType popup, BOOL atPointer)
{
    // The handles are recorded without any check, so the default answer is RtnOk even for a popup
    // handle of 0.
    return Call("GuiInvokePopup", {w, item, popup, atPointer}, {textOf(name)}).result();
}

RtnStatus GuiModifyMenu(MNUREC *m, LONG fg, LONG bg, LONG border)
{
    // Recorded with the values as given, including negative ones; the merged colours are kept
    // separately below.
    Call k("GuiModifyMenu", m, {fg, bg, border});
    if (m) {
        std::vector<LONG> &kept = state().menuColors[m];
        // Gives a new entry three zeros and leaves an existing one as it is, so the indexing below
        // stays in range.
        kept.resize(3);
        // A negative value means "keep". After (1, 2, 3), a call with (-1, 7, -1) leaves 1, 7, 3.
        const LONG given[3] = {fg, bg, border};
        for (int i = 0; i < 3; ++i)
            if (given[i] >= 0)
                kept[i] = given[i];
    }
    return k.result();
}
// The colours that GuiModifyMenu set (0 for the others).
RtnStatus GuiQueryMenuColor(MNUREC *m, LONG *fg, LONG *bg, LONG *border)
{
    Call k("GuiQueryMenuColor", m);
    // Works on a copy and answers from the kept colours, so outputs scripted for this function are
    // not used.
    std::vector<LONG> kept = m ? state().menuColors[m] : std::vector<LONG>{};
    // Pads the empty vector of a null menu, or of one not modified yet, to three zeros.
    kept.resize(3);
    LONG *outs[3] = {fg, bg, border};
    for (int i = 0; i < 3; ++i)
        if (outs[i])
            *outs[i] = kept[i];
    return k.result();
}
RtnStatus GuiDisableMenu(MNUREC *m) { return Call("GuiDisableMenu", m).result(); }
RtnStatus GuiEnableMenu(MNUREC *m) { return Call("GuiEnableMenu", m).result(); }

// Menu items keep their mark, disabled attribute and text. The operations that route select
// in the real layer only record: a test that wants the select routed hooks them.
RtnStatus GuiSetMenuCheckItemState(MNUITMREC *i)
{
    // Sets the mark first and records second, by way of menuItemCall, so a hook already reads the
    // item as checked.
    return menuItemCall("GuiSetMenuCheckItemState", i, {}, [](MenuItem &m) { m.checked = true; });
}
RtnStatus GuiClearMenuCheckItemState(MNUITMREC *i)
{
    return menuItemCall("GuiClearMenuCheckItemState", i, {}, [](MenuItem &m) { m.checked = false; });
}
// `__func__` supplies this function's own name, so the recorded name changes with the function's;
// scripts refer to it by that text.
RtnStatus GuiQueryMenuCheckItemState(MNUITMREC *i, SHORT *c) { return queryMenuItem(__func__, i, c); }
RtnStatus GuiSetMenuRadioItemState(MNUITMREC *i)
{
    // Marks this one item. Other radio items of the menu keep their marks, so a test that expects
    // one mark must see the others cleared explicitly.
    return menuItemCall("GuiSetMenuRadioItemState", i, {}, [](MenuItem &m) { m.checked = true; });
}
RtnStatus GuiClearMenuRadioItemState(MNUITMREC *i)
{
    return menuItemCall("GuiClearMenuRadioItemState", i, {}, [](MenuItem &m) { m.checked = false; });
}
RtnStatus GuiQueryMenuRadioItemState(MNUITMREC *i, SHORT *c) { return queryMenuItem(__func__, i, c); }
RtnStatus GuiModifyMenuCheckItem(MNUITMREC *i, const char *t) { return modifyMenuItem(__func__, i, t); }
RtnStatus GuiModifyMenuRadioItem(MNUITMREC *i, const char *t) { return modifyMenuItem(__func__, i, t); }
RtnStatus GuiModifyMenuButtonItem(MNUITMREC *i, const char *t) { return modifyMenuItem(__func__, i, t); }
RtnStatus GuiModifyMenuSubMenuItem(MNUITMREC *i, const char *t) { return modifyMenuItem(__func__, i, t); }
RtnStatus GuiModifyMenuStaticItem(MNUITMREC *i, const char *t) { return modifyMenuItem(__func__, i, t); }
RtnStatus GuiDisableMenuItem(MNUITMREC *i)
{
    return menuItemCall("GuiDisableMenuItem", i, {}, [](MenuItem &m) { m.disabled = true; });
}
RtnStatus GuiEnableMenuItem(MNUITMREC *i)
{
    return menuItemCall("GuiEnableMenuItem", i, {}, [](MenuItem &m) { m.disabled = false; });
}

// ---- Help ------------------------------------------------------------------------------------

RtnStatus GuiInvokeHelp(WNDREC *w, void *, HELPIDREC *help)
{
    // The last argument lets a null window through: the call is accepted with window 0. The
    // unnamed second parameter is not recorded.
    Call k("GuiInvokeHelp", w, {}, {textOf(help ? help->name : nullptr)}, false);
    // A missing help record is refused even when a result is scripted.
    return help ? k.result() : RtnError;
}

// ---- List boxes ------------------------------------------------------------------------------

RtnStatus GuiQueryListBoxCount(DLGITMREC *item, SHORT *count)
{
    Call k("GuiQueryListBoxCount", item);
    // A null item reports 0 lines and RtnError.
    if (count)
        *count = item ? static_cast<SHORT>(listBox(item)->lines.size()) : 0;
    return k.result();
}
RtnStatus GuiInsertListBoxLine(DLGITMREC *item, SHORT line, const char *text)
{
    Call k("GuiInsertListBoxLine", item, {line}, {textOf(text)});
    // Stored only on RtnOk, so a scripted failure leaves the box unchanged. `line` is recorded but
    // does not decide the place: the text goes to the end, and null text becomes an empty line.
    if (item && k.result() == RtnOk)
        listBox(item)->lines.push_back(text ? text : "");
    return k.result();
}
RtnStatus GuiDeleteListBoxLine(DLGITMREC *item, SHORT line)
{
    Call k("GuiDeleteListBoxLine", item, {line});
    // Refused before the scripted result is looked at, so scripting RtnOk cannot make a missing
    // line deletable.
    if (!item || line < 0 || line >= static_cast<SHORT>(listBox(item)->lines.size()))
        return RtnError;
    // Runs whatever the scripted status is; a scripted failure changes only the answer.
    listBox(item)->lines.erase(listBox(item)->lines.begin() + line);
    return k.result();
}
RtnStatus GuiSetListBoxPosition(DLGITMREC *item, SHORT line)
{
    Call k("GuiSetListBoxPosition", item, {line});
    // Stored without a range check, so GuiFakeListBoxTop shows exactly what the program asked for.
    if (item)
        listBox(item)->top = line;
    return k.result();
}
RtnStatus GuiSetListBoxColumns(DLGITMREC *item, SHORT count, const SHORT *widths, const String *)
{
    Call k("GuiSetListBoxColumns", item, {count});
    // With null widths or a count of 0 or less the range is empty and the columns are cleared. The
    // count is in the numbers; the widths are found through GuiFakeListBoxColumns.
    if (item)
        listBox(item)->columns.assign(widths, widths + (widths && count > 0 ? count : 0));
    return k.result();
}

// ---- Timers ----------------------------------------------------------------------------------

RtnStatus GuiInitiateTimer(const char *name, LONG interval)
{
    Call k("GuiInitiateTimer", {interval}, {textOf(name)});
    // A null name or an interval below 1 fails regardless of the script. An accepted timer does
    // not fire: it is recorded and nothing more.
    return name && interval >= 1 ? k.result() : RtnError;
}
RtnStatus GuiTerminateTimer(const char *name) { return Call("GuiTerminateTimer", {}, {textOf(name)}).result(); }

// ---- Message boxes ---------------------------------------------------------------------------

// The button pressed is the scripted result (default MsgBoxBtnTnone: closed without one).
MsgBoxButton GuiCreateMessageBox(MsgBoxType type, const char *title, const char *text, MsgBoxSymbol symbol,
                                 MsgBoxButton defButton, HandleType window)
{
    Call k("GuiCreateMessageBox", {type, symbol, defButton, window}, {textOf(title), textOf(text)});
    // The status type doubles as the button here, so a test chooses a button by passing its value
    // to GuiFakeSetResult.
    return static_cast<MsgBoxButton>(k.result(MsgBoxBtnTnone));
}

// ---- The inter-application message -----------------------------------------------------------

// Numbers: appHandle, wndHandle, objHandle, sysClass, subClass, sysMsg; texts: appName,
// wndName, objName, userMsg, then the parameters.
RtnStatus GuiSendMessage(const APPMSGREC *r)
{
    // A null record leaves a call with neither numbers nor texts, which tells it from a message
    // with null names.
    if (!r)
        return Call("GuiSendMessage").result(RtnError);
    // The four names fill texts 0 to 3, null ones as "(null)", so the first parameter is always
    // text 4.
    std::vector<std::string> texts{textOf(r->appName), textOf(r->wndName), textOf(r->objName), textOf(r->userMsg)};
    for (MemIndex i = 0; i < MemListCount(r->params); ++i)
        texts.push_back(textOf(r->params[i]));
    return Call("GuiSendMessage", {r->appHandle, r->wndHandle, r->objHandle, r->sysClass, r->subClass, r->sysMsg},
                std::move(texts))
        .result();
}

// ---- System colours, screen and window manager -----------------------------------------------

// Numbers: the code; the answer is the first scripted output (a hook may script it per code).
RtnStatus GuiQuerySystemColor(PropType code, LONG *rgb)
{
    Call k("GuiQuerySystemColor", {code});
    // The outputs are read after the hook has run, which is what lets it choose a colour by the
    // code in the call's first number.
    k.out(rgb);
    // A null target is refused even when a result is scripted.
    return rgb ? k.result() : RtnError;
}
RtnStatus GuiQuerySystemMetrics(PropType code, LONG *value)
{
    Call k("GuiQuerySystemMetrics", {code});
    k.out(value);
    return value ? k.result() : RtnError;
}
// The text is "PM <first output>.<second output>".
RtnStatus GuiQueryWindowManager(String *text)
{
    Call k("GuiQueryWindowManager");
    LONG major = 0, minor = 0;
    // Both parts are 0 without outputs, giving "PM 0.0"; outputs {2, 30} give "PM 2.30".
    k.out(&major, &minor);
    if (!text)
        return RtnError;
    *text = MemStrDup(("PM " + std::to_string(major) + "." + std::to_string(minor)).c_str());
    return k.result();
}

// ---- Dialog controls -------------------------------------------------------------------------
// Controls keep their state (GuiFakeControl) and list and combo boxes their lines, so that
// code reading back what it wrote sees it. A change is made before the call is recorded:
// the operations that send select or position in the real layer only record here, and a
// test that wants the message routed hooks them (GuiFakeOnCall) and finds the new state.

namespace {

// Counterpart of listBox for control state: a default control is created on first use, and null
// comes back only for a null item.
GuiFakeControl *control(const DLGITMREC *item) { return item ? &state().controls[item] : nullptr; }

// The fakes that hand out a String make it through MemStrDup, since the caller receives a plain
// pointer and not the fake's std::string.
String newText(const std::string &text) { return MemStrDup(text.c_str()); }

std::string withoutTrailingBlanks(std::string text)
{
    // For text that is empty or all blanks the search gives npos, and npos + 1 wraps to 0, so
    // everything is erased. For "ab  " it finds 1 and erases from 2. Leading blanks stay.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// True also implies a non-null item, which is why callers may dereference listBox(item) and
// control(item) after it. An empty box has no valid line.
bool validLine(const DLGITMREC *item, SHORT line)
{
    return item && line >= 0 && line < static_cast<SHORT>(listBox(item)->lines.size());
}

// The count is read after the hook has run, so lines filled in by a hook are included.
RtnStatus queryCount(const char *name, DLGITMREC *item, SHORT *count)
{
    Call k(name, item);
    if (count)
        *count = item ? static_cast<SHORT>(listBox(item)->lines.size()) : 0;
    return k.result();
}

RtnStatus queryIndex(const char *name, DLGITMREC *item, SHORT *line)
{
    Call k(name, item);
    if (line) {
        // The selection is an ordered set, so with several lines selected its first element is the
        // lowest index; -1 stands for none.
        const GuiFakeControl *c = control(item);
        *line = c && !c->selected.empty() ? *c->selected.begin() : -1;
    }
    return k.result();
}

// The length counts trailing blanks although queryLine removes them: for "ab  " the length is 4
// and the text read back is "ab".
RtnStatus queryLength(const char *name, DLGITMREC *item, SHORT line, SHORT *length)
{
    Call k(name, item, {line});
    SHORT n = validLine(item, line) ? static_cast<SHORT>(listBox(item)->lines[line].size()) : 0;
    if (length)
        *length = n;
    // An existing but empty line is answered like a missing one: length 0 and RtnError.
    return n > 0 ? k.result() : RtnError;
}

RtnStatus queryLine(const char *name, DLGITMREC *item, SHORT line, String *text)
{
    // Cleared first, so that a refused query leaves null instead of an old pointer.
    if (text)
        *text = nullptr;
    Call k(name, item, {line});
    // Comes after the Call, so the attempt is recorded, and a line added by the hook counts as
    // valid.
    if (!validLine(item, line))
        return RtnError;
    if (text)
        *text = newText(withoutTrailingBlanks(listBox(item)->lines[line]));
    return k.result();
}

RtnStatus insertLine(const char *name, DLGITMREC *item, SHORT line, const char *text, bool alphabetize)
{
    Call k(name, item, {line}, {textOf(text)});
    // A scripted failure inserts nothing, which lets a test exercise the program's error path with
    // the box unchanged.
    if (!item || k.result() != RtnOk)
        return k.result();
    std::vector<std::string> &lines = listBox(item)->lines;
    std::string t = text ? text : "";
    // `line` is recorded but not used for placing. Alphabetized lines must already be sorted: "b"
    // goes between "a" and "c", and an equal text goes after those present. The comparison is by
    // character code, so "Z" comes before "a".
    lines.insert(alphabetize ? std::upper_bound(lines.begin(), lines.end(), t) : lines.end(), t);
    return RtnOk;
}

// The line changes after the call is recorded, so a hook here still reads the old text.
RtnStatus modifyLine(const char *name, DLGITMREC *item, SHORT line, const char *text)
{
    Call k(name, item, {line}, {textOf(text)});
    if (!validLine(item, line))
        return RtnError;
    listBox(item)->lines[line] = text ? text : "";
    return k.result();
}

// Empties the box before recording, so a hook finds it cleared. The lines, the top position and
// the columns all go back to their defaults.
RtnStatus clearLines(const char *name, DLGITMREC *item)
{
    if (item) {
        *listBox(item) = {};
        // Indices into the removed lines would mean nothing; the control's text is left as it was.
        control(item)->selected.clear();
    }
    return Call(name, item).result();
}

RtnStatus findLine(const char *name, DLGITMREC *item, const char *text, SHORT *line)
{
    Call k(name, item, {}, {textOf(text)});
    // Set in advance, so both a refusal and a search without a match leave -1.
    if (line)
        *line = -1;
    if (!item || !text)
        return RtnError;
    const std::vector<std::string> &lines = listBox(item)->lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) {
            if (line)
                *line = static_cast<SHORT>(i);
            break;
        }
    // Finding nothing is not an error: the answer is RtnOk with index -1.
    return k.result();
}

// An invalid line changes nothing and is not refused either; the answer depends on the item and
// the script alone.
RtnStatus deselectLine(const char *name, DLGITMREC *item, SHORT line)
{
    if (validLine(item, line))
        control(item)->selected.erase(line);
    return Call(name, item, {line}).result();
}

std::string casedText(const DLGITMREC *item, std::string text)
{
    // The item must not be null. Upper case wins when both flags are set. The lambdas take
    // unsigned char because toupper and tolower are undefined for negative char values.
    if (item->flags & DlgEntFuppercase)
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    else if (item->flags & DlgEntFlowercase)
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

RtnStatus queryText(const char *name, DLGITMREC *item, String *text)
{
    if (text)
        *text = nullptr;
    Call k(name, item);
    // Blanks are trimmed on the way out only; GuiFakeControlOf still shows the text with them.
    if (item && text)
        *text = newText(withoutTrailingBlanks(control(item)->text));
    return k.result();
}

// The new state is not among the numbers: set and clear are told apart by the function name.
RtnStatus setState(const char *name, DLGITMREC *item, SHORT checked)
{
    if (item)
        control(item)->checked = checked;
    return Call(name, item).result();
}

RtnStatus queryState(const char *name, DLGITMREC *item, SHORT *checked)
{
    Call k(name, item);
    // A null item reads as 0 along with RtnError.
    if (checked)
        *checked = item ? control(item)->checked : 0;
    return k.result();
}

// Stores the colours that are not -1; -2 takes one away.
void modifyColors(DLGITMREC *item, std::initializer_list<LONG> colors)
{
    if (!item)
        return;
    GuiFakeControl *c = control(item);
    // Counts positions, skipped ones included, so a colour lands in its own slot: {-1, 5, -2}
    // keeps slot 0, stores 5 in slot 1 and empties slot 2.
    std::size_t i = 0;
    for (LONG color : colors) {
        // An emptied slot is not the same as colour 0: GuiQueryDialogItemColor leaves the caller's
        // variable alone for an empty slot but writes a 0.
        if (color == -2)
            c->colors[i].reset();
        else if (color != -1)
            c->colors[i] = color;
        ++i;
    }
}

RtnStatus modifyBoxColors(const char *name, DLGITMREC *item, LONG fg, LONG bg, LONG border)
{
    // Applied before recording; the numbers keep the raw arguments, including -1 and -2.
    modifyColors(item, {fg, bg, border});
    return Call(name, item, {fg, bg, border}).result();
}

RtnStatus modifyButton(const char *name, DLGITMREC *item, const char *label, LONG fg, LONG bg)
{
    // Buttons have no border colour, so slot 2 stays as it is.
    modifyColors(item, {fg, bg});
    // A null label means "keep the old one"; it is recorded as "(null)" all the same.
    if (item && label)
        control(item)->label = label;
    return Call(name, item, {fg, bg}, {textOf(label)}).result();
}

}  // namespace

// The item must not be null. The reference points into the map and stays valid while other
// controls are added, until GuiFakeReset.
GuiFakeControl &GuiFakeControlOf(const DLGITMREC *item) { return *control(item); }

RtnStatus GuiQueryComboBoxCount(DLGITMREC *item, SHORT *count) { return queryCount("GuiQueryComboBoxCount", item, count); }
RtnStatus GuiQueryListBoxIndex(DLGITMREC *item, SHORT *line) { return queryIndex("GuiQueryListBoxIndex", item, line); }
RtnStatus GuiQueryComboBoxIndex(DLGITMREC *item, SHORT *line) { return queryIndex("GuiQueryComboBoxIndex", item, line); }
RtnStatus GuiQueryListBoxIndices(DLGITMREC *item, SHORT **lines)
{
    // Cleared before the checks below, so every early return leaves a null list.
    if (lines)
        *lines = nullptr;
    Call k("GuiQueryListBoxIndices", item);
    // A box without lines gives null, while one with lines but no selection goes on to create a
    // list without entries.
    if (!item || !lines || listBox(item)->lines.empty())
        return k.result();
    const std::set<SHORT> &selected = control(item)->selected;
    *lines = static_cast<SHORT *>(MemListMalloc(DataTshort, static_cast<MemIndex>(selected.size() + 1), 0));
    // Runs in ascending line order, whatever order the lines were selected in. `line` is a copy
    // because MemListInsert takes the entry's address.
    for (SHORT line : selected)
        MemListInsert(lines, MemListMaxEntries, &line);
    return k.result();
}
RtnStatus GuiQueryListBoxLength(DLGITMREC *item, SHORT line, SHORT *length)
{
    return queryLength("GuiQueryListBoxLength", item, line, length);
}
RtnStatus GuiQueryComboBoxLength(DLGITMREC *item, SHORT line, SHORT *length)
{
    return queryLength("GuiQueryComboBoxLength", item, line, length);
}
RtnStatus GuiQueryListBoxLine(DLGITMREC *item, SHORT line, String *text) { return queryLine("GuiQueryListBoxLine", item, line, text); }
RtnStatus GuiQueryComboBoxLine(DLGITMREC *item, SHORT line, String *text) { return queryLine("GuiQueryComboBoxLine", item, line, text); }
RtnStatus GuiInsertComboBoxLine(DLGITMREC *item, SHORT line, const char *text)
{
    // The item is tested before its flags are read; insertLine then handles a null item as a
    // refusal.
    return insertLine("GuiInsertComboBoxLine", item, line, text, item && (item->flags & DlgCBoxFalphabetize));
}
RtnStatus GuiModifyListBoxLine(DLGITMREC *item, SHORT line, const char *text) { return modifyLine("GuiModifyListBoxLine", item, line, text); }
RtnStatus GuiModifyComboBoxLine(DLGITMREC *item, SHORT line, const char *text) { return modifyLine("GuiModifyComboBoxLine", item, line, text); }
RtnStatus GuiDeleteComboBoxLine(DLGITMREC *item, SHORT line)
{
    Call k("GuiDeleteComboBoxLine", item, {line});
    if (!validLine(item, line))
        return RtnError;
    listBox(item)->lines.erase(listBox(item)->lines.begin() + line);
    // Drops the mark of the deleted index; erasing an index that was not selected does nothing.
    control(item)->selected.erase(line);
    return k.result();
}
RtnStatus GuiClearListBox(DLGITMREC *item) { return clearLines("GuiClearListBox", item); }
RtnStatus GuiClearComboBox(DLGITMREC *item) { return clearLines("GuiClearComboBox", item); }
RtnStatus GuiSelectListBoxLine(DLGITMREC *item, SHORT line, BOOL notify)
{
    // Kept in a variable because it guards the change, is recorded, and decides the answer.
    const bool valid = validLine(item, line);
    if (valid) {
        GuiFakeControl *c = control(item);
        if (!(item->flags & DlgLBoxFmultipleselect))
            c->selected.clear();
        c->selected.insert(line);
    }
    // Numbers: the line, notify, and whether the line exists (the real layer sends select only then).
    Call k("GuiSelectListBoxLine", item, {line, notify, valid});
    // A missing line fails even when RtnOk is scripted, and the selection is left untouched.
    return valid ? k.result() : RtnError;
}
RtnStatus GuiSelectComboBoxLine(DLGITMREC *item, SHORT line)
{
    const bool valid = validLine(item, line);
    if (valid) {
        GuiFakeControl *c = control(item);
        // A combo box has at most one line selected by this call, so the set is replaced instead
        // of extended.
        c->selected = {line};
        // Choosing a line also fills the entry part, so GuiQueryComboBoxText returns it
        // afterwards, without its trailing blanks.
        c->text = listBox(item)->lines[line];
    }
    // Numbers: the line and whether it exists.
    Call k("GuiSelectComboBoxLine", item, {line, valid});
    return valid ? k.result() : RtnError;
}
RtnStatus GuiDeselectListBoxLine(DLGITMREC *item, SHORT line) { return deselectLine("GuiDeselectListBoxLine", item, line); }
RtnStatus GuiDeselectComboBoxLine(DLGITMREC *item, SHORT line) { return deselectLine("GuiDeselectComboBoxLine", item, line); }
RtnStatus GuiFindListBoxLine(DLGITMREC *item, const char *text, SHORT *line) { return findLine("GuiFindListBoxLine", item, text, line); }
RtnStatus GuiFindComboBoxLine(DLGITMREC *item, const char *text, SHORT *line) { return findLine("GuiFindComboBoxLine", item, text, line); }
RtnStatus GuiQueryListBoxPosition(DLGITMREC *item, SHORT *line)
{
    Call k("GuiQueryListBoxPosition", item);
    // Returns the value last given to GuiSetListBoxPosition; clearing the box brings it back to 0.
    if (line)
        *line = item ? listBox(item)->top : 0;
    return k.result();
}
RtnStatus GuiSetComboBoxColumns(DLGITMREC *item, SHORT count, const SHORT *widths, const String *)
{
    Call k("GuiSetComboBoxColumns", item, {count});
    if (item)
        listBox(item)->columns.assign(widths, widths + (widths && count > 0 ? count : 0));
    return k.result();
}

RtnStatus GuiSetEntryFieldText(DLGITMREC *item, const char *text)
{
    // The stored text follows the item's case flags while the recorded one is as passed: "Ab" in
    // an upper-case field is stored as "AB" and recorded as "Ab". Null keeps the old text.
    if (item && text)
        control(item)->text = casedText(item, text);
    return Call("GuiSetEntryFieldText", item, {}, {textOf(text)}).result();
}
RtnStatus GuiQueryEntryFieldText(DLGITMREC *item, String *text) { return queryText("GuiQueryEntryFieldText", item, text); }
RtnStatus GuiSetEntryFieldTextPosition(DLGITMREC *item, SHORT offset)
{
    // Stored as given, without comparing the offset to the length of the text.
    if (item)
        control(item)->textPosition = offset;
    return Call("GuiSetEntryFieldTextPosition", item, {offset}).result();
}
RtnStatus GuiSetEntryFieldLines(DLGITMREC *item, const String *lines)
{
    std::vector<std::string> texts;
    for (MemIndex i = 0; i < MemListCount(lines); ++i)
        texts.push_back(textOf(lines[i]));
    Call k("GuiSetEntryFieldLines", item, {}, texts);
    // An empty list is refused and the field keeps its text.
    if (!item || MemListCount(lines) == 0)
        return RtnError;
    std::string whole;
    // Nothing is put between the entries, so each must bring its own '\n' to be read back as a
    // line: {"a\n", "b"} becomes "a\nb". A null entry is recorded as "(null)" but adds no text.
    for (MemIndex i = 0; i < MemListCount(lines); ++i)
        if (lines[i])
            whole += casedText(item, lines[i]);
    control(item)->text = whole;
    return k.result();
}
// On success the answer is the number of lines, not a status, and a scripted result is not used.
RtnStatus GuiQueryEntryFieldLines(DLGITMREC *item, String **lines)
{
    if (lines)
        *lines = nullptr;
    Call k("GuiQueryEntryFieldLines", item);
    if (!item)
        return RtnError;
    const std::string &text = control(item)->text;
    // Both cases answer 0 lines; for an empty field the list stays null.
    if (text.empty() || !lines)
        return 0;
    *lines = static_cast<String *>(MemListMalloc(DataTstring, 4, 0));
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // The '\n' stays with its line: "a\nb" gives "a\n" and "b". Text ending in '\n' gives no
        // extra empty line, because the loop stops at the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        String line = newText(text.substr(start, end - start));
        MemListInsert(lines, MemListMaxEntries, &line);
        // `end` is always past `start`, so the loop advances by at least one character and ends.
        start = end;
    }
    return MemListCount(*lines);
}
RtnStatus GuiQueryEntryFieldCount(DLGITMREC *item, SHORT *count)
{
    Call k("GuiQueryEntryFieldCount", item);
    SHORT n = 0;
    if (item) {
        const std::string &text = control(item)->text;
        // Counts line ends, plus one for a last line without one: "a\nb" gives 2, "a\n" gives 1
        // and empty text 0, the same split as GuiQueryEntryFieldLines. The empty test must come
        // first, as back() needs a character.
        n = static_cast<SHORT>(std::count(text.begin(), text.end(), '\n') + (!text.empty() && text.back() != '\n'));
    }
    if (count)
        *count = n;
    return k.result();
}
RtnStatus GuiSetComboBoxText(DLGITMREC *item, const char *text)
{
    // Unlike an entry field, the combo box text is stored without applying case flags, and the
    // selected line does not change.
    if (item && text)
        control(item)->text = text;
    return Call("GuiSetComboBoxText", item, {}, {textOf(text)}).result();
}
RtnStatus GuiQueryComboBoxText(DLGITMREC *item, String *text) { return queryText("GuiQueryComboBoxText", item, text); }

RtnStatus GuiSetCheckBoxState(DLGITMREC *item) { return setState("GuiSetCheckBoxState", item, 1); }
RtnStatus GuiClearCheckBoxState(DLGITMREC *item) { return setState("GuiClearCheckBoxState", item, 0); }
RtnStatus GuiQueryCheckBoxState(DLGITMREC *item, SHORT *s) { return queryState("GuiQueryCheckBoxState", item, s); }
// Affects this button alone; other radio buttons keep their state until they are cleared by their
// own call.
RtnStatus GuiSetRadioButtonState(DLGITMREC *item) { return setState("GuiSetRadioButtonState", item, 1); }
RtnStatus GuiClearRadioButtonState(DLGITMREC *item) { return setState("GuiClearRadioButtonState", item, 0); }
RtnStatus GuiQueryRadioButtonState(DLGITMREC *item, SHORT *s) { return queryState("GuiQueryRadioButtonState", item, s); }

// The value is recorded as a number in thousandths.
RtnStatus GuiSetScrollBarPos(DLGITMREC *item, float value)
{
    if (item) {
        GuiFakeControl *c = control(item);
        // The stored position is kept within the control's range, which needs scrollMin to be no
        // greater than scrollMax. In a range of 0 to 100, 150 is stored as 100.
        c->scrollPos = std::clamp(value, c->scrollMin, c->scrollMax);
    }
    // Records the value before clamping, so a test can see what was asked for: 150 is recorded as
    // 150000. Digits beyond the thousandths are cut off, not rounded.
    return Call("GuiSetScrollBarPos", item, {static_cast<LONG>(value * 1000)}).result();
}
RtnStatus GuiQueryScrollBarPos(DLGITMREC *item, float *value)
{
    Call k("GuiQueryScrollBarPos", item);
    // Reads the clamped position, which may differ from the value last passed to
    // GuiSetScrollBarPos.
    if (value)
        *value = item ? control(item)->scrollPos : 0;
    return k.result();
}

RtnStatus GuiModifyListBox(DLGITMREC *i, LONG f, LONG b, LONG r) { return modifyBoxColors("GuiModifyListBox", i, f, b, r); }
RtnStatus GuiModifyEntryField(DLGITMREC *i, LONG f, LONG b, LONG r) { return modifyBoxColors("GuiModifyEntryField", i, f, b, r); }
RtnStatus GuiModifyComboBox(DLGITMREC *i, LONG f, LONG b, LONG r) { return modifyBoxColors("GuiModifyComboBox", i, f, b, r); }
RtnStatus GuiModifyScrollBar(DLGITMREC *i, LONG f, LONG b, LONG r) { return modifyBoxColors("GuiModifyScrollBar", i, f, b, r); }
RtnStatus GuiModifyPushButton(DLGITMREC *i, const char *l, LONG f, LONG b) { return modifyButton("GuiModifyPushButton", i, l, f, b); }
RtnStatus GuiModifyCheckBox(DLGITMREC *i, const char *l, LONG f, LONG b) { return modifyButton("GuiModifyCheckBox", i, l, f, b); }
RtnStatus GuiModifyRadioButton(DLGITMREC *i, const char *l, LONG f, LONG b) { return modifyButton("GuiModifyRadioButton", i, l, f, b); }
RtnStatus GuiModifyStatic(DLGITMREC *item, const char *label, LONG fg, LONG bg, LONG border)
{
    // A static has both a label and a border colour, so neither modifyBoxColors nor modifyButton
    // covers it.
    modifyColors(item, {fg, bg, border});
    if (item && label)
        control(item)->label = label;
    return Call("GuiModifyStatic", item, {fg, bg, border}, {textOf(label)}).result();
}
RtnStatus GuiQueryDialogItemColor(DLGITMREC *item, LONG *fg, LONG *bg, LONG *border)
{
    Call k("GuiQueryDialogItemColor", item);
    // Groups and list columns are refused even with a scripted result, and the caller's variables
    // stay unchanged.
    if (!item || item->itemClass == DlgItmClassTgroup || item->itemClass == DlgItmClassTlistcolumn)
        return RtnError;
    LONG *outs[3] = {fg, bg, border};
    // Writes only the colours that have been set; for the others the caller's value remains, so it
    // should be preset.
    for (int i = 0; i < 3; ++i)
        if (outs[i] && control(item)->colors[i])
            *outs[i] = *control(item)->colors[i];
    return k.result();
}

// Answers from scripted outputs; a size or position set through the functions below is not
// remembered.
RtnStatus GuiQueryDialogItemSize(DLGITMREC *i, LONG *cx, LONG *cy) { Call k("GuiQueryDialogItemSize", i); k.out(cx, cy); return k.result(); }
RtnStatus GuiQueryDialogItemPosition(DLGITMREC *i, LONG *x, LONG *y) { Call k("GuiQueryDialogItemPosition", i); k.out(x, y); return k.result(); }
RtnStatus GuiSetDialogItemSize(DLGITMREC *i, LONG cx, LONG cy)
{
    Call k("GuiSetDialogItemSize", i, {cx, cy});
    // A negative size is recorded and then refused whatever the script says; 0 is accepted.
    // Positions may be negative, so GuiSetDialogItemPosition has no such test.
    return cx < 0 || cy < 0 ? RtnError : k.result();
}
RtnStatus GuiSetDialogItemPosition(DLGITMREC *i, LONG x, LONG y) { return Call("GuiSetDialogItemPosition", i, {x, y}).result(); }

RtnStatus GuiSetItemFocus(DLGITMREC *i) { return Call("GuiSetItemFocus", i).result(); }
RtnStatus GuiDisableDialogItem(DLGITMREC *item)
{
    Call k("GuiDisableDialogItem", item);
    // Changes the flag in the program's own record, not in the fake's state, so GuiFakeReset does
    // not undo it. A scripted failure leaves the flag alone.
    if (item && k.result() == RtnOk)
        item->flags |= DlgItmFdisabled;
    return k.result();
}
RtnStatus GuiEnableDialogItem(DLGITMREC *item)
{
    Call k("GuiEnableDialogItem", item);
    // Clears the one bit and keeps the item's other flags. The hook has already run by now, so it
    // still sees the item disabled.
    if (item && k.result() == RtnOk)
        item->flags &= ~DlgItmFdisabled;
    return k.result();
}
// Null is not refused here or in GuiShowDialogItem: the default answer is RtnOk, and the window is
// recorded as 0.
RtnStatus GuiHideDialogItem(DLGITMREC *i) { return Call("GuiHideDialogItem", i, {}, {}, false).result(); }
RtnStatus GuiShowDialogItem(DLGITMREC *i) { return Call("GuiShowDialogItem", i, {}, {}, false).result(); }
RtnStatus GuiDisableDialogItemUpdate(DLGITMREC *item)
{
    // Just a mark for tests to read: the other fakes go on changing a frozen control at once.
    if (item)
        control(item)->frozen = true;
    return Call("GuiDisableDialogItemUpdate", item).result();
}
RtnStatus GuiEnableDialogItemUpdate(DLGITMREC *item)
{
    if (item)
        control(item)->frozen = false;
    return Call("GuiEnableDialogItemUpdate", item).result();
}

// ---- The canvas's drawing and capture --------------------------------------------------------
// The mix mode reads back the last one set on the window among the calls recorded (copy
// when none is), unless outputs are scripted.
RtnStatus GuiQueryMixMode(HandleType window, SHORT *mode)
{
    // There is no stored mode: it is worked out from the recorded calls, so GuiFakeClearCalls also
    // brings it back to copy.
    LONG last = MixModeTcopy;
    const auto &calls = state().calls;
    // Searches backwards so that the latest setting for this window wins; settings for other
    // windows are passed over. It runs before this query is recorded, so a mode set by the query's
    // hook is not seen.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == "GuiSetMixMode" && it->numbers.size() == 2 && it->numbers[0] == window) {
            last = it->numbers[1];
            break;
        }
    Call k("GuiQueryMixMode", {window});
    // The outputs are looked at after the hook has run, and the first one overrides the mode found
    // above.
    if (mode)
        *mode = static_cast<SHORT>(k.outputs().empty() ? last : k.outputs()[0]);
    return mode ? k.result() : RtnError;
}
RtnStatus GuiDrawPolyLine(HandleType window, LONG count, const GUIPOINTREC *points)
{
    Call k("GuiDrawPolyLine", withPoints({window, count}, count, points));
    return drawn(k, count, points);
}
RtnStatus GuiSetClipRegion(HandleType window, const GUIRECTREC *r)
{
    std::vector<LONG> numbers{window};
    // A null rectangle is accepted here, unlike in GuiSetWorld: the numbers then hold just the
    // window and the answer is RtnOk.
    if (r)
        numbers.insert(numbers.end(), {r->left, r->bottom, r->right, r->top});
    return Call("GuiSetClipRegion", std::move(numbers)).result();
}
// Scripted outputs give the width and height (0 without).
RtnStatus GuiQueryCharStringExtent(HandleType window, const char *text, LONG *width, LONG *height)
{
    Call k("GuiQueryCharStringExtent", {window}, {textOf(text)});
    k.out(width, height);
    // Both targets and the text are required, and a script cannot override the refusal; a target
    // that was given is filled even so.
    return width && height && text ? k.result() : RtnError;
}
RtnStatus GuiDrawBitmap(HandleType window, const char *file, const GUIRECTREC *r, ULONG flags, ULONG *)
{
    std::vector<LONG> numbers{window};
    if (r)
        numbers.insert(numbers.end(), {r->left, r->bottom, r->right, r->top});
    // Always the last number, at index 5 with a rectangle and index 1 without one.
    numbers.push_back(static_cast<LONG>(flags));
    // A missing rectangle or file is refused by default only, so a scripted result wins. The
    // unnamed last parameter is neither recorded nor written to.
    return Call("GuiDrawBitmap", std::move(numbers), {textOf(file)}).result(r && file ? RtnOk : RtnError);
}
// Which window holds the capture is not tracked; a test checks set and release by their order in
// the recorded calls.
RtnStatus GuiSetMouseCapture(HandleType window) { return Call("GuiSetMouseCapture", {window}).result(); }
RtnStatus GuiReleaseMouseCapture() { return Call("GuiReleaseMouseCapture").result(); }
