#include "exchange/foreign_entry_texts.h"

#include "exchange/visible_text.h"
#include "records/field_text.h"
#include "records/trimmed_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

std::u16string Ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// `value` rounded to `decimals` with a decimal point, never "-0.00".
std::string Fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

} // namespace

std::u16string ForeignAmountText(double amount) {
    return FormatAmount(Ascii(Fixed(amount, 2)));
}

std::u16string ForeignPricePerLitreText(double price) {
    if (!(price > 0 && price < kForeignLargestPricePerLitre)) {
        return {};
    }
    std::u16string text = Ascii(Fixed(price, 3));
    std::replace(text.begin(), text.end(), u'.', u',');
    return text;
}

std::u16string ForeignKmText(std::int64_t km) {
    return km == 0 ? std::u16string() : Ascii(std::to_string(km));
}

std::u16string ForeignFieldText(std::string_view bytes, ExchangeEncoding encoding) {
    const std::u16string decoded = DecodeExchangeText(bytes, encoding);
    std::u16string text;
    text.reserve(decoded.size());
    bool gap = false;
    for (const char16_t c : decoded) {
        if (c <= u' ' || c == u'\x7f') {
            gap = true;
            continue;
        }
        if (gap && !text.empty()) {
            text.push_back(u' ');
        }
        gap = false;
        text.push_back(c);
    }
    return text;
}

std::string ForeignShownValue(std::string_view bytes, ExchangeEncoding encoding) {
    constexpr std::size_t kShown = 40;
    std::u16string text = ForeignFieldText(bytes, encoding);
    if (text.empty()) {
        return "(vuoto)";
    }
    if (text.size() > kShown) {
        std::size_t cut = kShown;
        if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) {
            --cut; // not half a surrogate pair
        }
        text.resize(cut);
        text += u"...";
    }
    return VisibleText(text);
}

std::optional<double> ReadForeignNumber(std::string_view bytes) {
    constexpr std::size_t kLongestNumber = 64;
    std::string_view text = TrimmedBlanks(bytes);
    if (text.empty()) {
        return 0.0;
    }
    if (text.size() > kLongestNumber) {
        return std::nullopt;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') {
            return std::nullopt;
        }
    }
    std::string number(text);
    const auto commas = std::count(number.begin(), number.end(), ',');
    if (commas > 1 || (commas == 1 && number.find('.') != std::string::npos)) {
        return std::nullopt;
    }
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::u16string ForeignJoined(std::u16string description, std::u16string_view more) {
    if (more.empty()) {
        return description;
    }
    if (!description.empty()) {
        description += u" - ";
    }
    description += more;
    return description;
}
