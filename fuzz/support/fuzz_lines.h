#pragma once

#include <cstddef>
#include <string_view>

// The lines of a file's bytes: ended by CR LF, LF or CR alone, and a last
// one without a line end; what a reader may name at most.
std::size_t LineCount(std::string_view bytes);

// Whether every character of `text` is a decimal digit (the empty text too).
bool AllDigits(std::u16string_view text);
