/*
 * Turns fuzz input into UTF-16 text, and ASCII text into such input.
 */
#include "support/fuzz_text.h"

std::u16string TextFromBytes(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (size == 0) {
        return text;
    }
    const bool bytewise = (data[0] & 1u) != 0;
    ++data;
    --size;
    if (bytewise) {
        // The source bytes are unsigned, so 0xE9 becomes U+00E9 and is not sign-extended.
        text.assign(data, data + size);
        return text;
    }
    text.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    }
    return text;
}

std::string BytesForAsciiText(const std::string& text) {
    return "\x01" + text;
}
