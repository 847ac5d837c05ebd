#pragma once

#include <string_view>

// `text` without the blanks, spaces and tabs, at either end.
std::string_view TrimmedBlanks(std::string_view text);
std::u16string_view TrimmedBlanks(std::u16string_view text);
