// TextToInt on any text reads the number the C library reads from the low
// eight bits of the first 255 characters.
#include "records/field_text.h"
#include "support/fuzz_check.h"
#include "support/fuzz_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kReadLength = 255;

// The byte string of the C library reading: low eight bits of each character,
// ended by the first zero byte.
std::string LowBytes(const std::u16string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < std::min(text.size(), kReadLength); ++i) {
        const char byte = static_cast<char>(text[i] & 0xFF);
        if (byte == '\0') {
            break;
        }
        bytes.push_back(byte);
    }
    return bytes;
}

std::int32_t CLibraryInt(const std::u16string& text) {
    const std::string bytes = LowBytes(text);
    const long long value = std::strtoll(bytes.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = TextFromBytes(data, size);
    FuzzCheck(TextToInt(text) == CLibraryInt(text), "TextToInt reads like strtol, clamped");
    return 0;
}
