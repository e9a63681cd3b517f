// Formats from outside (resources, list columns, the editor) printing typed values: no
// format may make the printing read or write past its value or its result.
#include <cstdlib>
#include <cstring>
#include <string>

#include "MEMPRO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the value's type, then the format up to a newline, then the
    // value as text.
    static const std::int16_t types[] = {DataTstring, DataTshort, DataTlong, DataTfloat,
                                         DataTdouble, DataTchar, DataTchararray, DataTrecord};
    std::int16_t type = types[data[0] % std::size(types)];
    std::string input(reinterpret_cast<const char *>(data + 1), size - 1);
    input = input.substr(0, input.find('\0'));
    std::size_t cut = input.find('\n');
    std::string format = input.substr(0, cut);
    std::string text = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    // The value, made from the text through the conversions themselves.
    alignas(8) char value[16] = {};
    const char *textValue = text.c_str();
    const void *source = value;
    if (type == DataTstring)
        source = &textValue;
    else if (type == DataTchararray)
        source = textValue;
    else if (type != DataTrecord)
        VarCopyMemoryVariable(DataTstring, &textValue, nullptr, type, value, 0);

    String out = nullptr;
    if (VarFormatString(type, source, format.c_str(), &out) == RtnOk) {
        if (!out)
            std::abort();
        std::size_t length = std::strlen(out);
        (void)length;
        MemFree(out);
    } else if (out) {
        std::abort();
    }
    char buffer[5];
    std::memset(buffer, '#', sizeof buffer);
    VarCopyMemoryVariable(type, source, format.c_str(), DataTchararray, buffer, 4);
    if (buffer[4] != '#' || std::memchr(buffer, '\0', 4) == nullptr)
        std::abort();
    return 0;
}
