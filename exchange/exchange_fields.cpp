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

// Reads a quoted field from `pos` (just after its opening quote). Returns the
// position after the ';' that follows the closing quote, or npos when the
// field runs to the end of the line.
std::size_t ReadQuotedField(std::string_view line, std::size_t pos, std::string& field) {
    while (pos < line.size()) {
        const char b = line[pos];
        if (b == kQuote && pos + 1 < line.size()) {
            if (line[pos + 1] == kQuote) {
                field.push_back(kQuote);
                pos += 2;
                continue;
            }
            if (line[pos + 1] == kSeparator) {
                return pos + 2;
            }
        }
        field.push_back(b);
        ++pos;
    }
    return std::string_view::npos;
}

} // namespace

void AppendExchangeField(std::string& out, std::u16string_view text) {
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

void CutExchangeLine(std::string_view line, ExchangeFields& fields) {
    for (std::string& field : fields) {
        field.clear();
    }
    std::size_t pos = 0;
    for (std::string& field : fields) {
        if (pos < line.size() && line[pos] == kQuote) {
            pos = ReadQuotedField(line, pos + 1, field);
        } else {
            const std::size_t end = line.find(kSeparator, pos);
            field.assign(line.substr(pos, end == std::string_view::npos ? end : end - pos));
            pos = end == std::string_view::npos ? end : end + 1;
        }
        if (pos == std::string_view::npos) {
            return;
        }
    }
}
