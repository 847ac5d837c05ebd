#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the bytes of an exchange file are turned into text. The export writes
// Windows-1252; a spreadsheet that saves the file again may write UTF-8, with
// or without the byte-order mark in front.
enum class ExchangeEncoding { Windows1252, Utf8 };

struct DetectedEncoding {
    ExchangeEncoding encoding = ExchangeEncoding::Windows1252;
    std::size_t markLength = 0; // bytes of the byte-order mark to skip (0 or 3)
};

// - The UTF-8 byte-order mark in front: UTF-8, the mark skipped.
// - Otherwise valid UTF-8 holding at least one multi-byte sequence: UTF-8.
// - Anything else (plain ASCII included, where both read the same):
//   Windows-1252.
// Valid UTF-8 is the shortest form of U+0000 to U+10FFFF without surrogates.
DetectedEncoding DetectExchangeEncoding(std::string_view bytes);

// The length of the UTF-8 byte-order mark in front of the bytes: 3, or 0.
std::size_t ExchangeMarkLength(std::string_view bytes);

// The text of one field's bytes in that encoding. In UTF-8 a byte that is not
// part of a valid sequence (only possible after a byte-order mark) becomes
// U+FFFD.
std::u16string DecodeExchangeText(std::string_view bytes, ExchangeEncoding encoding);
// The same into `out`, replacing what it held, so that a string used for
// field after field allocates only for a text longer than all before.
void DecodeExchangeText(std::string_view bytes, ExchangeEncoding encoding, std::u16string& out);
