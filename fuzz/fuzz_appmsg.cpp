// Records that other programs send: whatever arrives is decoded, and a record that
// decodes is encoded again and must come back the same.
#include <cstring>
#include <span>
#include <vector>

#include "ACTPRO.h"
#include "MEMPRO.h"

namespace {

bool sameText(const char *a, const char *b) { return (!a && !b) || (a && b && std::strcmp(a, b) == 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    APPMSGREC *record = nullptr;
    if (ActDecodeTolmoMessage(std::span(data, size), &record) != RtnOk)
        return 0;
    std::vector<std::uint8_t> again;
    if (ActEncodeTolmoMessage(record, &again) != RtnOk || again.size() != size ||
        std::memcmp(again.data(), data, size) != 0)
        __builtin_trap();
    APPMSGREC *copy = nullptr;
    if (ActDecodeTolmoMessage(again, &copy) != RtnOk || !sameText(copy->appName, record->appName) ||
        !sameText(copy->userMsg, record->userMsg) || MemListCount(copy->params) != MemListCount(record->params))
        __builtin_trap();
    ActFreeTolmoMessage(copy);
    ActFreeTolmoMessage(record);
    return 0;
}
