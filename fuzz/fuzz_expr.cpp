// Fuzzes the expression compiler and printer.
//
// Input: the first byte picks the mode, the rest is the text (up to a zero byte). A text
// that compiles must print to a text that compiles to the same list. Then the bytes are
// read as a raw expression list, as a damaged resource might hold one, and printed from
// an arbitrary range: nothing may read or write outside the list.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "RED.h"
#include "RES_PRO.h"
#include "RED_LOC.h"
#include "VARPRO.h"
#include "WNDPRO.h"

namespace {

bool sameList(const EXPRREC *a, const EXPRREC *b)
{
    if (MemListCount(a) != MemListCount(b))
        return false;
    for (MemIndex i = 0; i < MemListCount(a); i++) {
        if (a[i].type != b[i].type || a[i].flags != b[i].flags)
            return false;
        if (ExprOwnsText(a[i]) ? std::strcmp(a[i].value.sval, b[i].value.sval) != 0
                               : std::memcmp(&a[i].value.ival, &b[i].value.ival, sizeof(LONG)) != 0)
            return false;
    }
    return true;
}

void roundTrip(const std::string &text, SHORT mode)
{
    EXPRREC *first = nullptr;
    if (REdParseExpr(text.c_str(), mode, &first) != RtnOk)
        return;
    std::string printed;
    REdDcpExpr(first, static_cast<MemIndex>(first[0].value.ival), 0, &printed);
    if (printed.size() >= 2 && printed.front() == '(' && printed.back() == ')')
        printed = printed.substr(1, printed.size() - 2);
    EXPRREC *second = nullptr;
    if (REdParseExpr(printed.c_str(), mode, &second) != RtnOk || !sameList(first, second))
        std::abort();  // the printed form does not read back
    ResDestroyExprList(first);
    ResDestroyExprList(second);
}

// Entry types the raw list draws from, so that most entries mean something.
constexpr std::uint8_t RawTypes[] = {ExprTstring, ExprTlong, ExprTfloat, ExprTheader, ExprToperator, 0, 77};
constexpr std::size_t RawEntryBytes = 6;
constexpr MemIndex RawMaxEntries = 2000;

void printRaw(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return;
    MemIndex last = static_cast<MemIndex>(data[0] | data[1] << 8);
    MemIndex stop = static_cast<MemIndex>(static_cast<std::int8_t>(data[2]));
    std::string texts(reinterpret_cast<const char *>(data), size);  // texts are slices of the input
    auto *list = static_cast<EXPRREC *>(MemListMalloc(DataTrecord, 8, sizeof(EXPRREC)));
    for (std::size_t at = 3; at + RawEntryBytes <= size && MemListCount(list) < RawMaxEntries; at += RawEntryBytes) {
        EXPRREC e{};
        e.type = RawTypes[data[at] % sizeof RawTypes];
        e.flags = data[at + 1] & 7;
        if (ExprOwnsText(e)) {
            std::size_t from = data[at + 2] % size, length = data[at + 3] % 16;
            e.value.sval = copyMemString(texts.substr(from, length).c_str());
        } else {
            e.value.ival = static_cast<LONG>(data[at + 2] | data[at + 3] << 8 | data[at + 4] << 16 |
                                             static_cast<std::uint32_t>(data[at + 5]) << 24);
            if (e.type == ExprToperator)
                e.value.ival %= 24;
        }
        MemListInsert(&list, MemListMaxEntries, &e);
    }
    std::string text;
    REdDcpExpr(list, last, stop, &text);
    ResDestroyExprList(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The messages go into a GUI variable: each input starts and ends with no variables.
    VarInitialize();
    SHORT mode = data[0] & 1 ? REdExprCondition : REdExprAssignment;
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    roundTrip(text.c_str(), mode);  // up to the first zero byte, as a C string
    printRaw(data, size);
    VarTerminate();
    return 0;
}
