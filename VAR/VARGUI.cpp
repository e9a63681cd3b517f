// VARGUI.cpp: GUI variables: the framework's own named integers, strings and floats.
//
// Records: one store per kind ("%" LONG, "$" String, "!" double), each ordered by key in
// byte order, so that the keys of an array sort in index order; range reads, listings and
// wildcard deletes walk that order. Exact lookups, made on every read, go through a hash
// index over the same keys. (Not memory lists: a list of 16-byte records would stop at
// 3999 variables of a kind and end the process there.)
//
// Key of a name (VarParseGuiVarName):
// - without index: the name without its suffix, cut to 20 characters ("Count%" -> "Count");
// - with indexes: the name part padded with blanks (or cut) to 20 characters, then each
//   index as "%4i" ("Grid$(2,10)" -> "Grid" + 16 blanks + "   2" + "  10"). Each index is
//   a value string evaluated as a short (0 when it does not evaluate), split at commas
//   outside parentheses, so indexes may be variables: "a%(b%(1),2)".
// Invariants:
// 1. A key of 20 characters or fewer is a scalar; a longer one is an array element whose
//    first 20 characters are the padded name and the rest whole index groups.
// 2. An index group is 4 characters ("%4i") for -999..9999; any other index is "~" and
//    "%6i" (7 characters). Groups never run together, so no two names share a key, and
//    the wide groups sort after every 4-character group.
// 3. A string value is never null: the empty value is NULL_CHARARRAY, never freed.
//
// State: the three stores, process-wide, from program start; VarTerminate empties them.
// varGuiStoreGeneration counts every variable created or deleted (a value, once stored,
// stays at its address until its variable is deleted), for lookups remembered elsewhere.
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "DBGPRO.h"
#include "VAR_LOC.h"

namespace {

constexpr char SuffixInteger = '%';
constexpr char SuffixString = '$';
constexpr char SuffixFloat = '!';
constexpr char WildCard = '*';
constexpr char WideGroupMarker = '~';
constexpr std::size_t GroupChars = 4;
constexpr std::size_t WideGroupChars = 7;
constexpr int GroupMin = -999;
constexpr int GroupMax = 9999;

// ---- The stores -----------------------------------------------------------------------------

template <class V>
void releaseValue(V &) {}
template <>
void releaseValue<String>(String &value) { varFreeText(value); }

// FNV-1a, one character at a time.
constexpr std::uint32_t HashBasis = 2166136261u;
constexpr std::uint32_t hashStep(std::uint32_t h, char c)
{
    return (h ^ static_cast<unsigned char>(c)) * 16777619u;
}

// Exact lookups by key: open addressing with linear probing over views of the store's
// keys (a std::map node keeps its key and value in place until it is erased).
template <class V>
class KeyIndex {
public:
    static std::uint32_t hash(std::string_view key)
    {
        std::uint32_t h = HashBasis;
        for (char c : key)
            h = hashStep(h, c);
        return h;
    }
    V *find(std::string_view key) const { return find(key, hash(key)); }
    // With the key's hash already known.
    V *find(std::string_view key, std::uint32_t h) const
    {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = h & mask(); slots_[i].value; i = (i + 1) & mask())
            if (slots_[i].hash == h && slots_[i].key == key)
                return slots_[i].value;
        return nullptr;
    }
    void insert(std::string_view key, V *value)
    {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        place({hash(key), key, value});
        ++count_;
    }
    void erase(std::string_view key)
    {
        if (slots_.empty())
            return;
        std::uint32_t h = hash(key);
        std::size_t i = h & mask();
        while (slots_[i].value && !(slots_[i].hash == h && slots_[i].key == key))
            i = (i + 1) & mask();
        if (!slots_[i].value)
            return;
        // Shift back the entries that probed past the freed slot.
        for (std::size_t j = (i + 1) & mask(); slots_[j].value; j = (j + 1) & mask()) {
            std::size_t home = slots_[j].hash & mask();
            bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (movable) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
        --count_;
    }
    void clear()
    {
        slots_.clear();
        count_ = 0;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::string_view key;
        V *value = nullptr;  // null: a free slot
    };
    std::size_t mask() const { return slots_.size() - 1; }
    void place(const Slot &slot)
    {
        std::size_t i = slot.hash & mask();
        while (slots_[i].value)
            i = (i + 1) & mask();
        slots_[i] = slot;
    }
    void grow()
    {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (const Slot &slot : old)
            if (slot.value)
                place(slot);
    }

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t count_ = 0;
};

template <class V>
struct GuiStore {
    using Map = std::map<std::string, V, std::less<>>;
    Map byKey;
    KeyIndex<V> exact;

    V *find(std::string_view key) const { return exact.find(key); }
    V *insert(std::string_view key, V value)
    {
        ++varGuiStoreGeneration;
        auto [it, inserted] = byKey.emplace(std::string(key), value);
        exact.insert(std::string_view(it->first), &it->second);
        return &it->second;
    }
    typename Map::iterator erase(typename Map::iterator it)
    {
        ++varGuiStoreGeneration;
        exact.erase(std::string_view(it->first));
        releaseValue(it->second);
        return byKey.erase(it);
    }
    void clear()
    {
        ++varGuiStoreGeneration;
        for (auto &entry : byKey)
            releaseValue(entry.second);
        exact.clear();
        byKey.clear();
    }
};

GuiStore<LONG> integers;
GuiStore<String> strings;
GuiStore<double> floats;

std::int16_t kindOfSuffix(char suffix)
{
    switch (suffix) {
    case SuffixInteger: return DataTlong;
    case SuffixString: return DataTstring;
    case SuffixFloat: return DataTdouble;
    default: return DataTnone;
    }
}

char suffixOfKind(std::int16_t kind)
{
    switch (kind) {
    case DataTlong: return SuffixInteger;
    case DataTstring: return SuffixString;
    default: return SuffixFloat;
    }
}

// Runs f on the store of a kind (which must be valid).
template <class F>
decltype(auto) withStore(std::int16_t kind, F &&f)
{
    switch (kind) {
    case DataTlong: return f(integers);
    case DataTstring: return f(strings);
    default: return f(floats);
    }
}

// ---- Keys -----------------------------------------------------------------------------------

struct GuiKey {
    char text[VarGuiKeySize];
    std::size_t length = 0;
    bool indexed = false;

    std::string_view view() const { return {text, length}; }
    bool append(const char *chars, std::size_t count)
    {
        if (length + count >= VarGuiKeySize)
            return false;
        std::memcpy(text + length, chars, count);
        length += count;
        text[length] = '\0';
        return true;
    }
    // The name part padded with blanks to its 20 characters, for appending indexes.
    void padName()
    {
        while (length < VarGuiNameChars)
            text[length++] = ' ';
        text[length] = '\0';
    }
};

// value right-aligned in width characters.
void formatRight(char *out, std::size_t width, int value)
{
    char digits[12];
    std::size_t n = 0;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        digits[n++] = '-';
    std::size_t pad = width > n ? width - n : 0;
    std::memset(out, ' ', pad);
    for (std::size_t i = 0; i < n; ++i)
        out[pad + i] = digits[n - 1 - i];
}

bool appendGroup(GuiKey &key, int index)
{
    char group[WideGroupChars];
    if (index >= GroupMin && index <= GroupMax) {
        formatRight(group, GroupChars, index);
        return key.append(group, GroupChars);
    }
    group[0] = WideGroupMarker;
    formatRight(group + 1, WideGroupChars - 1, index);
    return key.append(group, WideGroupChars);
}

// Calls f(text, length) for each index of an index list ("b%(1),2"), split at commas
// outside parentheses.
template <class F>
void forEachIndex(const char *first, const char *last, F &&f)
{
    int depth = 0;
    const char *start = first;
    for (const char *p = first; p < last; ++p) {
        if (*p == '(')
            ++depth;
        else if (*p == ')')
            --depth;
        else if (*p == ',' && depth == 0) {
            f(start, static_cast<std::size_t>(p - start));
            start = p + 1;
        }
    }
    f(start, static_cast<std::size_t>(last - start));
}

SHORT evalIndexText(const char *text, std::size_t length)
{
    char value[VarGuiMaxName + 1];
    length = std::min(length, VarGuiMaxName);
    std::memcpy(value, text, length);
    value[length] = '\0';
    SHORT index = 0;
    VarRetrieveValue(value, nullptr, DataTshort, &index, 0);
    return index;
}

// The parts of a name: the name part without its suffix, the kind, and the index list
// between the first "(" and the closing ")" (none for a scalar).
struct NameParts {
    std::string_view name;
    std::int16_t kind = DataTnone;
    const char *indexFirst = nullptr;
    const char *indexLast = nullptr;
};

NameParts splitName(const char *name)
{
    NameParts parts;
    if (!name)
        return parts;
    std::size_t length = std::strlen(name);
    if (length == 0 || length > VarGuiMaxName)
        return parts;
    const char *paren = static_cast<const char *>(std::memchr(name, '(', length));
    std::size_t nameLength = paren ? static_cast<std::size_t>(paren - name) : length;
    // A name needs a character before its suffix; an index list needs its closing ")".
    if (nameLength < 2 || (paren && name[length - 1] != ')'))
        return parts;
    parts.kind = kindOfSuffix(name[nameLength - 1]);
    parts.name = std::string_view(name, nameLength - 1);
    if (paren) {
        parts.indexFirst = paren + 1;
        parts.indexLast = name + length - 1;
    }
    return parts;
}

// Builds the key of a name; its kind, or DataTnone for no valid suffix.
std::int16_t buildKey(const char *name, GuiKey &key)
{
    NameParts parts = splitName(name);
    key.length = 0;
    key.text[0] = '\0';
    key.indexed = false;
    if (parts.kind == DataTnone)
        return DataTnone;
    key.append(parts.name.data(), std::min(parts.name.size(), VarGuiNameChars));
    if (parts.indexFirst) {
        key.indexed = true;
        key.padName();
        bool fits = true;
        forEachIndex(parts.indexFirst, parts.indexLast, [&](const char *text, std::size_t length) {
            fits = fits && appendGroup(key, evalIndexText(text, length));
        });
        if (!fits)
            return DataTnone;
    }
    return parts.kind;
}

// The key of a name to which range indexes are appended: its own indexes kept, a scalar
// name padded to 20 characters.
std::int16_t buildRangeBase(const char *name, GuiKey &key)
{
    std::int16_t kind = buildKey(name, key);
    if (kind != DataTnone && !key.indexed)
        key.padName();
    return kind;
}

// The index groups of an array element's key.
std::vector<int> keyGroups(std::string_view key)
{
    std::vector<int> groups;
    std::size_t p = VarGuiNameChars;
    while (p < key.size()) {
        std::size_t width = key[p] == WideGroupMarker ? WideGroupChars : GroupChars;
        std::size_t q = key[p] == WideGroupMarker ? p + 1 : p;
        std::size_t end = std::min(p + width, key.size());
        while (q < end && key[q] == ' ')
            ++q;
        bool negative = q < end && key[q] == '-';
        if (negative)
            ++q;
        int value = 0;
        for (; q < end; ++q)
            value = value * 10 + (key[q] - '0');
        groups.push_back(negative ? -value : value);
        p = end;
    }
    return groups;
}

// The name part of a key as the listings show it: up to its first blank.
std::string_view keyName(std::string_view key)
{
    std::string_view name = key.substr(0, std::min(key.size(), VarGuiNameChars));
    return name.substr(0, std::min(name.find(' '), name.size()));
}

// The name a key lists as: "Grid$(2,10)".
std::string nameOfKey(std::string_view key, char suffix)
{
    std::string name(keyName(key));
    name += suffix;
    if (key.size() > VarGuiNameChars) {
        name += '(';
        bool first = true;
        for (int group : keyGroups(key)) {
            if (!first)
                name += ',';
            name += std::to_string(group);
            first = false;
        }
        name += ')';
    }
    return name;
}

// ---- Wildcard patterns ----------------------------------------------------------------------

// "*" matches any run of characters.
bool globMatch(std::string_view pattern, std::string_view text)
{
    std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == WildCard) {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == WildCard)
        ++p;
    return p == pattern.size();
}

// A name to delete with "*": the name part as a glob pattern, and for each index either
// a value or "any" (an index holding "*").
struct GuiPattern {
    std::string name;
    std::int16_t kind = DataTnone;
    bool indexed = false;
    std::vector<std::optional<int>> indexes;
};

GuiPattern parsePattern(const char *text)
{
    GuiPattern pattern;
    NameParts parts = splitName(text);
    pattern.kind = parts.kind;
    if (parts.kind == DataTnone)
        return pattern;
    pattern.name = std::string(parts.name.substr(0, std::min(parts.name.size(), VarGuiNameChars)));
    if (parts.name.find(WildCard) != std::string_view::npos)
        pattern.name = std::string(parts.name);
    if (parts.indexFirst) {
        pattern.indexed = true;
        forEachIndex(parts.indexFirst, parts.indexLast, [&](const char *index, std::size_t length) {
            if (std::memchr(index, WildCard, length))
                pattern.indexes.emplace_back();
            else
                pattern.indexes.emplace_back(evalIndexText(index, length));
        });
    }
    return pattern;
}

bool patternMatches(const GuiPattern &pattern, std::string_view key)
{
    bool indexed = key.size() > VarGuiNameChars;
    if (indexed != pattern.indexed)
        return false;
    std::string_view name = key.substr(0, std::min(key.size(), VarGuiNameChars));
    if (indexed)
        name = name.substr(0, name.find_last_not_of(' ') + 1);
    if (!globMatch(pattern.name, name))
        return false;
    if (!indexed)
        return true;
    std::vector<int> groups = keyGroups(key);
    if (groups.size() != pattern.indexes.size())
        return false;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (pattern.indexes[i] && *pattern.indexes[i] != groups[i])
            return false;
    return true;
}

// The start that every key the pattern matches shares: the name up to its first "*", or
// the padded name and the indexes before the first "any".
std::string patternPrefix(const GuiPattern &pattern)
{
    std::size_t star = pattern.name.find(WildCard);
    if (star != std::string::npos)
        return pattern.name.substr(0, std::min(star, VarGuiNameChars));
    GuiKey prefix;
    prefix.append(pattern.name.data(), pattern.name.size());
    if (pattern.indexed) {
        prefix.padName();
        for (const auto &index : pattern.indexes) {
            if (!index)
                break;
            appendGroup(prefix, *index);
        }
    }
    return std::string(prefix.view());
}

// Deletes every variable of the pattern's kind that the pattern matches, walking only the
// keys that begin with its prefix.
void freeMatching(const GuiPattern &pattern)
{
    std::string prefix = patternPrefix(pattern);
    withStore(pattern.kind, [&](auto &store) {
        auto it = store.byKey.lower_bound(prefix);
        while (it != store.byKey.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
            if (patternMatches(pattern, it->first))
                it = store.erase(it);
            else
                ++it;
        }
    });
}

// ---- Storing and reading --------------------------------------------------------------------

template <class V>
bool convertFrom(std::int16_t srcType, const void *source, const char *format, V &value);

template <>
bool convertFrom<LONG>(std::int16_t srcType, const void *source, const char *, LONG &value)
{
    return VarCopyMemoryVariable(srcType, source, nullptr, DataTlong, &value, 0) == RtnOk;
}

template <>
bool convertFrom<double>(std::int16_t srcType, const void *source, const char *, double &value)
{
    return VarCopyMemoryVariable(srcType, source, nullptr, DataTdouble, &value, 0) == RtnOk;
}

template <>
bool convertFrom<String>(std::int16_t srcType, const void *source, const char *format, String &value)
{
    value = nullptr;
    if (VarFormatString(srcType, source, format, &value) != RtnOk)
        return false;
    value = varSharedIfEmpty(value);
    return true;
}

template <class V>
RtnStatus storeValue(GuiStore<V> &store, std::string_view key, const char *format, std::int16_t srcType,
                     const void *source)
{
    V value{};
    if (!convertFrom(srcType, source, format, value))
        return RtnError;
    if (V *old = store.find(key)) {
        releaseValue(*old);
        *old = value;
    } else {
        store.insert(key, value);
    }
    return RtnOk;
}

RtnStatus storeUnder(std::int16_t kind, std::string_view key, const char *format, std::int16_t srcType,
                     const void *source)
{
    if (kind != DataTlong && kind != DataTstring && kind != DataTdouble)
        return RtnError;
    return withStore(kind, [&](auto &s) { return storeValue(s, key, format, srcType, source); });
}

// The evaluated name of the low part of a range; false when it is missing.
bool rangeName(const GUIVARREC *low, std::string &name)
{
    if (!low || !low->varName)
        return false;
    VarNamePart part(low->varName);
    if (!part.usable())
        return false;
    name = part.text();
    return true;
}

}  // namespace

// ---- Shared with the module -----------------------------------------------------------------

std::uint64_t varGuiStoreGeneration = 0;

VarGuiSlot varFindGuiVariable(const char *name)
{
    VarGuiSlot slot;
    if (!name)
        return slot;
    std::size_t length = std::strlen(name);
    // A name without index is its own key, less its suffix: no key to build.
    if (length >= 2 && length <= VarGuiMaxName && name[length - 1] != ')' && !std::memchr(name, '(', length)) {
        slot.kind = kindOfSuffix(name[length - 1]);
        std::string_view key(name, std::min(length - 1, VarGuiNameChars));
        if (slot.kind != DataTnone)
            slot.value = withStore(slot.kind, [&](auto &s) -> void * { return s.find(key); });
        return slot;
    }
    GuiKey key;
    slot.kind = buildKey(name, key);
    if (slot.kind != DataTnone)
        slot.value = withStore(slot.kind, [&](auto &s) -> void * { return s.find(key.view()); });
    return slot;
}

VarGuiSlot varLookUpGuiReference(const char *value)
{
    VarGuiSlot slot;
    slot.kind = VarGuiNoReference;
    if (!value || value[0] == VarSpecialMarker || value[0] == VarLiteralMarker)
        return slot;
    // keyHash: the hash of the key the name has if the character at i is its suffix.
    std::uint32_t hash = HashBasis, keyHash = HashBasis;
    std::size_t i = 0;
    for (; value[i]; ++i) {
        if (value[i] == '(')
            break;
        keyHash = hash;
        if (i < VarGuiNameChars)
            hash = hashStep(hash, value[i]);
    }
    if (value[i]) {  // an index: the key needs its indexes evaluated
        if (varIsGuiReference(value, i + std::strlen(value + i)))
            slot = varFindGuiVariable(value);
        return slot;
    }
    std::size_t length = i;
    if (!varIsGuiReference(value, length))
        return slot;
    slot.kind = kindOfSuffix(value[length - 1]);
    if (length > VarGuiMaxName || slot.kind == DataTnone)
        return slot;  // no variable has such a name
    std::string_view key(value, std::min(length - 1, VarGuiNameChars));
    slot.value = withStore(slot.kind, [&](auto &s) -> void * { return s.exact.find(key, keyHash); });
    return slot;
}

void varFreeGuiStores()
{
    integers.clear();
    strings.clear();
    floats.clear();
}

// ---- Names and keys -------------------------------------------------------------------------

RtnStatus VarParseGuiVarName(const char *name, char *key, std::int16_t *kind)
{
    GuiKey built;
    std::int16_t found = buildKey(name, built);
    if (kind)
        *kind = found;
    if (key)
        std::memcpy(key, built.text, built.length + 1);
    return found == DataTnone ? RtnError : RtnOk;
}

RtnStatus VarPackGuiVarName(const char *name, SHORT index, String *result)
{
    if (!result)
        return RtnError;
    *result = nullptr;
    std::string packed;
    if (!varPackGuiName(name, index, packed))
        return RtnError;
    *result = MemStrDup(packed.c_str());
    return RtnOk;
}

// ---- One variable ---------------------------------------------------------------------------

RtnStatus VarStoreGuiVariable(std::int16_t kind, const char *key, const char *format, std::int16_t srcType,
                              const void *source)
{
    if (!key)
        return RtnError;
    return storeUnder(kind, key, format, srcType, source);
}

RtnStatus VarModifyGuiVariable(const char *name, const char *format, std::int16_t srcType, const void *source)
{
    GuiKey key;
    std::int16_t kind = buildKey(name, key);
    if (kind == DataTnone)
        return RtnError;
    return storeUnder(kind, key.view(), format, srcType, source);
}

RtnStatus VarRetrieveGuiVariable(const char *name, const char *format, std::int16_t dstType, void *destination,
                                 std::int16_t length)
{
    varNullify(dstType, destination);
    VarGuiSlot slot = varFindGuiVariable(name);
    if (!slot.value)
        return RtnError;
    return VarCopyMemoryVariable(slot.kind, slot.value, format, dstType, destination, length);
}

RtnStatus VarFreeGuiVariable(const char *name)
{
    if (!name || name[0] == '\0' || std::strlen(name) > VarGuiMaxName)
        return RtnError;
    if (std::strchr(name, WildCard)) {
        GuiPattern pattern = parsePattern(name);
        if (pattern.kind != DataTnone)
            freeMatching(pattern);
        return RtnOk;
    }
    GuiKey key;
    std::int16_t kind = buildKey(name, key);
    if (kind == DataTnone)
        return RtnOk;
    withStore(kind, [&](auto &s) {
        auto it = s.byKey.find(key.view());
        if (it != s.byKey.end())
            s.erase(it);
    });
    return RtnOk;
}

// ---- Ranges ---------------------------------------------------------------------------------

MemIndex VarRetrieveGuiVariables(const GUIVARREC *low, const GUIVARREC *high, const char *format,
                                 std::int16_t dstType, void **list, MemSize elemLen)
{
    if (!list)
        return 0;
    *list = MemListMalloc(dstType, 20, elemLen);
    std::string name;
    if (!*list || !high || !rangeName(low, name) || !low->index || !high->index)
        return 0;
    GuiKey lowKey, highKey;
    std::int16_t kind = buildRangeBase(name.c_str(), lowKey);
    if (kind == DataTnone)
        return 0;
    highKey = lowKey;
    int first = varIsDash(low->index) ? VarGuiFirstIndex : varEvalIndex(low->index, 0);
    int last = varIsDash(high->index) ? VarGuiLastIndex : varEvalIndex(high->index, 0);
    if (!appendGroup(lowKey, first) || !appendGroup(highKey, last) || lowKey.view() > highKey.view())
        return 0;
    withStore(kind, [&](auto &s) {
        auto end = s.byKey.upper_bound(highKey.view());
        for (auto it = s.byKey.lower_bound(lowKey.view()); it != end; ++it)
            if (!varAppendConverted(list, dstType, elemLen, kind, &it->second, format))
                break;
    });
    return MemListCount(*list);
}

RtnStatus VarModifyGuiVariables(const GUIVARREC *low, const GUIVARREC *high, const char *format, const void *list)
{
    std::string name;
    if (!list || !high || !rangeName(low, name) || !low->index || !high->index)
        return RtnError;
    GuiKey base;
    std::int16_t kind = buildRangeBase(name.c_str(), base);
    if (kind == DataTnone)
        return RtnError;
    MemIndex count = MemListCount(list);
    int first = std::max<int>(varEvalIndex(low->index, 0), 0);
    int last = varTextOf(high->index)[0] == VarDash ? first + count - 1 : varEvalIndex(high->index, 0);
    RtnStatus status = RtnOk;
    std::int16_t listType = varListType(list);
    last = std::min<int>(last, std::numeric_limits<SHORT>::max());
    for (int j = 0, i = first; j < count && i <= last; ++j, ++i) {
        GuiKey key = base;
        if (!appendGroup(key, i) ||
            storeUnder(kind, key.view(), format, listType, varListElement(list, static_cast<MemIndex>(j))) != RtnOk)
            status = RtnError;
    }
    return status;
}

RtnStatus VarInitializeGuiVariables(const GUIVARREC *low, const GUIVARREC *high, const char *format,
                                    std::int16_t srcType, const void *source)
{
    std::string name;
    if (!high || !rangeName(low, name) || !low->index || !high->index)
        return RtnError;
    GuiKey base;
    std::int16_t kind = buildRangeBase(name.c_str(), base);
    if (kind == DataTnone)
        return RtnError;
    int first = varEvalIndex(low->index, 0);
    int last = varEvalIndex(high->index, 0);
    RtnStatus status = RtnOk;
    for (int i = first; i <= last; ++i) {
        GuiKey key = base;
        if (!appendGroup(key, i) || storeUnder(kind, key.view(), format, srcType, source) != RtnOk)
            status = RtnError;
    }
    return status;
}

// ---- Listings -------------------------------------------------------------------------------

namespace {

template <class V>
MemIndex listNames(const GuiStore<V> &store, char suffix, const char *format, String **list)
{
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, 20, 0));
    for (const auto &[key, value] : store.byKey) {
        std::string name = nameOfKey(key, suffix);
        if (DbgIsNameSuppressed(name.c_str()))
            continue;
        const char *text = name.c_str();
        if (!varAppendConverted(reinterpret_cast<void **>(list), DataTstring, 0, DataTstring, &text, format))
            break;
    }
    return MemListCount(*list);
}

template <class V>
MemIndex listValues(const GuiStore<V> &store, std::int16_t kind, const char *format, String **list)
{
    if (!list)
        return 0;
    *list = static_cast<String *>(MemListMalloc(DataTstring, 20, 0));
    for (const auto &[key, value] : store.byKey) {
        if (DbgIsNameSuppressed(nameOfKey(key, suffixOfKind(kind)).c_str()))
            continue;
        if (!varAppendConverted(reinterpret_cast<void **>(list), DataTstring, 0, kind, &value, format))
            break;
    }
    return MemListCount(*list);
}

}  // namespace

MemIndex VarRetrieveGuiIntegerNames(const char *format, String **list)
{
    return listNames(integers, SuffixInteger, format, list);
}
MemIndex VarRetrieveGuiStringNames(const char *format, String **list)
{
    return listNames(strings, SuffixString, format, list);
}
MemIndex VarRetrieveGuiFloatNames(const char *format, String **list)
{
    return listNames(floats, SuffixFloat, format, list);
}
MemIndex VarRetrieveGuiIntegerValues(const char *format, String **list)
{
    return listValues(integers, DataTlong, format, list);
}
MemIndex VarRetrieveGuiStringValues(const char *format, String **list)
{
    return listValues(strings, DataTstring, format, list);
}
MemIndex VarRetrieveGuiFloatValues(const char *format, String **list)
{
    return listValues(floats, DataTdouble, format, list);
}
