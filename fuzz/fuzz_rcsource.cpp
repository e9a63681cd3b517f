// Resource sources: any text must compile to objects or to a "file:line: message" error,
// never crash, however deep it nests or whatever bytes it holds.
#include <cstdint>
#include <string>

#include "MEMPRO.h"
#include "RcSchema.h"
#include "RcText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool started = [] {
        MemInitialize();
        return true;
    }();
    (void)started;
    std::string text(reinterpret_cast<const char *>(data), size);
    try {
        std::vector<rc::Object> objects = rc::BuildObjects(rc::ParseSource(text, "fuzz.trs"), "fuzz.trs");
        rc::FreeObjects(&objects);
    } catch (const rc::SourceError &e) {
        if (e.text().rfind("fuzz.trs:", 0) != 0)
            __builtin_trap();
    }
    return 0;
}
