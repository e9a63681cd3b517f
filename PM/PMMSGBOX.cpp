// PMMSGBOX.cpp: message boxes.
//
// A box is always built as a real QMessageBox, modal to its owner's window. Who answers
// it, in this order: the hook of GuiSetMessageBoxHook, a queued answer, the environment
// variable TOLMO_MSGBOX_AUTO, the default button on a platform without a screen (so a
// headless run never waits for a user who is not there), else the user. An answer that
// is not the user's presses its button from inside the box's own modal loop, so the
// result goes the same way as a click.
//
// State: the hook and the queue of answers, process-wide, set by tests and headless
// programs.
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>
#include <utility>

#include "PMWIN.h"

namespace {

struct Answers {
    GuiMessageBoxHook hook = nullptr;
    std::deque<MsgBoxButton> queued;
};

Answers &answers()
{
    static Answers a;
    return a;
}

struct ButtonRow {
    MsgBoxButton code;
    QMessageBox::StandardButton qt;
    const char *name;  // in TOLMO_MSGBOX_AUTO
};

constexpr ButtonRow kButtons[] = {
    {MsgBoxBtnTyes, QMessageBox::Yes, "yes"},          {MsgBoxBtnTno, QMessageBox::No, "no"},
    {MsgBoxBtnTretry, QMessageBox::Retry, "retry"},    {MsgBoxBtnTcancel, QMessageBox::Cancel, "cancel"},
    {MsgBoxBtnTok, QMessageBox::Ok, "ok"},
};

QMessageBox::StandardButton qtButton(MsgBoxButton code)
{
    for (const ButtonRow &row : kButtons)
        if (row.code == code)
            return row.qt;
    return QMessageBox::NoButton;
}

MsgBoxButton codeOf(QMessageBox::StandardButton button)
{
    for (const ButtonRow &row : kButtons)
        if (row.qt == button)
            return row.code;
    return MsgBoxBtnTnone;
}

// The buttons of a box type in their order on the box; any unknown type is an OK box.
std::array<MsgBoxButton, 3> buttonsOf(MsgBoxType type)
{
    switch (type) {
    case MsgBoxTyesno: return {MsgBoxBtnTyes, MsgBoxBtnTno, MsgBoxBtnTnone};
    case MsgBoxTretrycancel: return {MsgBoxBtnTretry, MsgBoxBtnTcancel, MsgBoxBtnTnone};
    case MsgBoxTokcancel: return {MsgBoxBtnTok, MsgBoxBtnTcancel, MsgBoxBtnTnone};
    case MsgBoxTyesnocancel: return {MsgBoxBtnTyes, MsgBoxBtnTno, MsgBoxBtnTcancel};
    case MsgBoxTok: break;
    }
    return {MsgBoxBtnTok, MsgBoxBtnTnone, MsgBoxBtnTnone};
}

// Which button has the focus: No the second, Cancel the third of a Yes/No/Cancel box and
// the second of any other, anything else the first; never past the last button.
int defaultIndex(MsgBoxType type, MsgBoxButton defButton, int count)
{
    int index = 0;
    if (defButton == MsgBoxBtnTno)
        index = 1;
    else if (defButton == MsgBoxBtnTcancel)
        index = type == MsgBoxTyesnocancel ? 2 : 1;
    return std::min(index, count - 1);
}

QMessageBox::Icon iconOf(MsgBoxSymbol symbol)
{
    switch (symbol) {
    case MsgBoxSymTerror: return QMessageBox::Critical;
    case MsgBoxSymTwarning: return QMessageBox::Warning;
    case MsgBoxSymTinformation:
    case MsgBoxSymTworking: return QMessageBox::Information;
    case MsgBoxSymTquestion: return QMessageBox::Question;
    case MsgBoxSymTnone: break;
    }
    return QMessageBox::NoIcon;
}

// The owner: the client of the window, or of the base window for handle 0.
QWidget *ownerOf(HandleType window)
{
    const PMWNDREC *slot = PMSlot(window == 0 ? PmBaseWindow : window);
    return slot && (slot->flags & PmSlotInUse) ? PMHandleLookup<QWidget>(slot->client) : nullptr;
}

bool headless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// The answer given in place of the user, if any: true and the button (MsgBoxBtnTnone
// closes the box without one).
bool automaticAnswer(const GUIMSGBOXREC &box, MsgBoxButton *answer)
{
    Answers &a = answers();
    if (a.hook) {
        *answer = a.hook(&box);
        return true;
    }
    if (!a.queued.empty()) {
        *answer = a.queued.front();
        a.queued.pop_front();
        return true;
    }
    if (const char *env = std::getenv("TOLMO_MSGBOX_AUTO"); env && *env) {
        const std::string_view wanted(env);
        *answer = wanted == "default" ? box.defButton : MsgBoxBtnTnone;
        for (const ButtonRow &row : kButtons)
            if (wanted == row.name)
                *answer = row.code;
        return true;
    }
    if (headless()) {
        std::fprintf(stderr, "message box answered with its default button: %s: %s\n", box.title ? box.title : "",
                     box.text ? box.text : "");
        *answer = box.defButton;
        return true;
    }
    return false;
}

}  // namespace

MsgBoxButton GuiCreateMessageBox(MsgBoxType type, const char *title, const char *text, MsgBoxSymbol symbol,
                                 MsgBoxButton defButton, HandleType window)
{
    if (!qApp)
        return MsgBoxBtnTnone;
    GUIMSGBOXREC info{type, symbol, {}, MsgBoxBtnTnone, window, title, text};
    const auto buttons = buttonsOf(type);
    int count = 0;
    for (MsgBoxButton b : buttons)
        if (b != MsgBoxBtnTnone)
            info.buttons[count++] = b;

    QPointer<QMessageBox> box = new QMessageBox(ownerOf(window));
    box->setWindowModality(box->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    box->setWindowTitle(PMToQString(title));
    // The framework's texts are never markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(PMToQString(text));
    box->setIcon(iconOf(symbol));
    for (int i = 0; i < count; ++i)
        box->addButton(qtButton(info.buttons[i]));
    info.defButton = info.buttons[defaultIndex(type, defButton, count)];
    box->setDefaultButton(qtButton(info.defButton));

    MsgBoxButton answer = MsgBoxBtnTnone;
    if (automaticAnswer(info, &answer)) {
        QTimer::singleShot(0, box, [box, answer] {
            if (QAbstractButton *button = box->button(qtButton(answer)))
                button->click();
            else
                box->done(0);
        });
    }
    box->exec();
    // The owner's removal during the box deletes the box with it.
    if (!box)
        return MsgBoxBtnTnone;
    const MsgBoxButton result = codeOf(box->standardButton(box->clickedButton()));
    delete box.data();
    return result;
}

GuiMessageBoxHook GuiSetMessageBoxHook(GuiMessageBoxHook hook) { return std::exchange(answers().hook, hook); }

void GuiQueueMessageBoxAnswer(MsgBoxButton button) { answers().queued.push_back(button); }
