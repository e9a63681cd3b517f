// VAREXPR.cpp: the evaluator of compiled expressions: conditions of event handlers and
// actions, and the assignments of calculate actions.
//
// A list (EXPRREC, TOLMOREC.h) holds expressions in postfix order, each introduced by a
// header counting its entries, the whole ended by a header of 0. One evaluation runs on a
// stack of VarExprStackSlots slots and a string pool of VarExprPoolBytes bytes, both in
// its own frame; every string a slot holds lives in the pool. Numbers are 32-bit longs
// and single-precision floats; GUI float variables (doubles) are narrowed when read.
//
// An entry that fails (a type error, a division by zero, a number out of range, too few
// operands, a full stack or pool) cuts the stack back to its expression's mark and skips
// the rest of that expression. The result is 0 when a value left on the stack is zero
// (strings and assignment targets never are), else 0 when the last expression failed,
// else 1. Lists come from resource files: the walk never leaves the list, and no
// operator reads below its expression's mark.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "VAR_LOC.h"

namespace {

// A string fetched from a variable needs more than this much room left in the pool.
constexpr std::size_t FetchReserve = 80;

// 16 bytes, so that slot distances are shifts.
struct Slot {
    // DataTnone (a value without a type: 0), ExprTstring, ExprTlong, ExprTfloat, or for an
    // assignment target SlotTarget and the variable's type (sval is then its name), which
    // no operator takes for a value.
    std::uint8_t type;
    union {
        std::int32_t ival;
        float fval;
        const char *sval;  // in the pool, or the list's own text for a string constant
    };
};
static_assert(sizeof(Slot) == 16);
constexpr std::uint8_t SlotTarget = 0x80;

// Slots are written field by field where they stand: building one elsewhere and copying
// it whole makes the processor wait for the partial stores.
void setLong(Slot &slot, std::int32_t value)
{
    slot.type = ExprTlong;
    slot.ival = value;
}

void setFloat(Slot &slot, float value)
{
    slot.type = ExprTfloat;
    slot.fval = value;
}

void setString(Slot &slot, const char *text)
{
    slot.type = ExprTstring;
    slot.sval = text;
}

// The value of a pair without a common numeric result.
void setNoType(Slot &slot)
{
    slot.type = DataTnone;
    slot.ival = 0;
}

bool isZero(const Slot &slot)
{
    switch (slot.type) {
    case ExprTlong: return slot.ival == 0;
    case ExprTfloat: return slot.fval == 0.0f;
    case DataTnone: return true;
    default: return false;  // strings and targets
    }
}

// The string pool of one evaluation.
class Pool {
public:
    std::size_t room() const { return VarExprPoolBytes - used_; }
    // Room for length bytes and a terminating zero; null when they do not fit.
    char *reserve(std::size_t length)
    {
        if (length + 1 > room())
            return nullptr;
        char *text = bytes_ + used_;
        used_ += length + 1;
        text[length] = '\0';
        return text;
    }
    const char *keep(const char *text, std::size_t length)
    {
        char *copy = reserve(length);
        if (copy)
            std::memcpy(copy, text, length);
        return copy;
    }
    const char *keep(const char *text) { return keep(text, std::strlen(text)); }

private:
    char bytes_[VarExprPoolBytes];
    std::size_t used_ = 0;
};

// The stack of one evaluation (slots the caller provides) and its pool. Every function
// that takes a Machine is inlined into the evaluation loop, so that the top and the mark
// stay in registers.
class Machine {
public:
    Machine(Slot *slots, Pool &pool) : base_(slots), top_(slots), mark_(slots), pool_(pool) {}
    Pool &pool() { return pool_; }

    int operands() const { return static_cast<int>(top_ - mark_); }
    void setMark() { mark_ = top_; }
    void cutToMark() { top_ = mark_; }
    int depth() const { return static_cast<int>(top_ - base_); }
    const Slot &at(int i) const { return base_[i]; }

    // A new slot on top, or null when the stack is full.
    Slot *push()
    {
        if (top_ - base_ >= VarExprStackSlots)
            return nullptr;
        return top_++;
    }
    bool pushLong(std::int32_t value)
    {
        Slot *slot = push();
        if (slot)
            setLong(*slot, value);
        return slot;
    }
    bool pushFloat(float value)
    {
        Slot *slot = push();
        if (slot)
            setFloat(*slot, value);
        return slot;
    }
    bool pushString(const char *text)
    {
        Slot *slot = push();
        if (slot)
            setString(*slot, text);
        return slot;
    }
    // The slot `depth` below the top (0: the top).
    Slot &top(int depth = 0) { return top_[-1 - depth]; }
    void drop(int count) { top_ -= count; }

private:
    Slot *base_;
    Slot *top_;   // one past the top slot
    Slot *mark_;  // the stack of the current expression begins here
    Pool &pool_;
};

// ---- Reading variables ----------------------------------------------------------------------

// Lookups of plain GUI names remembered by the address of the entry's text. A list keeps
// its texts for its whole life, so an entry names the same variable at every evaluation;
// a remembered lookup holds while no variable has been created or deleted since, and
// only while the text at that address is still the name it was made for (a list freed
// and another allocated in its place must not inherit it).
struct alignas(64) LookupMemo {  // one cache line each
    const char *name = nullptr;
    std::uint64_t generation = 0;
    VarGuiSlot slot;
    char text[32];
};
constexpr std::size_t MemoEntries = 256;
LookupMemo memo[MemoEntries];  // process-wide, on the one thread; valid entries only by the checks

bool sameText(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The slot of a GUI variable reference; kind VarGuiNoReference for any other value string.
VarGuiSlot lookUpGuiReference(const char *name)
{
    LookupMemo &entry = memo[(reinterpret_cast<std::uintptr_t>(name) >> 4) % MemoEntries];
    if (entry.name == name && entry.generation == varGuiStoreGeneration && sameText(entry.text, name))
        return entry.slot;
    VarGuiSlot slot = varLookUpGuiReference(name);
    std::size_t length = std::strlen(name);
    if (slot.kind != VarGuiNoReference && length < sizeof entry.text && !std::memchr(name, '(', length)) {
        entry.name = name;
        entry.generation = varGuiStoreGeneration;
        entry.slot = slot;
        std::memcpy(entry.text, name, length + 1);
    }
    return slot;
}

// A number from a variable's value string; a missing variable reads as 0.
void readNumber(const char *name, std::int16_t type, void *destination)
{
    VarGuiSlot variable = lookUpGuiReference(name);
    if (variable.kind == VarGuiNoReference) {
        VarRetrieveValue(name, nullptr, type, destination, 0);
        return;
    }
    if (!variable.value)
        return;
    // The two pairs of a compiled expression's own types, converted as the typed values
    // convert them; anything else through the typed values.
    if (variable.kind == DataTlong && type == DataTlong) {
        std::memcpy(destination, variable.value, sizeof(LONG));
    } else if (variable.kind == DataTdouble && type == DataTfloat) {
        double value = *static_cast<const double *>(variable.value);
        float narrowed = value > FLT_MAX    ? std::numeric_limits<float>::infinity()
                         : value < -FLT_MAX ? -std::numeric_limits<float>::infinity()
                                            : static_cast<float>(value);
        std::memcpy(destination, &narrowed, sizeof narrowed);
    } else {
        VarCopyMemoryVariable(variable.kind, variable.value, nullptr, type, destination, 0);
    }
}

// A string from a variable's value string, copied into the pool (the empty text for a
// missing variable); null when the pool is too full.
const char *readString(Pool &pool, const char *name)
{
    if (pool.room() <= FetchReserve)
        return nullptr;
    VarGuiSlot variable = lookUpGuiReference(name);
    if (variable.kind != VarGuiNoReference) {
        if (!variable.value)
            return pool.keep("");
        if (variable.kind == DataTstring)
            return pool.keep(*static_cast<String *>(variable.value));
    }
    String text = nullptr;
    VarRetrieveValue(name, nullptr, DataTstring, &text, 0);
    const char *kept = pool.keep(text ? text : "");
    varFreeText(text);
    return kept;
}

// ---- Operands -------------------------------------------------------------------------------

bool pushOperand(Machine &m, const EXPRREC &entry)
{
    if (entry.flags & ExprFconstant) {
        switch (entry.type) {
        case ExprTlong: return m.pushLong(entry.value.ival);
        case ExprTfloat: return m.pushFloat(entry.value.fval);
        case ExprTstring: return m.pushString(entry.value.sval ? varTextOf(entry.value.sval) : "");
        default: return false;
        }
    }
    if (entry.flags & ExprFtarget) {
        // The name of the variable to assign: a variable reference, or a literal text.
        if (!entry.value.sval || (entry.type != ExprTstring && entry.type != ExprTlong && entry.type != ExprTfloat))
            return false;
        const char *name = (entry.flags & ExprFvariable) ? entry.value.sval : m.pool().keep(varTextOf(entry.value.sval));
        Slot *slot = name ? m.push() : nullptr;
        if (!slot)
            return false;
        slot->type = SlotTarget | entry.type;
        slot->sval = name;
        return true;
    }
    if (entry.flags & ExprFvariable) {
        if (!entry.value.sval)
            return false;
        switch (entry.type) {
        case ExprTlong: {
            LONG value = 0;
            readNumber(entry.value.sval, DataTlong, &value);
            return m.pushLong(value);
        }
        case ExprTfloat: {
            float value = 0.0f;
            readNumber(entry.value.sval, DataTfloat, &value);
            return m.pushFloat(value);
        }
        case ExprTstring: {
            const char *text = readString(m.pool(), entry.value.sval);
            return text && m.pushString(text);
        }
        default: return false;
        }
    }
    if (entry.type == ExprTstring) {
        const char *text = m.pool().keep(entry.value.sval ? varTextOf(entry.value.sval) : "");
        return text && m.pushString(text);
    }
    return false;
}

// ---- Types ----------------------------------------------------------------------------------

// The common type of two operands: two strings, two longs, or floats (a long beside a
// float is converted in its slot); DataTnone for any other pair.
std::uint8_t VarExprUnifyTypes(Slot &left, Slot &right)
{
    if (left.type == ExprTlong && right.type == ExprTlong)
        return ExprTlong;
    if (left.type == ExprTstring && right.type == ExprTstring)
        return ExprTstring;
    bool leftNumber = left.type == ExprTlong || left.type == ExprTfloat;
    bool rightNumber = right.type == ExprTlong || right.type == ExprTfloat;
    if (!leftNumber || !rightNumber)
        return DataTnone;
    if (left.type == ExprTlong)
        setFloat(left, static_cast<float>(left.ival));
    if (right.type == ExprTlong)
        setFloat(right, static_cast<float>(right.ival));
    return ExprTfloat;
}

// A value converted to the type of an assignment target: the same type as it is, a float
// rounded into a long, a long into a float; any other pairing fails.
bool VarExprConvertType(Slot &value, std::uint8_t type)
{
    if (value.type == type && (type == ExprTstring || type == ExprTlong || type == ExprTfloat))
        return true;
    if (type == ExprTlong && value.type == ExprTfloat) {
        LONG rounded = 0;
        if (VarRoundToLong(value.fval, &rounded) != RtnOk)
            return false;
        setLong(value, rounded);
        return true;
    }
    if (type == ExprTfloat && value.type == ExprTlong) {
        setFloat(value, static_cast<float>(value.ival));
        return true;
    }
    return false;
}

// Wrapping 32-bit arithmetic, as the framework's longs behave.
std::int32_t wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
std::uint32_t bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// The result of a two-operand operator replaces both operands.
void longResult(Machine &m, std::int32_t value)
{
    setLong(m.top(1), value);
    m.drop(1);
}

void noTypeResult(Machine &m)
{
    setNoType(m.top(1));
    m.drop(1);
}

// A float result; an overflow to infinity or a result that is no number fails.
bool floatResult(Machine &m, float value)
{
    if (!std::isfinite(value))
        return false;
    setFloat(m.top(1), value);
    m.drop(1);
    return true;
}

// ---- Operators ------------------------------------------------------------------------------

bool VarExprAdd(Machine &m)
{
    Slot &left = m.top(1), &right = m.top(0);
    switch (VarExprUnifyTypes(left, right)) {
    case ExprTlong: longResult(m, wrap(bits(left.ival) + bits(right.ival))); return true;
    case ExprTfloat: return floatResult(m, left.fval + right.fval);
    case ExprTstring: {
        std::size_t leftLength = std::strlen(left.sval), rightLength = std::strlen(right.sval);
        char *text = m.pool().reserve(leftLength + rightLength);
        if (!text)
            return false;
        std::memcpy(text, left.sval, leftLength);
        std::memcpy(text + leftLength, right.sval, rightLength);
        setString(left, text);
        m.drop(1);
        return true;
    }
    default: noTypeResult(m); return true;
    }
}

bool VarExprSubtract(Machine &m)
{
    Slot &left = m.top(1), &right = m.top(0);
    switch (VarExprUnifyTypes(left, right)) {
    case ExprTlong: longResult(m, wrap(bits(left.ival) - bits(right.ival))); return true;
    case ExprTfloat: return floatResult(m, left.fval - right.fval);
    default: noTypeResult(m); return true;
    }
}

bool VarExprMultiply(Machine &m)
{
    Slot &left = m.top(1), &right = m.top(0);
    switch (VarExprUnifyTypes(left, right)) {
    case ExprTlong: longResult(m, wrap(bits(left.ival) * bits(right.ival))); return true;
    case ExprTfloat: return floatResult(m, left.fval * right.fval);
    default: noTypeResult(m); return true;
    }
}

// Always a float; dividing by zero fails the expression.
bool VarExprDivide(Machine &m)
{
    Slot &left = m.top(1), &right = m.top(0);
    std::uint8_t type = VarExprUnifyTypes(left, right);
    if (type != ExprTlong && type != ExprTfloat) {
        noTypeResult(m);
        return true;
    }
    float dividend = type == ExprTlong ? static_cast<float>(left.ival) : left.fval;
    float divisor = type == ExprTlong ? static_cast<float>(right.ival) : right.fval;
    if (divisor == 0.0f)
        return false;
    return floatResult(m, dividend / divisor);
}

bool bothLong(const Slot &left, const Slot &right)
{
    return left.type == ExprTlong && right.type == ExprTlong;
}

bool VarExprOr(Machine &m)
{
    const Slot &left = m.top(1), &right = m.top(0);
    if (bothLong(left, right))
        longResult(m, left.ival != 0 || right.ival != 0);
    else
        noTypeResult(m);
    return true;
}

bool VarExprAnd(Machine &m)
{
    const Slot &left = m.top(1), &right = m.top(0);
    if (bothLong(left, right))
        longResult(m, left.ival != 0 && right.ival != 0);
    else
        noTypeResult(m);
    return true;
}

bool VarExprNot(Machine &m)
{
    Slot &operand = m.top();
    if (operand.type != ExprTlong)
        return false;
    operand.ival = operand.ival == 0;
    return true;
}

// A string, or a value without a type, stays as it is.
bool VarExprNegate(Machine &m)
{
    Slot &operand = m.top();
    if (operand.type == ExprTlong)
        operand.ival = wrap(0u - bits(operand.ival));
    else if (operand.type == ExprTfloat)
        operand.fval = 0.0f - operand.fval;
    return true;
}

// A comparison of two operands of a common type (numbers by value, strings in byte
// order); without one the expression fails. The result is the long 1 or 0.
template <ExprOperator op, class T>
bool holds(T left, T right)
{
    if constexpr (op == ExprOpTequal)
        return left == right;
    else if constexpr (op == ExprOpTgreater)
        return left > right;
    else if constexpr (op == ExprOpTgreaterequal)
        return left >= right;
    else if constexpr (op == ExprOpTless)
        return left < right;
    else if constexpr (op == ExprOpTlessequal)
        return left <= right;
    else
        return left != right;
}

template <ExprOperator op>
bool comparison(Machine &m)
{
    Slot &left = m.top(1), &right = m.top(0);
    bool result = false;
    switch (VarExprUnifyTypes(left, right)) {
    case ExprTlong: result = holds<op>(left.ival, right.ival); break;
    case ExprTfloat: result = holds<op>(left.fval, right.fval); break;
    case ExprTstring: result = holds<op>(std::strcmp(left.sval, right.sval), 0); break;
    default: return false;
    }
    longResult(m, result ? 1 : 0);
    return true;
}

bool VarExprEqual(Machine &m) { return comparison<ExprOpTequal>(m); }
bool VarExprLess(Machine &m) { return comparison<ExprOpTless>(m); }
bool VarExprLessEqual(Machine &m) { return comparison<ExprOpTlessequal>(m); }

// Stores the right value, converted to the target's type, into the left target's GUI
// variable; both slots go.
bool VarExprAssign(Machine &m)
{
    const Slot &target = m.top(1);
    Slot &value = m.top(0);
    if (!(target.type & SlotTarget) || !VarExprConvertType(value, target.type & ~SlotTarget))
        return false;
    // Copies, so that no address inside the stack leaves the evaluator.
    const char *name = target.sval;
    RtnStatus stored = RtnError;
    switch (value.type) {
    case ExprTlong: {
        LONG number = value.ival;
        stored = VarModifyGuiVariable(name, nullptr, DataTlong, &number);
        break;
    }
    case ExprTfloat: {
        float number = value.fval;
        stored = VarModifyGuiVariable(name, nullptr, DataTfloat, &number);
        break;
    }
    default: {
        const char *text = value.sval;
        stored = VarModifyGuiVariable(name, nullptr, DataTstring, &text);
        break;
    }
    }
    if (stored != RtnOk)
        return false;
    m.drop(2);
    return true;
}

bool VarExprNoOperation(Machine &) { return true; }

// A text with a "." becomes a float, any other a long (the empty text: 0).
bool VarExprVal(Machine &m)
{
    Slot &operand = m.top();
    if (operand.type != ExprTstring)
        return false;
    const char *text = operand.sval;
    if (std::strchr(text, '.')) {
        float value = 0.0f;
        VarCopyMemoryVariable(DataTstring, &text, nullptr, DataTfloat, &value, 0);
        setFloat(operand, value);
    } else {
        LONG value = 0;
        VarCopyMemoryVariable(DataTstring, &text, nullptr, DataTlong, &value, 0);
        setLong(operand, value);
    }
    return true;
}

bool VarExprInt(Machine &m)
{
    Slot &operand = m.top();
    if (operand.type == ExprTlong)
        return true;
    LONG value = 0;
    if (operand.type != ExprTfloat || VarFloorToLong(operand.fval, &value) != RtnOk)
        return false;
    setLong(operand, value);
    return true;
}

// "%ld" of a long, "%g" of a float, in the C locale.
bool VarExprStr(Machine &m)
{
    Slot &operand = m.top();
    constexpr int GeneralPrecision = 6;
    char digits[64];
    std::to_chars_result written{};
    if (operand.type == ExprTlong)
        written = std::to_chars(digits, digits + sizeof digits, operand.ival);
    else if (operand.type == ExprTfloat)
        written = std::to_chars(digits, digits + sizeof digits, static_cast<double>(operand.fval),
                                std::chars_format::general, GeneralPrecision);
    else
        return false;
    const char *text = m.pool().keep(digits, static_cast<std::size_t>(written.ptr - digits));
    if (!text)
        return false;
    setString(operand, text);
    return true;
}

bool greater(Machine &m) { return comparison<ExprOpTgreater>(m); }
bool greaterEqual(Machine &m) { return comparison<ExprOpTgreaterequal>(m); }
bool notEqual(Machine &m) { return comparison<ExprOpTnotequal>(m); }

// Called directly rather than through a table of pointers, so that the compiler can
// inline each operator into the loop: this runs for every condition of every handler.
bool runOperator(Machine &m, std::int32_t code)
{
    switch (code) {
    case ExprOpTadd: return m.operands() >= 2 && VarExprAdd(m);
    case ExprOpTsubtract: return m.operands() >= 2 && VarExprSubtract(m);
    case ExprOpTmultiply: return m.operands() >= 2 && VarExprMultiply(m);
    case ExprOpTdivide: return m.operands() >= 2 && VarExprDivide(m);
    case ExprOpTor: return m.operands() >= 2 && VarExprOr(m);
    case ExprOpTand: return m.operands() >= 2 && VarExprAnd(m);
    case ExprOpTnot: return m.operands() >= 1 && VarExprNot(m);
    case ExprOpTnegate: return m.operands() >= 1 && VarExprNegate(m);
    case ExprOpTequal: return m.operands() >= 2 && VarExprEqual(m);
    case ExprOpTgreater: return m.operands() >= 2 && greater(m);
    case ExprOpTgreaterequal: return m.operands() >= 2 && greaterEqual(m);
    case ExprOpTless: return m.operands() >= 2 && VarExprLess(m);
    case ExprOpTlessequal: return m.operands() >= 2 && VarExprLessEqual(m);
    case ExprOpTnotequal: return m.operands() >= 2 && notEqual(m);
    case ExprOpTassign: return m.operands() >= 2 && VarExprAssign(m);
    case ExprOpTconditional: return VarExprNoOperation(m);
    case ExprOpTval: return m.operands() >= 1 && VarExprVal(m);
    case ExprOpTint: return m.operands() >= 1 && VarExprInt(m);
    case ExprOpTstr: return m.operands() >= 1 && VarExprStr(m);
    default: return false;
    }
}

// Range of the framework's long, as doubles.
constexpr double LongMin = static_cast<double>(std::numeric_limits<LONG>::min());
constexpr double LongMax = static_cast<double>(std::numeric_limits<LONG>::max());

RtnStatus toLong(double value, LONG *result)
{
    if (!result)
        return RtnError;
    *result = 0;
    if (!std::isfinite(value) || value < LongMin || value > LongMax)
        return RtnError;
    *result = static_cast<LONG>(value);
    return RtnOk;
}

}  // namespace

// ---- Rounding -------------------------------------------------------------------------------

RtnStatus VarRoundToLong(float value, LONG *result)
{
    // In double precision, so that the half added cannot round the sum itself.
    double widened = value;
    return toLong(std::trunc(widened >= 0 ? widened + 0.5 : widened - 0.5), result);
}

RtnStatus VarFloorToLong(float value, LONG *result) { return toLong(std::floor(static_cast<double>(value)), result); }

// ---- Evaluation -----------------------------------------------------------------------------

// Flattened: every operator is inlined into this loop (see Machine).
[[gnu::flatten]] SHORT VarEvaluateExpression(const EXPRREC *expression)
{
    if (!expression)
        return 1;
    Slot slots[VarExprStackSlots];
    Pool pool;
    Machine m(slots, pool);
    bool failed = false;      // the current expression has failed
    bool lastFailed = false;  // the expression before the current header had
    bool ended = false;
    const EXPRREC *end = expression + MemListCount(expression);
    for (const EXPRREC *entry = expression; entry < end; ++entry) {
        if (entry->type == ExprTheader) {
            lastFailed = failed;
            if (entry->value.ival == 0) {
                ended = true;
                break;
            }
            failed = false;
            m.setMark();
            continue;
        }
        if (failed)
            continue;
        bool done = entry->type == ExprToperator ? runOperator(m, entry->value.ival) : pushOperand(m, *entry);
        if (!done) [[unlikely]] {
            m.cutToMark();
            failed = true;
        }
    }
    if (!ended)
        lastFailed = failed;
    for (int i = 0; i < m.depth(); ++i)
        if (isZero(m.at(i)))
            return 0;
    return lastFailed ? 0 : 1;
}
