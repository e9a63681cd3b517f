// RecordFixture.h: resource records of every kind for tests, built as the loader builds
// templates, with a field-by-field comparison and a release.
//
// Everything is allocated through MEM (MemCalloc, MemStrDup, MemListMalloc), texts and
// lists as the resource store allocates them, and belongs to the caller, who frees it with
// the matching Fixture…Free (or with the store's own release under test). Texts are
// named after their place ("wnd.help.file", "act5.userMsg"), so two builds are equal and
// a swapped field shows in a comparison. Texts are never empty, since a stored empty text
// loads as absent. Fields that only live records use (name, objects, owner, dialog,
// menu, system, handle, args of a window, accelText, sysinfo, slot, spare, procAddr,
// callbacks, a dialog's lastItem and the lastChild of its containers) are null or 0.
#pragma once
#include <string>

#include "TOLMO.h"

// ---- Builders --------------------------------------------------------------------------

// A window template: every part set, and event handlers whose first handler runs one
// action of every type, in actTypeTable order.
WNDREC *FixtureWindow();
// A dialog template: items of every class (a list box with list columns of every source
// form, a group holding a push button, radio buttons and a check box, an entry field, a
// scroll bar, a static item and a combo box with columns).
DLGREC *FixtureDialog();
// A menu template: a submenu with buttons, a separator and accelerators, a check item and
// a group of radio items; lastItem and lastChild set, as loaded menus have them.
MNUREC *FixtureMenu();

// Event handlers: the first answers two action messages and two user messages under a
// condition and runs one action of every type; the second answers a user message only;
// the third has mask 0 and nothing else (it never runs).
ACTONREC *FixtureActionOns();
// One action of the type with every argument set (null for a type outside 1..26).
ACTREC *FixtureAction(ActType type);
// A variable reference of the kind; range sets varHi for the kinds 1-4.
VARREC *FixtureVariable(VarType kind, bool range = false);
// A target naming objectCount objects: 1 in objectId, 2 or more in objectIds.
TARGETOBJECTREC *FixtureTarget(int objectCount);
// A calculation list of two expressions holding every entry type and flag.
EXPRREC *FixtureExpression();
// A one-expression condition: header, three entries, end header.
EXPRREC *FixtureCondition();

// ---- Release ---------------------------------------------------------------------------
// Each frees the record with everything it owns; null is ignored.
void FixtureFree(WNDREC *window);
void FixtureFree(DLGREC *dialog);
void FixtureFree(MNUREC *menu);
void FixtureFree(ACTONREC *handlers);
void FixtureFree(ACTREC *actions);
void FixtureFree(VARREC *variable);
void FixtureFree(TARGETOBJECTREC *target);
void FixtureFreeExpression(EXPRREC *list);

// ---- Comparison ------------------------------------------------------------------------
// Compares two records field by field, their owned parts included, and returns the path
// of the first difference ("" when equal), e.g. "window.actionOns[0].actions[4].u.calc.
// expr[3].value". Back links (prev, parent, lastItem, lastChild, owner, dialog, menu) are
// compared by position and presence, not by address. With distinct set, an owned text,
// list or record that both sides share is a difference too (a copy must share nothing).
struct FixtureCompare {
    bool distinct = false;
};
std::string FixtureDiff(const WNDREC *a, const WNDREC *b, FixtureCompare how = {});
std::string FixtureDiff(const DLGREC *a, const DLGREC *b, FixtureCompare how = {});
std::string FixtureDiff(const MNUREC *a, const MNUREC *b, FixtureCompare how = {});
std::string FixtureDiff(const ACTONREC *a, const ACTONREC *b, FixtureCompare how = {});
std::string FixtureDiff(const ACTREC *a, const ACTREC *b, FixtureCompare how = {});
std::string FixtureDiff(const VARREC *a, const VARREC *b, FixtureCompare how = {});
std::string FixtureDiff(const TARGETOBJECTREC *a, const TARGETOBJECTREC *b, FixtureCompare how = {});
std::string FixtureDiffExpression(const EXPRREC *a, const EXPRREC *b, FixtureCompare how = {});

// Checks the links inside one tree: prev/next and parent agree, a menu's lastItem and
// lastChild are the chains' last, a dialog template's lastItem and lastChild are null.
// Returns the path of the first broken link, "" when sound.
std::string FixtureCheckLinks(const DLGREC *dialog, bool liveRecord = false);
std::string FixtureCheckLinks(const MNUREC *menu);
