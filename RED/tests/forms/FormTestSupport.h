// FormTestSupport.h: helpers of the tests of the exchange between records and the editor's
// variables: reading and writing GUI variables by name, owning record parts, and a test
// base that starts every test with no variables, no save notes and an empty fake.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiFake.h"
#include "MEMPRO.h"
#include "RED.h"
#include "RED_LOC.h"
#include "RES_PRO.h"
#include "VARPRO.h"

// The text of a string variable, "<unset>" when it does not exist.
std::string Text(const std::string &name);
// The value of an integer variable; Unset when it does not exist.
inline constexpr LONG Unset = -99999;
LONG Number(const std::string &name);
void SetText(const std::string &name, const std::string &value);
void SetNumber(const std::string &name, LONG value);
// Frees every GUI variable.
void ClearVariables();

// A text as a test compares it: "<none>" for a null pointer.
std::string Shown(const char *text);
// Takes a String: its text as Shown gives it, and frees it.
std::string Take(String text);
// A memory list of texts (type 1) and its texts as a vector.
ArgsList MakeList(const std::vector<std::string> &texts);
std::vector<std::string> ListTexts(const String *list);

// Owners of record parts (freed with everything they hold).
struct PartDeleter {
    void operator()(VARREC *v) const;
    void operator()(TARGETOBJECTREC *t) const;
    void operator()(COLORREC *c) const;
    void operator()(FONTREC *f) const;
    void operator()(HELPIDREC *h) const;
    void operator()(ICONREC *i) const;
    void operator()(CURSORREC *c) const;
    void operator()(BITMAPIDREC *b) const;
    void operator()(EXPRREC *e) const;
    void operator()(String *list) const;
};
template <class T>
using Owned = std::unique_ptr<T, PartDeleter>;
template <class T>
Owned<T> Own(T *part)
{
    return Owned<T>(part);
}

// The editor window of the tests.
inline constexpr HandleType W = 7;

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearVariables();
        GuiFakeReset();
        REdSaveBegin();
        REdActCurrentSysClass = 0;
    }
    // The note of the save under way ("" for none); forgets it.
    static std::string Note()
    {
        std::string note = REdSaveProblem() ? REdSaveProblem() : "";
        REdSaveBegin();
        return note;
    }
};
