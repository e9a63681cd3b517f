// FormTestSupport.cpp: the helpers of FormTestSupport.h and the test program's
// environment (the variable store runs around the whole program).
#include "FormTestSupport.h"

// Gives the tests access to the variable store by name and frees each kind of record part in the
// way it needs. Reading a missing variable yields a marker value, while a write that fails is
// reported as a test failure. The store has to be running before these calls, which an environment
// registered at program start takes care of.
std::string Text(const std::string &name)
{
    String value = nullptr;
    if (VarRetrieveGuiVariable(name.c_str(), nullptr, DataTstring, &value, 0) != RtnOk) {
        MemFree(value);
        return "<unset>";
    }
    // A variable that exists but holds null reads as "", which keeps it apart from "<unset>".
    std::string text = value ? value : "";
    MemFree(value);
    return text;
}

LONG Number(const std::string &name)
{
    LONG value = 0;
    if (VarRetrieveGuiVariable(name.c_str(), nullptr, DataTlong, &value, 0) != RtnOk)
        return Unset;
    return value;
}

void SetText(const std::string &name, const std::string &value)
{
    const char *text = value.c_str();
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_EQ(VarModifyGuiVariable(name.c_str(), nullptr, DataTstring, &text), RtnOk) << name;
}

void SetNumber(const std::string &name, LONG value)
{
    ASSERT_EQ(VarModifyGuiVariable(name.c_str(), nullptr, DataTlong, &value), RtnOk) << name;
}

void ClearVariables()
{
    // Three kinds times four index forms make twelve patterns. Results are ignored, as a pattern
    // may match nothing.
    for (const char *kind : {"$", "%", "!"})
        for (const char *indexes : {"", "(*)", "(*,*)", "(*,*,*)"})
            VarFreeGuiVariable((std::string("*") + kind + indexes).c_str());
}

std::string Shown(const char *text) { return text ? text : "<none>"; }

std::string Take(String text)
{
    std::string shown = Shown(text);
    MemFree(text);
    return shown;
}

ArgsList MakeList(const std::vector<std::string> &texts)
{
    auto list = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
    for (const std::string &t : texts) {
        // The list gets copies because MemListFreeFree later frees the texts along with it.
        String copy = MemStrDup(t.c_str());
        MemListInsert(&list, MemListMaxEntries, &copy);
    }
    return list;
}

std::vector<std::string> ListTexts(const String *list)
{
    std::vector<std::string> texts;
    for (MemIndex k = 0; k < MemListCount(list); k++)
        texts.push_back(Shown(list[k]));
    return texts;
}

void PartDeleter::operator()(VARREC *v) const
{
    // This call empties the record but leaves its memory, unlike the target and expression calls
    // below.
    ResDestroyVariable(v);
    MemFree(v);
}
void PartDeleter::operator()(TARGETOBJECTREC *t) const { ResDestroyTarget(t); }
void PartDeleter::operator()(COLORREC *c) const
{
    for (String text : {c->red, c->blue, c->green, c->color})
        MemFree(text);
    MemFree(c);
}
void PartDeleter::operator()(FONTREC *f) const
{
    MemFree(f->face);
    MemFree(f);
}
void PartDeleter::operator()(HELPIDREC *h) const
{
    MemFree(h->file);
    MemFree(h->name);
    MemFree(h);
}
void PartDeleter::operator()(ICONREC *i) const
{
    MemFree(i->name);
    MemFree(i);
}
void PartDeleter::operator()(CURSORREC *c) const
{
    MemFree(c->name);
    MemFree(c);
}
void PartDeleter::operator()(BITMAPIDREC *b) const
{
    dstyFreeBitmapIDRec(b);
    MemFree(b);
}
void PartDeleter::operator()(EXPRREC *e) const { ResDestroyExprList(e); }
void PartDeleter::operator()(String *list) const { MemListFreeFree(list); }

namespace {

class VariablesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(VarInitialize(), RtnOk); }
    void TearDown() override { VarTerminate(); }
};

// Googletest takes ownership of the environment, so it is not deleted here. The constant exists to
// make the registration run before main.
[[maybe_unused]] const ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new VariablesEnvironment);

}  // namespace
