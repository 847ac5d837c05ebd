#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A UTF-16 text from fuzz input. The first byte chooses the form of the rest:
// - odd: one character per byte (U+0000 to U+00FF), which reaches digits,
//   signs and separators quickly;
// - even: one code unit per pair of bytes, little-endian, which reaches every
//   code unit, lone surrogates included (a last odd byte is dropped).
std::u16string TextFromBytes(const std::uint8_t* data, std::size_t size);

// The fuzz input that TextFromBytes turns back into `text`, in the
// one-character-per-byte form; for seed inputs of ASCII texts.
std::string BytesForAsciiText(const std::string& text);
