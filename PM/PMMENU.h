// PMMENU.h: the menu windows of menu bars and pop-up menus, and the menu sub-procedure
// that turns their events into framework messages.
//
// A menu window is a PmMenuBar (a window's menu bar, placed in its frame) or a
// PmPopupMenu (a pop-up menu, a child of the window's client). It keeps what the
// platform keeps in a menu: its MNUREC (the menu window's word 0) and the entry of each
// item under the item's handle, which is the item's command identifier. Entries are
// QActions; a submenu is a QMenu whose menu action is the item's entry. The handles in
// the records (MNUREC.system, MNUITMREC.system, the slot's menuBar and accelTable) are
// numbers of the handle table.
//
// The menu window knows its window by handle and client, never by pointer: every event
// asks whether that window is still there (PMLiveSlot) before it routes anything, and
// after each router call the next step asks again.
#pragma once
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "PMINT.h"

// No presentation colour set on the menu window.
inline constexpr LONG PmMenuColorUnset = -1;

struct PmMenuData {
    MNUREC *menu = nullptr;
    HandleType window = HandleTnone;
    PmHandle client = PmNoHandle;
    // The entry of every item but groups, by item handle.
    std::unordered_map<HandleType, QPointer<QAction>> actions;
    // The presentation colours set on the menu window (0xRRGGBB, PmMenuColorUnset).
    LONG foreground = PmMenuColorUnset, background = PmMenuColorUnset, border = PmMenuColorUnset;
};

class PmMenuBar : public QMenuBar {
public:
    explicit PmMenuBar(QWidget *parent);
    PmMenuData data;
};

class PmPopupMenu : public QMenu {
public:
    explicit PmPopupMenu(QWidget *parent);
    PmMenuData data;
};

// The menu window of a handle with its data, while its window is still there; null
// otherwise (both out-parameters null).
PmMenuData *PMMenuData(PmHandle menuWindow, QWidget **widget = nullptr);

// One accelerator entry: the key combination and the item it commands.
struct PmAccelEntry {
    QKeySequence keys;
    HandleType item;
};

// What a walk builds: the menu window's data (entries are entered into it) and the
// accelerator table (null for a pop-up menu, which has none).
struct PmMenuBuild {
    PmMenuData *data;
    PmHandle menuWindow;
    std::vector<PmAccelEntry> *accels;
    std::vector<std::pair<MNUITMREC *, QPointer<QAction>>> bitmaps;  // items that show a bitmap
};

// Fills a new menu window (menu bar or pop-up menu) with the item chain: the entries, the
// accelerators and the bitmaps, and watches its highlight.
void PMFillMenu(QWidget *root, PmMenuBuild &build, MNUITMREC *first);

// Appends the entries of an item chain to a menu bar or menu, and their accelerators to
// the table; the number of entries appended at this level (a group's children count at
// the level of the group).
int PMWalkMenuItem(MNUITMREC *first, PmMenuBuild &build, QWidget *target);
// Builds the item's accelerator text (stored as the item's accelText, owned by the item)
// and appends its entries to the table; the text's length in bytes, 0 when the item has
// no accelerator (its accelText is then null).
int PMGetMenuAccel(MNUITMREC *item, std::vector<PmAccelEntry> *table);

// The menu messages of a window's client.
enum class PmMenuMsg {
    Command,  // a menu item chosen, or its accelerator pressed
    Help,     // a help item chosen
    Select,   // an item highlighted
};
// The menu sub-procedure for the window of that client: 0 when handled, -1 when not (the
// window or the item is gone). posting: the selection is about to post a command (the user
// chose the item), so the item is not remembered as the selected item.
LONG PMMenuSubProc(HandleType window, PmHandle client, PmMenuMsg msg, HandleType item, bool posting = false);

// The text of a menu entry in Qt's form: "~" marks the mnemonic, "&" stands for itself.
QString PMMenuText(const std::string &text);
