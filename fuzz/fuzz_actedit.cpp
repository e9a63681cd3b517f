// Fuzzes the action editor's line edits against a model tree.
//
// Input: the first bytes build a random handler tree (handlers, condition sections,
// actions and their sections); every following pair of bytes is one edit (delete, insert
// or replace a condition or an action, insert a handler, shift up or down, copy, paste,
// save and reopen) at a line. After each edit the status and every line text must be the
// model's; the sanitizers see every pointer the edits leave behind and every leak.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MEMPRO.h"
#include "RED.h"
#include "REDACT.h"
#include "RES_PRO.h"
#include "VARPRO.h"

namespace {

// The model holds line texts rather than compiled records. Entries in conds carry no indentation;
// render adds it, because a copied condition may be pasted under a handler or under an action and
// is indented differently in each place.
struct MAct {
    std::string line;
    std::vector<std::string> conds;
};
struct MHandler {
    std::string line;
    std::vector<std::string> conds;
    std::vector<MAct> acts;
};
using Model = std::vector<MHandler>;

int actLines(const MAct &a) { return 1 + static_cast<int>(a.conds.size()); }
// A handler with two conditions and one action that has one condition takes 1 + 2 + 2 = 5 lines.
int handlerLines(const MHandler &h)
{
    int n = 1 + static_cast<int>(h.conds.size());
    for (const MAct &a : h.acts)
        n += actLines(a);
    return n;
}

// The order here is the line numbering that locate counts by: handler, its conditions, then each
// action followed by its own conditions. Change one and the other must follow.
std::vector<std::string> render(const Model &m)
{
    std::vector<std::string> out;
    for (const MHandler &h : m) {
        out.push_back(h.line);
        for (const std::string &c : h.conds)
            out.push_back("     CONDITIONAL  " + c);
        for (const MAct &a : h.acts) {
            out.push_back(a.line);
            for (const std::string &c : a.conds)
                out.push_back("          CONDITIONAL  " + c);
        }
    }
    return out;
}

// For kind 2, a tells whose condition it is: a >= 0 means that action's, a < 0 the handler's own,
// and c indexes into that list. hline and aline are the first lines of the enclosing handler and
// action, or -1.
struct Where {
    int kind = 0;  // 0 none, 1 handler, 2 condition, 3 action
    int h = -1, a = -1, c = -1;
    int hline = -1, aline = -1;
};

Where locate(const Model &m, int line)
{
    Where w;
    if (line < 0)
        return w;
    int n = 0;
    for (int h = 0; h < static_cast<int>(m.size()); ++h) {
        if (line >= n + handlerLines(m[h])) {
            n += handlerLines(m[h]);
            continue;
        }
        w.h = h;
        w.hline = n;
        if (line == n) {
            w.kind = 1;
            return w;
        }
        int c = line - n - 1;
        if (c < static_cast<int>(m[h].conds.size())) {
            w.kind = 2;
            w.c = c;
            return w;
        }
        n += 1 + static_cast<int>(m[h].conds.size());
        for (int a = 0; a < static_cast<int>(m[h].acts.size()); ++a) {
            if (line < n + actLines(m[h].acts[a])) {
                w.a = a;
                w.aline = n;
                if (line == n) {
                    w.kind = 3;
                } else {
                    w.kind = 2;
                    w.c = line - n - 1;
                }
                return w;
            }
            n += actLines(m[h].acts[a]);
        }
    }
    return w;
}

// Needs a w whose kind is not 0, since h is used as an index unchecked. The result refers into the
// model, so changes through it are edits of the model.
std::vector<std::string> &condsOf(Model &m, const Where &w)
{
    return w.a >= 0 ? m[w.h].acts[w.a].conds : m[w.h].conds;
}

// ---- Building both trees -----------------------------------------------------------------

int counter = 0;

// The displayed text has a space on both sides that the source lacks: id 5 is compiled from "c5% =
// 1" and expected back as " c5% = 1 ".
std::string condText(int id) { return " c" + std::to_string(id) + "% = 1 "; }
std::string condSource(int id) { return "c" + std::to_string(id) + "% = 1"; }
std::string actLine(int id) { return "     ACTION  ActTcallc {p" + std::to_string(id) + ";}"; }
std::string handlerLine(int id) { return "ACTIONON  \"h" + std::to_string(id) + "\""; }

EXPRREC *compile(int id)
{
    EXPRREC *list = nullptr;
    if (REdParseExpr(condSource(id).c_str(), REdExprCondition, &list) != RtnOk)
        std::abort();
    return list;
}

// The zeroed record matters: next and conditional start out null, so build can link the action in
// as the end of a list.
ACTREC *newCallC(int id)
{
    auto a = static_cast<ACTREC *>(MemCalloc(1, sizeof(ACTREC)));
    a->type = ActTcallc;
    a->u.callC.procName = MemStrDup(("p" + std::to_string(id)).c_str());
    return a;
}

// Past the end next() gives 0, so a short input still builds a complete tree instead of failing.
struct Bytes {
    const std::uint8_t *data;
    std::size_t size, at = 0;
    bool more() const { return at < size; }
    int next() { return at < size ? data[at++] : 0; }
};

// Each id taken from counter goes into both the record and the model text, which keeps the two
// trees comparable line by line.
ACTONREC *build(Bytes &in, Model &m)
{
    // link is the address of the pointer to fill next, first head and then the last record's next,
    // so the first handler needs no special case.
    ACTONREC *head = nullptr, **link = &head;
    int handlers = in.next() % 4;
    for (int i = 0; i < handlers; ++i) {
        auto h = static_cast<ACTONREC *>(MemCalloc(1, sizeof(ACTONREC)));
        int id = counter++;
        h->userMsgMask = static_cast<String *>(MemListMalloc(DataTstring, 1, 0));
        String user = MemStrDup(("h" + std::to_string(id)).c_str());
        MemListInsert(&h->userMsgMask, MemListMaxEntries, &user);
        MHandler mh{handlerLine(id), {}, {}};
        // One byte sets the handler's shape. For 20: 20 % 3 = 2 conditions, (20 / 3) % 4 = 2
        // actions, and with 20 / 12 = 1 the first action gets 1 condition and the second 2.
        int shape = in.next();
        for (int c = 0; c < shape % 3; ++c) {
            int cid = counter++;
            REdExprInsertSection(&h->conditional, c, compile(cid));
            mh.conds.push_back(condText(cid));
        }
        ACTREC **alink = &h->actions;
        for (int a = 0; a < (shape / 3) % 4; ++a) {
            int aid = counter++;
            ACTREC *act = newCallC(aid);
            MAct ma{actLine(aid), {}};
            for (int c = 0; c < (shape / 12 + a) % 3; ++c) {
                int cid = counter++;
                REdExprInsertSection(&act->conditional, c, compile(cid));
                ma.conds.push_back(condText(cid));
            }
            *alink = act;
            alink = &act->next;
            mh.acts.push_back(ma);
        }
        *link = h;
        link = &h->next;
        m.push_back(mh);
    }
    return head;
}

// ---- Calling the editor --------------------------------------------------------------------

SHORT call(void *(*fn)(ArgsList), std::vector<std::string> args)
{
    auto list = static_cast<String *>(MemListMalloc(DataTstring, 2, 0));
    for (const std::string &a : args) {
        String copy = MemStrDup(a.c_str());
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    // A value that edit never expects, so a function that leaves the status unset fails the
    // comparison there.
    REdActStatus = -99;
    void *result = fn(list);
    for (MemIndex k = 0; k < MemListCount(list); ++k)
        MemFree(list[k]);
    MemListFree(list);
    if (result != &REdActStatus)
        std::abort();  // a status function must always return its status
    return REdActStatus;
}

void setText(const char *name, const std::string &value)
{
    const char *text = value.c_str();
    VarModifyGuiVariable(name, nullptr, DataTstring, &text);
}

// Unlike assert, this still works in a build with NDEBUG.
void check(bool ok)
{
    if (!ok)
        std::abort();
}

// kind uses the numbers of Where, and just the matching member is filled. The members are copies,
// so later edits of the model do not alter what a paste should insert.
struct Clip {
    int kind = 0;
    MHandler handler;
    MAct act;
    std::string cond;
};

// The line is resolved once, against the model as it was before the edit; w is stale as soon as
// the model changes.
void edit(int op, int line, Model &m, Clip &clip, ACTONREC **object)
{
    const std::string at = std::to_string(line);
    Where w = locate(m, line);
    // Stays -1 when the edit does not apply at this line, and then the texts must also be
    // unchanged.
    int expected = -1;
    SHORT got = 0;
    switch (op % 11) {
    case 0:  // delete
        got = call(REdDeleteActionLine, {at, "0"});
        if (w.kind == 2) {
            condsOf(m, w).erase(condsOf(m, w).begin() + w.c);
            expected = line;
        } else if (w.kind == 3) {
            m[w.h].acts.erase(m[w.h].acts.begin() + w.a);
            expected = line;
        } else if (w.kind == 1) {
            bool last = w.h + 1 == static_cast<int>(m.size());
            m.erase(m.begin() + w.h);
            expected = last && line > 0 ? line - 1 : line;
        }
        break;
    case 1:    // insert a condition
    case 2: {  // replace one
        int id = counter++;
        setText("_REdCondit$", condSource(id));
        bool insert = op % 11 == 1;
        got = call(insert ? REdInsertCondit : REdReplaceCondit, {at});
        if (insert && w.kind == 1) {
            m[w.h].conds.insert(m[w.h].conds.begin(), condText(id));
            expected = line + 1;
        } else if (insert && w.kind == 3) {
            auto &c = m[w.h].acts[w.a].conds;
            c.insert(c.begin(), condText(id));
            expected = line + 1;
        } else if (w.kind == 2) {
            // A new condition goes directly below the one at the line, whereas on a handler or
            // action line it becomes the first of that list.
            auto &c = condsOf(m, w);
            if (insert)
                c.insert(c.begin() + w.c + 1, condText(id));
            else
                c[w.c] = condText(id);
            expected = insert ? line + 1 : line;
        }
        break;
    }
    case 3:    // insert an action
    case 4: {  // replace one
        int id = counter++;
        // The action left from the previous round is destroyed and its record freed before the
        // pointer is overwritten; otherwise it would leak.
        ResDestroyAction(REdActBufferPtr);
        MemFree(REdActBufferPtr);
        REdActBufferPtr = newCallC(id);
        bool insert = op % 11 == 3;
        got = call(insert ? REdInsertAct : REdReplaceAct, {at});
        if (!insert) {
            if (w.kind == 3) {
                // Only the action's own line changes; its conditions stay with the replacement.
                m[w.h].acts[w.a].line = actLine(id);
                expected = line;
            }
        } else if (w.kind != 0 && w.a < 0) {
            m[w.h].acts.insert(m[w.h].acts.begin(), MAct{actLine(id), {}});
            expected = w.hline + 1 + static_cast<int>(m[w.h].conds.size());
        } else if (w.kind != 0) {
            expected = w.aline + actLines(m[w.h].acts[w.a]);
            m[w.h].acts.insert(m[w.h].acts.begin() + w.a + 1, MAct{actLine(id), {}});
        }
        break;
    }
    case 5:    // shift up
    case 6: {  // shift down, as the selected kind
        bool up = op % 11 == 5;
        // op / 11 may force a kind that differs from the line's. For op 27, 27 % 11 = 5 shifts up
        // and 27 / 11 = 2 selects a condition, even on an action line.
        REdActCurrentSelectedType = static_cast<SHORT>((op / 11) % 4 == 0 ? w.kind : (op / 11) % 4);
        got = call(up ? REdActShiftUp : REdActShiftDown, {at});
        if (w.kind == 0)
            break;
        if (REdActCurrentSelectedType == 1) {
            int other = up ? w.h - 1 : w.h + 1;
            if (other >= 0 && other < static_cast<int>(m.size())) {
                expected = up ? line - handlerLines(m[other]) : line + handlerLines(m[other]);
                std::swap(m[w.h], m[other]);
            }
        } else if (REdActCurrentSelectedType == 3 && w.a >= 0) {
            // Actions trade places only within their handler; at either end the shift is refused
            // with -1.
            int other = up ? w.a - 1 : w.a + 1;
            auto &acts = m[w.h].acts;
            if (other >= 0 && other < static_cast<int>(acts.size())) {
                expected = up ? line - actLines(acts[other]) : line + actLines(acts[other]);
                std::swap(acts[w.a], acts[other]);
            }
        } else if (REdActCurrentSelectedType == 2 && w.kind == 2) {
            auto &c = condsOf(m, w);
            int other = up ? w.c - 1 : w.c + 1;
            if (other >= 0 && other < static_cast<int>(c.size())) {
                std::swap(c[w.c], c[other]);
                expected = up ? line - 1 : line + 1;
            }
        }
        break;
    }
    case 7:  // copy
        got = call(REdActionListToClip, {at});
        // Copy answers 1 or 0 rather than a line. On 0 the clip keeps its earlier content.
        expected = w.kind == 0 ? 0 : 1;
        if (w.kind == 1)
            clip = Clip{1, m[w.h], {}, {}};
        else if (w.kind == 3)
            clip = Clip{3, {}, m[w.h].acts[w.a], {}};
        else if (w.kind == 2)
            clip = Clip{2, {}, {}, condsOf(m, w)[w.c]};
        break;
    case 8:  // paste
        got = call(REdClipToActionList, {at});
        if (clip.kind == 1) {
            // An empty tree takes a handler at any line number; otherwise the line must lie in a
            // handler, and the copy goes after that one.
            if (m.empty()) {
                m.push_back(clip.handler);
                expected = 0;
            } else if (w.kind != 0) {
                expected = w.hline + handlerLines(m[w.h]);
                m.insert(m.begin() + w.h + 1, clip.handler);
            }
        } else if (clip.kind == 3 && w.kind != 0) {
            if (w.a < 0) {
                m[w.h].acts.insert(m[w.h].acts.begin(), clip.act);
                expected = w.hline + 1 + static_cast<int>(m[w.h].conds.size());
            } else {
                expected = w.aline + actLines(m[w.h].acts[w.a]);
                m[w.h].acts.insert(m[w.h].acts.begin() + w.a + 1, clip.act);
            }
        } else if (clip.kind == 2 && w.kind != 0) {
            if (w.kind == 2) {
                auto &c = condsOf(m, w);
                c.insert(c.begin() + w.c + 1, clip.cond);
            } else {
                auto &c = w.kind == 1 ? m[w.h].conds : m[w.h].acts[w.a].conds;
                c.insert(c.begin(), clip.cond);
            }
            expected = line + 1;
        }
        break;
    case 9: {  // a new handler from the event dialog
        int id = counter++;
        setText("_REdUserEvents$", "h" + std::to_string(id));
        got = call(REdInsertActOn, {"0", at});
        MHandler h{handlerLine(id), {}, {}};
        if (m.empty()) {
            m.push_back(h);
            expected = 0;
        } else if (w.kind != 0) {
            expected = w.hline + handlerLines(m[w.h]);
            m.insert(m.begin() + w.h + 1, h);
        }
        break;
    }
    default:  // save, and open the object again
        // The model and clip are left alone, so an earlier copy must still paste after reopening.
        // No status is taken here, hence the return before the comparison below.
        REdSaveActionTree(nullptr);
        REdSetActionTreeInfo(SysClassTdialogitem, 3, "fuzz", object);
        check(REdActLineTexts() == render(m));
        return;
    }
    check(got == expected);
    check(REdActLineTexts() == render(m));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    VarInitialize();
    // Restarting the ids gives the same texts for the same input, so a failure can be reproduced.
    counter = 0;
    Bytes in{data, size};
    Model model;
    ACTONREC *object = build(in, model);
    REdSetActionTreeInfo(SysClassTdialogitem, 3, "fuzz", &object);
    check(REdActLineTexts() == render(model));
    Clip clip;
    for (int steps = 0; in.more() && steps < 64; ++steps) {
        int op = in.next();
        int lines = static_cast<int>(render(model).size());
        // With 4 lines the range is -1 to 4; with none it is -1 to 0, and the divisor is never
        // zero.
        int line = in.next() % (lines + 2) - 1;  // -1 and one past the end too
        edit(op, line, model, clip, &object);
    }
    // The editor was given the address of object, so it is shut down before the list is destroyed.
    REdTerminateAct();
    ResDestroyActionOnList(object);
    VarTerminate();
    return 0;
}
