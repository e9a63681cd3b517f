// CanvasTestSupport.h: the dialog canvas's tests: the framework started on the recording
// presentation layer with the editor, system colours that tell their codes apart, and
// builders of control records, dialogs and drawing traces.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFake.h"
#include "MEMPRO.h"
#include "REDCANVAS.h"

// The system colour the fake answers for a code: distinct for every code, so a test sees
// which code was asked.
constexpr LONG SysColor(PropType code) { return 0x100000 + code; }

// A record of the class over the rectangle, with no owned parts.
DLGCTRLREC Ctrl(SHORT itemClass, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop);
// Appends a record to REdDlgCtrlList (handing its parts over) and returns its index.
SHORT AddCtrl(DLGCTRLREC ctrl);

// The current dialog: a new one of that size, freed by the fixture.
DLGREC *NewCurrentDialog(SHORT cx, SHORT cy);
// Appends an item to the chain of the dialog or of a group (parent); the dialog owns it.
DLGITMREC *AddItem(DLGREC *dialog, DLGITMREC *parent, DlgItmClassType itemClass, const char *resName, SHORT x = 0,
                   SHORT y = 0, SHORT cx = 10, SHORT cy = 10);
// A COLORREC whose whole colour is the value string.
COLORREC *WholeColor(const char *value);

// The recorded calls whose name begins with prefix, each as its name without "Gui" and
// its numbers: "DrawLines 0 2 1 2 3 4 ...", with the texts after a "|".
std::vector<std::string> Trace(const std::string &prefix = "Gui");
// The same form for expected calls.
std::string Call(const std::string &name, const std::vector<LONG> &numbers, const std::string &text = "");

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
