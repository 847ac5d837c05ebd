#include "exchange/visible_text.h"

#include "records/code_page.h"

#include <cstdint>

namespace {

void AppendHex(std::string& out, std::uint32_t value, int digits) {
    constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out.push_back(kDigits[(value >> shift) & 0xF]);
    }
}

bool IsControl(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A control character's visible form (IsControl(c)).
void AppendEscaped(std::string& out, std::uint32_t c) {
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (c <= 0x7F) {
        out += "\\x";
        AppendHex(out, c, 2);
    } else {
        out += "\\u";
        AppendHex(out, c, 4);
    }
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`
// (RFC 3629: no overlong form, no surrogate, nothing above U+10FFFF) and the
// code point it holds; 0 when the first byte starts none.
std::size_t Utf8Sequence(std::string_view bytes, std::uint32_t& code) {
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        code = first;
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1FU;
        least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0FU;
        least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07U;
        least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0U) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3FU);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

std::string VisibleText(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t plain = 0; // the start of the run of characters taken as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsControl(text[i])) {
            out += ToUtf8(text.substr(plain, i - plain));
            AppendEscaped(out, text[i]);
            plain = i + 1;
        }
    }
    out += ToUtf8(text.substr(plain));
    return out;
}

std::string VisibleText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::uint32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes.substr(at), code);
        if (length == 0) {
            out += "\\x";
            AppendHex(out, static_cast<unsigned char>(bytes[at]), 2);
            ++at;
        } else if (IsControl(code)) {
            AppendEscaped(out, code);
            at += length;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}
