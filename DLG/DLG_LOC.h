// DLG_LOC.h: what the dialog module's files share: the parts of the item classes, value
// resolution, property answers and the layout of list columns.
#pragma once
#include <vector>

#include "DLGPRO.h"
#include "MEMPRO.h"
#include "TOLMO.h"
#include "VARPRO.h"
#include "WNDPRO.h"

// A value string that begins with it is a literal; the control got it at creation.
inline constexpr char DlgLiteralMarker = '"';
// Width of a list column without a width value, and the longest line a list is given.
inline constexpr int DlgColumnDefaultWidth = 10;
inline constexpr int DlgListLineMax = 32000;

// ---- The item classes ----------------------------------------------------------------------

using DlgItemPropFn = RtnStatus (*)(DLGITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);

// The parts of one item class, as the routers, the dialog's first update and the property
// variables use them (DLGROUTE.cpp).
struct DLGITEMCLASS {
    DlgItmClassType itemClass;
    RtnStatus (*actionHandler)(DLGITMREC *item, ACTREC *action, ArgsList params);
    RtnStatus (*actMsgHandler)(DLGITMREC *item, ActMsgType actMsg, ArgsList params);
    RtnStatus (*sysMsgHandler)(DLGITMREC *item, SysMsgType sysMsg, ArgsList params);
    DlgItemPropFn propHandler;
    // Copies the control's state into the variable for the action messages of storeOn.
    RtnStatus (*storeVariable)(DLGITMREC *item, ActMsgType actMsg);
    ActMsgMask storeOn;
    // The update from variables (null: the class has none).
    RtnStatus (*update)(SHORT firstUpdate, DLGITMREC *item);
};
// The parts of an item class 1-10, else null.
const DLGITEMCLASS *dlgItemClass(SHORT itemClass);
// Registers the parts of dialogs and items with the routing skeleton and their property
// handlers with the variables module, or (off) removes them; -1 when one is refused.
RtnStatus dlgRegisterClasses(bool on);

// ---- Texts and values ----------------------------------------------------------------------

// A text this module owns for the length of a call: freed unless it is the shared empty text.
class DlgText {
public:
    DlgText() = default;
    ~DlgText() { reset(); }
    DlgText(const DlgText &) = delete;
    DlgText &operator=(const DlgText &) = delete;

    String *out()
    {
        reset();
        return &text_;
    }
    const char *get() const { return text_; }
    // Hands the text over; the caller now owns it.
    String release()
    {
        String t = text_;
        text_ = nullptr;
        return t;
    }
    void reset()
    {
        if (text_ && text_ != NULL_CHARARRAY)
            MemFree(text_);
        text_ = nullptr;
    }

private:
    String text_ = nullptr;
};

// A value string evaluated into the type; false (and an empty value) for no value string or
// one that does not evaluate.
bool dlgResolveText(const char *value, DlgText *text);
bool dlgResolveShort(const char *value, SHORT *result);
bool dlgResolveLong(const char *value, LONG *result);
bool dlgResolveFloat(const char *value, float *result);
// A message parameter (already a text) as a number; false without it, or when it is not
// wholly a number in range.
bool dlgParamShort(ArgsList params, MemIndex index, SHORT *result);
bool dlgParamLong(ArgsList params, MemIndex index, LONG *result);
bool dlgParamFloat(ArgsList params, MemIndex index, float *result);
const char *dlgParamText(ArgsList params, MemIndex index);
// True when the help reference names anything to show.
bool dlgHasHelp(const HELPIDREC *help);

// ---- Property answers ----------------------------------------------------------------------

// The destination of one property read; every put converts to dstType through the format.
struct DlgPropOut {
    SHORT low;
    SHORT high;
    const char *format;
    std::int16_t dstType;
    void *destination;
    void **list;
    std::int16_t length;

    // One value of srcType (a String* for texts), into the destination, or as a list of one
    // element when only a list destination is given.
    RtnStatus put(std::int16_t srcType, const void *value) const;
    RtnStatus putShort(SHORT value) const { return put(DataTshort, &value); }
    RtnStatus putLong(LONG value) const { return put(DataTlong, &value); }
    RtnStatus putFloat(float value) const { return put(DataTfloat, &value); }
    // A null text answers the empty text.
    RtnStatus putText(const char *text) const;
    // Success without a value: the destination keeps its type's empty value.
    RtnStatus none() const;
    // Hands the entries low..high of a list (type 1 or 2, this module's) to the list
    // destination and frees it; null gives an empty list.
    RtnStatus putList(void *values) const;
};

// ---- List columns --------------------------------------------------------------------------

// A column's width: its width value as a short, DlgColumnDefaultWidth without one; 0 and
// less (also a value that does not evaluate) leave the column out.
int dlgColumnWidth(const DLGITMREC *column);
// Where each column of a list box or combo box lies in its lines: its offset and width,
// the columns left out with width 0. Offsets and widths stay within DlgListLineMax.
struct DlgColumnSlot {
    DLGITMREC *column;
    int offset;
    int width;
};
std::vector<DlgColumnSlot> dlgColumnLayout(DLGITMREC *container);
// The part of a line that a column shows, blanks at both ends cut.
String dlgColumnPart(const char *line, const DlgColumnSlot &slot);

// ---- Updates -------------------------------------------------------------------------------

// The first update of one item and of the items of a group, in chain order; false once
// the window of the item is gone.
bool dlgFirstUpdateChain(DLGITMREC *first, WNDLIVEREC live);
