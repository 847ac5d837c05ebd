/*
 * Decides how the bytes of an exchange file are to be read and turns them into UTF-16. Detection
 * looks at the whole file once: a mark in front settles it, otherwise the bytes must be valid
 * UTF-8 throughout with some multi-byte sequence. The encoding found is then passed to
 * DecodeExchangeText with the bytes to convert.
 */
#include "exchange/exchange_encoding.h"

#include "records/code_page.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Plain char may be signed, and a byte such as 0xC3 would then be negative and fail the range
// checks.
unsigned char ByteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

// The length of the valid UTF-8 sequence starting with a byte >= 0x80 at `i`,
// or 0 when there is none.
std::size_t MultiByteLength(std::string_view bytes, std::size_t i) {
    const unsigned char lead = ByteAt(bytes, i);
    std::size_t length = 0;
    unsigned char low = 0x80; // range of the second byte, narrower for some leads
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF are continuation bytes; all
    // of these fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;  // no overlong form
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes is not valid. This check also keeps the reads
    // below in range.
    if (bytes.size() - i < length) {
        return 0;
    }
    if (ByteAt(bytes, i + 1) < low || ByteAt(bytes, i + 1) > high) {
        return 0;
    }
    // The second byte was checked against its own range above; the later ones need just the form
    // 10xxxxxx.
    for (std::size_t k = 2; k < length; ++k) {
        if ((ByteAt(bytes, i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// True when the eight bytes at `i` are all below 0x80.
bool EightAsciiBytes(std::string_view bytes, std::size_t i) {
    // memcpy because `i` may be at an address not aligned for a 64-bit read. The caller makes sure
    // that eight bytes are left.
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

// False for invalid bytes and also for pure ASCII or no bytes at all. One bad sequence rejects the
// whole: in "perché" saved as Windows-1252 the final E9 asks for two more bytes that are not
// there, while C3 A9 in its place is accepted.
bool IsUtf8WithMultiByte(std::string_view bytes) {
    bool multiByte = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes.size() - i >= 8 && EightAsciiBytes(bytes, i)) {
            i += 8;
        } else if (ByteAt(bytes, i) < 0x80) {
            ++i;
        } else {
            const std::size_t length = MultiByteLength(bytes, i);
            if (length == 0) {
                return false;
            }
            multiByte = true;
            i += length;
        }
    }
    return multiByte;
}

} // namespace

std::size_t ExchangeMarkLength(std::string_view bytes) {
    return bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
}

DetectedEncoding DetectExchangeEncoding(std::string_view bytes) {
    // The mark is trusted without looking at what follows, so invalid sequences may still reach
    // the decoder.
    if (const std::size_t mark = ExchangeMarkLength(bytes); mark > 0) {
        return {ExchangeEncoding::Utf8, mark};
    }
    if (IsUtf8WithMultiByte(bytes)) {
        return {ExchangeEncoding::Utf8, 0};
    }
    return {};
}

std::u16string DecodeExchangeText(std::string_view bytes, ExchangeEncoding encoding) {
    return encoding == ExchangeEncoding::Utf8 ? FromUtf8(bytes) : DecodeCp1252(bytes);
}

void DecodeExchangeText(std::string_view bytes, ExchangeEncoding encoding, std::u16string& out) {
    if (encoding == ExchangeEncoding::Utf8) {
        FromUtf8(bytes, out);
    } else {
        DecodeCp1252(bytes, out);
    }
}
