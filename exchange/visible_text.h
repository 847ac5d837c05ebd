#pragma once

#include <string>
#include <string_view>

// A name or a text from outside (a file's name, a name inside a zip, a value
// of another program's file) as a message or a preview quotes it: UTF-8 in
// which no control character is left to act on the terminal or the window.
//
// Line feed, carriage return and tab read "\n", "\r" and "\t"; every other
// C0 control character (U+0000 to U+001F) and DEL (U+007F) reads "\xHH"
// (ESC is "\x1b"); a C1 control character (U+0080 to U+009F) reads "\uHHHH"
// ("\u009b"). Hex digits are lower case. Everything else is left as it is,
// the backslash included, so that a text made visible once is unchanged the
// second time.
std::string VisibleText(std::u16string_view text);

// The same for bytes meant as UTF-8 (a file name, a zip entry's name): a
// byte that is not part of a well-formed UTF-8 sequence reads "\xHH" as well.
std::string VisibleText(std::string_view bytes);
