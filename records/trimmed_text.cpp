/*
 * Both overloads share one template that narrows the view without copying, so the result points
 * into the caller's characters and must not outlive them.
 */
#include "records/trimmed_text.h"

namespace {

template <typename Char> std::basic_string_view<Char> Trim(std::basic_string_view<Char> text) {
    const auto isBlank = [](Char c) { return c == Char(' ') || c == Char('\t'); };
    // Text made only of blanks ends up empty here.
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string_view TrimmedBlanks(std::string_view text) {
    return Trim(text);
}

std::u16string_view TrimmedBlanks(std::u16string_view text) {
    return Trim(text);
}
