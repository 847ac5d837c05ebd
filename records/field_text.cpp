#include "records/field_text.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Longest text the readers look at; longer texts are read on their first 255
// characters, as the fixed byte buffer of the C-library reading allowed.
constexpr std::size_t kMaxReadLength = 255;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// White space of the "C" locale: space, tab, line feed, vertical tab, form feed, carriage return.
bool IsCSpace(unsigned char b) {
    return b == ' ' || (b >= '\t' && b <= '\r');
}

std::u16string_view FirstReadable(std::u16string_view text) {
    return text.substr(0, std::min(text.size(), kMaxReadLength));
}

std::u16string WithoutChar(std::u16string_view text, char16_t removed) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c != removed) {
            out.push_back(c);
        }
    }
    return out;
}

std::int32_t ReadInt(std::u16string_view text) {
    // Each character is reduced to its low eight bits; a zero byte ends the text.
    text = FirstReadable(text);
    std::size_t i = 0;
    auto byteAt = [&](std::size_t k) -> unsigned char {
        return k < text.size() ? static_cast<unsigned char>(text[k] & 0xFF) : 0;
    };
    while (byteAt(i) != 0 && IsCSpace(byteAt(i))) {
        ++i;
    }
    bool negative = false;
    if (byteAt(i) == '+' || byteAt(i) == '-') {
        negative = byteAt(i) == '-';
        ++i;
    }
    // Accumulate as a negative number so that -2147483648 fits exactly.
    constexpr std::int64_t kMin = INT32_MIN;
    std::int64_t value = 0;
    for (; byteAt(i) >= '0' && byteAt(i) <= '9'; ++i) {
        value = std::max(value * 10 - (byteAt(i) - '0'), kMin - 1);
    }
    if (negative) {
        return static_cast<std::int32_t>(std::max(value, kMin));
    }
    return static_cast<std::int32_t>(std::min(-value, std::int64_t{INT32_MAX}));
}

bool StartsNegative(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] <= 0xFF && IsCSpace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i < text.size() && text[i] == u'-';
}

// The decimal digits after a separator as a fraction, to the precision a
// double holds however many there are ("7890000000" is 0.789).
double ReadFraction(std::u16string_view digits) {
    std::string text = "0.";
    for (char16_t c : digits) {
        if (!IsDigit(c)) {
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    double fraction = 0;
    std::from_chars(text.data(), text.data() + text.size(), fraction);
    return fraction;
}

// Integer part plus `digits` read as a fraction; the sign of the text applies
// to the whole amount.
double Compose(std::u16string_view whole, std::u16string_view integerPart,
               std::u16string_view digits) {
    const double fraction = ReadFraction(digits);
    const double integer = ReadInt(integerPart);
    return StartsNegative(whole) ? integer - fraction : integer + fraction;
}

// Position of the separator: the last character that is not a digit, never
// the first character of the text. npos when there is none.
std::size_t FindSeparator(std::u16string_view text) {
    for (std::size_t i = text.size(); i > 1; --i) {
        if (!IsDigit(text[i - 1])) {
            return i - 1;
        }
    }
    return std::u16string_view::npos;
}

double ReadAmount(std::u16string_view text);

// Texts whose separator is not a ',' are read as a person would mean them:
// - trailing letters, units and blanks are ignored ("50 EUR" is 50, "12,50 €" is 12.5);
// - a single '.' followed by one or two digits that end the text is a decimal
//   point ("12.5" is 12.5), and any ',' before it is a thousands mark
//   ("1,234.50" is 1234.5);
// - any other '.' is a thousands mark ("1.234" is 1234, "1.234.567" is 1234567);
// - any other character ends the number ("12 50" is 12).
double ReadLooseAmount(std::u16string_view text, std::size_t separator) {
    std::size_t end = text.size();
    while (end > 0 && !IsDigit(text[end - 1])) {
        --end;
    }
    if (end < text.size()) {
        return ReadAmount(text.substr(0, end));
    }
    const std::u16string_view digits = text.substr(separator + 1);
    const bool lonePoint = text[separator] == u'.' && text.find(u'.') == separator;
    if (lonePoint && digits.size() <= 2) {
        return Compose(text, WithoutChar(text.substr(0, separator), u','), digits);
    }
    return ReadInt(WithoutChar(text, u'.'));
}

double ReadAmount(std::u16string_view text) {
    const std::size_t separator = FindSeparator(text);
    if (separator == std::u16string_view::npos) {
        return ReadInt(WithoutChar(text, u'.'));
    }
    if (text[separator] == u',') {
        return Compose(text, WithoutChar(text.substr(0, separator), u'.'),
                       text.substr(separator + 1));
    }
    return ReadLooseAmount(text, separator);
}

bool IsSign(char16_t c) {
    return c == u'+' || c == u'-';
}

bool IsDecimalMark(char16_t c) {
    return c == u',' || c == u'.';
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Whether a number starts at `i`: a digit, or a sign or a decimal mark (or a
// sign and a decimal mark) directly in front of one. A point right after a
// letter ends an abbreviation ("Eur.12") and opens no number.
bool NumberStartsAt(std::u16string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return k < text.size() ? text[k] : u'\0'; };
    if (IsSign(at(i))) {
        ++i;
    }
    if (IsDecimalMark(at(i))) {
        if (at(i) == u'.' && i > 0 && IsAsciiLetter(text[i - 1])) {
            return false;
        }
        ++i;
    }
    return IsDigit(at(i));
}

// The amount without what stands before its number ("EUR 12,50" is 12,50), a
// decimal mark that opens the number read as a comma behind a 0 (",50" and
// ".50" are 0,50). A text without any digit is left as it is. `rewritten`
// holds the text when it has to be rebuilt.
std::u16string_view AmountNumber(std::u16string_view text, std::u16string& rewritten) {
    std::size_t start = 0;
    while (start < text.size() && !NumberStartsAt(text, start)) {
        ++start;
    }
    if (start == text.size()) {
        return text;
    }
    text.remove_prefix(start);
    const std::size_t mark = IsSign(text.front()) ? 1 : 0;
    if (!IsDecimalMark(text[mark])) {
        return text;
    }
    rewritten.assign(text.substr(0, mark)).append(u"0,").append(text.substr(mark + 1));
    return rewritten;
}

// Puts a '.' in front of every complete group of three characters, counted
// leftwards from the end of `integer`, that still has a character on its left.
// A leading '-' does not count as such a character.
std::u16string GroupThousands(std::u16string_view integer) {
    std::u16string_view sign;
    if (!integer.empty() && integer.front() == u'-') {
        sign = integer.substr(0, 1);
        integer.remove_prefix(1);
    }
    std::u16string out(sign);
    for (std::size_t i = 0; i < integer.size(); ++i) {
        const std::size_t left = integer.size() - i;
        if (i > 0 && left % 3 == 0) {
            out.push_back(u'.');
        }
        out.push_back(integer[i]);
    }
    return out;
}

} // namespace

std::int32_t TextToInt(std::u16string_view text) {
    return ReadInt(text);
}

double AmountToDouble(std::u16string_view text) {
    std::u16string rewritten;
    return ReadAmount(AmountNumber(FirstReadable(text), rewritten));
}

std::u16string FormatAmount(std::u16string text) {
    if (text.empty()) {
        return text;
    }
    const std::size_t numberStart = text.front() == u'-' ? 1 : 0;
    const bool hasComma = text.find(u',') != std::u16string::npos;
    const std::size_t lastPoint = text.rfind(u'.');
    if (lastPoint == std::u16string::npos && !hasComma) {
        text += u",00";
    } else if (lastPoint != std::u16string::npos) {
        const std::size_t following = text.size() - lastPoint - 1;
        if (following == 1) {
            text += u'0';
            text[lastPoint] = u',';
        } else if (following == 2 || (lastPoint == numberStart && following > 2 && !hasComma)) {
            // A point that opens the number is a decimal point however many
            // digits follow it (.500 is half a euro, not five hundred).
            text[lastPoint] = u',';
        }
    }
    text = WithoutChar(text, u'.');
    const std::size_t comma = text.rfind(u',');
    if (comma == std::u16string::npos) {
        return text;
    }
    // Cents alone get their 0 in front: ,50 is written 0,50.
    const std::size_t integerStart = text.front() == u'-' ? 1 : 0;
    if (comma == integerStart && text.size() > comma + 1) {
        text.insert(integerStart, 1, u'0');
        return text;
    }
    return GroupThousands(std::u16string_view(text).substr(0, comma)) + text.substr(comma);
}

namespace {

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::size_t DigitsAt(std::u16string_view text, std::size_t at) {
    std::size_t n = 0;
    while (at + n < text.size() && IsAsciiDigit(text[at + n])) {
        ++n;
    }
    return n;
}

} // namespace

std::u16string TidyAmount(std::u16string text) {
    std::u16string_view number(text);
    while (!number.empty() && (number.front() == u' ' || number.front() == u'\t')) {
        number.remove_prefix(1);
    }
    while (!number.empty() && (number.back() == u' ' || number.back() == u'\t')) {
        number.remove_suffix(1);
    }
    std::size_t at = 0;
    const bool negative = !number.empty() && number.front() == u'-';
    if (negative) {
        ++at;
    }
    // Whole euros: plain digits, or 1 to 3 digits and groups of ".ddd".
    std::u16string whole;
    const std::size_t lead = DigitsAt(number, at);
    whole.append(number.substr(at, lead));
    at += lead;
    bool grouped = false;
    if (lead >= 1 && lead <= 3) {
        while (at < number.size() && number[at] == u'.' && DigitsAt(number, at + 1) == 3) {
            whole.append(number.substr(at + 1, 3));
            at += 4;
            grouped = true;
        }
    }
    // Cents: one or two digits after ',' (or '.' when the euros have no groups).
    std::u16string cents;
    if (at < number.size() && (number[at] == u',' || (number[at] == u'.' && !grouped))) {
        const std::size_t decimals = DigitsAt(number, at + 1);
        if (decimals < 1 || decimals > 2) {
            return text;
        }
        cents.append(number.substr(at + 1, decimals));
        at += 1 + decimals;
    }
    if (at != number.size() || (whole.empty() && cents.empty())) {
        return text;
    }
    const std::size_t firstSignificant = whole.find_first_not_of(u'0');
    whole = firstSignificant == std::u16string::npos ? u"0" : whole.substr(firstSignificant);
    cents.resize(2, u'0');
    return (negative ? u"-" : u"") + GroupThousands(whole) + u"," + cents;
}
