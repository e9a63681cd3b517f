// PmMessageBoxTest.cpp: message boxes: their buttons, default button, symbol and owner,
// the results, and the ways a box is answered without a user.
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cstdlib>

#include "PmFixture.h"
#include "WNDPRO.h"

namespace {

// What the hook saw: the description and the box itself.
struct Seen {
    // A memberwise copy of the record, so its title and text are still the caller's pointers. The
    // two strings below hold copies of the characters, which stay readable after the call returns.
    GUIMSGBOXREC box{};
    std::string title, text;
    // The box's default button as a Qt value, not the widget that holds the keyboard focus.
    QMessageBox::StandardButton focused = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget *parent = nullptr;
    bool plainText = false;
    int count = 0;
};

// Outlives each call and each test. Only recordingHook refills it, so a box answered in another
// way leaves the previous box's data here.
Seen seen;
// What recordingHook will return. A test sets it before it creates the box, because the hook runs
// inside GuiCreateMessageBox.
MsgBoxButton answer = MsgBoxBtnTnone;

// Finds a box by searching the application's top-level widgets, which include hidden ones and
// dialogs that have a parent. A null result therefore means that no box object is left, not just
// that none is showing.
QMessageBox *openBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w))
            return box;
    return nullptr;
}

MsgBoxButton recordingHook(const GUIMSGBOXREC *box)
{
    // Start from defaults, so that if no box is found the widget fields read as empty and not as
    // those of an earlier box.
    seen = Seen{};
    seen.box = *box;
    // A std::string must not be built from a null pointer, so null is recorded as "". The tests
    // cannot tell the two apart afterwards.
    seen.title = box->title ? box->title : "";
    seen.text = box->text ? box->text : "";
    if (QMessageBox *open = openBox()) {
        // standardButton() gives NoButton if the default is not one of Qt's standard buttons.
        seen.focused = open->standardButton(open->defaultButton());
        seen.icon = open->icon();
        seen.parent = open->parentWidget();
        seen.plainText = open->textFormat() == Qt::PlainText;
        seen.count = static_cast<int>(open->buttons().size());
    }
    return answer;
}

class MessageBoxTest : public PmFixture {
protected:
    // The environment and the global answer belong to the whole process, so both are reset before
    // each test. Otherwise a variable set in the shell, or the last test's answer, could decide a
    // result.
    void SetUp() override
    {
        PmFixture::SetUp();
        unsetenv("TOLMO_MSGBOX_AUTO");
        answer = MsgBoxBtnTnone;
    }
    void TearDown() override
    {
        unsetenv("TOLMO_MSGBOX_AUTO");
        PmFixture::TearDown();
    }
};

// Each row asks for a default button and names the one that must come out. A default the box lacks
// is replaced: No on an OK/Cancel box becomes Cancel, while Retry on a Yes/No/Cancel box becomes
// Yes. An unknown type, 42 here, gives a single OK.
TEST_F(MessageBoxTest, TypesAndDefaultButtons)
{
    GuiSetMessageBoxHook(recordingHook);
    struct Row {
        MsgBoxType type;
        MsgBoxButton def;
        std::vector<MsgBoxButton> buttons;
        MsgBoxButton focused;
    } rows[] = {
        {MsgBoxTyesno, MsgBoxBtnTyes, {MsgBoxBtnTyes, MsgBoxBtnTno}, MsgBoxBtnTyes},
        {MsgBoxTyesno, MsgBoxBtnTno, {MsgBoxBtnTyes, MsgBoxBtnTno}, MsgBoxBtnTno},
        {MsgBoxTretrycancel, MsgBoxBtnTcancel, {MsgBoxBtnTretry, MsgBoxBtnTcancel}, MsgBoxBtnTcancel},
        {MsgBoxTokcancel, MsgBoxBtnTno, {MsgBoxBtnTok, MsgBoxBtnTcancel}, MsgBoxBtnTcancel},
        {MsgBoxTokcancel, MsgBoxBtnTok, {MsgBoxBtnTok, MsgBoxBtnTcancel}, MsgBoxBtnTok},
        {MsgBoxTok, MsgBoxBtnTcancel, {MsgBoxBtnTok}, MsgBoxBtnTok},
        {MsgBoxTyesnocancel, MsgBoxBtnTcancel, {MsgBoxBtnTyes, MsgBoxBtnTno, MsgBoxBtnTcancel}, MsgBoxBtnTcancel},
        {MsgBoxTyesnocancel, MsgBoxBtnTno, {MsgBoxBtnTyes, MsgBoxBtnTno, MsgBoxBtnTcancel}, MsgBoxBtnTno},
        {MsgBoxTyesnocancel, MsgBoxBtnTretry, {MsgBoxBtnTyes, MsgBoxBtnTno, MsgBoxBtnTcancel}, MsgBoxBtnTyes},
        {static_cast<MsgBoxType>(42), MsgBoxBtnTnone, {MsgBoxBtnTok}, MsgBoxBtnTok},
    };
    for (const Row &r : rows) {
        answer = r.focused;
        EXPECT_EQ(GuiCreateMessageBox(r.type, "Title", "Text", MsgBoxSymTnone, r.def, 0), r.focused);
        std::vector<MsgBoxButton> buttons;
        // Unused slots of the record hold MsgBoxBtnTnone and are skipped. The comparison that
        // follows checks the order of the buttons as well as the set.
        for (MsgBoxButton b : seen.box.buttons)
            if (b != MsgBoxBtnTnone)
                buttons.push_back(b);
        EXPECT_EQ(buttons, r.buttons) << r.type;
        EXPECT_EQ(seen.box.defButton, r.focused) << r.type << " " << r.def;
        EXPECT_EQ(seen.count, static_cast<int>(r.buttons.size()));
        // The box itself focuses that button.
        EXPECT_EQ(seen.focused, QMessageBox::StandardButton(
                                    r.focused == MsgBoxBtnTyes      ? QMessageBox::Yes
                                    : r.focused == MsgBoxBtnTno     ? QMessageBox::No
                                    : r.focused == MsgBoxBtnTretry  ? QMessageBox::Retry
                                    : r.focused == MsgBoxBtnTcancel ? QMessageBox::Cancel
                                                                    : QMessageBox::Ok));
    }
    EXPECT_EQ(openBox(), nullptr);  // gone after each
}

TEST_F(MessageBoxTest, SymbolsTextsAndResults)
{
    GuiSetMessageBoxHook(recordingHook);
    struct Row {
        MsgBoxSymbol symbol;
        QMessageBox::Icon icon;
    } icons[] = {
        {MsgBoxSymTerror, QMessageBox::Critical},      {MsgBoxSymTwarning, QMessageBox::Warning},
        {MsgBoxSymTinformation, QMessageBox::Information}, {MsgBoxSymTworking, QMessageBox::Information},
        {MsgBoxSymTquestion, QMessageBox::Question},   {MsgBoxSymTnone, QMessageBox::NoIcon},
        {static_cast<MsgBoxSymbol>(9), QMessageBox::NoIcon},
    };
    // OK is on each of these boxes, so the answer is valid and only the icon varies.
    answer = MsgBoxBtnTok;
    for (const Row &r : icons) {
        GuiCreateMessageBox(MsgBoxTok, "T", "x", r.symbol, MsgBoxBtnTok, 0);
        EXPECT_EQ(seen.icon, r.icon) << r.symbol;
    }
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTok, "Error", "<b>Could not</b> load resource.", MsgBoxSymTerror,
                                  MsgBoxBtnTok, 0),
              MsgBoxBtnTok);
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.text, "<b>Could not</b> load resource.");
    // With Qt's automatic format the <b> tags would be taken as markup. Plain text shows them as
    // written.
    EXPECT_TRUE(seen.plainText);
    EXPECT_EQ(seen.box.symbol, MsgBoxSymTerror);
    EXPECT_EQ(seen.box.type, MsgBoxTok);

    // Every button answers itself; one the box lacks closes it without a button.
    for (MsgBoxButton b : {MsgBoxBtnTyes, MsgBoxBtnTno, MsgBoxBtnTcancel}) {
        answer = b;
        EXPECT_EQ(GuiCreateMessageBox(MsgBoxTyesnocancel, "T", "x", MsgBoxSymTquestion, MsgBoxBtnTyes, 0), b);
    }
    // Null title and text are accepted. The requested default, Yes, is not on a Retry/Cancel box,
    // but the hook's Retry is, so Retry is returned.
    answer = MsgBoxBtnTretry;
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTretrycancel, nullptr, nullptr, MsgBoxSymTnone, MsgBoxBtnTyes, 0),
              MsgBoxBtnTretry);
    EXPECT_EQ(seen.title, "");
    answer = MsgBoxBtnTretry;
    // Retry is not on a Yes/No box. The result is none; it does not fall back to the default, Yes.
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTyesno, "T", "x", MsgBoxSymTnone, MsgBoxBtnTyes, 0), MsgBoxBtnTnone);
    answer = MsgBoxBtnTnone;
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTokcancel, "T", "x", MsgBoxSymTnone, MsgBoxBtnTok, 0), MsgBoxBtnTnone);
}

// Handle 2 gives that window's client as parent, 0 gives the client of window 1, and 7, which was
// not created here, gives a box without a parent.
TEST_F(MessageBoxTest, TheOwnerIsTheWindowsClientOrTheBaseWindows)
{
    WNDREC *base = create(1);
    WNDREC *other = create(2);
    GuiSetMessageBoxHook(recordingHook);
    answer = MsgBoxBtnTok;
    GuiCreateMessageBox(MsgBoxTok, "T", "x", MsgBoxSymTnone, MsgBoxBtnTok, 2);
    EXPECT_EQ(seen.parent, client(other));
    EXPECT_EQ(seen.box.window, 2);
    GuiCreateMessageBox(MsgBoxTok, "T", "x", MsgBoxSymTnone, MsgBoxBtnTok, 0);
    EXPECT_EQ(seen.parent, client(base));
    GuiCreateMessageBox(MsgBoxTok, "T", "x", MsgBoxSymTnone, MsgBoxBtnTok, 7);
    EXPECT_EQ(seen.parent, nullptr);
}

// Runs inside GuiCreateMessageBox, so the owner disappears before that call has returned. The OK
// returned here must then be dropped: the test expects none.
MsgBoxButton removingHook(const GUIMSGBOXREC *box)
{
    // The owner goes while the box is up (as an action run by a timer would do it).
    GuiRemoveWindow(WndGetWindowRecord(box->window, nullptr));
    return MsgBoxBtnTok;
}

TEST_F(MessageBoxTest, AnOwnerRemovedWhileTheBoxIsUpTakesTheBoxAlong)
{
    // Window 1 takes the base place, so the window removed is an ordinary one.
    create(1);
    WNDREC *owner = create(2);
    GuiSetMessageBoxHook(removingHook);
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTok, "T", "x", MsgBoxSymTnone, MsgBoxBtnTok, 2), MsgBoxBtnTnone);
    // Zero flags show that the slot of window 2 was released by the removal.
    EXPECT_EQ(PMWnd[2].flags, 0);
    EXPECT_EQ(openBox(), nullptr);
    (void)owner;
}

TEST_F(MessageBoxTest, QueuedAnswersEnvironmentAndTheHeadlessDefault)
{
    // Answers are used first in, first out: box "1" takes No and box "2" takes Cancel, although
    // both ask for Yes as default.
    GuiQueueMessageBoxAnswer(MsgBoxBtnTno);
    GuiQueueMessageBoxAnswer(MsgBoxBtnTcancel);
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTyesnocancel, "Q", "1", MsgBoxSymTnone, MsgBoxBtnTyes, 0), MsgBoxBtnTno);
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTyesnocancel, "Q", "2", MsgBoxSymTnone, MsgBoxBtnTyes, 0),
              MsgBoxBtnTcancel);

    // A hook comes before the queue.
    GuiQueueMessageBoxAnswer(MsgBoxBtnTok);
    answer = MsgBoxBtnTcancel;
    GuiSetMessageBoxHook(recordingHook);
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTokcancel, "Q", "3", MsgBoxSymTnone, MsgBoxBtnTok, 0), MsgBoxBtnTcancel);
    // Setting a hook returns the one it replaces, and null removes it.
    EXPECT_EQ(GuiSetMessageBoxHook(nullptr), recordingHook);
    // The default here is Cancel, so OK can only come from the queue: the hooked box "3" did not
    // use it up. This also empties the queue, which the environment rows below need.
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTokcancel, "Q", "4", MsgBoxSymTnone, MsgBoxBtnTcancel, 0), MsgBoxBtnTok);

    // The box has Yes, No and Cancel, with Cancel as default. "default" therefore gives Cancel,
    // while "retry", a button the box lacks, and the unknown "bogus" both give none.
    struct Row {
        const char *env;
        MsgBoxButton result;
    } rows[] = {{"no", MsgBoxBtnTno},        {"yes", MsgBoxBtnTyes},  {"default", MsgBoxBtnTcancel},
                {"cancel", MsgBoxBtnTcancel}, {"none", MsgBoxBtnTnone}, {"retry", MsgBoxBtnTnone},
                {"bogus", MsgBoxBtnTnone}};
    for (const Row &r : rows) {
        // The last argument replaces the previous row's value. The variable has to be read anew
        // for each box, or later rows would see "no".
        setenv("TOLMO_MSGBOX_AUTO", r.env, 1);
        EXPECT_EQ(GuiCreateMessageBox(MsgBoxTyesnocancel, "E", "x", MsgBoxSymTnone, MsgBoxBtnTcancel, 0), r.result)
            << r.env;
    }
    // Without any of them, a screenless run takes the default button.
    unsetenv("TOLMO_MSGBOX_AUTO");
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTyesno, "H", "x", MsgBoxSymTnone, MsgBoxBtnTno, 0), MsgBoxBtnTno);
    // No is not on an OK box, so the default is first corrected to OK and that is what the run
    // returns.
    EXPECT_EQ(GuiCreateMessageBox(MsgBoxTok, "H", "x", MsgBoxSymTnone, MsgBoxBtnTno, 0), MsgBoxBtnTok);
}

}  // namespace
