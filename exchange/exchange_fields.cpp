#include "exchange/exchange_fields.h"

#include "records/code_page.h"

#include <algorithm>

namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ';';

// Characters written as their own byte without looking anything up.
bool IsPlainLatin1(char16_t c) {
    return c <= 0xFF && !(c >= 0x80 && c <= 0x9F);
}

void AppendCp1252(std::string& out, std::u16string_view text) {
    if (std::all_of(text.begin(), text.end(), IsPlainLatin1)) {
        for (const char16_t c : text) {
            out.push_back(static_cast<char>(c));
        }
    } else {
        out += EncodeCp1252(text);
    }
}

void QuoteFrom(std::string& out, std::size_t start) {
    std::string quoted(1, kQuote);
    for (std::size_t i = start; i < out.size(); ++i) {
        if (out[i] == kQuote) {
            quoted.push_back(kQuote);
        }
        quoted.push_back(out[i]);
    }
    quoted.push_back(kQuote);
    out.replace(start, std::string::npos, quoted);
}

// The common text: every character its own byte, no ';', no line end and no
// quote in front. Appends it with its ';' and returns true; otherwise appends
// nothing and returns false.
bool AppendPlainField(std::string& out, std::u16string_view text) {
    if (!text.empty() && text[0] == kQuote) {
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + text.size() + 1);
    char* at = out.data() + start;
    for (const char16_t c : text) {
        if (!IsPlainLatin1(c) || c == kSeparator || c == '\r' || c == '\n') {
            out.resize(start);
            return false;
        }
        *at++ = static_cast<char>(c);
    }
    *at = kSeparator;
    return true;
}

} // namespace

void AppendExchangeField(std::string& out, std::u16string_view text) {
    if (AppendPlainField(out, text)) {
        return;
    }
    const std::size_t start = out.size();
    AppendCp1252(out, text);
    bool needsQuotes = start < out.size() && out[start] == kQuote;
    for (std::size_t i = start; i < out.size(); ++i) {
        if (out[i] == '\r' || out[i] == '\n') {
            out[i] = ' ';
        } else if (out[i] == kSeparator) {
            needsQuotes = true;
        }
    }
    if (needsQuotes) {
        QuoteFrom(out, start);
    }
    out.push_back(kSeparator);
}
