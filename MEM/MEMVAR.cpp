// MEMVAR.cpp: typed values (a DataType code and a pointer): clearing, conversion between
// the types, and printing through a printf-style format with one conversion.
//
// Formats come from resources, so they are outside input: a format is printed only when
// it is literal text, "%%" sequences and at most one conversion made of flags "-+ #0",
// width and precision digits (each at most VarFormatMaxField), a length modifier h, hh,
// l, ll or L, and one of the letters "ouxXdifeEgGcs". Anything else ("%n", "*", a second
// conversion, an unknown letter, a lone "%") fails with -1. The conversion is rebuilt
// with the modifier its one argument needs and printed with snprintf; the result has the
// length it needs. Numbers are printed and read in the C locale whatever the user's.
#include <locale.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "MEMPRO.h"

namespace {

// Widths and precisions above this are refused: a format must not make one value
// allocate megabytes.
constexpr int VarFormatMaxField = 4096;
constexpr std::size_t WorkBufferSize = 256;
constexpr const char *ConversionLetters = "ouxXdifeEgGcs";
// The "%g" of printf: six significant digits.
constexpr int GeneralPrecision = 6;

// ---- The C locale --------------------------------------------------------------------

locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Makes the C locale this thread's for the scope, so snprintf prints a decimal point.
class CLocaleScope {
public:
    CLocaleScope() : previous_(cLocale() ? uselocale(cLocale()) : nullptr) {}
    ~CLocaleScope()
    {
        if (previous_)
            uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t previous_;
};

// ---- Numbers from text -------------------------------------------------------------------

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char *skipBlanks(const char *text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return text;
}

// Blanks, a sign, digits up to the first other character; 0 without digits. A value
// beyond 32 bits sticks at the nearest end.
std::int32_t decimalValue(const char *text)
{
    const char *p = skipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; isDigit(*p); ++p)
        value = std::min(value * 10 + (*p - '0'), limit);
    if (negative)
        return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min(value, limit - 1));
}

// As decimalValue, with a fraction and an exponent.
double floatingValue(const char *text)
{
    const char *start = skipBlanks(text);
    const char *p = start;
    if (*p == '+' || *p == '-')
        ++p;
    const char *digits = p;
    while (isDigit(*p))
        ++p;
    bool anyDigit = p > digits;
    if (*p == '.') {
        const char *fraction = ++p;
        while (isDigit(*p))
            ++p;
        anyDigit = anyDigit || p > fraction;
    }
    if (!anyDigit)
        return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char *e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (isDigit(*e)) {
            while (isDigit(*e))
                ++e;
            p = e;
        }
    }
    // Only the scanned part: strtod alone would also take hexadecimal, "inf" and "nan".
    std::string number(start, p);
    return strtod_l(number.c_str(), nullptr, cLocale());
}

// ---- Conversions between the number types ----------------------------------------------------

// Toward zero; NaN gives 0 and values beyond 32 bits stick at the nearest end.
std::int32_t truncated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483649.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

float narrowed(double value)
{
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::int16_t low16(std::int32_t value) { return static_cast<std::int16_t>(value); }
unsigned char lowByte(std::int32_t value) { return static_cast<unsigned char>(value); }

template <class T>
T read(const void *value)
{
    T v;
    std::memcpy(&v, value, sizeof v);
    return v;
}

template <class T>
void write(void *destination, T v)
{
    std::memcpy(destination, &v, sizeof v);
}

// ---- Numbers as text -----------------------------------------------------------------------

// Room for any "%d" or "%g" of this module.
struct NumberText {
    char text[32];
};

NumberText integerText(std::int32_t value)
{
    NumberText out;
    *std::to_chars(out.text, out.text + sizeof out.text - 1, value).ptr = '\0';
    return out;
}

// printf's "%g".
NumberText generalText(double value)
{
    NumberText out;
    *std::to_chars(out.text, out.text + sizeof out.text - 1, value, std::chars_format::general, GeneralPrecision).ptr = '\0';
    return out;
}

NumberText charText(unsigned char value)
{
    NumberText out{};
    out.text[0] = static_cast<char>(value);
    return out;
}

// ---- Format classes ------------------------------------------------------------------

enum class FormatClass { none, text, shortInt, longInt, single, dbl, character };

// The class of a format: from its first "%", the first conversion letter that follows;
// an "l" anywhere from that "%" on makes integers long and floats double.
FormatClass classOf(const char *format)
{
    const char *percent = std::strchr(format, '%');
    if (!percent)
        return FormatClass::none;
    bool longFlag = std::strchr(percent, 'l') != nullptr;
    const char *letter = std::strpbrk(percent + 1, ConversionLetters);
    if (!letter)
        return FormatClass::none;
    switch (*letter) {
    case 'c': return FormatClass::character;
    case 's': return FormatClass::text;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': return longFlag ? FormatClass::dbl : FormatClass::single;
    default: return longFlag ? FormatClass::longInt : FormatClass::shortInt;
    }
}

// A value brought to a class, ready to be the one argument of the format.
struct ClassValue {
    const char *text = nullptr;  // text class; may point into number
    NumberText number{};
    std::int32_t integer = 0;    // short (already cut to 16 bits), long and char classes
    double real = 0.0;           // float (of single precision) and double classes
};

bool toClass(std::int16_t type, const void *value, FormatClass cls, ClassValue *out)
{
    if (cls == FormatClass::none)
        return true;
    if (type == DataTstring || type == DataTchararray) {
        const char *text = type == DataTstring ? read<const char *>(value) : static_cast<const char *>(value);
        if (!text)
            return false;
        switch (cls) {
        case FormatClass::text: out->text = text; break;
        case FormatClass::shortInt: out->integer = low16(decimalValue(text)); break;
        case FormatClass::longInt: out->integer = decimalValue(text); break;
        case FormatClass::single: out->real = narrowed(floatingValue(text)); break;
        case FormatClass::dbl: out->real = floatingValue(text); break;
        case FormatClass::character: out->integer = static_cast<unsigned char>(text[0]); break;
        case FormatClass::none: break;
        }
        return true;
    }
    // The numeric sources: an integer or a floating value, with its text form.
    bool isReal;
    std::int32_t integer = 0;
    double real = 0.0;
    switch (type) {
    case DataTshort: isReal = false, integer = read<std::int16_t>(value); break;
    case DataTlong: isReal = false, integer = read<std::int32_t>(value); break;
    case DataTchar: isReal = false, integer = read<unsigned char>(value); break;
    case DataTfloat: isReal = true, real = read<float>(value); break;
    case DataTdouble: isReal = true, real = read<double>(value); break;
    default: return false;
    }
    switch (cls) {
    case FormatClass::text:
        out->number = type == DataTchar ? charText(lowByte(integer)) : isReal ? generalText(real) : integerText(integer);
        out->text = out->number.text;
        break;
    case FormatClass::shortInt: out->integer = low16(isReal ? truncated(real) : integer); break;
    case FormatClass::longInt: out->integer = isReal ? truncated(real) : integer; break;
    case FormatClass::single: out->real = isReal ? narrowed(real) : static_cast<float>(integer); break;
    case FormatClass::dbl: out->real = isReal ? real : integer; break;
    case FormatClass::character: out->integer = lowByte(isReal ? truncated(real) : integer); break;
    case FormatClass::none: break;
    }
    return true;
}

// ---- Checking and rebuilding a format ----------------------------------------------------

enum class Family { none, integer, unsignedInteger, real, character, text };

Family familyOfLetter(char letter)
{
    switch (letter) {
    case 'd':
    case 'i': return Family::integer;
    case 'o':
    case 'u':
    case 'x':
    case 'X': return Family::unsignedInteger;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': return Family::real;
    case 'c': return Family::character;
    case 's': return Family::text;
    default: return Family::none;
    }
}

bool familyFitsClass(Family family, FormatClass cls)
{
    switch (cls) {
    case FormatClass::shortInt:
    case FormatClass::longInt: return family == Family::integer || family == Family::unsignedInteger;
    case FormatClass::single:
    case FormatClass::dbl: return family == Family::real;
    case FormatClass::character: return family == Family::character;
    case FormatClass::text: return family == Family::text;
    case FormatClass::none: return false;
    }
    return false;
}

// The one conversion of a format, rebuilt for its argument.
struct Conversion {
    const char *begin = nullptr;  // the conversion inside the format; null without one
    const char *end = nullptr;
    Family family = Family::none;
    char spec[32] = {};           // "%", flags, width, precision, modifier, letter
};

// Digits of a width or precision; false past VarFormatMaxField.
bool readField(const char *&p, int *value)
{
    *value = 0;
    for (; isDigit(*p); ++p) {
        *value = *value * 10 + (*p - '0');
        if (*value > VarFormatMaxField)
            return false;
    }
    return true;
}

// Parses the conversion that starts at the "%" at p; false when it is not one we print.
bool parseConversion(const char *p, Conversion *conv)
{
    conv->begin = p++;
    char flags[6] = {};
    std::size_t flagCount = 0;
    while (*p && std::strchr("-+ #0", *p)) {
        if (!std::memchr(flags, *p, flagCount))
            flags[flagCount++] = *p;
        ++p;
    }
    int width = -1, precision = -1;
    if (isDigit(*p) && !readField(p, &width))
        return false;
    if (*p == '.') {
        ++p;
        if (!readField(p, &precision))
            return false;
    }
    bool shortModifier = false, charModifier = false;
    if (p[0] == 'h' && p[1] == 'h')
        charModifier = true, p += 2;
    else if (*p == 'h')
        shortModifier = true, ++p;
    else if (p[0] == 'l' && p[1] == 'l')
        p += 2;
    else if (*p == 'l' || *p == 'L')
        ++p;
    char letter = *p;
    conv->family = familyOfLetter(letter);
    if (conv->family == Family::none)
        return false;  // "%n", "%p", "*", a lone "%" and every other letter
    conv->end = p + 1;

    // Keep only what is defined for the letter: the argument is always int, unsigned,
    // double or a text, so "l" and "L" go (our long is the C int).
    bool numeric = conv->family == Family::integer || conv->family == Family::unsignedInteger;
    bool alternate = letter == 'o' || letter == 'x' || letter == 'X' || conv->family == Family::real;
    char *out = conv->spec;
    *out++ = '%';
    for (std::size_t i = 0; i < flagCount; ++i) {
        char flag = flags[i];
        bool kept = flag == '-' || (flag == '#' ? alternate : numeric || conv->family == Family::real);
        if (kept)
            *out++ = flag;
    }
    if (width >= 0)
        out = std::to_chars(out, conv->spec + sizeof conv->spec, width).ptr;
    if (precision >= 0 && conv->family != Family::character) {
        *out++ = '.';
        out = std::to_chars(out, conv->spec + sizeof conv->spec, precision).ptr;
    }
    if (numeric && shortModifier)
        *out++ = 'h';
    if (numeric && charModifier)
        *out++ = 'h', *out++ = 'h';
    *out++ = letter;
    *out = '\0';
    return true;
}

// Checks the whole format; false unless it is literal text, "%%" and at most one
// conversion that fits the class.
bool checkFormat(const char *format, FormatClass cls, Conversion *conv)
{
    for (const char *p = format; (p = std::strchr(p, '%')) != nullptr;) {
        if (p[1] == '%') {
            p += 2;
            continue;
        }
        if (conv->begin)
            return false;  // a second conversion
        if (!parseConversion(p, conv))
            return false;
        p = conv->end;
    }
    return !conv->begin || familyFitsClass(conv->family, cls);
}

// Length of literal format text with its "%%" read as "%"; copies it to out if given.
std::size_t literalText(const char *begin, const char *end, char *out)
{
    std::size_t length = 0;
    for (const char *p = begin; p < end; ++p, ++length) {
        if (out)
            out[length] = *p;
        if (*p == '%')
            ++p;  // the second "%" of the pair
    }
    return length;
}

// snprintf of the rebuilt conversion with its one argument.
int printConversion(char *buffer, std::size_t size, const Conversion &conv, const ClassValue &value)
{
    CLocaleScope cLocaleNumbers;
    switch (conv.family) {
    case Family::integer:
    case Family::character: return std::snprintf(buffer, size, conv.spec, static_cast<int>(value.integer));
    case Family::unsignedInteger:
        return std::snprintf(buffer, size, conv.spec, static_cast<unsigned>(value.integer));
    case Family::real: return std::snprintf(buffer, size, conv.spec, value.real);
    case Family::text: return std::snprintf(buffer, size, conv.spec, value.text);
    case Family::none: break;
    }
    return -1;
}

String newText(const char *text, std::size_t length)
{
    auto *out = static_cast<String>(MemMalloc(length + 1));
    std::memcpy(out, text, length);
    out[length] = '\0';
    return out;
}

// The text of a value without a format.
RtnStatus formatPlain(std::int16_t type, const void *value, String *text)
{
    const char *source;
    NumberText number;
    switch (type) {
    case DataTstring:
        source = read<const char *>(value);
        if (!source)
            return RtnError;
        break;
    case DataTchararray: source = static_cast<const char *>(value); break;
    case DataTshort: number = integerText(read<std::int16_t>(value)), source = number.text; break;
    case DataTlong: number = integerText(read<std::int32_t>(value)), source = number.text; break;
    case DataTfloat: number = generalText(read<float>(value)), source = number.text; break;
    case DataTdouble: number = generalText(read<double>(value)), source = number.text; break;
    case DataTchar: number = charText(read<unsigned char>(value)), source = number.text; break;
    default: return RtnError;
    }
    if (*source == '\0' && (type == DataTstring || type == DataTchararray)) {
        *text = NULL_CHARARRAY;
        return RtnOk;
    }
    *text = newText(source, std::strlen(source));
    return RtnOk;
}

// The format's literal text around its conversion, which print(buffer, size) writes (the
// snprintf contract: the length it needs, or negative).
template <class Print>
RtnStatus assemble(const char *format, const Conversion &conv, Print &&print, String *text);

RtnStatus formatWith(std::int16_t type, const void *value, const char *format, String *text)
{
    FormatClass cls = classOf(format);
    ClassValue arg;
    if (!toClass(type, value, cls, &arg))
        return RtnError;
    Conversion conv;
    if (!checkFormat(format, cls, &conv))
        return RtnError;
    return assemble(
        format, conv, [&](char *buffer, std::size_t size) { return printConversion(buffer, size, conv, arg); }, text);
}

template <class Print>
RtnStatus assemble(const char *format, const Conversion &conv, Print &&print, String *text)
{
    const char *formatEnd = format + std::strlen(format);
    if (!conv.begin) {
        std::size_t length = literalText(format, formatEnd, nullptr);
        *text = static_cast<String>(MemMalloc(length + 1));
        literalText(format, formatEnd, *text);
        (*text)[length] = '\0';
        return RtnOk;
    }
    char work[WorkBufferSize];
    int printed = print(work, sizeof work);
    if (printed < 0)
        return RtnError;
    std::size_t before = literalText(format, conv.begin, nullptr);
    std::size_t after = literalText(conv.end, formatEnd, nullptr);
    std::size_t length = before + static_cast<std::size_t>(printed) + after;
    auto *out = static_cast<String>(MemMalloc(length + 1));
    literalText(format, conv.begin, out);
    if (static_cast<std::size_t>(printed) < sizeof work)
        std::memcpy(out + before, work, static_cast<std::size_t>(printed));
    else
        print(out + before, static_cast<std::size_t>(printed) + 1);
    literalText(conv.end, formatEnd, out + before + printed);
    out[length] = '\0';
    *text = out;
    return RtnOk;
}

// ---- Carriers of a copy into a number ------------------------------------------------------

// The source of a copy into a number type: a text, a 32-bit integer or a floating value.
// Floating values travel in double precision, so a double copied into a double (or a
// long into a double) keeps its value.
struct Carrier {
    enum { text, integer, real } kind;
    const char *textValue;
    std::int32_t integerValue;
    double realValue;
};

bool carry(std::int16_t type, const void *value, Carrier *c)
{
    *c = {Carrier::integer, nullptr, 0, 0.0};
    switch (type) {
    case DataTstring:
        c->kind = Carrier::text;
        c->textValue = read<const char *>(value);
        return c->textValue != nullptr;
    case DataTchararray: c->kind = Carrier::text, c->textValue = static_cast<const char *>(value); return true;
    case DataTshort: c->integerValue = read<std::int16_t>(value); return true;
    case DataTlong: c->integerValue = read<std::int32_t>(value); return true;
    case DataTchar: c->integerValue = read<unsigned char>(value); return true;
    case DataTfloat: c->kind = Carrier::real, c->realValue = read<float>(value); return true;
    case DataTdouble: c->kind = Carrier::real, c->realValue = read<double>(value); return true;
    default: return false;
    }
}

std::int32_t carriedInteger(const Carrier &c)
{
    switch (c.kind) {
    case Carrier::text: return decimalValue(c.textValue);
    case Carrier::integer: return c.integerValue;
    case Carrier::real: return truncated(c.realValue);
    }
    return 0;
}

double carriedReal(const Carrier &c)
{
    switch (c.kind) {
    case Carrier::text: return floatingValue(c.textValue);
    case Carrier::integer: return c.integerValue;
    case Carrier::real: return c.realValue;
    }
    return 0.0;
}

unsigned char carriedChar(const Carrier &c)
{
    return c.kind == Carrier::text ? static_cast<unsigned char>(c.textValue[0]) : lowByte(carriedInteger(c));
}

bool storeCarrier(const Carrier &c, std::int16_t dstType, void *destination)
{
    switch (dstType) {
    case DataTshort: write(destination, low16(carriedInteger(c))); return true;
    case DataTlong: write(destination, carriedInteger(c)); return true;
    case DataTfloat:
        write(destination, c.kind == Carrier::integer ? static_cast<float>(c.integerValue) : narrowed(carriedReal(c)));
        return true;
    case DataTdouble: write(destination, carriedReal(c)); return true;
    case DataTchar: write(destination, carriedChar(c)); return true;
    default: return false;
    }
}

}  // namespace

// ---- Typed values ------------------------------------------------------------------------

void VarNullifyMemoryVariable(std::int16_t type, void *destination)
{
    if (!destination)
        return;
    switch (type) {
    case DataTstring:
    case DataTpointer: write<void *>(destination, nullptr); break;
    case DataTshort: write<std::int16_t>(destination, 0); break;
    case DataTlong: write<std::int32_t>(destination, 0); break;
    case DataTfloat: write<float>(destination, 0.0f); break;
    case DataTdouble: write<double>(destination, 0.0); break;
    case DataTchar:
    case DataTchararray: *static_cast<char *>(destination) = '\0'; break;
    default: break;
    }
}

RtnStatus VarFormatAddress(const void *address, const char *format, String *text)
{
    if (!text)
        return RtnError;
    *text = nullptr;
    auto value = reinterpret_cast<std::uintptr_t>(address);
    char digits[24];
    *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
    const char *decimal = digits;
    if (!format || *format == '\0')
        return formatPlain(DataTstring, &decimal, text);
    FormatClass cls = classOf(format);
    if (cls != FormatClass::shortInt && cls != FormatClass::longInt)
        return formatWith(DataTstring, &decimal, format, text);
    Conversion conv;
    if (!checkFormat(format, cls, &conv) || !conv.begin)
        return RtnError;
    // The rebuilt conversion with its size modifier replaced by "j", so that the whole
    // address is printed, not its low 32 bits.
    char spec[sizeof conv.spec + 2];
    std::size_t length = std::strlen(conv.spec);
    char letter = conv.spec[length - 1];
    std::size_t keep = length - 1;
    while (keep > 0 && conv.spec[keep - 1] == 'h')
        --keep;
    std::memcpy(spec, conv.spec, keep);
    spec[keep] = 'j';
    spec[keep + 1] = letter;
    spec[keep + 2] = '\0';
    bool isSigned = conv.family == Family::integer;
    return assemble(
        format, conv,
        [&](char *buffer, std::size_t size) {
            CLocaleScope cLocaleNumbers;
            return isSigned ? std::snprintf(buffer, size, spec, static_cast<std::intmax_t>(value))
                            : std::snprintf(buffer, size, spec, static_cast<std::uintmax_t>(value));
        },
        text);
}

RtnStatus VarFormatString(std::int16_t type, const void *value, const char *format, String *text)
{
    if (!text)
        return RtnError;
    *text = nullptr;
    if (!value)
        return RtnError;
    if (!format || *format == '\0')
        return formatPlain(type, value, text);
    return formatWith(type, value, format, text);
}

RtnStatus VarCopyMemoryVariable(std::int16_t srcType, const void *value, const char *format,
                                std::int16_t dstType, void *destination, std::int16_t length)
{
    if (!destination || (dstType == DataTchararray && length < 1))
        return RtnError;
    VarNullifyMemoryVariable(dstType, destination);
    if (!value)
        return RtnError;
    if (dstType == DataTstring)
        return VarFormatString(srcType, value, format, static_cast<String *>(destination));
    if (dstType == DataTchararray) {
        String text;
        if (VarFormatString(srcType, value, format, &text) != RtnOk)
            return RtnError;
        char *buffer = static_cast<char *>(destination);
        std::strncpy(buffer, text, static_cast<std::size_t>(length));
        buffer[length - 1] = '\0';
        MemFree(text);
        return RtnOk;
    }
    Carrier c;
    if (!carry(srcType, value, &c))
        return RtnError;
    return storeCarrier(c, dstType, destination) ? RtnOk : RtnError;
}

RtnStatus VarCopyMemList(const void *list, MemIndex first, MemIndex last, const char *format,
                         std::int16_t dstType, void *newList, MemSize elemSize)
{
    void **result = static_cast<void **>(newList);
    if (!result)
        return RtnError;
    *result = nullptr;
    if (!list)
        return RtnError;
    const MEMLISTHDR *source = MemListHeader(list);
    MemIndex count = source->count;
    if (count == 0) {
        *result = MemListMalloc(dstType, 0, elemSize);
        return *result ? RtnOk : RtnError;
    }
    if (first < 0)
        first = 0;
    else if (first >= count)
        first = static_cast<MemIndex>(count - 1);
    if (last >= count)
        last = static_cast<MemIndex>(count - 1);
    else if (last < first)
        last = first;
    void *copy = MemListMalloc(dstType, static_cast<MemIndex>(last - first + 1), elemSize);
    if (!copy)
        return RtnError;
    // One element's holder: a text buffer of elemSize bytes for type 11, else room for
    // any scalar; records (type 9) get their bytes zeroed, their empty value.
    MemSize holderSize = MemListHeader(copy)->elemSize;
    auto *holder = static_cast<char *>(MemCalloc(1, std::max<std::size_t>(holderSize, sizeof(double))));
    std::int16_t holderLength = static_cast<std::int16_t>(std::min<int>(holderSize, std::numeric_limits<std::int16_t>::max()));
    const char *elements = static_cast<const char *>(list);
    for (long i = first; i <= last; ++i) {
        std::memset(holder, 0, holderSize);
        VarCopyMemoryVariable(source->type, elements + i * source->elemSize, format, dstType, holder, holderLength);
        MemListInsert(&copy, MemListMaxEntries, holder);
    }
    MemFree(holder);
    *result = copy;
    return RtnOk;
}
