// VARREF.cpp: variable references of the seven kinds: reading, writing, arrays and copies.
//
// Every kind is one row of kindTable with its operations; the functions of this file go
// through that table and nothing else looks at a reference's kind. A row evaluates the
// parts of its reference (each name part is a value string, each index a short) and calls
// the kind's store with plain texts. A kind without arrays has no list operations.
#include <cmath>

#include "ScopeExit.h"
#include "VAR_LOC.h"

namespace {

// ---- GUI ------------------------------------------------------------------------------------

// The name of a GUI part with its index appended; false when it does not evaluate.
bool guiName(const GUIVARREC *part, std::string &name)
{
    if (!part || !part->varName)
        return false;
    if (varIsLiteral(part->varName) && !part->index) {
        name = part->varName + 1;
        return !name.empty();
    }
    return varPackGuiName(part->varName, varEvalIndex(part->index, -1), name);
}

RtnStatus guiRetrieve(const VARREC &var, const char *format, std::int16_t dstType, void *destination,
                      std::int16_t length)
{
    std::string name;
    if (!guiName(var.u.gui.varLo, name))
        return RtnError;
    return VarRetrieveGuiVariable(name.c_str(), format, dstType, destination, length);
}

RtnStatus guiModify(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    std::string name;
    if (!guiName(var.u.gui.varLo, name))
        return RtnError;
    return VarModifyGuiVariable(name.c_str(), format, srcType, source);
}

MemIndex guiRetrieveList(const VARREC &var, const char *format, std::int16_t dstType, void **list, MemSize elemLen)
{
    return VarRetrieveGuiVariables(var.u.gui.varLo, var.u.gui.varHi, format, dstType, list, elemLen);
}

RtnStatus guiModifyList(const VARREC &var, const char *format, const void *list)
{
    return VarModifyGuiVariables(var.u.gui.varLo, var.u.gui.varHi, format, list);
}

RtnStatus guiInitialize(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    return VarInitializeGuiVariables(var.u.gui.varLo, var.u.gui.varHi, format, srcType, source);
}

// ---- Database -------------------------------------------------------------------------------

// The four names of a database part, all required.
struct DbNames {
    explicit DbNames(const DBVARREC &part)
        : database(part.dbname), recordType(part.rectype), recordName(part.recname), field(part.field)
    {
    }
    bool usable() const { return database.usable() && recordType.usable() && recordName.usable() && field.usable(); }
    VarNamePart database, recordType, recordName, field;
};

RtnStatus dbRetrieve(const VARREC &var, const char *format, std::int16_t dstType, void *destination,
                     std::int16_t length)
{
    const DBVARREC *part = var.u.db.varLo;
    if (!part)
        return RtnError;
    DbNames names(*part);
    if (!names.usable())
        return RtnError;
    return VarRetrieveDbVariable(names.database.text(), names.recordType.text(), names.recordName.text(),
                                 names.field.text(), varEvalIndex(part->index, 0), format, dstType, destination,
                                 length);
}

RtnStatus dbModify(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    const DBVARREC *part = var.u.db.varLo;
    if (!part)
        return RtnError;
    DbNames names(*part);
    if (!names.usable())
        return RtnError;
    return VarModifyDbVariable(names.database.text(), names.recordType.text(), names.recordName.text(),
                               names.field.text(), varEvalIndex(part->index, 0), format, srcType, source);
}

MemIndex dbRetrieveList(const VARREC &var, const char *format, std::int16_t dstType, void **list, MemSize elemLen)
{
    return VarRetrieveDbVariables(var.u.db.varLo, var.u.db.varHi, format, dstType, list, elemLen);
}

RtnStatus dbModifyList(const VARREC &var, const char *format, const void *list)
{
    return VarModifyDbVariables(var.u.db.varLo, var.u.db.varHi, format, list);
}

RtnStatus dbInitialize(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    return VarInitializeDbVariables(var.u.db.varLo, var.u.db.varHi, format, srcType, source);
}

// ---- C --------------------------------------------------------------------------------------

RtnStatus cRetrieve(const VARREC &var, const char *format, std::int16_t dstType, void *destination,
                    std::int16_t length)
{
    const CVARREC *part = var.u.c.varLo;
    if (!part)
        return RtnError;
    VarNamePart name(part->varName);
    if (!name.usable())
        return RtnError;
    return VarRetrieveRegCVariable(name.text(), varEvalIndex(part->index, 0), format, dstType, destination, length);
}

RtnStatus cModify(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    const CVARREC *part = var.u.c.varLo;
    if (!part)
        return RtnError;
    VarNamePart name(part->varName);
    if (!name.usable())
        return RtnError;
    return VarModifyRegCVariable(name.text(), varEvalIndex(part->index, 0), format, srcType, source);
}

MemIndex cRetrieveList(const VARREC &var, const char *format, std::int16_t dstType, void **list, MemSize elemLen)
{
    return VarRetrieveRegCVariables(var.u.c.varLo, var.u.c.varHi, format, dstType, list, elemLen);
}

RtnStatus cModifyList(const VARREC &var, const char *format, const void *list)
{
    return VarModifyRegCVariables(var.u.c.varLo, var.u.c.varHi, format, list);
}

RtnStatus cInitialize(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    return VarInitializeRegCVariables(var.u.c.varLo, var.u.c.varHi, format, srcType, source);
}

// ---- Property -------------------------------------------------------------------------------

// The resolved object, property name and index of a property part.
class PropertyParts {
public:
    explicit PropertyParts(const PROPVARREC &part)
        : name_(part.proptype == PropTnone ? part.propname : nullptr), index_(varEvalIndex(part.index, 0))
    {
        resolved_ = VarResolveObject(part.object, &object_) == RtnOk;
    }
    ~PropertyParts() { MemFree(object_); }
    PropertyParts(const PropertyParts &) = delete;
    PropertyParts &operator=(const PropertyParts &) = delete;

    bool resolved() const { return resolved_; }
    const OBJIDREC *object() const { return object_; }
    const char *name() const { return name_.text(); }
    SHORT index() const { return index_; }

private:
    OBJIDREC *object_ = nullptr;
    bool resolved_ = false;
    VarNamePart name_;
    SHORT index_;
};

RtnStatus propRetrieve(const VARREC &var, const char *format, std::int16_t dstType, void *destination,
                       std::int16_t length)
{
    const PROPVARREC *part = var.u.prop.varLo;
    if (!part)
        return RtnError;
    PropertyParts parts(*part);
    if (!parts.resolved())
        return RtnError;
    return VarRetrievePropertyVariable(parts.object(), parts.name(), part->proptype, parts.index(), format, dstType,
                                       destination, length);
}

RtnStatus propModify(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    const PROPVARREC *part = var.u.prop.varLo;
    if (!part)
        return RtnError;
    PropertyParts parts(*part);
    if (!parts.resolved())
        return RtnError;
    return VarModifyPropertyVariable(parts.object(), parts.name(), part->proptype, parts.index(), format, srcType,
                                     source);
}

MemIndex propRetrieveList(const VARREC &var, const char *format, std::int16_t dstType, void **list, MemSize elemLen)
{
    return VarRetrievePropertyVariables(var.u.prop.varLo, var.u.prop.varHi, format, dstType, list, elemLen);
}

RtnStatus propModifyList(const VARREC &var, const char *format, const void *list)
{
    return VarModifyPropertyVariables(var.u.prop.varLo, var.u.prop.varHi, format, list);
}

RtnStatus propInitialize(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    return VarInitializePropertyVariables(var.u.prop.varLo, var.u.prop.varHi, format, srcType, source);
}

// ---- Profile --------------------------------------------------------------------------------

// File, application and key, each optional; a part that is present must evaluate.
struct ProfileNames {
    explicit ProfileNames(const PROFILEVARREC &part) : file(part.filename), application(part.appname), key(part.key) {}
    bool evaluated() const
    {
        return (!file.present() || file.text()) && (!application.present() || application.text()) &&
               (!key.present() || key.text());
    }
    VarNamePart file, application, key;
};

RtnStatus profileRetrieve(const VARREC &var, const char *format, std::int16_t dstType, void *destination,
                          std::int16_t length)
{
    if (!var.u.profile.var)
        return RtnError;
    ProfileNames names(*var.u.profile.var);
    if (!names.evaluated())
        return RtnError;
    return VarRetrieveProfileVariable(names.file.text(), names.application.text(), names.key.text(), format,
                                      dstType, destination, length);
}

RtnStatus profileModify(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    if (!var.u.profile.var)
        return RtnError;
    ProfileNames names(*var.u.profile.var);
    if (!names.evaluated())
        return RtnError;
    return VarModifyProfileVariable(names.file.text(), names.application.text(), names.key.text(), format,
                                    srcType, source);
}

// ---- User -----------------------------------------------------------------------------------

RtnStatus userRetrieve(const VARREC &var, const char *format, std::int16_t dstType, void *destination,
                       std::int16_t length)
{
    if (!var.u.user.var)
        return RtnError;
    VarUserParts parts(*var.u.user.var);
    if (!parts.kind())
        return RtnError;
    return VarRetrieveUserVariable(parts.kind(), parts.args(), format, dstType, destination, length);
}

RtnStatus userModify(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    if (!var.u.user.var)
        return RtnError;
    VarUserParts parts(*var.u.user.var);
    if (!parts.kind())
        return RtnError;
    return VarModifyUserVariable(parts.kind(), parts.args(), format, srcType, source);
}

MemIndex userRetrieveList(const VARREC &var, const char *format, std::int16_t dstType, void **list, MemSize elemLen)
{
    return VarRetrieveUserVariables(var.u.user.var, format, dstType, list, elemLen);
}

RtnStatus userModifyList(const VARREC &var, const char *format, const void *list)
{
    return VarModifyUserVariables(var.u.user.var, format, list);
}

// ---- DDE ------------------------------------------------------------------------------------

RtnStatus ddeRetrieve(const VARREC &var, const char *format, std::int16_t dstType, void *destination,
                      std::int16_t length)
{
    const DDEVARREC *part = var.u.dde.var;
    if (!part)
        return RtnError;
    VarNamePart application(part->appname), topic(part->topic), item(part->item);
    return VarRetrieveDDEVariable(application.text(), topic.text(), item.text(), format, dstType, destination,
                                  length);
}

RtnStatus ddeModify(const VARREC &var, const char *format, std::int16_t srcType, const void *source)
{
    const DDEVARREC *part = var.u.dde.var;
    if (!part)
        return RtnError;
    VarNamePart application(part->appname), topic(part->topic), item(part->item);
    return VarModifyDDEVariable(application.text(), topic.text(), item.text(), format, srcType, source);
}

// ---- The table of kinds ---------------------------------------------------------------------

struct VarKindOps {
    VarType type;
    // A high part, for the kinds whose references can name a range.
    bool (*hasHigh)(const VARREC &var);
    RtnStatus (*retrieve)(const VARREC &var, const char *format, std::int16_t dstType, void *destination,
                          std::int16_t length);
    RtnStatus (*modify)(const VARREC &var, const char *format, std::int16_t srcType, const void *source);
    // Null for kinds without arrays.
    MemIndex (*retrieveList)(const VARREC &var, const char *format, std::int16_t dstType, void **list,
                             MemSize elemLen);
    RtnStatus (*modifyList)(const VARREC &var, const char *format, const void *list);
    RtnStatus (*initializeList)(const VARREC &var, const char *format, std::int16_t srcType, const void *source);
};

bool guiHigh(const VARREC &var) { return var.u.gui.varHi != nullptr; }
bool dbHigh(const VARREC &var) { return var.u.db.varHi != nullptr; }
bool cHigh(const VARREC &var) { return var.u.c.varHi != nullptr; }
bool propHigh(const VARREC &var) { return var.u.prop.varHi != nullptr; }

// One row per VarType, in value order from VarTgui.
constexpr VarKindOps kindTable[] = {
    {VarTgui, guiHigh, guiRetrieve, guiModify, guiRetrieveList, guiModifyList, guiInitialize},
    {VarTdb, dbHigh, dbRetrieve, dbModify, dbRetrieveList, dbModifyList, dbInitialize},
    {VarTc, cHigh, cRetrieve, cModify, cRetrieveList, cModifyList, cInitialize},
    {VarTproperty, propHigh, propRetrieve, propModify, propRetrieveList, propModifyList, propInitialize},
    {VarTprofile, nullptr, profileRetrieve, profileModify, nullptr, nullptr, nullptr},
    // A user variable has no range; initialising one is a plain write.
    {VarTuser, nullptr, userRetrieve, userModify, userRetrieveList, userModifyList, userModify},
    {VarTdde, nullptr, ddeRetrieve, ddeModify, nullptr, nullptr, nullptr},
};

constexpr bool tableInValueOrder()
{
    std::int16_t expected = VarTgui;
    for (const VarKindOps &row : kindTable)
        if (row.type != expected++)
            return false;
    return expected == VarTdde + 1;
}
static_assert(tableInValueOrder(), "one row per variable kind, in value order");

const VarKindOps *kindOf(const VARREC *var)
{
    if (!var || var->vtype < VarTgui || var->vtype > VarTdde)
        return nullptr;
    return &kindTable[var->vtype - VarTgui];
}

bool hasDefault(const VARREC &var) { return var.defval && var.defval[0] != '\0'; }

}  // namespace

// ---- One value ------------------------------------------------------------------------------

SHORT VarIsArrayVariable(const VARREC *var)
{
    const VarKindOps *kind = kindOf(var);
    return kind && kind->hasHigh && kind->hasHigh(*var) ? 1 : 0;
}

RtnStatus VarRetrieveVariable(BOOL useDefault, const VARREC *var, const char *format, std::int16_t dstType,
                              void *destination, std::int16_t length)
{
    if (!var || !destination)
        return RtnError;
    varNullify(dstType, destination);
    if (useDefault && hasDefault(*var)) {
        if (VarRetrieveValue(var->defval, format, dstType, destination, length) != RtnOk)
            return RtnError;
        VarModifyVariable(var, nullptr, dstType, destination);
        return RtnOk;
    }
    const VarKindOps *kind = kindOf(var);
    if (kind && kind->retrieve(*var, format, dstType, destination, length) == RtnOk)
        return RtnOk;
    if (dstType == DataTstring)
        varFreeText(*static_cast<String *>(destination));
    varNullify(dstType, destination);
    if (!hasDefault(*var))
        return RtnError;
    return VarRetrieveValue(var->defval, format, dstType, destination, length);
}

RtnStatus VarModifyVariable(const VARREC *var, const char *format, std::int16_t srcType, const void *source)
{
    const VarKindOps *kind = kindOf(var);
    if (!kind)
        return RtnError;
    if (VarIsArrayVariable(var))
        return VarInitializeVariables(var, format, srcType, source);
    return kind->modify(*var, format, srcType, source);
}

// ---- Arrays ---------------------------------------------------------------------------------

MemIndex VarRetrieveVariables(const VARREC *var, const char *format, std::int16_t dstType, void **list,
                              MemSize elemLen)
{
    if (!list)
        return 0;
    *list = nullptr;
    const VarKindOps *kind = kindOf(var);
    if (!kind || !kind->retrieveList)
        return 0;
    return kind->retrieveList(*var, format, dstType, list, elemLen);
}

RtnStatus VarModifyVariables(const VARREC *var, const char *format, const void *list)
{
    const VarKindOps *kind = kindOf(var);
    if (!kind || !kind->modifyList || !list)
        return RtnError;
    return kind->modifyList(*var, format, list);
}

RtnStatus VarInitializeVariables(const VARREC *var, const char *format, std::int16_t srcType, const void *source)
{
    const VarKindOps *kind = kindOf(var);
    if (!kind || !kind->initializeList)
        return RtnError;
    return kind->initializeList(*var, format, srcType, source);
}

RtnStatus VarCopyVariable(const VARREC *source, const char *format, const VARREC *destination)
{
    if (!kindOf(source) || !kindOf(destination))
        return RtnError;
    if (VarIsArrayVariable(source)) {
        if (!VarIsArrayVariable(destination) && destination->vtype != VarTuser)
            return RtnError;
        String *values = nullptr;
        VarRetrieveVariables(source, format, DataTstring, reinterpret_cast<void **>(&values), 0);
        ScopeExit freeValues([&] { MemListFreeFree(values); });
        return values ? VarModifyVariables(destination, nullptr, values) : RtnError;
    }
    String text = nullptr;
    RtnStatus read = VarRetrieveVariable(false, source, format, DataTstring, &text, 0);
    if (read != RtnOk || !text) {
        varFreeText(text);
        text = NULL_CHARARRAY;
    }
    ScopeExit freeText([&] { varFreeText(text); });
    RtnStatus written = VarModifyVariable(destination, nullptr, DataTstring, &text);
    return read == RtnOk ? written : RtnError;
}

// ---- Conditions and counts ------------------------------------------------------------------

SHORT VarEvaluateConditional(const EXPRREC *expression)
{
    return expression ? VarEvaluateExpression(expression) : 1;
}

MemIndex VarRetrieveCountList(float start, float stop, float step, const char *format, String **list)
{
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, 20, 0));
    // Each value is computed from the start, so that steps such as 0.1 reach their end
    // value instead of passing it by a rounding error.
    double magnitude = std::fabs(static_cast<double>(step));
    double tolerance = magnitude * 1e-4;
    for (MemIndex k = 0; k < VarCountListMax; ++k) {
        double value = step > 0 ? start + k * magnitude : start - k * magnitude;
        if (step > 0 ? value > stop + tolerance : value < stop - tolerance)
            break;
        float number = static_cast<float>(value);
        if (!varAppendConverted(reinterpret_cast<void **>(list), DataTstring, 0, DataTfloat, &number, format))
            break;
    }
    return MemListCount(*list);
}
