// RES_PRO.h: the resource store: template registries, instantiation into live windows,
// deep copy and freeing of resource records, loading, saving and deleting resource
// groups and objects in a resource database, and listing their names.
//
// Ownership: templates belong to the store until their group is freed (ResFreeResource)
// or the store stops; every copy, loaded object and list handed out belongs to the
// caller. Group names are stored in upper case; the functions that take a group name
// upper-case a copy and never write to the caller's text.
#pragma once
#include "TOLMO.h"

// ---- Shapes of the records' unions ---------------------------------------------------------
// The argument form of an action type: the types of one form have the same fields in the
// same stored places.
enum class ResActForm { None, CallC, NameArgs, SetVar, SendMsg, OneText, TwoText, CreateWnd, Timer, MsgBox, Help, Calc, InstallPopup };
constexpr ResActForm ResActionForm(std::int16_t type)
{
    switch (type) {
    case ActTcallc: return ResActForm::CallC;
    case ActTexecute:
    case ActTfreeguivar: return ResActForm::NameArgs;
    case ActTsetvar: return ResActForm::SetVar;
    case ActTsendmessage: return ResActForm::SendMsg;
    case ActTdeletefile:
    case ActTfreeresourcegroup:
    case ActTchangedirectory:
    case ActTmakedirectory:
    case ActTremovedirectory:
    case ActTinvokepopup:
    case ActTdeletedatabase:
    case ActTclosedatabase:
    case ActTterminatetimer:
    case ActTchangedrive: return ResActForm::OneText;
    case ActTrenamefile:
    case ActTcopyfile:
    case ActTrenamedatabase:
    case ActTcopydatabase:
    case ActTloadresourcegroup: return ResActForm::TwoText;
    case ActTcreatewindow: return ResActForm::CreateWnd;
    case ActTinitiatetimer: return ResActForm::Timer;
    case ActTinvokemessagebox: return ResActForm::MsgBox;
    case ActTinvokehelp: return ResActForm::Help;
    case ActTcalculate: return ResActForm::Calc;
    case ActTinstallpopup: return ResActForm::InstallPopup;
    default: return ResActForm::None;
    }
}
// The source form of a list column's lines.
enum class ResColSource { None, Var, Db, Count, ClassName, Object, Resource, File };
constexpr ResColSource ResColumnSource(std::int16_t colType)
{
    switch (colType) {
    case DlgLstColTvalue: return ResColSource::Var;
    case DlgLstColTrecordtype:
    case DlgLstColTrecordname:
    case DlgLstColTfieldname: return ResColSource::Db;
    case DlgLstColTcount: return ResColSource::Count;
    case DlgLstColTmodelclassname:
    case DlgLstColTmodelclassparent:
    case DlgLstColTmodelclassproperty:
    case DlgLstColTcmpclassname:
    case DlgLstColTcmpclassparent:
    case DlgLstColTcmpclassproperty: return ResColSource::ClassName;
    case DlgLstColTobjectsystemclass:
    case DlgLstColTobjectsubclass:
    case DlgLstColTobjecthandle:
    case DlgLstColTobjectresourceid: return ResColSource::Object;
    case DlgLstColTresourcegroup:
    case DlgLstColTresourceobjectname: return ResColSource::Resource;
    case DlgLstColTfilename:
    case DlgLstColTfiledate:
    case DlgLstColTfilesize: return ResColSource::File;
    default: return ResColSource::None;
    }
}

// ---- Start and stop ----------------------------------------------------------------------
RtnStatus ResInitialize();
RtnStatus ResTerminate();

// ---- Template registries -------------------------------------------------------------------
// Memory lists (type 9, one pointer per element) of the loaded templates, slot 0 a null
// entry; menus and pop-up menus share one list. A name finds the first template from
// slot 1 upward whose resName equals it (case-sensitive).
extern WNDREC **WndTemplateListHead;
extern DLGREC **DlgTemplateListHead;
extern MNUREC **MnuTemplateListHead;

WNDREC *ResFindWindowTemplate(const char *resName);
DLGREC *ResFindDialogTemplate(const char *resName);
MNUREC *ResFindMenuTemplate(const char *resName);

// ---- Instantiation -------------------------------------------------------------------------
// -1, and nothing changed, when no template has the name (or the window has no object
// list for the installs).
RtnStatus ResInstantiateWindow(const char *resName, const String *args, WNDREC *window);
RtnStatus ResInstallDialog(const char *resName, const String *args, WNDREC *window);
RtnStatus ResInstallMenu(const char *resName, const String *args, WNDREC *window);
RtnStatus ResInstallPopupMenu(const char *resName, const String *args, WNDREC *window);

// ---- Deep copies ---------------------------------------------------------------------------
// A copy shares nothing with its source; a null source gives a null copy. The copy
// belongs to the caller. With install set, every copied dialog or menu item is appended
// to the object list of its owner window and gets the new index as its handle.
RtnStatus ResCopyWnd(const WNDREC *tmpl, WNDREC *window);
RtnStatus ResCopyDlg(const DLGREC *tmpl, bool install, DLGREC *dialog);
// The menu's owner must be set before the call (-1 when it is not).
RtnStatus ResCopyMnu(const MNUREC *tmpl, MNUREC *menu);
RtnStatus ResCopyItm(const DLGITMREC *item, DLGITMREC *parent, DLGREC *dialog, bool install, DLGITMREC **copy);
RtnStatus ResCopyMnuItm(const MNUITMREC *item, MNUITMREC *parent, MNUREC *menu, bool install, MNUITMREC **copy);
RtnStatus ResCopyActionOnList(const ACTONREC *first, ACTONREC **copy);
RtnStatus ResCopyActionOn(const ACTONREC *handler, ACTONREC **copy);
RtnStatus ResCopyAction(const ACTREC *action, ACTREC **copy);
RtnStatus ResCopyVar(const VARREC *variable, VARREC **copy);
RtnStatus ResCopyDbSpec(const DBVARREC *part, DBVARREC **copy);
RtnStatus ResCopyTarget(const TARGETOBJECTREC *target, TARGETOBJECTREC **copy);
RtnStatus ResCopyExprList(const EXPRREC *list, EXPRREC **copy);
// One expression of a list: the header at index `header` and the entries it counts (cut at
// the end of the list), then an end entry; a header counting 0 gives null.
RtnStatus ResCopyExpr(const EXPRREC *list, MemIndex header, EXPRREC **copy);
RtnStatus ResCopyArgs(const String *list, ArgsList *copy);
RtnStatus ResCopyString(const char *text, String *copy);
RtnStatus ResCopyColor(const COLORREC *color, COLORREC **copy);
RtnStatus ResCopyIcon(const ICONREC *icon, ICONREC **copy);
RtnStatus ResCopyHelp(const HELPIDREC *help, HELPIDREC **copy);
RtnStatus ResCopyCursor(const CURSORREC *cursor, CURSORREC **copy);
RtnStatus ResCopyFont(const FONTREC *font, FONTREC **copy);
RtnStatus ResCopyBitmapPtr(const BITMAPIDREC *bitmap, BITMAPIDREC **copy);
RtnStatus ResCopyBitmap3state(const BITMAP3STATEREC *bitmaps, BITMAP3STATEREC **copy);
// Fills an inline bitmap reference (destination's old texts are not freed).
RtnStatus ResCopyBitmap(const BITMAPIDREC *source, BITMAPIDREC *destination);

// ---- Freeing -------------------------------------------------------------------------------
// Each frees what the record owns; a null argument does nothing. The window, dialog,
// menu, item and variable records themselves stay with the caller, who also unlinks
// them; the part records (GUI, C, database, property, profile, user, DDE) are freed with
// their contents. Every function returns 0.
RtnStatus ResDestroyWindow(WNDREC *window);
RtnStatus ResDestroyDialog(DLGREC *dialog);
RtnStatus ResDestroyMenu(MNUREC *menu);
RtnStatus ResDestroyDialogItem(DLGITMREC *item);
RtnStatus ResDestroyMenuItem(MNUITMREC *item);
RtnStatus ResDestroyActionOnList(ACTONREC *first);
RtnStatus ResDestroyActionOn(ACTONREC *handler);
RtnStatus ResDestroyAction(ACTREC *action);
RtnStatus ResDestroyVariable(VARREC *variable);
RtnStatus ResDestroyGuiVar(GUIVARREC *part);
RtnStatus ResDestroyCVar(CVARREC *part);
RtnStatus ResDestroyDbVar(DBVARREC *part);
RtnStatus ResDestroyPropVar(PROPVARREC *part);
RtnStatus ResDestroyProfileVar(PROFILEVARREC *part);
RtnStatus ResDestroyUserVar(USERVARREC *part);
RtnStatus ResDestroyDDEVar(DDEVARREC *part);
// The target with its texts and object id list, and the record itself.
RtnStatus ResDestroyTarget(TARGETOBJECTREC *target);
// An expression list: the owned texts of its entries, then the list.
RtnStatus ResDestroyExprList(EXPRREC *list);
// The two texts of an inline bitmap reference (not the record).
RtnStatus dstyFreeBitmapIDRec(BITMAPIDREC *bitmap);

// ---- Loading -------------------------------------------------------------------------------
// Loads one group, or every group for "ALL" (the templates then carry the group "ALL"),
// into the registries. The database is opened by its name, else in the program's
// directory; a refused version closes it again and gives -1 without a message. 0 when
// something was loaded, -1 otherwise. Damaged objects are reported and skipped.
RtnStatus ResLoadResource(const char *database, const char *group);
// Frees every template whose group equals the text exactly; always 0.
RtnStatus ResFreeResource(const char *group);
// One object of the group (class 9, 1 or 2 and its resource name) as a new record owned
// by the caller, not registered; the database stays open. -1 when the database cannot
// be opened, its version is refused, or the group or the object is missing.
RtnStatus ResLoadResourceObject(const char *database, const char *group, const char *name, SHORT sysClass,
                                void **record);
// One group's templates appended to the caller's lists (made when null: type 9, one
// pointer per element, slot 0 a null entry); the database stays open. -1 as above.
RtnStatus ResLoadResourceGroup(const char *database, const char *group, WNDREC ***windows, DLGREC ***dialogs,
                               MNUREC ***menus);

// ---- Saving --------------------------------------------------------------------------------
// Writes the object (with everything below it) into the group, replacing every object of
// the group with the same resource name, whatever its class. 0 when saved (also for a
// null record, which saves nothing); -1 when the database cannot be opened, its version
// is refused, the name is missing or longer than 31 characters, or any part cannot be
// stored: the previous object then stays as it was. The database is not closed.
RtnStatus ResSaveWindow(const char *database, const char *group, const WNDREC *window);
RtnStatus ResSaveDialog(const char *database, const char *group, const DLGREC *dialog);
RtnStatus ResSaveMenu(const char *database, const char *group, const MNUREC *menu);

// ---- Deleting and listing ------------------------------------------------------------------
// Result codes of the list functions besides a count of names.
inline constexpr SHORT ResListNoName = -1;
inline constexpr SHORT ResListNoDatabase = -2;
inline constexpr SHORT ResListBadVersion = -3;
inline constexpr SHORT ResListNoGroup = -4;
// Names of the groups in key order, or of the group's objects of a class (9, 1, 2; -1
// every class) in directory order, each formatted with `format`; names beginning with an
// underscore are left out as the debug monitor's suppression level says. A new list is
// handed out in every case (empty on a negative result) unless list is null. The
// database is not closed.
SHORT ResRetrieveGroupNames(const char *database, const char *format, String **list);
SHORT ResRetrieveObjectNames(const char *database, const char *group, SHORT sysClass, const char *format,
                             String **list);
// A group with all its objects and its key; -1 when it cannot be opened or is missing.
RtnStatus ResDeleteResourceGroup(const char *database, const char *group);
// Every object of the group with the resource name; 0 also when none matched.
RtnStatus ResDeleteResourceObject(const char *database, const char *group, const char *name);
RtnStatus DeleteResourceGroup(LONG firstDirectoryRecord);
RtnStatus DeleteResourceObject(LONG firstDirectoryRecord, SHORT count, const char *const *names);

// ---- Version record ------------------------------------------------------------------------
// The open database's version as a new text (the caller's); -1 and null when it has none.
RtnStatus ResQueryDbVersionString(String *text);
// Writes the version record; -1 for a text longer than 31 characters.
RtnStatus ResUpdateDbVersionString(const char *text);
// A new copy of the program's version text.
RtnStatus ResQueryExeVersionString(String *text);
// Field by field as texts: k or -k for the first differing field k, 0 when equal.
SHORT ResCompareVersionString(const char *a, const char *b);
// 1 when the open database's version lies in the accepted range, else 0.
SHORT ResCheckDbVersion();
