// MNUPRO.h: menu and menu item routing, behaviour and updates.
//
// Menu bars (SysClassTmenu) and pop-up menus (SysClassTpopup) are MNUREC, their items
// MNUITMREC; both are live records of a window, which owns and frees them. The routers
// are the shared routing skeleton (WNDPRO.h) with the parts of three classes, registered
// by MnuInitialize: menu, pop-up menu and menu item. Within the item class, each item
// class (submenu, button, static, check, radio, group) has its handler family below,
// built on the MnuItemDefault… members they share. Nothing here keeps state: a check or
// radio item's mark lives in its menu window and, once selected, in its bound variable.
//
// Messages may destroy the owner window (any handler can): every function that routes a
// message, directly or through a Gui… operation that routes select, looks its window up
// again afterwards and does nothing more for it once it is gone.
#pragma once
#include "TOLMO.h"

// Registers the route classes of menus, pop-up menus and menu items; 0, -1 when the
// window module refuses them.
RtnStatus MnuInitialize();
// Removes them; 0.
RtnStatus MnuTerminate();

// ---- Routers -------------------------------------------------------------------------------
// Exactly one message is used: a non-zero system message, else a user message, else a
// non-zero action message; -1 with none or for a null record. A submenu or group first
// passes the same message to each of its children, depth first, and stops (0) as soon as
// the window is gone.
RtnStatus MnuItemMessageRouter(MNUITMREC *item, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                               ArgsList params);
// The routers of one kind of message; 0 for a null record.
RtnStatus MnuItemUserMsgRouter(MNUITMREC *item, const char *userMsg, ArgsList params);
RtnStatus MnuItemActMsgRouter(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus MnuItemSysMsgRouter(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);

// The same for menu bars and pop-up menus, which pass nothing to their items.
RtnStatus MnuMenuMessageRouter(MNUREC *menu, SysMsgType sysMsg, const char *userMsg, ActMsgType actMsg,
                               ArgsList params);
RtnStatus MnuMenuUserMsgRouter(MNUREC *menu, const char *userMsg, ArgsList params);
RtnStatus MnuMenuActMsgRouter(MNUREC *menu, ActMsgType actMsg, ArgsList params);
RtnStatus MnuMenuSysMsgRouter(MNUREC *menu, SysMsgType sysMsg, ArgsList params);

// ---- Menus ---------------------------------------------------------------------------------

// Runs one action for the menu: a send message here (from the menu's class, sub-class
// -1), every other type through ActDefaultActionHandler (its result). -1 for null.
RtnStatus MnuMenuActionHandler(MNUREC *menu, ACTREC *action, ArgsList params);
// Built-in behaviour: refresh updates the menu's colours (its items refresh on their own
// messages), help runs the owner window's help; anything else nothing.
RtnStatus MnuMenuActMsgHandler(MNUREC *menu, ActMsgType actMsg, ArgsList params);
// Close, save, refresh and help become action messages to the menu; set focus goes to the
// owner window; disable and enable act on the whole menu window.
RtnStatus MnuMenuSysMsgHandler(MNUREC *menu, SysMsgType sysMsg, ArgsList params);

// ---- Menu items: the members every item class shares ---------------------------------------

// A send message from the item (class 4, its item class as sub-class), every other type
// through ActDefaultActionHandler (its result). -1 for null.
RtnStatus MnuItemDefaultActionHandler(MNUITMREC *item, ACTREC *action, ArgsList params);
// Help runs the owner window's help; anything else (refresh included) nothing.
RtnStatus MnuItemDefaultActMsgHandler(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
// Close, save, refresh and help become action messages to the item; set focus goes to the
// owner window; disable and enable act on the item.
RtnStatus MnuItemDefaultSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);

// ---- Menu items by item class --------------------------------------------------------------
// The built-in behaviour of every class but the group adds refresh: the class's update
// (MnuUpdate…Item without first update). Check items add the system messages setcheck
// and clearcheck, radio items setradio. The action handlers are the shared one.

RtnStatus MnuItemSubMenuActionHandler(MNUITMREC *item, ACTREC *action, ArgsList params);
RtnStatus MnuItemSubMenuActMsgHandler(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus MnuItemSubMenuSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus MnuItemButtonActionHandler(MNUITMREC *item, ACTREC *action, ArgsList params);
RtnStatus MnuItemButtonActMsgHandler(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus MnuItemButtonSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus MnuItemStaticActionHandler(MNUITMREC *item, ACTREC *action, ArgsList params);
RtnStatus MnuItemStaticActMsgHandler(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus MnuItemStaticSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus MnuItemCheckActionHandler(MNUITMREC *item, ACTREC *action, ArgsList params);
RtnStatus MnuItemCheckActMsgHandler(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
// Setcheck checks an unchecked item and clearcheck clears a checked one, each routing
// select to it through the presentation layer.
RtnStatus MnuItemCheckSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus MnuItemRadioActionHandler(MNUITMREC *item, ACTREC *action, ArgsList params);
RtnStatus MnuItemRadioActMsgHandler(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
// Setradio: MnuSetClearRadios.
RtnStatus MnuItemRadioSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);
RtnStatus MnuItemGroupActionHandler(MNUITMREC *item, ACTREC *action, ArgsList params);
RtnStatus MnuItemGroupActMsgHandler(MNUITMREC *item, ActMsgType actMsg, ArgsList params);
RtnStatus MnuItemGroupSysMsgHandler(MNUITMREC *item, SysMsgType sysMsg, ArgsList params);

// Store variable, run on select before any handler: a check item writes its on value
// when it is checked, else its off value; a radio item writes its own value. The value
// is resolved to text and written as a string (the empty text when it does not resolve,
// so that the variable never keeps the other state). 0 without a bound variable; -1 for
// a null item or a failed write.
RtnStatus MnuItemCheckStoreVariable(MNUITMREC *item);
RtnStatus MnuItemRadioStoreVariable(MNUITMREC *item);

// Selects a radio item: nothing when it is checked already; otherwise the first checked
// radio item among its siblings (the children of its submenu or group, or the menu's top
// level) loses its mark without a message, and the item is checked through the
// presentation layer, which routes select to it. -1 for a null item.
RtnStatus MnuSetClearRadios(MNUITMREC *item);

// ---- Properties ----------------------------------------------------------------------------
// One property of the record into the destination, converted to dstType through the
// format (length for character arrays). Menus and items never produce lists: with list
// not null only the properties that come from the owner window (argument, window handle,
// parent window handle) answer, through WndWindowPropHandler. -1 for a null record or a
// property that the class does not have.

RtnStatus MnuMenuPropHandler(MNUREC *menu, PropType code, SHORT low, SHORT high, const char *format,
                             std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemDefaultPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);
// Add the label, resolved (the destination's empty value when it does not resolve).
RtnStatus MnuItemSubMenuPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemButtonPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                   std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemStaticPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                   std::int16_t dstType, void *destination, void **list, std::int16_t length);
// Add the label and the value: the on value when checked, else the off value.
RtnStatus MnuItemCheckPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length);
// Add the label and the value: the item's own value.
RtnStatus MnuItemRadioPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemGroupPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length);

// ---- Updates from variables ----------------------------------------------------------------

// The first update of a new menu: its colours, then every item in chain order, depth
// first (a submenu before its children; a group only through its children). Stops when a
// select routed by a check or radio item's first update took the window. -1 for a null
// menu or one whose window is not in the window table.
RtnStatus MnuCreateMenu(MNUREC *menu);
// The menu's three colours (0xRRGGBB, -1 unchanged), all -1 first. A colour setting with
// a whole colour value gives that value (-1 when it does not resolve as a long); one with
// components gives each component's low byte, the setting's stored colour standing in for
// a component that is absent or does not resolve (the stored colour is not changed).
// Without a setting: on the first update the framework colour of the class (menus
// 342-344, pop-up menus 345-347), else -1. 0; -1 for a null menu.
RtnStatus MnuMenuColor(BOOL firstUpdate, MNUREC *menu, LONG *foreground, LONG *background, LONG *border);
// MnuMenuColor to the menu window (GuiModifyMenu's result); -1 for a null menu.
RtnStatus MnuUpdateMenu(BOOL firstUpdate, MNUREC *menu);
// One item from its resources and variables: on the first update its privilege (an item
// whose privilege value exceeds the current level is disabled, and nothing enables it
// again here); a check item's mark from its variable (read with its default on the first
// update) compared with its on value, a radio item's selection when its variable equals
// its value, each changed only when it differs (which routes select); then its bitmap (a
// new file name from the bitmap's value string) or its label unless that is a literal.
// 0; -1 for a null item.
RtnStatus MnuUpdateSubMenuItem(BOOL firstUpdate, MNUITMREC *item);
RtnStatus MnuUpdateButtonItem(BOOL firstUpdate, MNUITMREC *item);
RtnStatus MnuUpdateStaticItem(BOOL firstUpdate, MNUITMREC *item);
RtnStatus MnuUpdateCheckItem(BOOL firstUpdate, MNUITMREC *item);
RtnStatus MnuUpdateRadioItem(BOOL firstUpdate, MNUITMREC *item);

// ---- Property handlers ---------------------------------------------------------------------
// Each copies one property of the record into the destination, converted to dstType
// through the format; -1 for a property the class does not have. The property variables
// reach them through VarRegisterPropHandler (VARPRO.h): MnuInitialize registers them
// (SysClassTmenu and SysClassTpopup for the menu handler, SysClassTmenuitem with each item
// class) and MnuTerminate removes them.
RtnStatus MnuMenuPropHandler(MNUREC *menu, PropType code, SHORT low, SHORT high, const char *format,
                             std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemDefaultPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemSubMenuPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                    std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemButtonPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                   std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemStaticPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                   std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemCheckPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemRadioPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length);
RtnStatus MnuItemGroupPropHandler(MNUITMREC *item, PropType code, SHORT low, SHORT high, const char *format,
                                  std::int16_t dstType, void *destination, void **list, std::int16_t length);
