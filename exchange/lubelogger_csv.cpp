#include "exchange/lubelogger_csv.h"

#include "exchange/csv_rows.h"
#include "exchange/exchange_encoding.h"
#include "exchange/visible_text.h"
#include "records/code_page.h"
#include "records/field_text.h"
#include "records/trimmed_text.h"
#include "reports/calendar_day.h"
#include "reports/fill_up_marks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using std::chrono::sys_days;
using std::chrono::year_month_day;

namespace {

// The columns read, and their names in the header.
enum Column : std::size_t {
    kDate,
    kOdometer,
    kFuelConsumed,
    kCost,
    kIsFillToFull,
    kNotes,
    kDescription,
    kMissedFuelUp, // read when a row has it; a row without it is still whole
    kColumnCount
};
constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "Date",         "Odometer", "FuelConsumed", "Cost",
    "IsFillToFull", "Notes",    "Description",  "MissedFuelUp"};

enum class Kind { Fuel, Service, Tax };

// Beyond these a number is taken for a damaged one rather than written out
// with dozens of digits.
constexpr std::size_t kLargestWholeDigits = 12;
constexpr std::int64_t kLargestKm = INT32_MAX;
constexpr double kLargestPricePerLitre = 1e9;

// Header columns looked at: LubeLogger writes about ten, and the extra fields
// a user adds come after them. A header of a million commas costs no memory.
constexpr std::size_t kHeaderColumns = 256;

// A currency sign or unit longer than this is text, not a sign.
constexpr std::size_t kLongestUnit = 12;

// Field texts quoted in a problem are cut to this many characters.
constexpr std::size_t kLongestQuote = 40;

// ---------------------------------------------------------------------------
// Texts

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u2007' || c == u'\u2009' ||
           c == u'\u202F';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(static_cast<unsigned char>(x)) ==
                      AsciiLower(static_cast<unsigned char>(y));
           });
}

bool SameWord(std::u16string_view text, std::u16string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(),
                      [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

// A text as the entry form can hold it: each line end (CR LF, LF or CR) a
// blank, no blanks around.
std::u16string OneLine(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        out.push_back(text[i] == u'\r' || text[i] == u'\n' ? u' ' : text[i]);
    }
    return std::u16string(Trimmed(out));
}

// A field text as a problem quotes it: on one line, cut when long, made
// visible (VisibleText).
std::string Quoted(std::u16string_view text) {
    std::u16string line = OneLine(text);
    if (line.size() > kLongestQuote) {
        std::size_t cut = kLongestQuote;
        if (line[cut - 1] >= 0xD800 && line[cut - 1] <= 0xDBFF) {
            --cut; // not half a surrogate pair
        }
        return VisibleText(std::u16string_view(line).substr(0, cut)) + "...";
    }
    return VisibleText(line);
}

// "la colonna X", "le colonne X e Y", "le colonne X, Y e Z".
std::string ColumnList(const std::vector<std::string_view>& names) {
    std::string text = names.size() == 1 ? "la colonna " : "le colonne ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " e " : ", ";
        }
        text += names[i];
    }
    return text;
}

// ---------------------------------------------------------------------------
// Dates

// A date as it can be read: with the year first it is the same day in either
// order; otherwise the day read as day/month and as month/day, either of
// which may be no day of the calendar.
struct DateReading {
    bool readable = false;
    bool yearFirst = false;
    std::optional<sys_days> dayMonth;
    std::optional<sys_days> monthDay;

    // The same day whichever order the file has.
    bool OrderFree() const { return yearFirst || (dayMonth && monthDay && *dayMonth == *monthDay); }
    bool OnlyDayMonth() const { return dayMonth && !monthDay; }
    bool OnlyMonthDay() const { return monthDay && !dayMonth; }
    bool TwoDays() const { return dayMonth && monthDay && *dayMonth != *monthDay; }
};

bool IsDateSeparator(char16_t c) {
    return c == u'/' || c == u'.' || c == u'-' || IsBlank(c);
}

std::optional<sys_days> Day(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt; // and a month or day the calendar types would not hold
    }
    const year_month_day date{std::chrono::year(year),
                              std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return sys_days(date);
}

DateReading ReadDate(std::u16string_view text) {
    text = Trimmed(text);
    std::array<int, 3> value{};
    std::array<std::size_t, 3> length{};
    std::size_t i = 0;
    for (std::size_t group = 0; group < 3; ++group) {
        if (group > 0) {
            const std::size_t start = i;
            while (i < text.size() && IsDateSeparator(text[i])) {
                ++i;
            }
            if (i == start) {
                return {};
            }
        }
        while (i < text.size() && IsDigit(text[i])) {
            if (++length[group] > 4) {
                return {};
            }
            value[group] = value[group] * 10 + (text[i] - u'0');
            ++i;
        }
        if (length[group] == 0) {
            return {};
        }
    }
    // A time may follow after a blank or a 'T'; a final '.' closes some
    // cultures' dates.
    if (i < text.size() && text[i] == u'.') {
        ++i;
    }
    if (i < text.size() && !IsBlank(text[i]) && text[i] != u'T') {
        return {};
    }
    DateReading reading;
    if (length[0] == 4 && length[1] <= 2 && length[2] <= 2) {
        reading.yearFirst = true;
        reading.dayMonth = Day(value[0], value[1], value[2]);
        reading.monthDay = reading.dayMonth;
    } else if (length[2] == 4 && length[0] <= 2 && length[1] <= 2) {
        reading.dayMonth = Day(value[2], value[1], value[0]);
        reading.monthDay = Day(value[2], value[0], value[1]);
    }
    reading.readable = reading.dayMonth || reading.monthDay;
    return reading;
}

// ---------------------------------------------------------------------------
// Numbers

enum class Mark { None, Point, Comma };

Mark MarkOf(char16_t c) {
    return c == u'.' ? Mark::Point : c == u',' ? Mark::Comma : Mark::None;
}

Mark Other(Mark mark) {
    return mark == Mark::Point ? Mark::Comma : mark == Mark::Comma ? Mark::Point : Mark::None;
}

// A number as written: its digits and marks ('.' and ','), the blanks and
// apostrophes that separate thousands taken out, its sign, and the currency
// sign or unit that stands before or after it.
struct NumberParts {
    bool negative = false;
    std::u16string core;
    std::u16string unit;
};

bool IsGroupBlank(char16_t c) {
    return IsBlank(c) || c == u'\'' || c == u'\u2019';
}

// What stands before or after the number: blanks, signs of a negative amount
// ("-", "(...)") and at most one unit. False when it is more than that.
bool ReadAround(std::u16string_view text, NumberParts& parts) {
    std::u16string unit;
    for (char16_t c : text) {
        if (c == u'-' || c == u'\u2212' || c == u'(') {
            parts.negative = true;
        } else if (!IsBlank(c) && c != u'+' && c != u')') {
            unit.push_back(c);
        }
    }
    if (unit.empty()) {
        return true;
    }
    if (!parts.unit.empty() || unit.size() > kLongestUnit) {
        return false;
    }
    parts.unit = std::move(unit);
    return true;
}

std::optional<NumberParts> SplitNumber(std::u16string_view text) {
    std::size_t first = 0;
    while (first < text.size() && !IsDigit(text[first])) {
        ++first;
    }
    if (first == text.size()) {
        return std::nullopt;
    }
    std::size_t last = text.size();
    while (!IsDigit(text[last - 1])) {
        --last;
    }
    // A number may open with its decimal mark (".50"), unless the mark ends
    // an abbreviation ("Fr.12").
    if (first > 0 && MarkOf(text[first - 1]) != Mark::None &&
        (first == 1 || !IsAsciiLetter(text[first - 2]))) {
        --first;
    }
    NumberParts parts;
    for (char16_t c : text.substr(first, last - first)) {
        if (IsDigit(c) || MarkOf(c) != Mark::None) {
            parts.core.push_back(c);
        } else if (!IsGroupBlank(c)) {
            return std::nullopt;
        }
    }
    if (!ReadAround(text.substr(0, first), parts) || !ReadAround(text.substr(last), parts)) {
        return std::nullopt;
    }
    return parts;
}

struct MarkCount {
    std::size_t points = 0;
    std::size_t commas = 0;
    std::size_t lastMark = std::u16string::npos;
};

MarkCount CountMarks(std::u16string_view core) {
    MarkCount count;
    for (std::size_t i = 0; i < core.size(); ++i) {
        if (core[i] == u'.') {
            ++count.points;
            count.lastMark = i;
        } else if (core[i] == u',') {
            ++count.commas;
            count.lastMark = i;
        }
    }
    return count;
}

// A single mark with one to three digits in front, the first not 0, and
// exactly three after: "1,234" is a thousand or one and a bit.
bool IsAmbiguous(std::u16string_view core, const MarkCount& count) {
    if (count.points + count.commas != 1) {
        return false;
    }
    const std::size_t before = count.lastMark;
    const std::size_t after = core.size() - count.lastMark - 1;
    return after == 3 && before >= 1 && before <= 3 && core.front() != u'0';
}

// The decimal mark a number shows beyond doubt; None when it shows none.
Mark DecimalShown(std::u16string_view core) {
    const MarkCount count = CountMarks(core);
    if (count.points + count.commas == 0 || IsAmbiguous(core, count)) {
        return Mark::None;
    }
    const Mark last = MarkOf(core[count.lastMark]);
    if (count.points > 0 && count.commas > 0) {
        return last;
    }
    if (count.points + count.commas > 1) {
        return Other(last); // the mark separates thousands
    }
    return count.lastMark + 1 == core.size() ? Mark::None : last; // "12." shows nothing
}

// A number as digits: whole part without leading zeros ("0" at least) and
// the decimals as written.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;

    double Value() const {
        const std::string text = whole + "." + fraction + "0";
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return negative ? -value : value;
    }
    bool IsZero() const {
        return whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Thousands marks of one kind only ("1.234.567", "1,23,456"): no group
// empty, the last one of three digits.
bool GroupsFit(std::u16string_view core) {
    const std::size_t lastMark = core.find_last_of(u".,");
    if (core.size() - lastMark - 1 != 3) {
        return false;
    }
    for (std::size_t i = 0; i < core.size(); ++i) {
        const bool mark = MarkOf(core[i]) != Mark::None;
        if (mark && (i == 0 || MarkOf(core[i - 1]) != Mark::None)) {
            return false;
        }
    }
    return true;
}

// Reads the digits and marks of a number. `decimal` is the decimal mark the
// file shows (None: not known); `wholeNumber` reads an odometer, where a
// single mark before three digits separates thousands and decimals are
// dropped.
std::optional<Decimal> ReadDecimal(const NumberParts& parts, Mark decimal, bool wholeNumber) {
    const std::u16string_view core = parts.core;
    const MarkCount count = CountMarks(core);
    Mark decimalMark = Mark::None;
    if (count.points > 0 && count.commas > 0) {
        decimalMark = MarkOf(core[count.lastMark]);
        if ((decimalMark == Mark::Point ? count.points : count.commas) > 1) {
            return std::nullopt;
        }
    } else if (count.points + count.commas > 1) {
        if (!GroupsFit(core)) {
            return std::nullopt;
        }
    } else if (count.points + count.commas == 1) {
        const Mark mark = MarkOf(core[count.lastMark]);
        const bool thousands = IsAmbiguous(core, count) && (wholeNumber || decimal == Other(mark));
        decimalMark = thousands ? Mark::None : mark;
    }
    Decimal number;
    number.negative = parts.negative;
    bool inFraction = false;
    for (char16_t c : core) {
        if (IsDigit(c)) {
            (inFraction ? number.fraction : number.whole).push_back(static_cast<char>(c));
        } else if (MarkOf(c) == decimalMark) {
            inFraction = true;
        }
    }
    number.whole.erase(0, std::min(number.whole.find_first_not_of('0'), number.whole.size()));
    if (number.whole.empty()) {
        number.whole.push_back('0');
    }
    if (number.whole.size() > kLargestWholeDigits) {
        return std::nullopt;
    }
    if (wholeNumber) {
        number.fraction.clear();
    }
    return number;
}

// The amount rounded to cents in the amount form: "1.234,50".
std::u16string AmountText(const Decimal& number) {
    std::string digits = number.whole + (number.fraction + "00").substr(0, 2);
    if (number.fraction.size() > 2 && number.fraction[2] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = (number.negative && !zero) ? "-" : "";
    text += digits.substr(0, digits.size() - 2) + "," + digits.substr(digits.size() - 2);
    return FormatAmount(std::u16string(text.begin(), text.end()));
}

// The price per litre as the entry form leaves it: 3 decimals after a comma.
std::u16string PriceText(double cost, double litres) {
    const double price = cost / litres;
    if (!std::isfinite(price) || std::fabs(price) > kLargestPricePerLitre) {
        return {};
    }
    const long long thousandths = std::llround(price * 1000);
    const long long whole = (thousandths < 0 ? -thousandths : thousandths) / 1000;
    const long long rest = (thousandths < 0 ? -thousandths : thousandths) % 1000;
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(whole) + ",";
    const std::string decimals = std::to_string(rest);
    text += std::string(3 - decimals.size(), '0') + decimals;
    return std::u16string(text.begin(), text.end());
}

bool IsEuro(std::u16string_view unit) {
    return unit == u"\u20AC" || SameWord(unit, u"eur") || SameWord(unit, u"eur.") ||
           SameWord(unit, u"euro") || SameWord(unit, u"euros");
}

// A currency as `currency` names it: three-letter codes in capitals.
std::string CurrencyName(std::u16string_view unit) {
    std::u16string name(unit);
    if (name.size() == 3 && std::all_of(name.begin(), name.end(), IsAsciiLetter)) {
        for (char16_t& c : name) {
            c = AsciiLower(c) == c ? static_cast<char16_t>(c - u'a' + u'A') : c;
        }
    }
    return ToUtf8(name);
}

// ---------------------------------------------------------------------------
// The file

struct Header {
    Kind kind = Kind::Tax;
    std::array<std::optional<std::size_t>, kColumnCount> columns;
    std::size_t fieldsNeeded = 0; // to reach every column a row needs
    std::size_t fieldsKept = 0;   // to reach every column read
};

std::optional<std::string> ReadHeader(const CsvRow& record, Header& header) {
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::string_view name = TrimmedBlanks(record.fields[i]);
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            if (!header.columns[column] && SameName(name, kColumnNames[column])) {
                header.columns[column] = i;
                header.fieldsKept = std::max(header.fieldsKept, i + 1);
                if (column != kMissedFuelUp) {
                    header.fieldsNeeded = std::max(header.fieldsNeeded, i + 1);
                }
            }
        }
    }
    std::vector<Column> needed;
    std::string kind;
    if (header.columns[kFuelConsumed]) {
        header.kind = Kind::Fuel;
        needed = {kDate, kOdometer, kCost};
        kind = "di rifornimenti LubeLogger";
    } else if (header.columns[kOdometer]) {
        header.kind = Kind::Service;
        needed = {kDate, kDescription, kCost};
        kind = "di manutenzioni LubeLogger";
    } else {
        header.kind = Kind::Tax;
        needed = {kDate, kDescription, kCost};
        kind = "che non è di un export LubeLogger (rifornimenti, manutenzioni o tasse)";
    }
    std::vector<std::string_view> missing;
    for (Column column : needed) {
        if (!header.columns[column]) {
            missing.push_back(kColumnNames[column]);
        }
    }
    if (missing.empty()) {
        return std::nullopt;
    }
    return "riga " + std::to_string(record.line) + ": intestazione " + kind + " senza " +
           ColumnList(missing);
}

// A row: its first line, its field count and the texts of the columns read.
struct Row {
    std::size_t line = 0;
    std::size_t fieldCount = 0;
    std::array<std::u16string, kColumnCount> texts;
    DateReading date;
};

Row ReadRow(const CsvRow& record, const Header& header, ExchangeEncoding encoding) {
    Row row;
    row.line = record.line;
    row.fieldCount = record.fieldCount;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        const std::optional<std::size_t> at = header.columns[column];
        if (at && *at < record.fields.size()) {
            row.texts[column] = DecodeExchangeText(record.fields[*at], encoding);
        }
    }
    row.date = ReadDate(row.texts[kDate]);
    return row;
}

enum class Order { Unknown, DayMonth, MonthDay };

// The order of day and month for the whole file, or why there is none.
struct OrderDecision {
    Order order = Order::Unknown;
    std::optional<std::string> refusal;
};

OrderDecision DecideOrder(const std::vector<Row>& rows) {
    const Row* dayMonth = nullptr;
    const Row* monthDay = nullptr;
    const Row* twoDays = nullptr;
    for (const Row& row : rows) {
        if (row.date.OrderFree()) {
            continue;
        }
        if (!dayMonth && row.date.OnlyDayMonth()) {
            dayMonth = &row;
        } else if (!monthDay && row.date.OnlyMonthDay()) {
            monthDay = &row;
        } else if (!twoDays && row.date.TwoDays()) {
            twoDays = &row;
        }
    }
    auto named = [](const Row& row) {
        return "alla riga " + std::to_string(row.line) + ": " + Quoted(Trimmed(row.texts[kDate]));
    };
    if (dayMonth && monthDay) {
        return {Order::Unknown, "date in ordini diversi: giorno/mese " + named(*dayMonth) +
                                    ", mese/giorno " + named(*monthDay)};
    }
    if (dayMonth) {
        return {Order::DayMonth, std::nullopt};
    }
    if (monthDay) {
        return {Order::MonthDay, std::nullopt};
    }
    if (twoDays) {
        return {Order::Unknown,
                "date ambigue (giorno/mese o mese/giorno) in tutto il file, per esempio " +
                    named(*twoDays)};
    }
    return {};
}

// The decimal mark the amounts and fuel quantities of the file show; None
// when they show none, or both.
Mark DecideDecimal(const std::vector<Row>& rows) {
    bool point = false;
    bool comma = false;
    for (const Row& row : rows) {
        for (Column column : {kCost, kFuelConsumed}) {
            if (const std::optional<NumberParts> parts = SplitNumber(row.texts[column])) {
                const Mark shown = DecimalShown(parts->core);
                point = point || shown == Mark::Point;
                comma = comma || shown == Mark::Comma;
            }
        }
    }
    return point == comma ? Mark::None : point ? Mark::Point : Mark::Comma;
}

// How the rows are read once the whole file has been looked at.
struct FileReading {
    Kind kind = Kind::Tax;
    std::size_t fieldsNeeded = 0;
    Order order = Order::Unknown;
    Mark decimal = Mark::None;
};

// A number column of a row: empty when the text is empty, a problem when it
// cannot be read.
struct NumberField {
    std::optional<Decimal> number;
    std::u16string unit;
    bool bad = false;
};

NumberField ReadNumberField(std::u16string_view text, Mark decimal, bool wholeNumber) {
    NumberField field;
    if (Trimmed(text).empty()) {
        return field;
    }
    const std::optional<NumberParts> parts = SplitNumber(Trimmed(text));
    if (parts) {
        field.number = ReadDecimal(*parts, decimal, wholeNumber);
        field.unit = parts->unit;
    }
    field.bad = !field.number;
    return field;
}

bool IsTrue(std::u16string_view text) {
    text = Trimmed(text);
    return SameWord(text, u"true") || text == u"1" || SameWord(text, u"yes");
}

std::u16string WithNotes(std::u16string description, std::u16string_view notes) {
    const std::u16string line = OneLine(notes);
    if (line.empty()) {
        return description;
    }
    return description.empty() ? line : description + u" - " + line;
}

// The entry of a row, or the problem that keeps it out.
void ReadEntry(const Row& row, const FileReading& file, ForeignImport& result) {
    auto problem = [&](std::string why) { result.problems.push_back({row.line, std::move(why)}); };
    if (row.fieldCount < file.fieldsNeeded) {
        problem("riga incompleta: " + std::to_string(row.fieldCount) +
                (row.fieldCount == 1 ? " campo" : " campi") + ", ne servono " +
                std::to_string(file.fieldsNeeded));
        return;
    }
    const std::u16string_view dateText = Trimmed(row.texts[kDate]);
    if (dateText.empty()) {
        problem("data mancante");
        return;
    }
    if (!row.date.readable) {
        problem("data non valida: " + Quoted(dateText));
        return;
    }
    const NumberField cost = ReadNumberField(row.texts[kCost], file.decimal, false);
    if (cost.bad) {
        problem("importo non valido: " + Quoted(Trimmed(row.texts[kCost])));
        return;
    }
    const NumberField odometer = ReadNumberField(row.texts[kOdometer], file.decimal, true);
    if (odometer.bad ||
        (odometer.number && odometer.number->negative && !odometer.number->IsZero())) {
        problem("chilometri non validi: " + Quoted(Trimmed(row.texts[kOdometer])));
        return;
    }
    if (odometer.number && std::stoll(odometer.number->whole) > kLargestKm) {
        problem("chilometri non validi: " + Quoted(Trimmed(row.texts[kOdometer])));
        return;
    }
    const NumberField fuel = ReadNumberField(row.texts[kFuelConsumed], file.decimal, false);
    if (fuel.bad) {
        problem("quantità di carburante non valida: " + Quoted(Trimmed(row.texts[kFuelConsumed])));
        return;
    }

    const std::optional<sys_days> day = row.date.OrderFree() || file.order == Order::DayMonth
                                            ? row.date.dayMonth
                                            : row.date.monthDay;
    if (!day) {
        // Not reached: a day of the other order only would have refused the file.
        problem("data non valida: " + Quoted(dateText));
        return;
    }
    ForeignEntry entry;
    entry.texts[CRecSx::Data] = DayText(*day);
    if (cost.number) {
        entry.texts[CRecSx::Importo] = AmountText(*cost.number);
        if (!cost.unit.empty() && !IsEuro(cost.unit) && result.currency.empty()) {
            result.currency = CurrencyName(cost.unit);
        }
    }
    if (odometer.number && !odometer.number->IsZero()) {
        entry.texts[CRecSx::Km] = FromUtf8(odometer.number->whole);
    }
    if (file.kind == Kind::Fuel) {
        entry.category = Category::Carburante;
        const FillUpMarks marks{!IsTrue(row.texts[kIsFillToFull]), IsTrue(row.texts[kMissedFuelUp]),
                                Fuel::Unnamed};
        entry.texts[CRecSx::Descrizione] = WithNotes(FillUpLead(marks), row.texts[kNotes]);
        if (cost.number && fuel.number && !fuel.number->negative && !fuel.number->IsZero()) {
            entry.texts[CRecSx::EuroLitro] = PriceText(cost.number->Value(), fuel.number->Value());
        }
    } else {
        entry.category = file.kind == Kind::Service ? Category::Manutenzione : Category::Bollo;
        entry.texts[CRecSx::Descrizione] =
            WithNotes(OneLine(row.texts[kDescription]), row.texts[kNotes]);
    }
    result.entries.push_back(std::move(entry));
}

ForeignImport Refused(std::string why) {
    ForeignImport result;
    result.readable = false;
    result.refusal = std::move(why);
    return result;
}

} // namespace

ForeignImport ReadLubeLoggerCsv(std::string_view bytes) {
    const DetectedEncoding encoding = DetectExchangeEncoding(bytes);
    CsvRowReader reader(bytes.substr(encoding.markLength));

    CsvRow record;
    bool hasHeader = false;
    while (!hasHeader && reader.Next(record, kHeaderColumns)) {
        hasHeader = !record.IsBlank();
    }
    if (!hasHeader) {
        return Refused("file vuoto: manca l'intestazione di un export LubeLogger");
    }
    Header header;
    if (std::optional<std::string> refusal = ReadHeader(record, header)) {
        return Refused(std::move(*refusal));
    }

    std::vector<Row> rows;
    std::optional<ForeignProblem> unclosed;
    while (reader.Next(record, header.fieldsKept)) {
        if (!record.closed) {
            unclosed = ForeignProblem{record.line, "virgolette aperte e mai chiuse"};
            break;
        }
        if (!record.IsBlank()) {
            rows.push_back(ReadRow(record, header, encoding.encoding));
        }
    }

    const OrderDecision order = DecideOrder(rows);
    if (order.refusal) {
        return Refused(*order.refusal);
    }
    const FileReading file{header.kind, header.fieldsNeeded, order.order, DecideDecimal(rows)};
    ForeignImport result;
    for (const Row& row : rows) {
        ReadEntry(row, file, result);
    }
    if (unclosed) {
        result.problems.push_back(std::move(*unclosed));
    }
    return result;
}
