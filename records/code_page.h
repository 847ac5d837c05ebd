#pragma once

#include <string>
#include <string_view>

// Windows-1252, the code page of the Italian systems the data and exchange
// files come from. Bytes 0x80-0x9F carry the euro sign and typographic
// characters; the five bytes Windows-1252 leaves undefined map to U+0080-U+009F
// as Windows itself does, so every byte decodes to exactly one character.
std::u16string DecodeCp1252(std::string_view bytes);
// The same into `out`, replacing what it held: a string used again and
// again allocates only for a text longer than all before.
void DecodeCp1252(std::string_view bytes, std::u16string& out);
// The same into `out`, which has room for bytes.size() units.
void DecodeCp1252(std::string_view bytes, char16_t* out);

// One byte per character: Latin-1 characters as themselves, other characters
// Windows-1252 has (the euro sign as 0x80) as its byte, anything else as '?'.
// Surrogate pairs become a single '?'.
std::string EncodeCp1252(std::u16string_view text);

// UTF-16 to UTF-8 and back, for the command line and error texts.
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// The same into `out`, replacing what it held.
void FromUtf8(std::string_view text, std::u16string& out);
