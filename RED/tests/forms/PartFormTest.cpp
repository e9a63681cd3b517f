// PartFormTest.cpp: the record parts through the editor's variables: colours, fonts,
// help, icons, pointers, bitmaps, variable references of every kind, targets and
// expression lists; what each writes, what each saves back, and that a part never keeps
// what the record shown before left in the variables.
#include "FormTestSupport.h"

namespace {

// Loads record parts into the editor's variables, checks what they show, saves them back and
// compares the result with the start. Some tests skip the load and set the variables as a user
// would type them. The variables are the state shared between the steps: loading twice under one
// name shows whether the second load clears what the first one left. Records passed to a loader
// remain the test's to free, and saved ones go into an owner. Many tests finish by checking that
// no note was left, since a saver can note a problem and still return a record.
class Parts : public FormTest {};

// Record texts are freed with MemFree, so they have to be heap copies and not literals.
String S(const char *text) { return MemStrDup(text); }

// ---- Colours ------------------------------------------------------------------------------

TEST_F(Parts, ColorDefaultWholeAndComponents)
{
    // No record means the default colour: the flag is ticked, and saving gives no record again.
    ASSERT_EQ(REdLoadColor("_REdFrg", W, nullptr), RtnOk);
    EXPECT_EQ(Number("_REdFrgFlag%(7)"), 1);
    EXPECT_EQ(Text("_REdFrgColor$(7)"), "");
    EXPECT_EQ(REdSaveColor("_REdFrg", W), nullptr);

    // The fourth field is the whole-colour reference, and it wins over the number. 0x123456 is
    // neither shown nor saved, and the record comes back with rgb 0.
    COLORREC whole{nullptr, nullptr, nullptr, S("c%"), 0x123456};
    ASSERT_EQ(REdLoadColor("_REdBkg", W, &whole), RtnOk);
    EXPECT_EQ(Number("_REdBkgFlag%(7)"), 0);
    EXPECT_EQ(Text("_REdBkgColor$(7)"), "c%");
    EXPECT_EQ(Text("_REdBkgRed$(7)"), "");
    Owned<COLORREC> savedWhole = Own(REdSaveColor("_REdBkg", W));
    ASSERT_TRUE(savedWhole);
    EXPECT_EQ(Shown(savedWhole->color), "c%");
    EXPECT_EQ(savedWhole->rgb, 0);
    // The record itself lives on the stack, so its one heap text is all there is to free.
    MemFree(whole.color);

    // The number is split by bytes: 0x10 is 16 for red, 0x20 is 32 for green and 0x30 is 48 for
    // blue. Saving puts the three back together.
    COLORREC parts{nullptr, nullptr, nullptr, nullptr, 0x102030};
    ASSERT_EQ(REdLoadColor("_REdBrdr", W, &parts), RtnOk);
    EXPECT_EQ(Text("_REdBrdrColor$(7)"), "");
    EXPECT_EQ(Text("_REdBrdrRed$(7)"), "16");
    EXPECT_EQ(Text("_REdBrdrGreen$(7)"), "32");
    EXPECT_EQ(Text("_REdBrdrBlue$(7)"), "48");
    Owned<COLORREC> savedParts = Own(REdSaveColor("_REdBrdr", W));
    EXPECT_EQ(savedParts->rgb, 0x102030);

    // A component reference stays one; the other components are numbers.
    COLORREC mixed{S("r%"), nullptr, nullptr, nullptr, 0x00FF01};
    ASSERT_EQ(REdLoadColor("_REdFrg", W, &mixed), RtnOk);
    Owned<COLORREC> savedMixed = Own(REdSaveColor("_REdFrg", W));
    EXPECT_EQ(Shown(savedMixed->red), "r%");
    EXPECT_EQ(savedMixed->green, nullptr);
    // Red is a reference and adds 0 to the number; green 255 and blue 1 give 0x00FF01.
    EXPECT_EQ(savedMixed->rgb, 0x00FF01);
    MemFree(mixed.red);

    // The default colour value shows as its row and comes back.
    COLORREC special{nullptr, nullptr, nullptr, nullptr, ColorTdefault};
    ASSERT_EQ(REdLoadColor("_REdFrg", W, &special), RtnOk);
    EXPECT_EQ(Text("_REdFrgColor$(7)"), "ColorTdefault");
    Owned<COLORREC> savedSpecial = Own(REdSaveColor("_REdFrg", W));
    EXPECT_EQ(savedSpecial->rgb, ColorTdefault);
    EXPECT_EQ(Note(), "");
}

// Each way of showing a colour without components clears the components the record shown
// before left, so that clearing the whole colour or unticking "default" saves no colour of
// another object.
TEST_F(Parts, ColorNeverKeepsThePreviousComponents)
{
    COLORREC whole{nullptr, nullptr, nullptr, S("c%"), 0};
    COLORREC special{nullptr, nullptr, nullptr, nullptr, ColorTdefault};
    // A null record stands for the default colour, so all three ways of showing no components go
    // through the same steps.
    const struct {
        const char *what;
        const COLORREC *shown;
    } cases[] = {{"default", nullptr}, {"whole colour", &whole}, {"special value", &special}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each round first puts 16, 32 and 48 in the component variables. Without that the checks
        // for empty texts would pass with nothing to clear.
        COLORREC previous{nullptr, nullptr, nullptr, nullptr, 0x102030};
        ASSERT_EQ(REdLoadColor("_REdFrg", W, &previous), RtnOk);
        ASSERT_EQ(REdLoadColor("_REdFrg", W, c.shown), RtnOk);
        for (const char *part : {"_REdFrgRed$(7)", "_REdFrgGreen$(7)", "_REdFrgBlue$(7)"})
            EXPECT_EQ(Text(part), "") << part;
        // The user unticks "default" and clears the whole colour.
        SetNumber("_REdFrgFlag%(7)", 0);
        SetText("_REdFrgColor$(7)", "");
        Owned<COLORREC> saved = Own(REdSaveColor("_REdFrg", W));
        ASSERT_TRUE(saved);
        // Components left behind would come back here as 0x102030.
        EXPECT_EQ(saved->rgb, 0);
        EXPECT_EQ(saved->red, nullptr);
    }
    MemFree(whole.color);
    EXPECT_EQ(Note(), "");
}

TEST_F(Parts, ColorTyped)
{
    // The rows show which text wins. "ColorTred" beats the components 1, 1, 1; blanks around a
    // number are dropped; quotes around a colour name make no difference; "rgb%" is kept as a
    // reference with rgb 0. With all texts empty there is still a record, of colour 0, because the
    // default flag is off.
    struct Case {
        const char *whole, *red, *green, *blue;
        LONG rgb;
        const char *color;  // whole-colour reference
    } cases[] = {
        {"", "255", "0", "128", 0xFF0080, nullptr},
        {"ColorTred", "1", "1", "1", 0xFF0000, nullptr},
        {"ColorTlightgrey", "", "", "", 0xCCCCCC, nullptr},
        {"4096", "", "", "", 4096, nullptr},
        {" 7 ", "", "", "", 7, nullptr},
        {"rgb%", "", "", "", 0, "rgb%"},
        {"\"ColorTred\"", "", "", "", 0xFF0000, nullptr},
        {"", "", "", "", 0, nullptr},
    };
    for (const Case &c : cases) {
        ClearVariables();
        SetNumber("_REdFrgFlag%(7)", 0);
        SetText("_REdFrgColor$(7)", c.whole);
        SetText("_REdFrgRed$(7)", c.red);
        SetText("_REdFrgGreen$(7)", c.green);
        SetText("_REdFrgBlue$(7)", c.blue);
        Owned<COLORREC> color = Own(REdSaveColor("_REdFrg", W));
        ASSERT_TRUE(color) << c.whole;
        EXPECT_EQ(color->rgb, c.rgb) << c.whole;
        EXPECT_EQ(Shown(color->color), Shown(c.color)) << c.whole;
        EXPECT_EQ(Note(), "") << c.whole;
    }
}

// ---- Fonts --------------------------------------------------------------------------------

TEST_F(Parts, FontDefaultsNamedFacesAndPoints)
{
    // No font shows as face row 0, size row 2 and four style boxes off, and that same state saves
    // as no record.
    ASSERT_EQ(REdLoadFont(W, nullptr), RtnOk);
    EXPECT_EQ(Number("_REdFontFace%(7)"), 0);
    EXPECT_EQ(Number("_REdFontSize%(7)"), 2);
    for (int r = 0; r < 4; r++)
        EXPECT_EQ(Number(REdVarName("_REdFontStyle", '%', W, static_cast<SHORT>(r))), 0);
    EXPECT_EQ(REdSaveFont(W), nullptr);

    // The leading quote marks a literal text. The editor shows the name without it and the saver
    // puts it back, so "Arial" on screen is "\"Arial" in the record. Size 12 is shown as typed
    // points, with -1 as its row.
    FONTREC named{S("\"Arial"), FontFaceTsystem, FontStyleFitalic, 12};
    ASSERT_EQ(REdLoadFont(W, &named), RtnOk);
    EXPECT_EQ(Number("_REdFontFace%(7)"), REdNamedFace);
    EXPECT_EQ(Text("_REdFontFace$(7)"), "Arial");
    EXPECT_EQ(Number("_REdFontSize%(7)"), -1);
    EXPECT_EQ(Text("_REdFontSize$(7)"), "12");
    Owned<FONTREC> saved = Own(REdSaveFont(W));
    ASSERT_TRUE(saved);
    EXPECT_EQ(Shown(saved->face), "\"Arial");
    EXPECT_EQ(saved->faceType, FontFaceTsystem);
    EXPECT_EQ(saved->style, FontStyleFitalic);
    EXPECT_EQ(saved->size, 12);
    MemFree(named.face);

    // Face row 0, no style and FontSizeTsmall are the defaults, whatever was shown before.
    SetNumber("_REdFontFace%(7)", 0);
    SetNumber("_REdFontSize%(7)", 2);
    // Index 2 is the italic box that the load above ticked. Left on, it would make this a font of
    // its own. The texts "Arial" and "12" may stay, since the rows chosen above no longer point to
    // them.
    SetNumber("_REdFontStyle%(7,2)", 0);
    EXPECT_EQ(REdSaveFont(W), nullptr);

    // Both face and size have table rows here, 1 and 6. The saver has to turn the rows back into
    // the record's own values, and to return no face name after the Arial of the load before.
    FONTREC courier{nullptr, FontFaceTcourier, FontStyleFbold, FontSizeThuge};
    ASSERT_EQ(REdLoadFont(W, &courier), RtnOk);
    EXPECT_EQ(Number("_REdFontFace%(7)"), 1);
    EXPECT_EQ(Number("_REdFontSize%(7)"), 6);
    Owned<FONTREC> savedCourier = Own(REdSaveFont(W));
    EXPECT_EQ(savedCourier->face, nullptr);
    EXPECT_EQ(savedCourier->faceType, FontFaceTcourier);
    EXPECT_EQ(savedCourier->size, FontSizeThuge);
}

// ---- Help, icons, pointers, bitmaps ---------------------------------------------------------

TEST_F(Parts, HelpByNameOrType)
{
    // The initialisers run file, name, type.
    HELPIDREC named{S("\"app.hlp"), S("\"Panel"), HelpTnone, 0};
    ASSERT_EQ(REdLoadHelp(W, &named), RtnOk);
    EXPECT_EQ(Text("_REdHelpId$(7)"), "Panel");
    EXPECT_EQ(Text("_REdHelpFile$(7)"), "app.hlp");
    Owned<HELPIDREC> saved = Own(REdSaveHelp(W));
    EXPECT_EQ(Shown(saved->name), "\"Panel");
    EXPECT_EQ(Shown(saved->file), "\"app.hlp");
    EXPECT_EQ(saved->type, HelpTnone);

    // A help without name or type replaces what the help before left.
    HELPIDREC empty{nullptr, nullptr, HelpTnone, 0};
    ASSERT_EQ(REdLoadHelp(W, &empty), RtnOk);
    EXPECT_EQ(Text("_REdHelpId$(7)"), "[None]");
    EXPECT_EQ(Text("_REdHelpFile$(7)"), "");
    EXPECT_EQ(REdSaveHelp(W), nullptr);

    // The type shows by its row's name, "Index". On saving, that text must be recognised as a type
    // before it is taken for a help name, so type is set and name stays null.
    HELPIDREC index{S("\"app.hlp"), nullptr, HelpTindex, 0};
    ASSERT_EQ(REdLoadHelp(W, &index), RtnOk);
    EXPECT_EQ(Text("_REdHelpId$(7)"), "Index");
    Owned<HELPIDREC> savedIndex = Own(REdSaveHelp(W));
    EXPECT_EQ(savedIndex->type, HelpTindex);
    EXPECT_EQ(savedIndex->name, nullptr);
    EXPECT_EQ(Shown(savedIndex->file), "\"app.hlp");  // the file stays with a typed help

    // No record shows an empty text where the empty record above showed "[None]". Both save as no
    // help.
    ASSERT_EQ(REdLoadHelp(W, nullptr), RtnOk);
    EXPECT_EQ(Text("_REdHelpId$(7)"), "");
    EXPECT_EQ(REdSaveHelp(W), nullptr);
    // "[None]" with an empty file is no help; a file alone is one.
    SetText("_REdHelpId$(7)", "[None]");
    EXPECT_EQ(REdSaveHelp(W), nullptr);
    SetText("_REdHelpFile$(7)", "other.hlp");
    Owned<HELPIDREC> fileOnly = Own(REdSaveHelp(W));
    ASSERT_TRUE(fileOnly);
    EXPECT_EQ(Shown(fileOnly->file), "\"other.hlp");
    // These three texts are all that the stack records hold on the heap; the empty record has
    // none.
    for (String t : {named.file, named.name, index.file})
        MemFree(t);
}

TEST_F(Parts, IconsAndPointers)
{
    // A default icon is a record and comes back as one, whereas IconTnone below shows an empty
    // text and saves as no record.
    ICONREC defaultIcon{nullptr, IconTdefault, 0};
    ASSERT_EQ(REdLoadIcon(W, &defaultIcon), RtnOk);
    EXPECT_EQ(Text("_REdIcon$(7)"), "[Default]");
    Owned<ICONREC> icon = Own(REdSaveIcon(W));
    EXPECT_EQ(icon->type, IconTdefault);
    ICONREC none{nullptr, IconTnone, 0};
    ASSERT_EQ(REdLoadIcon(W, &none), RtnOk);
    EXPECT_EQ(Text("_REdIcon$(7)"), "");
    EXPECT_EQ(REdSaveIcon(W), nullptr);
    // A typed text without a variable suffix is taken as a literal, so the saver adds the marker
    // in front.
    SetText("_REdIcon$(7)", "APPICON");
    Owned<ICONREC> namedIcon = Own(REdSaveIcon(W));
    EXPECT_EQ(Shown(namedIcon->name), "\"APPICON");

    CURSORREC wait{nullptr, CursorTwait, 0};
    ASSERT_EQ(REdLoadCursor(W, &wait), RtnOk);
    EXPECT_EQ(Text("_REdCursor$(7)"), "[Wait]");
    // A pointer of type 0 shows "[None]" (never the pointer shown before) and stays a record.
    CURSORREC noPointer{nullptr, CursorTnone, 0};
    ASSERT_EQ(REdLoadCursor(W, &noPointer), RtnOk);
    EXPECT_EQ(Text("_REdCursor$(7)"), "[None]");
    Owned<CURSORREC> cursor = Own(REdSaveCursor(W));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->type, CursorTnone);
    EXPECT_EQ(cursor->name, nullptr);
    // No record is a state apart from CursorTnone: it saves as null, where the type 0 pointer
    // above came back as a record.
    ASSERT_EQ(REdLoadCursor(W, nullptr), RtnOk);
    EXPECT_EQ(REdSaveCursor(W), nullptr);
    // The type is CursorTnone, yet a name is given, and the name decides. "cur$" ends in a suffix
    // and is saved as a reference, without the marker.
    CURSORREC named{S("cur$"), CursorTnone, 0};
    ASSERT_EQ(REdLoadCursor(W, &named), RtnOk);
    Owned<CURSORREC> savedNamed = Own(REdSaveCursor(W));
    EXPECT_EQ(Shown(savedNamed->name), "cur$");
    MemFree(named.name);
}

TEST_F(Parts, Bitmaps)
{
    // A value is a reference and a name is a plain text, kept in separate fields. In the first row
    // the value wins and the name is lost on saving. In the last row the name "odd$" looks like a
    // reference, so it is shown in quotes, and those quotes bring it back as a name.
    struct Case {
        const char *value, *name;  // the record
        const char *shown;
        const char *savedValue, *savedName;
    } cases[] = {
        {"bmp$", "ignored.bmp", "bmp$", "bmp$", "<none>"},
        {nullptr, "LOGO.BMP", "LOGO.BMP", "<none>", "LOGO.BMP"},
        {nullptr, "odd$", "\"odd$\"", "<none>", "odd$"},
    };
    for (const Case &c : cases) {
        BITMAPIDREC b{c.value ? S(c.value) : nullptr, c.name ? S(c.name) : nullptr, 0};
        ASSERT_EQ(REdLoadBitmap("_REdNormalBitmap", W, &b), RtnOk);
        EXPECT_EQ(Text("_REdNormalBitmap$(7)"), c.shown);
        Owned<BITMAPIDREC> saved = Own(REdSaveBitmap("_REdNormalBitmap", W));
        ASSERT_TRUE(saved);
        EXPECT_EQ(Shown(saved->value), c.savedValue);
        EXPECT_EQ(Shown(saved->name), c.savedName);
        // The record is on the stack, so only its contents are released. The saved one is freed by
        // its owner.
        dstyFreeBitmapIDRec(&b);
    }
    // The loop left "odd$" in quotes in this variable, so the empty text shows that loading no
    // bitmap clears it.
    ASSERT_EQ(REdLoadBitmap("_REdNormalBitmap", W, nullptr), RtnOk);
    EXPECT_EQ(Text("_REdNormalBitmap$(7)"), "");
    EXPECT_EQ(REdSaveBitmap("_REdNormalBitmap", W), nullptr);
}

// ---- Variable references ---------------------------------------------------------------------

VARREC *guiVar(const char *name, const char *index, const char *hiIndex)
{
    // The zeroed record leaves varHi null unless an upper index is given. The caller owns the
    // result.
    auto *v = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    v->vtype = VarTgui;
    v->defval = S("\"0");
    v->u.gui.varLo = static_cast<GUIVARREC *>(MemCalloc(1, sizeof(GUIVARREC)));
    *v->u.gui.varLo = {S(name), S(index)};
    // The upper end of a range carries an index alone; its name is that of the lower end.
    if (hiIndex) {
        v->u.gui.varHi = static_cast<GUIVARREC *>(MemCalloc(1, sizeof(GUIVARREC)));
        *v->u.gui.varHi = {nullptr, S(hiIndex)};
    }
    return v;
}

TEST_F(Parts, GuiVariableReference)
{
    Owned<VARREC> v = Own(guiVar("\"Tab$", "Row%", "\"9"));
    ASSERT_EQ(REdLoadVariable(W, 0, v.get()), RtnOk);
    EXPECT_EQ(Text("_REdVarType$(7,0)"), "GUI");
    EXPECT_EQ(Number("_REdVarType%(7,0)"), 1);
    EXPECT_EQ(Text("_REdVName$(7,0)"), "Tab$");
    EXPECT_EQ(Text("_REdVIndex$(7,0)"), "Row%");
    EXPECT_EQ(Text("_REdVIndexHi$(7,0)"), "9");
    EXPECT_EQ(Text("_REdVDefault$(7,0)"), "0");
    // The summary keeps the markers that the single fields drop, so a literal and a reference can
    // still be told apart: "\"9" is the text 9, Row% a variable.
    EXPECT_EQ(Text("_REdVariable$(7,0)"), "GUI: \"Tab$, Row%, \"9");
    Owned<VARREC> saved = Own(REdSaveVariable(W, 0));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->vtype, VarTgui);
    EXPECT_EQ(Shown(saved->defval), "\"0");
    EXPECT_EQ(Shown(saved->u.gui.varLo->varName), "\"Tab$");
    EXPECT_EQ(Shown(saved->u.gui.varLo->index), "Row%");
    ASSERT_TRUE(saved->u.gui.varHi);
    // The upper end is rebuilt as it was, with an index and no name of its own.
    EXPECT_EQ(saved->u.gui.varHi->varName, nullptr);
    EXPECT_EQ(Shown(saved->u.gui.varHi->index), "\"9");

    // The editor's own rows: (w) for i < 0.
    ASSERT_EQ(REdLoadVariable(W, -1, v.get()), RtnOk);
    EXPECT_EQ(Text("_REdVName$(7)"), "Tab$");
    // A set but empty name is the lone marker.
    SetText("_REdVName$(7)", "");
    // A name that is set but empty still gives a reference, unlike a name that is unset, which
    // saves as none.
    Owned<VARREC> empty = Own(REdSaveVariable(W, -1));
    EXPECT_EQ(Shown(empty->u.gui.varLo->varName), "\"");
}

TEST_F(Parts, NoVariableShowsGuiAndSavesNone)
{
    Owned<VARREC> v = Own(guiVar("\"Old$", "1", nullptr));
    ASSERT_EQ(REdLoadVariable(W, 0, v.get()), RtnOk);
    // Another record without a variable: nothing of the reference before is kept.
    ASSERT_EQ(REdLoadVariable(W, 0, nullptr), RtnOk);
    EXPECT_EQ(Text("_REdVarType$(7,0)"), "GUI");
    EXPECT_EQ(Text("_REdVariable$(7,0)"), "");
    // The field is gone, not merely empty. An empty name would be saved as a reference with the
    // lone marker.
    EXPECT_EQ(Text("_REdVName$(7,0)"), "<unset>");
    // The kind still reads "GUI" here, so it is the missing name that makes this no reference.
    EXPECT_EQ(REdSaveVariable(W, 0), nullptr);
    // "[None]" and "Constant" are no reference.
    for (const char *kind : {"[None]", "Constant"}) {
        SetText("_REdVarType$(7,0)", kind);
        EXPECT_EQ(REdSaveVariable(W, 0), nullptr) << kind;
    }
    EXPECT_EQ(Note(), "");
}

TEST_F(Parts, SummariesOfEveryKind)
{
    struct Case {
        VarType kind;
        std::string summary;
    } cases[] = {
        {VarTdb, "DB: db, rt, rn, f, 1, rt2, rn2"},
        {VarTc, "C: \"cv, 2, 5"},
        {VarTprofile, "Profile: \"my.ini, App"},
        {VarTuser, "User Defined: \"ORACLE,\"a,b$,..."},
        {VarTdde, "DDE: \"app, item"},
    };
    for (const Case &c : cases) {
        auto *v = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
        // The kind decides which member of the union is read and freed, so the branch below has to
        // fill the member that belongs to it.
        v->vtype = c.kind;
        switch (c.kind) {
        case VarTdb:
            // The summary lists the five lower fields first and then the upper ones that are set,
            // here rt2 and rn2.
            v->u.db.varLo = static_cast<DBVARREC *>(MemCalloc(1, sizeof(DBVARREC)));
            *v->u.db.varLo = {S("db"), S("rt"), S("rn"), S("f"), S("1")};
            v->u.db.varHi = static_cast<DBVARREC *>(MemCalloc(1, sizeof(DBVARREC)));
            *v->u.db.varHi = {nullptr, S("rt2"), S("rn2"), nullptr, nullptr};
            break;
        case VarTc:
            // The upper end adds only its index, so the summary ends in 2, 5.
            v->u.c.varLo = static_cast<CVARREC *>(MemCalloc(1, sizeof(CVARREC)));
            *v->u.c.varLo = {S("\"cv"), S("2")};
            v->u.c.varHi = static_cast<CVARREC *>(MemCalloc(1, sizeof(CVARREC)));
            *v->u.c.varHi = {nullptr, S("5")};
            break;
        case VarTprofile:
            // The third field is null and leaves no gap or comma in the summary.
            v->u.profile.var = static_cast<PROFILEVARREC *>(MemCalloc(1, sizeof(PROFILEVARREC)));
            *v->u.profile.var = {S("\"my.ini"), S("App"), nullptr};
            break;
        case VarTuser:
            // Three arguments are stored but the summary stops after two and ends in "...".
            // Loading and saving still go through the whole reference.
            v->u.user.var = static_cast<USERVARREC *>(MemCalloc(1, sizeof(USERVARREC)));
            *v->u.user.var = {S("\"ORACLE"), MakeList({"\"a", "b$", "c$"})};
            break;
        case VarTdde:
            // The middle field is null, so the summary goes straight from the first to the item.
            v->u.dde.var = static_cast<DDEVARREC *>(MemCalloc(1, sizeof(DDEVARREC)));
            *v->u.dde.var = {S("\"app"), nullptr, S("item")};
            break;
        default: break;
        }
        // The owner takes the record before the first ASSERT, which would otherwise leave the test
        // without freeing it.
        Owned<VARREC> owned = Own(v);
        // The cases share row 1, so each load also has to replace the kind shown before.
        ASSERT_EQ(REdLoadVariable(W, 1, v), RtnOk);
        EXPECT_EQ(Text("_REdVariable$(7,1)"), c.summary);
        Owned<VARREC> saved = Own(REdSaveVariable(W, 1));
        ASSERT_TRUE(saved) << c.summary;
        EXPECT_EQ(saved->vtype, c.kind) << c.summary;
        EXPECT_EQ(Note(), "");
    }
    // The last kind shown has no row in the dialog's table and still shows by name.
    EXPECT_EQ(Text("_REdVarType$(7,1)"), "DDE");
}

TEST_F(Parts, UserKindOracle)
{
    auto *v = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    v->vtype = VarTuser;
    v->u.user.var = static_cast<USERVARREC *>(MemCalloc(1, sizeof(USERVARREC)));
    *v->u.user.var = {S("\"ORACLE"), nullptr};
    Owned<VARREC> owned = Own(v);
    ASSERT_EQ(REdLoadVariable(W, 0, v), RtnOk);
    // A user reference of type ORACLE has a row of its own in the table. The saver maps it back to
    // VarTuser with the type text as a marked literal.
    EXPECT_EQ(Text("_REdVarType$(7,0)"), "ORACLE");
    EXPECT_EQ(Number("_REdVarType%(7,0)"), 6);
    EXPECT_EQ(Text("_REdVUserType$(7,0)"), "ORACLE");
    Owned<VARREC> saved = Own(REdSaveVariable(W, 0));
    EXPECT_EQ(saved->vtype, VarTuser);
    EXPECT_EQ(Shown(saved->u.user.var->vartype), "\"ORACLE");
    // No arguments come back as null and not as an empty list.
    EXPECT_EQ(saved->u.user.var->args, nullptr);
}

TEST_F(Parts, KindsReadOnlyTheirOwnFields)
{
    // A GUI reference, then a profile reference in the same row: the profile saves
    // without the GUI name, and a GUI kind chosen afterwards has no name to save.
    Owned<VARREC> gui = Own(guiVar("\"Old$", "1", "2"));
    // The first load fills the name and both indexes, so there is something that the profile could
    // wrongly keep.
    ASSERT_EQ(REdLoadVariable(W, 0, gui.get()), RtnOk);
    auto *p = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    p->vtype = VarTprofile;
    p->u.profile.var = static_cast<PROFILEVARREC *>(MemCalloc(1, sizeof(PROFILEVARREC)));
    *p->u.profile.var = {S("\"f.ini"), S("\"A"), S("\"K")};
    Owned<VARREC> profile = Own(p);
    ASSERT_EQ(REdLoadVariable(W, 0, p), RtnOk);
    EXPECT_EQ(Text("_REdVName$(7,0)"), "<unset>");
    EXPECT_EQ(Text("_REdVIndexHi$(7,0)"), "<unset>");
    // Only the kind is changed, as when the user picks another one. Had the old name stayed in its
    // variable, this would save a reference to Old$.
    SetText("_REdVarType$(7,0)", "GUI");
    EXPECT_EQ(REdSaveVariable(W, 0), nullptr);
}

TEST_F(Parts, DdeReferencesKeepTheirKind)
{
    // This kind has no row in the dialog's table, so its text alone has to carry it through the
    // save.
    auto *v = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    v->vtype = VarTdde;
    v->u.dde.var = static_cast<DDEVARREC *>(MemCalloc(1, sizeof(DDEVARREC)));
    *v->u.dde.var = {S("\"Excel"), S("\"Sheet1"), S("\"R1C1")};
    Owned<VARREC> owned = Own(v);
    ASSERT_EQ(REdLoadVariable(W, 0, v), RtnOk);
    EXPECT_EQ(Text("_REdVarType$(7,0)"), "DDE");
    Owned<VARREC> saved = Own(REdSaveVariable(W, 0));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->vtype, VarTdde);
    EXPECT_EQ(Shown(saved->u.dde.var->item), "\"R1C1");
}

// ---- Property references and targets --------------------------------------------------------

VARREC *propVar(PropType code, const char *name, TARGETOBJECTREC *object)
{
    // The record takes over the target passed in, which is then freed with it. A null object
    // stands for the object being edited.
    auto *v = static_cast<VARREC *>(MemCalloc(1, sizeof(VARREC)));
    v->vtype = VarTproperty;
    v->u.prop.varLo = static_cast<PROPVARREC *>(MemCalloc(1, sizeof(PROPVARREC)));
    *v->u.prop.varLo = {object, name ? S(name) : nullptr, nullptr, code};
    return v;
}

TEST_F(Parts, PropertyOfTheCurrentObjectHasNoTarget)
{
    for (SHORT editing : {SysClassTwindow, SysClassTdialogitem}) {
        // The class being edited is a global that the loader consults. SetUp puts it back to 0
        // before the next test.
        REdActCurrentSysClass = editing;
        Owned<VARREC> v = Own(propVar(ObjPropTlabel, nullptr, nullptr));
        ASSERT_EQ(REdLoadVariable(W, 0, v.get()), RtnOk);
        EXPECT_EQ(Text("_REdVPropType$(7,0)"), "Object");
        EXPECT_EQ(Text("_REdVProperty$(7,0)"), "Label");
        EXPECT_EQ(Text("_REdVPropSysClass$(7,0)"), "[Self]");
        // The same missing target shows a different sub-class text depending on the class being
        // edited.
        EXPECT_EQ(Text("_REdVPropSubClass$(7,0)"), editing == SysClassTwindow ? "[None]" : "[All]");
        EXPECT_EQ(Text("_REdVPropObjId$(7,0)"), "[All]");
        EXPECT_EQ(Text("_REdVariable$(7,0)"), "Prop: Label");
        Owned<VARREC> saved = Own(REdSaveVariable(W, 0));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->u.prop.varLo->proptype, ObjPropTlabel);
        // The texts that stand for "no target" have to come back as null for both classes.
        // Otherwise opening and saving a form would give the reference a target it never had.
        EXPECT_EQ(saved->u.prop.varLo->object, nullptr) << editing;
    }
}

TEST_F(Parts, PropertyCategoriesAndNames)
{
    // The first three rows are known by code and have no name; the last has a name and no code.
    struct Case {
        PropType code;
        const char *name;
        const char *category, *property;
    } cases[] = {
        {static_cast<PropType>(102), nullptr, "Action", "Action Type"},
        {static_cast<PropType>(204), nullptr, "System", "Time"},
        {static_cast<PropType>(343), nullptr, "TOLMO", "Menu Background"},
        {PropTnone, "\"MyProp", "<unset>", "MyProp"},
    };
    for (const Case &c : cases) {
        Owned<VARREC> v = Own(propVar(c.code, c.name, nullptr));
        ASSERT_EQ(REdLoadVariable(W, 0, v.get()), RtnOk);
        // The last case loads over a row whose category was "TOLMO", so "<unset>" also shows that
        // the load removes it.
        EXPECT_EQ(Text("_REdVPropType$(7,0)"), c.category);
        EXPECT_EQ(Text("_REdVProperty$(7,0)"), c.property);
        Owned<VARREC> saved = Own(REdSaveVariable(W, 0));
        EXPECT_EQ(saved->u.prop.varLo->proptype, c.code) << c.property;
        // A property text that matches no known property is saved as a literal name, with its
        // marker.
        EXPECT_EQ(Shown(saved->u.prop.varLo->propname), Shown(c.name)) << c.property;
        EXPECT_EQ(saved->u.prop.varLo->object, nullptr);
    }
}

TEST_F(Parts, TargetByWindowNameAndSubClass)
{
    auto *t = static_cast<TARGETOBJECTREC *>(MemCalloc(1, sizeof(TARGETOBJECTREC)));
    t->appId = {nullptr, TargetFhandle, HandleTself};
    // Both ids are stored as plain names. The status says literal, so the text itself needs no
    // marker, unlike the texts in a variable reference.
    t->windowId = {S("Main"), TargetFname | TargetFliteral, 0};
    t->objectId = {S("okBtn"), TargetFname | TargetFliteral, 0};
    t->subclass = {nullptr, TargetFhandle, DlgItmClassTpushbutton};
    t->sysclass = SysClassTdialogitem;
    // From here on the target belongs to the variable record and is not freed by itself.
    Owned<VARREC> v = Own(propVar(ObjPropTvalue, nullptr, t));
    ASSERT_EQ(REdLoadVariable(W, 0, v.get()), RtnOk);
    EXPECT_EQ(Text("_REdVPropSysClass$(7,0)"), "Dialog Item");
    EXPECT_EQ(Text("_REdVPropSubClass$(7,0)"), "Push Button");
    // Flag 1 goes with an id given as a name.
    EXPECT_EQ(Number("_REdVPropWndFlag%(7,0)"), 1);
    EXPECT_EQ(Text("_REdVPropWndId$(7,0)"), "Main");
    EXPECT_EQ(Number("_REdVPropObjFlag%(7,0)"), 1);
    EXPECT_EQ(Text("_REdVPropObjId$(7,0)"), "okBtn");
    Owned<VARREC> saved = Own(REdSaveVariable(W, 0));
    // This points into the saved record and is valid only as long as that record lives.
    const TARGETOBJECTREC *s = saved->u.prop.varLo->object;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sysclass, SysClassTdialogitem);
    EXPECT_EQ(s->subclass.handle, DlgItmClassTpushbutton);
    EXPECT_EQ(Shown(s->windowId.string), "Main");
    EXPECT_EQ(s->windowId.status, TargetFname | TargetFliteral);
    EXPECT_EQ(Shown(s->objectId.string), "okBtn");
    EXPECT_EQ(s->objectId.status, TargetFname | TargetFliteral);
}

TEST_F(Parts, TargetTextsBothWays)
{
    // Names, handle texts and lists of names, each as a literal or a reference.
    ArgsList names = MakeList({"a", "\"b$", "c$", ""});
    TARGETOBJECTREC *t = nullptr;
    // The texts go in pairs, a handle before a name, for application, window and object, after the
    // two class texts. Null means not given. The objects end in a list, so several names can be
    // passed.
    ASSERT_EQ(REdPutTargetObjects(&t, "Menu Item", "Menu Check", "[All]", nullptr, "w%", nullptr, nullptr, names),
              RtnOk);
    Owned<TARGETOBJECTREC> target = Own(t);
    EXPECT_EQ(t->sysclass, SysClassTmenuitem);
    EXPECT_EQ(t->subclass.status, TargetFhandle);
    EXPECT_EQ(t->subclass.handle, MnuItmClassTcheck);
    EXPECT_EQ(t->appId.status, TargetFhandle);
    EXPECT_EQ(t->appId.handle, HandleTall);
    // "w%" was given as a handle, and the extra status bit records that. It is what lets the text
    // return below as a window handle and not as a window name.
    EXPECT_EQ(t->windowId.status, REdTargetFhandleText | TargetFvalue);
    EXPECT_EQ(Shown(t->windowId.string), "w%");
    // Four texts went in and three came out, as the empty one is dropped. "a" is a literal for
    // want of a suffix, "\"b$" is one through its marker, and "c$" is a reference.
    ASSERT_EQ(MemListCount(t->objectIds), 3);
    EXPECT_EQ(t->objectIds[0].status, TargetFname | TargetFliteral);
    EXPECT_EQ(Shown(t->objectIds[1].string), "b$");
    EXPECT_EQ(t->objectIds[1].status, TargetFname | TargetFliteral);
    EXPECT_EQ(t->objectIds[2].status, TargetFname | TargetFvalue);
    // The list is freed before the target is read back, so the target must hold copies of the
    // texts.
    MemListFreeFree(names);

    String sys, sub, appH, appN, wndH, wndN, objH;
    String *objN;
    ASSERT_EQ(REdGetTargetObjects(t, &sys, &sub, &appH, &appN, &wndH, &wndN, &objH, &objN), RtnOk);
    EXPECT_EQ(Take(sys), "Menu Item");
    EXPECT_EQ(Take(sub), "Menu Check");
    EXPECT_EQ(Take(appH), "[All]");
    EXPECT_EQ(Take(appN), "<none>");
    EXPECT_EQ(Take(wndH), "w%");
    EXPECT_EQ(Take(wndN), "<none>");
    EXPECT_EQ(Take(objH), "<none>");
    // The literal b$ comes back in quotes, because without them it would read as a reference.
    EXPECT_EQ(ListTexts(objN), (std::vector<std::string>{"a", "\"b$\"", "c$"}));
    MemListFreeFree(objN);

    // Handles: rows by name, numbers as text; nothing given is self.
    ASSERT_EQ(REdPutTargetObjects(&t, "Window", nullptr, nullptr, "\"Other", "[Parent]", nullptr, "[None]", nullptr),
              RtnOk);
    // The call stored a new record in t. The first one is still held by its own owner, so each is
    // freed once.
    Owned<TARGETOBJECTREC> second = Own(t);
    EXPECT_EQ(t->appId.status, TargetFname | TargetFliteral);
    EXPECT_EQ(Shown(t->appId.string), "Other");
    // A handle text that names a row becomes that row's number, and no text is kept as a name.
    EXPECT_EQ(t->windowId.handle, HandleTparent);
    EXPECT_EQ(t->objectId.status, TargetFhandle);
    EXPECT_EQ(t->objectId.handle, HandleTnone);
    EXPECT_EQ(t->subclass.handle, SubClassTnone);
    // With nowhere to store the target the call fails, and it leaves no note for the user either.
    EXPECT_EQ(REdPutTargetObjects(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              RtnError);
    EXPECT_EQ(Note(), "");
}

TEST_F(Parts, StoredTargetFormsTheEditorDoesNotWrite)
{
    // A window handle number, and a handle given by a value without the editor's mark.
    auto *t = static_cast<TARGETOBJECTREC *>(MemCalloc(1, sizeof(TARGETOBJECTREC)));
    // Handle 3 has no row name to show, so it appears as a number.
    t->windowId = {nullptr, TargetFhandle, 3};
    // The status says value but lacks the bit for handle texts. It is still reported as a handle
    // and not as an object name.
    t->objectId = {S("^Obj%"), TargetFvalue, 0};
    t->subclass = {S("ignored"), TargetFname, 0};
    t->sysclass = SysClassTdialog;
    Owned<TARGETOBJECTREC> owned = Own(t);
    String sys, sub, appH, appN, wndH, wndN, objH;
    String *objN;
    ASSERT_EQ(REdGetTargetObjects(t, &sys, &sub, &appH, &appN, &wndH, &wndN, &objH, &objN), RtnOk);
    EXPECT_EQ(Take(wndH), "3");
    EXPECT_EQ(Take(objH), "^Obj%");
    EXPECT_EQ(Take(sub), "[All]");  // a sub-class by name is none the runtime takes
    EXPECT_EQ(Take(sys), "Dialog");
    // The application id was left zeroed, and that gives no text at all.
    EXPECT_EQ(Take(appH), "<none>");
    // These two are not compared but still have to be freed.
    for (String s : {appN, wndN})
        MemFree(s);
    EXPECT_EQ(objN, nullptr);
}

// ---- Expression lists ---------------------------------------------------------------------------

TEST_F(Parts, ConditionsAndCalculations)
{
    EXPRREC *condition = nullptr;
    // Without the C++ escapes the text is (a% > 1) AND (b$ = "x \"y\""), so the string holds
    // escaped quotes that must survive parsing, showing and parsing again.
    ASSERT_EQ(REdParseExpr("(a% > 1) AND (b$ = \"x \\\"y\\\"\")", REdExprCondition, &condition), RtnOk);
    Owned<EXPRREC> owned = Own(condition);
    ASSERT_EQ(REdLoadExprList("_REdCondit", W, -1, condition), RtnOk);
    EXPECT_EQ(Number("_REdConditCount%(7)"), 1);
    // The text is rebuilt from the compiled list and not kept as typed, which is why there are
    // blanks inside the brackets.
    EXPECT_EQ(Text("_REdCondit$(7,0)"), "( a% > 1 ) AND ( b$ = \"x \\\"y\\\"\" )");
    EXPRREC *back = nullptr;
    ASSERT_EQ(REdSaveExprList("_REdCondit", W, -1, REdExprCondition, &back), RtnOk);
    Owned<EXPRREC> backOwned = Own(back);
    std::string first, second;
    // The first entry's ival gives the index where its expression starts. Both lists are turned
    // back into text from there and compared, which does not depend on how their entries are laid
    // out.
    REdDcpExpr(condition, static_cast<MemIndex>(condition[0].value.ival), 0, &first);
    REdDcpExpr(back, static_cast<MemIndex>(back[0].value.ival), 0, &second);
    EXPECT_EQ(second, first);
    EXPECT_EQ(MemListCount(back), MemListCount(condition));

    // Two assignments in one list; an unset line is skipped.
    SetNumber("_REdCalcCount%(7,2)", 3);
    SetText("_REdCalc$(7,2,0)", "x% = 1");
    SetText("_REdCalc$(7,2,2)", "s$ = STR$( x% * 2.5 )");
    EXPRREC *calc = nullptr;
    ASSERT_EQ(REdSaveExprList("_REdCalc", W, 2, REdExprAssignment, &calc), RtnOk);
    Owned<EXPRREC> calcOwned = Own(calc);
    // Loading under another base name makes sure the texts checked below come from the compiled
    // list and not from what was typed above.
    ASSERT_EQ(REdLoadExprList("_REdShown", W, 2, calc), RtnOk);
    EXPECT_EQ(Number("_REdShownCount%(7,2)"), 2);
    EXPECT_EQ(Text("_REdShown$(7,2,0)"), "x% = 1");
    // The number is printed with six decimals and the product gets brackets of its own, so the
    // shown text differs from the typed one while meaning the same.
    EXPECT_EQ(Text("_REdShown$(7,2,1)"), "s$ = STR$( ( x% * 2.500000 ) )");
    // The list ends in a header whose ival is 0, pointing to no further expression.
    EXPECT_EQ(calc[MemListCount(calc) - 1].type, ExprTheader);
    EXPECT_EQ(calc[MemListCount(calc) - 1].value.ival, 0);

    ASSERT_EQ(REdLoadExprList("_REdCondit", W, -1, nullptr), RtnOk);
    EXPECT_EQ(Number("_REdConditCount%(7)"), 0);
    // A count of 0 is a valid, empty list: the call succeeds and sets the pointer to null. The old
    // list that back pointed to is still freed by its owner.
    ASSERT_EQ(REdSaveExprList("_REdCondit", W, -1, REdExprCondition, &back), RtnOk);
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(Note(), "");
}

}  // namespace
