// PmServiceTest.cpp: the services of the layer that belong to no window: fonts of font
// records, pointers by name, profile strings and help.
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextBrowser>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "PmFixture.h"
#include "TOLMORES.h"

namespace {

// Calls the layer's services directly and checks their status, the buffers they fill, the Qt
// objects they make and the state they leave in PMAttr. Tests that need files get a fresh
// directory and name its files by framework paths, with drive C: and backslashes. The profile
// tests point XDG_CONFIG_HOME at that directory so the system profile lands there, and the help
// tests fill it with small HTML libraries. Derived set-ups run the base first, since they need the
// directory. The resource tables below are defined here because the layer looks pointer names up
// in the host program's tables.
const char *const kPointerXpm[] = {"4 4 2 1", ". c #000000", "# c #FFFFFF", "....", ".##.", ".##.", "...."};

}  // namespace

// The host's tables of this program: a pointer, an icon, and a name without an image.
const TOLMORESTRANREC TolmoResTranTable[] = {
    {"Icon", 1}, {"Fly", 6}, {"Ghost", 7}, {"", TolmoResEndId},
};
// Rows are joined to names by id. "Fly" has id 6, so its image is the row with 6, whose last two
// numbers are the hot spot (1, 2). "Ghost" has id 7 and no row, and "Icon" has a row of the icon
// kind. PointersByName depends on these three differing cases. TolmoResEndId closes the table.
const TOLMORESIMAGEREC TolmoResImageTable[] = {
    {1, TolmoResIcon, kPointerXpm, 0, 0},
    {6, TolmoResPointer, kPointerXpm, 1, 2},
    {TolmoResEndId, 0, nullptr, 0, 0},
};

namespace {

namespace fs = std::filesystem;

// A fresh directory, removed with the fixture.
class ServiceTest : public PmFixture {
protected:
    void SetUp() override
    {
        PmFixture::SetUp();
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/pmserviceXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // The base ends first, so the directory is still there while it runs.
        PmFixture::TearDown();
        fs::remove_all(dir_);
    }

    // The framework path of a file of the directory (drive C: is the root).
    std::string frameworkPath(const std::string &name) const
    {
        // With dir_ at /tmp/pmserviceAb12cd, "app.ini" becomes C:\tmp\pmserviceAb12cd\app.ini.
        // Slashes inside the name are turned as well, so "no/such/dir/app.ini" works.
        std::string path = "C:" + (dir_ / name).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    // Makes the directories in front of the file, so a name such as "Book.hlp/index.html" creates
    // its library on the way. The stream is a temporary that closes at the end of its statement,
    // so the content is in the file when the method returns.
    void writeFile(const std::string &name, const std::string &content) const
    {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name) << content;
    }

    // Gives a writable char pointer for record fields, which do not take const text. The copy is
    // kept in texts_, so the pointer is good until the fixture ends.
    char *text(const std::string &s) { return texts_.emplace_back(s).data(); }

    fs::path dir_;
    // A deque keeps its elements in place when one is added at the end. A vector would move them,
    // and pointers handed out earlier by text() would dangle.
    std::deque<std::string> texts_;
};

// ---- Fonts ---------------------------------------------------------------------------------

TEST_F(ServiceTest, FontTextsOfFontRecords)
{
    // The face is a plain SHORT so that rows can hold values that are no face. Points depend on
    // face and size together: medium is 14 for Courier but 12 for Helv, while large is 12 for
    // Courier and 14 for Tms Rmn. A size of -1 gives Courier the same text as medium, but -9 is
    // refused.
    struct Row {
        SHORT face;
        FontSizeType size;
        const char *text;  // null: no font text
    } rows[] = {
        {FontFaceTcourier, FontSizeTmedium, "14.Courier"},
        {FontFaceThelvetica, FontSizeTmedium, "12.Helv"},
        {FontFaceTcourier, FontSizeTlarge, "12.Courier"},
        {FontFaceTtimes, FontSizeTlarge, "14.Tms Rmn"},
        {FontFaceTcourier, -1, "14.Courier"},
        {-1, -1, "12.Default"},
        {FontFaceTsystem, FontSizeTtiny, "7.Default"},
        {FontFaceThelvetica, FontSizeTverysmall, "8.Helv"},
        {FontFaceThelvetica, FontSizeTsmall, "10.Helv"},
        {FontFaceTtimes, FontSizeTverylarge, "18.Tms Rmn"},
        {FontFaceTtimes, FontSizeThuge, "24.Tms Rmn"},
        {5, FontSizeTsmall, nullptr},
        {0, FontSizeTsmall, nullptr},
        {FontFaceTcourier, 12, nullptr},
        {FontFaceTcourier, -9, nullptr},
    };
    for (const Row &r : rows) {
        // Styles are no part of the text.
        FONTREC font{nullptr, static_cast<FontFaceType>(r.face), FontStyleFbold | FontStyleFitalic, r.size};
        // A call that returned RtnOk without writing would leave this text and fail the comparison
        // below.
        char out[PmPresParamFontBytes] = "unchanged";
        const RtnStatus status = PMBuildPresParamFont(&font, out);
        if (r.text) {
            EXPECT_EQ(status, RtnOk) << r.face << "/" << r.size;
            EXPECT_STREQ(out, r.text);
        } else {
            // A refused row is judged by its status alone; what the buffer then holds is not laid
            // down here.
            EXPECT_EQ(status, RtnError) << r.face << "/" << r.size;
        }
    }
    char out[PmPresParamFontBytes];
    // A null record and a null buffer are refused, tried one at a time with the other argument
    // valid.
    EXPECT_EQ(PMBuildPresParamFont(nullptr, out), RtnError);
    FONTREC font{nullptr, FontFaceTcourier, 0, FontSizeTsmall};
    EXPECT_EQ(PMBuildPresParamFont(&font, nullptr), RtnError);
}

// Goes the other way, from a text of points, dot and face to a QFont. "Helv" and "Tms Rmn" are
// translated to Helvetica and Times with a style hint, "Default" takes the application's family,
// and a face the layer does not know, such as Lucida, passes through under its own name without a
// hint.
TEST_F(ServiceTest, QtFontsOfFontTexts)
{
    struct Row {
        const char *text;
        std::optional<QString> family;  // nullopt: the application font's
        QFont::StyleHint hint;
        int points;
    } rows[] = {
        {"14.Courier", QStringLiteral("Courier"), QFont::TypeWriter, 14},
        {"12.Helv", QStringLiteral("Helvetica"), QFont::SansSerif, 12},
        {"24.Tms Rmn", QStringLiteral("Times"), QFont::Serif, 24},
        {"7.Default", std::nullopt, QFont::AnyStyle, 7},
        {"10.Lucida", QStringLiteral("Lucida"), QFont::AnyStyle, 10},
    };
    for (const Row &r : rows) {
        // A new font for each row, so no value can be left over from the row before.
        QFont font;
        ASSERT_TRUE(PMPresParamFont(r.text, &font)) << r.text;
        // QFont::family() returns the family that was asked for, not the one matched on the
        // machine, so the check does not depend on the installed fonts.
        EXPECT_EQ(font.family(), r.family.value_or(QApplication::font().family())) << r.text;
        EXPECT_EQ(font.styleHint(), r.hint) << r.text;
        EXPECT_EQ(font.pointSize(), r.points) << r.text;
        EXPECT_FALSE(font.bold()) << r.text;
    }
    QFont font;
    // The refused forms in order: no dot, no number, a number that is not one, no face, zero
    // points, and a size out of range.
    for (const char *bad : {"Courier", ".Helv", "x.Helv", "12.", "0.Helv", "99999.Helv"})
        EXPECT_FALSE(PMPresParamFont(bad, &font)) << bad;
    EXPECT_FALSE(PMPresParamFont(nullptr, &font));

    // From record to font, large Courier comes to 12 points as in the font text "12.Courier", and
    // the bold flag of the record is dropped.
    FONTREC record{nullptr, FontFaceTcourier, FontStyleFbold, FontSizeTlarge};
    ASSERT_TRUE(PMItemFont(&record, &font));
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_FALSE(font.bold());
    record.faceType = static_cast<FontFaceType>(9);
    EXPECT_FALSE(PMItemFont(&record, &font));
}

// PMFaceFont takes a face and style bits but no size, and unlike PMItemFont it does apply the
// style.
TEST_F(ServiceTest, DrawingFontsTakeTheStyle)
{
    QFont font;
    ASSERT_TRUE(PMFaceFont(FontFaceTtimes, FontStyleFbold | FontStyleFunderscore, &font));
    EXPECT_EQ(font.family(), QStringLiteral("Times"));
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
    // The font still carries bold and underline from the call before; the check for bold shows
    // that the new style replaces the old one and is not added to it.
    ASSERT_TRUE(PMFaceFont(FontFaceThelvetica, FontStyleFitalic, &font));
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.bold());
    // The default font is asked for without a style.
    ASSERT_TRUE(PMFaceFont(FontFaceTsystem, FontStyleFbold, &font));
    EXPECT_EQ(font.family(), QApplication::font().family());
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(PMFaceFont(0, 0, &font));
    EXPECT_FALSE(PMFaceFont(5, 0, &font));
    // A face of -1 is refused here, although PMBuildPresParamFont accepts it and gives
    // "12.Default".
    EXPECT_FALSE(PMFaceFont(-1, 0, &font));
}

// ---- Pointers ------------------------------------------------------------------------------

Qt::CursorShape overrideShape()
{
    // Without an override cursor the result is CustomCursor, a shape that no check expects, so a
    // missing cursor fails the comparison and no null pointer is read.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::CustomCursor;
}

// PMAttr remembers the named pointer that was loaded last, by name and handle. The steps build on
// each other: load, switch away, load again, then ask for names that give no pointer.
TEST_F(ServiceTest, PointersByName)
{
    ASSERT_EQ(GuiSetCursorType("Fly"), RtnOk);
    // An assertion that ends the test, because the next line reads through the override cursor.
    ASSERT_EQ(overrideShape(), Qt::BitmapCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(1, 2));
    EXPECT_EQ(PMAttr.customPointerName, "Fly");
    const PmHandle loaded = PMAttr.customPointer;
    ASSERT_NE(loaded, PmNoHandle);

    // The same name again shows the pointer loaded before.
    GuiSetCursorType(CursorTarrow);
    // A standard pointer is shown by taking the override away, not by setting an arrow as
    // override.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(GuiSetCursorType("Fly"), RtnOk);
    EXPECT_EQ(overrideShape(), Qt::BitmapCursor);
    // An equal handle shows that the image was not loaded a second time.
    EXPECT_EQ(PMAttr.customPointer, loaded);

    // A name without a pointer hides the pointer, and the loaded one stays.
    for (const char *name : {"Nobody", "Ghost", "Icon", static_cast<const char *>(nullptr)}) {
        // The status is RtnOk even for an unknown name or null, so a caller sees the miss only in
        // the hidden pointer.
        ASSERT_EQ(GuiSetCursorType(name), RtnOk);
        EXPECT_EQ(overrideShape(), Qt::BlankCursor) << (name ? name : "null");
    }
    EXPECT_EQ(PMAttr.customPointer, loaded);

    // Names as codes, for callbacks.
    const CursorType fly = GuiQueryCursorCode("Fly");
    // The code comes from the place in the name table, not from the resource id: "Fly" is at index
    // 1, so it is GuiCursorNamedFirst + 1, although its id is 6. Reordering the table changes the
    // codes.
    EXPECT_EQ(fly, GuiCursorNamedFirst + 1);
    EXPECT_EQ(GuiQueryCursorCode("Nobody"), CursorTnone);
    EXPECT_EQ(GuiQueryCursorCode(nullptr), CursorTnone);
    // Takes the blank pointer away first, so the bitmap shape below must come from the code.
    GuiSetCursorType(CursorTdefault);
    ASSERT_EQ(GuiSetCursorType(fly), RtnOk);
    EXPECT_EQ(overrideShape(), Qt::BitmapCursor);
    EXPECT_EQ(PMCursorOf(fly).shape(), Qt::BitmapCursor);
    // Index 50 lies past the end of the name table and gives the blank pointer.
    EXPECT_EQ(PMCursorOf(GuiCursorNamedFirst + 50).shape(), Qt::BlankCursor);

    QCursor cursor;
    EXPECT_TRUE(PMNamedCursor("Fly", &cursor));
    // PMNamedCursor reports a miss as false, where GuiSetCursorType hides the pointer and
    // succeeds.
    EXPECT_FALSE(PMNamedCursor("Icon", &cursor));
    EXPECT_FALSE(PMNamedCursor("Ghost", &cursor));
    EXPECT_FALSE(PMNamedCursor(nullptr, &cursor));
}

TEST_F(ServiceTest, AWindowsNamedPointer)
{
    struct Row {
        const char *name;
        Qt::CursorShape shape;
    } rows[] = {{"Fly", Qt::BitmapCursor}, {"Nobody", Qt::BlankCursor}};
    HandleType handle = 1;
    for (const Row &r : rows) {
        // Both rows pass the same type beside the name, so the difference in shape comes from the
        // name.
        CURSORREC cursor{text(r.name), 9, 0};
        WNDREC *w = record(handle++);
        w->cursor = &cursor;
        ASSERT_EQ(GuiCreateWindow(w, nullptr, nullptr), RtnOk);
        EXPECT_EQ(client(w)->cursor().shape(), r.shape) << r.name;
        GuiRemoveWindow(w);
        // The cursor record is local to this pass, so the window record must not keep pointing at
        // it.
        w->cursor = nullptr;
    }
}

// ---- Profiles ------------------------------------------------------------------------------

class ProfileTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The value is copied now, because the text getenv points to may change with the setenv
        // below.
        if (const char *old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // The directory goes last, when the environment no longer names it.
        ServiceTest::TearDown();
    }
    // No value means the variable was not set, which TearDown must tell from a variable set to an
    // empty text.
    std::optional<std::string> oldConfig_;
};

TEST_F(ProfileTest, StringsOfAFileAndOfTheSystemProfile)
{
    const std::string file = frameworkPath("app.ini");
    char buffer[64];
    // Section, key and value hold characters that have a meaning in a profile file (=, [, ] and
    // ;), and the text must still come back unchanged.
    ASSERT_EQ(GuiWriteProfileString(file.c_str(), "a/b", "x=y", "v1 [x]; y"), RtnOk);
    ASSERT_EQ(GuiReadProfileString(file.c_str(), "a/b", "x=y", sizeof buffer, buffer), RtnOk);
    EXPECT_STREQ(buffer, "v1 [x]; y");

    ASSERT_EQ(GuiWriteProfileString(nullptr, "App", "Key", "system"), RtnOk);
    EXPECT_TRUE(fs::exists(dir_ / "tolmo" / "system.ini"));
    // Null and an empty file name both mean the system profile: the text was written through one
    // and is read through the other.
    ASSERT_EQ(GuiReadProfileString("", "App", "Key", sizeof buffer, buffer), RtnOk);
    EXPECT_STREQ(buffer, "system");
    // The same section and key are not found in app.ini, so the two profiles are separate, and a
    // failed read leaves an empty text in the buffer.
    EXPECT_EQ(GuiReadProfileString(file.c_str(), "App", "Key", sizeof buffer, buffer), RtnError);
    EXPECT_STREQ(buffer, "");

    // Texts are cut to the buffer, never inside a character.
    ASSERT_EQ(GuiWriteProfileString(file.c_str(), "a/b", "x=y", "\xC3\xA9\xC3\xA9"), RtnOk);
    // The text is two characters of two bytes. A buffer of 4 has room for three bytes and the
    // final null, but the third would be half a character, so one character comes back. A buffer
    // of 3 holds exactly that character and its null.
    ASSERT_EQ(GuiReadProfileString(file.c_str(), "a/b", "x=y", 4, buffer), RtnOk);
    EXPECT_STREQ(buffer, "\xC3\xA9");
    ASSERT_EQ(GuiReadProfileString(file.c_str(), "a/b", "x=y", 3, buffer), RtnOk);
    EXPECT_STREQ(buffer, "\xC3\xA9");

    // A null text deletes the key.
    ASSERT_EQ(GuiWriteProfileString(file.c_str(), "a/b", "x=y", nullptr), RtnOk);
    EXPECT_EQ(GuiReadProfileString(file.c_str(), "a/b", "x=y", sizeof buffer, buffer), RtnError);
}

TEST_F(ProfileTest, RefusedRequests)
{
    const std::string file = frameworkPath("app.ini");
    // Filled with x, so the empty text expected after the failed read must have been written by
    // the call.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GuiWriteProfileString(file.c_str(), nullptr, "k", "v"), RtnError);
    // An empty section is refused just like null, unlike an empty file name, which stands for the
    // system profile.
    EXPECT_EQ(GuiWriteProfileString(file.c_str(), "", "k", "v"), RtnError);
    // A profile that cannot be written is no success.
    const std::string missing = frameworkPath("no/such/dir/app.ini");
    EXPECT_EQ(GuiWriteProfileString(missing.c_str(), "a", "k", "v"), RtnError);
    // No directories are made for a profile given by name.
    EXPECT_FALSE(fs::exists(dir_ / "no"));

    ASSERT_EQ(GuiWriteProfileString(file.c_str(), "a", "k", "v"), RtnOk);
    // "v" and its null would fit in 2 bytes, yet a size of 2 is refused; the read with 3 further
    // down succeeds.
    EXPECT_EQ(GuiReadProfileString(file.c_str(), "a", "k", 2, buffer), RtnError);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GuiReadProfileString(file.c_str(), nullptr, "k", 8, buffer), RtnError);
    EXPECT_EQ(GuiReadProfileString(file.c_str(), "a", nullptr, 8, buffer), RtnError);
    EXPECT_EQ(GuiReadProfileString(file.c_str(), "a", "k", 8, nullptr), RtnError);
    EXPECT_EQ(GuiReadProfileString(file.c_str(), "a", "other", 8, buffer), RtnError);
    EXPECT_EQ(GuiReadProfileString(missing.c_str(), "a", "k", 8, buffer), RtnError);
    EXPECT_EQ(GuiReadProfileString(file.c_str(), "a", "k", 3, buffer), RtnOk);
    EXPECT_STREQ(buffer, "v");
}

// ---- Help ----------------------------------------------------------------------------------

class HelpTest : public ServiceTest {
protected:
    // A help library is a directory of HTML pages: index for general help, keywords for the index,
    // and the others by panel name. secret.html lies beside the library, so a panel name with ".."
    // could reach it if nothing stopped it.
    void SetUp() override
    {
        ServiceTest::SetUp();
        writeFile("Book.hlp/index.html", "<p>General help</p>");
        writeFile("Book.hlp/keywords.html", "<p>Keywords</p>");
        writeFile("Book.hlp/Intro.html", "<p>Introduction</p>");
        writeFile("Other.hlp/index.html", "<p>Other library</p>");
        writeFile("secret.html", "<p>Outside</p>");
    }

    // Puts a double quote in front of the file and the panel text; the quote is not part of the
    // path, as the check of helpLibrary shows. Null stays null and means that none is given. The
    // texts belong to the fixture, so the record may be copied freely while the test runs.
    HELPIDREC reference(const char *file, HelpType type, const char *panel = nullptr)
    {
        return HELPIDREC{file ? text("\"" + frameworkPath(file)) : nullptr, panel ? text(std::string("\"") + panel) : nullptr,
                         type, 0};
    }

    // Looked up by handle on each call, because a change of library replaces the window.
    static QTextBrowser *helpWindow() { return PMHandleLookup<QTextBrowser>(PMAttr.helpInstance); }
    // Without a help window the text is empty, so a comparison fails cleanly.
    static QString shown() { return helpWindow() ? helpWindow()->toPlainText().trimmed() : QString(); }
};

TEST_F(HelpTest, ThePagesOfTheLibrary)
{
    HELPIDREC general = reference("Book.hlp", HelpThelp);
    ASSERT_EQ(GuiInvokeHelp(nullptr, nullptr, &general), RtnOk);
    QTextBrowser *window = helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(PMAttr.programName + " Help"));
    // With an empty program name the title check above would prove little.
    EXPECT_FALSE(PMAttr.programName.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shown(), QStringLiteral("General help"));
    const PmHandle instance = PMAttr.helpInstance;

    HELPIDREC index = reference("Book.hlp", HelpTindex);
    ASSERT_EQ(GuiInvokeHelp(nullptr, nullptr, &index), RtnOk);
    EXPECT_EQ(shown(), QStringLiteral("Keywords"));
    // A panel by name, found without regard to case.
    HELPIDREC panel = reference("Book.hlp", HelpTnone, "intro");
    ASSERT_EQ(GuiInvokeHelp(nullptr, nullptr, &panel), RtnOk);
    EXPECT_EQ(shown(), QStringLiteral("Introduction"));
    // The same library all along: one help instance.
    EXPECT_EQ(PMAttr.helpInstance, instance);

    // Panels that are no page of the library show nothing new.
    for (const char *bad : {"../secret", "missing", ".."}) {
        // "../secret" names a page that exists, but outside the library. It is treated like a
        // missing one: the call succeeds and the page shown before stays.
        HELPIDREC outside = reference("Book.hlp", HelpTnone, bad);
        ASSERT_EQ(GuiInvokeHelp(nullptr, nullptr, &outside), RtnOk);
        EXPECT_EQ(shown(), QStringLiteral("Introduction")) << bad;
    }
    HELPIDREC nothing = reference("Book.hlp", HelpTnone);
    EXPECT_EQ(GuiInvokeHelp(nullptr, nullptr, &nothing), RtnOk);
    EXPECT_EQ(GuiInvokeHelp(nullptr, nullptr, nullptr), RtnError);
}

TEST_F(HelpTest, TheLibrarySwitchesOncePerChange)
{
    HELPIDREC book = reference("Book.hlp", HelpThelp);
    HELPIDREC other = reference("Other.hlp", HelpThelp);
    ASSERT_EQ(GuiInvokeHelp(nullptr, nullptr, &book), RtnOk);
    const PmHandle first = PMAttr.helpInstance;
    ASSERT_EQ(GuiInvokeHelp(nullptr, nullptr, &other), RtnOk);
    const PmHandle second = PMAttr.helpInstance;
    EXPECT_NE(second, first);
    // The old instance is gone from the handle table, so its handle cannot reach the new window by
    // mistake.
    EXPECT_EQ(PMHandleObject(first), nullptr);
    EXPECT_EQ(shown(), QStringLiteral("Other library"));
    ASSERT_EQ(GuiInvokeHelp(nullptr, nullptr, &other), RtnOk);
    // Asking again for the library already open keeps its instance.
    EXPECT_EQ(PMAttr.helpInstance, second);
    EXPECT_EQ(PMAttr.helpLibrary, frameworkPath("Other.hlp"));

    // Without a file: the program's help file.
    PMAttr.helpFile = frameworkPath("Book.hlp");
    HELPIDREC own = reference(nullptr, HelpThelp);
    ASSERT_EQ(GuiInvokeHelp(nullptr, nullptr, &own), RtnOk);
    EXPECT_EQ(shown(), QStringLiteral("General help"));
    EXPECT_EQ(PMAttr.helpLibrary, PMAttr.helpFile);

    // A library that does not exist: no help instance, and help does nothing.
    HELPIDREC missing = reference("Missing.hlp", HelpThelp);
    EXPECT_EQ(GuiInvokeHelp(nullptr, nullptr, &missing), RtnOk);
    EXPECT_EQ(PMAttr.helpInstance, PmNoHandle);
    // The second request for the missing library must behave like the first and not find a
    // half-made instance.
    EXPECT_EQ(GuiInvokeHelp(nullptr, nullptr, &missing), RtnOk);
    EXPECT_EQ(PMAttr.helpInstance, PmNoHandle);
}

TEST_F(HelpTest, TheTitleKeepsToItsLimit)
{
    PMAttr.programName = std::string(200, 'p');
    PMAttr.helpLibrary = frameworkPath("Book.hlp");
    ASSERT_EQ(PMCreateHelpInstance(), RtnOk);
    // 200 letters and " Help" make 205 characters; the title is cut to 127, so the suffix is lost
    // entirely.
    EXPECT_EQ(helpWindow()->windowTitle(), QString(127, QLatin1Char('p')));
    PMAttr.programName.clear();
    ASSERT_EQ(PMCreateHelpInstance(), RtnOk);
    // An empty program name gives an empty title, not " Help" alone.
    EXPECT_EQ(helpWindow()->windowTitle(), QString());
    PMAttr.helpLibrary.clear();
    EXPECT_EQ(PMCreateHelpInstance(), RtnError);
    // The failed call also ends the instance that was open before it.
    EXPECT_EQ(PMAttr.helpInstance, PmNoHandle);
}

}  // namespace
