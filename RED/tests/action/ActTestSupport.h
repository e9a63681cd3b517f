// ActTestSupport.h: builders of small handler trees and the action editor's fixture.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ADMPRO.h"
#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "REDACT.h"
#include "RES_PRO.h"
#include "TestSupport.h"
#include "VARPRO.h"

// A memory list of new texts (type 1); none for an empty initializer.
String *Texts(std::initializer_list<const char *> texts);
// A compiled condition of one section per text.
EXPRREC *Cond(std::initializer_list<const char *> sections);
EXPRREC *Calc(std::initializer_list<const char *> sections);
ACTREC *CallC(const char *proc, std::initializer_list<const char *> args = {}, EXPRREC *cond = nullptr);
ACTONREC *Handler(ActMsgMask mask, std::initializer_list<const char *> users, EXPRREC *cond,
                  std::initializer_list<ACTREC *> actions);
// Links handlers into a chain.
ACTONREC *Chain(std::initializer_list<ACTONREC *> handlers);

// Calls a registered editor C function with decimal or text arguments; the status it left.
SHORT Call(void *(*fn)(ArgsList), std::initializer_list<std::string> args);
std::string Text(const std::string &name);
void SetText(const std::string &name, const std::string &value);
LONG Number(const std::string &name);
void SetNumber(const std::string &name, LONG value);

// Starts the runtime and the editor; the object's handler field is `object`.
class ActTest : public ::testing::Test {
protected:
    ACTONREC *object = nullptr;
    void SetUp() override;
    void TearDown() override;
    // Opens the editor on `object` as a push button named "okBtn".
    void Open(ACTONREC *tree, SystemClass cls = SysClassTdialogitem, SubClass sub = 3);
    std::vector<std::string> Lines() const { return REdActLineTexts(); }
};
