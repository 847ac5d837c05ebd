#include "exchange/spreadsheet_cells.h"

#include "records/field_text.h"
#include "records/odometer_reading.h"
#include "reports/calendar_day.h"

#include <cstddef>

namespace {

using std::chrono::sys_days;

constexpr sys_days kFirstSpreadsheetDay = std::chrono::year(1900) / 3 / 1;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The length of the run of digits of `text` from `at`.
std::size_t DigitRun(std::u16string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - at;
}

// Whether `text` is an integer part, optionally after a '-': plain digits, or
// one to three digits followed by groups of a '.' and three digits.
bool IsIntegerPart(std::u16string_view text) {
    if (!text.empty() && text.front() == u'-') {
        text.remove_prefix(1);
    }
    const std::size_t head = DigitRun(text, 0);
    if (head == 0) {
        return false;
    }
    if (head == text.size()) {
        return true;
    }
    if (head > 3) {
        return false;
    }
    for (std::size_t at = head; at < text.size(); at += 4) {
        if (text[at] != u'.' || DigitRun(text, at + 1) != 3) {
            return false;
        }
    }
    return true;
}

bool IsAmount(std::u16string_view text) {
    const std::size_t comma = text.find(u',');
    if (comma == std::u16string_view::npos) {
        return IsIntegerPart(text);
    }
    const std::size_t decimals = text.size() - comma - 1;
    return IsIntegerPart(text.substr(0, comma)) && decimals > 0 &&
           DigitRun(text, comma + 1) == decimals;
}

} // namespace

SheetCell TextCell(std::u16string_view text) {
    SheetCell cell;
    if (!text.empty()) {
        cell.kind = SheetCell::Kind::Text;
        cell.text = text;
    }
    return cell;
}

SheetCell NumberCell(double value, NumberForm form) {
    SheetCell cell;
    cell.kind = SheetCell::Kind::Number;
    cell.number = value;
    cell.form = form;
    return cell;
}

SheetCell DateCell(sys_days day) {
    SheetCell cell;
    cell.kind = SheetCell::Kind::Date;
    cell.day = day;
    return cell;
}

SheetCell DateOrText(std::u16string_view text) {
    if (const auto day = ReadTidyDay(text); day && *day >= kFirstSpreadsheetDay) {
        return DateCell(*day);
    }
    return TextCell(text);
}

SheetCell AmountOrText(std::u16string_view text, NumberForm form) {
    if (IsAmount(text)) {
        return NumberCell(AmountToDouble(text), form);
    }
    return TextCell(text);
}

SheetCell KmOrText(std::u16string_view text) {
    if (IsIntegerPart(text)) {
        if (const auto km = OdometerReading(text)) {
            return NumberCell(*km, NumberForm::Km);
        }
    }
    return TextCell(text);
}
