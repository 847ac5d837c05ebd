#include "exchange/car_report_csv.h"

#include "exchange/csv_rows.h"
#include "exchange/exchange_encoding.h"
#include "exchange/foreign_entry_texts.h"
#include "exchange/visible_text.h"
#include "records/trimmed_text.h"
#include "reports/calendar_day.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using std::chrono::sys_days;

namespace {

// Columns looked at in a header: the tables have about a dozen.
constexpr std::size_t kHeaderColumns = 64;

// The occurrences a recurring cost gives at most: a daily cost over 27
// years; beyond, the row is taken for a damaged one.
constexpr std::int64_t kMostOccurrences = 10000;
// Intervals between two occurrences at most: a cost every thousand years is
// no cost the app would keep.
constexpr std::int64_t kLargestMultiplier = 1000;
// The occurrences of all the recurring costs of a backup at most.
constexpr std::int64_t kMostInAll = 100000;

// Why the backup is refused.
struct Refusal {
    std::string why;
};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
    return lowered;
}

// One table: its name, its header's columns by name, its rows.
class Table {
public:
    Table(std::string name, std::string_view bytes) : m_name(std::move(name)) {
        CsvRowReader reader(bytes.substr(ExchangeMarkLength(bytes)));
        CsvRow row;
        bool header = false;
        while (reader.Next(row, header ? m_kept : kHeaderColumns)) {
            if (row.IsBlank()) {
                continue;
            }
            if (!header) {
                header = true;
                m_headerLine = row.line;
                m_semicolons = row.fieldCount == 1 && row.fields[0].find(';') != std::string::npos;
                for (std::size_t i = 0; i < row.fields.size(); ++i) {
                    m_columns.emplace_back(Lowered(TrimmedBlanks(row.fields[i])), i);
                }
                m_kept = row.fields.size();
                continue;
            }
            m_rows.push_back(row);
        }
    }

    const std::string& Name() const { return m_name; }
    const std::vector<CsvRow>& Rows() const { return m_rows; }

    // The column named `name`, or nothing.
    std::optional<std::size_t> Column(std::string_view name) const {
        for (const auto& [text, at] : m_columns) {
            if (text == name) {
                return at;
            }
        }
        return std::nullopt;
    }

    // The columns needed, or why the table cannot be read.
    std::optional<Refusal> Require(std::initializer_list<std::string_view> names) const {
        if (m_semicolons) {
            return Refusal{m_name + ", riga " + std::to_string(m_headerLine) +
                           ": campi separati da ';', come li scrivono le versioni di Car Report "
                           "anteriori alla 3.24.1: esportare di nuovo con una versione recente"};
        }
        std::string missing;
        for (const std::string_view name : names) {
            if (!Column(name)) {
                missing += missing.empty() ? "" : ", ";
                missing += name;
            }
        }
        if (missing.empty()) {
            return std::nullopt;
        }
        return Refusal{m_name + (m_headerLine == 0 ? std::string(": file vuoto")
                                                   : ", riga " + std::to_string(m_headerLine) +
                                                         ": mancano le colonne " + missing)};
    }

private:
    std::string m_name;
    std::size_t m_headerLine = 0;
    bool m_semicolons = false;
    std::size_t m_kept = kHeaderColumns;
    std::vector<std::pair<std::string, std::size_t>> m_columns;
    std::vector<CsvRow> m_rows;
};

// The values of one row, or why the backup cannot be read.
class RowValues {
public:
    RowValues(const Table& table, const CsvRow& row) : m_table(table), m_row(row) {}

    std::optional<Refusal> refusal;

    std::string_view Raw(std::string_view column) const {
        const std::optional<std::size_t> at = m_table.Column(column);
        return at && *at < m_row.fields.size() ? TrimmedBlanks(m_row.fields[*at])
                                               : std::string_view();
    }

    std::u16string Text(std::string_view column) const {
        return ForeignFieldText(Raw(column), ExchangeEncoding::Utf8);
    }

    bool Empty(std::string_view column) const { return Raw(column).empty(); }

    // An integer of plain digits, an optional '-'; empty is 0.
    std::int64_t Integer(std::string_view column) {
        const std::string_view text = Raw(column);
        if (text.empty()) {
            return 0;
        }
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value > INT32_MAX ||
            value < -INT32_MAX) {
            Fail("numero non valido", column);
            return 0;
        }
        return value;
    }

    // A decimal in the US form: comma grouping of thousands, a decimal
    // point ("1,240.5"); empty is 0.
    double Decimal(std::string_view column) {
        const std::string_view text = Raw(column);
        if (text.empty()) {
            return 0;
        }
        std::string plain;
        std::size_t at = text.front() == '-' ? 1 : 0;
        plain.assign(text.substr(0, at));
        const std::size_t point = text.find('.');
        const std::string_view whole =
            text.substr(at, point == std::string_view::npos ? std::string_view::npos : point - at);
        // The whole part: 1 to 3 digits, then groups of ",ddd".
        bool valid = !whole.empty();
        std::size_t digits = 0;
        bool grouped = false;
        for (std::size_t i = 0; valid && i < whole.size(); ++i) {
            const char c = whole[i];
            if (c == ',') {
                valid = (grouped ? digits == 3 : digits >= 1 && digits <= 3);
                grouped = true;
                digits = 0;
            } else if (c >= '0' && c <= '9') {
                plain.push_back(c);
                ++digits;
            } else {
                valid = false;
            }
        }
        valid = valid && (!grouped || digits == 3);
        if (point != std::string_view::npos) {
            const std::string_view fraction = text.substr(point + 1);
            valid = valid && !fraction.empty() && fraction.size() <= 16 &&
                    std::all_of(fraction.begin(), fraction.end(),
                                [](char c) { return c >= '0' && c <= '9'; });
            plain += '.';
            plain += fraction;
        }
        double value = 0;
        if (valid) {
            const auto [end, error] =
                std::from_chars(plain.data(), plain.data() + plain.size(), value);
            valid = error == std::errc() && end == plain.data() + plain.size() &&
                    std::fabs(value) < kForeignLargestAmount;
        }
        if (!valid) {
            Fail("numero non nel formato di Car Report dalla 3.24.1", column);
            return 0;
        }
        return value;
    }

    bool Boolean(std::string_view column) {
        const std::string text = Lowered(Raw(column));
        if (text == "true" || text == "1") {
            return true;
        }
        if (text.empty() || text == "false" || text == "0") {
            return false;
        }
        Fail("valore sì/no non valido", column);
        return false;
    }

    // A date yyyy-MM-ddTHH:mm:ss.SSS and its offset: the day it names.
    std::optional<sys_days> Date(std::string_view column) {
        const std::string_view text = Raw(column);
        auto digitsAt = [&](std::size_t from, std::size_t count) {
            return from + count <= text.size() &&
                   std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                               text.begin() + static_cast<std::ptrdiff_t>(from + count),
                               [](char c) { return c >= '0' && c <= '9'; });
        };
        const bool form = text.size() >= 19 && digitsAt(0, 4) && text[4] == '-' && digitsAt(5, 2) &&
                          text[7] == '-' && digitsAt(8, 2) && text[10] == 'T' && digitsAt(11, 2) &&
                          text[13] == ':' && digitsAt(14, 2) && text[16] == ':' && digitsAt(17, 2);
        if (form) {
            auto number = [&](std::size_t from, std::size_t count) {
                unsigned value = 0;
                for (std::size_t i = from; i < from + count; ++i) {
                    value = value * 10 + static_cast<unsigned>(text[i] - '0');
                }
                return value;
            };
            const std::chrono::year_month_day day{std::chrono::year(static_cast<int>(number(0, 4))),
                                                  std::chrono::month(number(5, 2)),
                                                  std::chrono::day(number(8, 2))};
            if (day.ok() && number(0, 4) > 0) {
                return sys_days(day);
            }
        }
        Fail("data non nel formato di Car Report dalla 3.24.1", column);
        return std::nullopt;
    }

private:
    void Fail(std::string_view what, std::string_view column) {
        if (!refusal) {
            refusal = Refusal{m_table.Name() + ", riga " + std::to_string(m_row.line) + ": " +
                              std::string(what) + " (" + std::string(column) + ": " +
                              ForeignShownValue(Raw(column), ExchangeEncoding::Utf8) +
                              "): una versione di Car Report anteriore alla 3.24.1 scrive date "
                              "e numeri nella lingua del telefono; esportare di nuovo con una "
                              "versione recente"};
        }
    }

    const Table& m_table;
    const CsvRow& m_row;
};

bool StartsWithWord(std::u16string_view text, std::u16string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

Category CostCategory(std::u16string_view title) {
    if (StartsWithWord(title, u"bollo")) {
        return Category::Bollo;
    }
    if (StartsWithWord(title, u"assicurazione")) {
        return Category::Assicurazione;
    }
    if (StartsWithWord(title, u"revisione")) {
        return Category::Revisione;
    }
    return Category::Manutenzione;
}

bool Contains(std::u16string_view text, std::u16string_view word) {
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (StartsWithWord(text.substr(i), word)) {
            return true;
        }
    }
    return false;
}

// The fuel of a fuel type as the Descrizione names it.
std::u16string FuelWord(std::string_view category, const std::u16string& name) {
    const std::string kind = Lowered(category);
    if (kind == "gasoline") {
        return u"Benzina";
    }
    if (kind == "diesel") {
        return u"Gasolio";
    }
    if (kind == "gas") {
        return Contains(name, u"metano") || Contains(name, u"cng") ? u"Metano" : u"GPL";
    }
    if (kind == "electricity") {
        return u"Elettrico";
    }
    return StartsWithWord(name, u"default") && name.size() == 7 ? std::u16string() : name;
}

struct Car {
    std::int64_t id = 0;
    ForeignImport import;
    int incomes = 0;
};

class Reader {
public:
    Reader(const CarReportTables& tables, sys_days today) : m_tables(tables), m_today(today) {}

    CarReportImport Read() {
        CarReportImport result;
        if (std::optional<Refusal> refusal = ReadAll()) {
            result.readable = false;
            result.refusal = std::move(refusal->why);
            return result;
        }
        for (Car& car : m_cars) {
            if (car.incomes > 0) {
                car.import.notes.push_back(
                    std::to_string(car.incomes) +
                    (car.incomes == 1 ? " entrata non importata" : " entrate non importate") +
                    " (un costo di Car Report con importo negativo è un'entrata)");
            }
            std::stable_sort(
                car.import.problems.begin(), car.import.problems.end(),
                [](const ForeignProblem& a, const ForeignProblem& b) { return a.line < b.line; });
            result.cars.push_back(std::move(car.import));
        }
        return result;
    }

private:
    std::optional<Table> TableOf(const std::string& name) const {
        const auto found = m_tables.find(name);
        if (found == m_tables.end()) {
            return std::nullopt;
        }
        return Table(name, found->second);
    }

    std::optional<Refusal> ReadAll() {
        const std::optional<Table> cars = TableOf("car.csv");
        if (!cars) {
            return Refusal{"non è un backup CSV di Car Report: manca car.csv"};
        }
        if (auto refusal = ReadCars(*cars)) {
            return refusal;
        }
        if (const auto types = TableOf("fuel_type.csv")) {
            if (auto refusal = ReadFuelTypes(*types)) {
                return refusal;
            }
        }
        if (const auto stations = TableOf("station.csv")) {
            if (auto refusal = ReadStations(*stations)) {
                return refusal;
            }
        }
        if (const auto refuelings = TableOf("refueling.csv")) {
            if (auto refusal = ReadRefuelings(*refuelings)) {
                return refusal;
            }
        }
        if (const auto costs = TableOf("other_cost.csv")) {
            if (auto refusal = ReadCosts(*costs)) {
                return refusal;
            }
        }
        if (const auto reminders = TableOf("reminder.csv")) {
            if (auto refusal = ReadReminders(*reminders)) {
                return refusal;
            }
        }
        return std::nullopt;
    }

    std::optional<Refusal> ReadCars(const Table& table) {
        if (auto refusal = table.Require({"_id", "car__name"})) {
            return refusal;
        }
        for (const CsvRow& row : table.Rows()) {
            RowValues values(table, row);
            Car car;
            car.id = values.Integer("_id");
            const std::optional<sys_days> suspended =
                values.Empty("suspended_since") ? std::nullopt : values.Date("suspended_since");
            if (values.refusal) {
                return values.refusal;
            }
            std::u16string name = values.Text("car__name");
            if (name.empty()) {
                name = u"Auto " + std::u16string(ForeignKmText(car.id));
            }
            car.import.plate = name;
            car.import.tipo = name;
            if (suspended) {
                car.import.notes.push_back("L'auto \"" + VisibleText(name) +
                                           "\" è accantonata dal " +
                                           VisibleText(DayText(*suspended)) + ".");
            }
            m_cars.push_back(std::move(car));
        }
        if (m_cars.empty()) {
            return Refusal{"car.csv: il backup di Car Report non contiene auto"};
        }
        return std::nullopt;
    }

    std::optional<Refusal> ReadFuelTypes(const Table& table) {
        if (auto refusal = table.Require({"_id", "fuel_type__name"})) {
            return refusal;
        }
        for (const CsvRow& row : table.Rows()) {
            RowValues values(table, row);
            const std::int64_t id = values.Integer("_id");
            if (values.refusal) {
                return values.refusal;
            }
            m_fuels.emplace_back(id,
                                 FuelWord(values.Raw("category"), values.Text("fuel_type__name")));
        }
        return std::nullopt;
    }

    std::optional<Refusal> ReadStations(const Table& table) {
        if (auto refusal = table.Require({"_id", "station__name"})) {
            return refusal;
        }
        for (const CsvRow& row : table.Rows()) {
            RowValues values(table, row);
            const std::int64_t id = values.Integer("_id");
            if (values.refusal) {
                return values.refusal;
            }
            m_stations.emplace_back(id, values.Text("station__name"));
        }
        return std::nullopt;
    }

    static std::u16string Named(const std::vector<std::pair<std::int64_t, std::u16string>>& names,
                                std::int64_t id) {
        for (const auto& [at, name] : names) {
            if (at == id) {
                return name;
            }
        }
        return {};
    }

    // The car a row belongs to; a problem of the first car when it names
    // none of car.csv.
    Car* CarOf(const Table& table, const CsvRow& row, RowValues& values) {
        const std::int64_t id = values.Integer("car_id");
        for (Car& car : m_cars) {
            if (car.id == id) {
                return &car;
            }
        }
        if (!values.refusal) {
            m_cars.front().import.problems.push_back(
                {row.line, table.Name() + ": auto sconosciuta: " +
                               ForeignShownValue(values.Raw("car_id"), ExchangeEncoding::Utf8)});
        }
        return nullptr;
    }

    std::optional<Refusal> ReadRefuelings(const Table& table) {
        if (auto refusal = table.Require({"date", "mileage", "volume", "price", "car_id"})) {
            return refusal;
        }
        for (const CsvRow& row : table.Rows()) {
            RowValues values(table, row);
            const std::optional<sys_days> date = values.Date("date");
            const std::int64_t km = values.Integer("mileage");
            const double volume = values.Decimal("volume");
            const double price = values.Decimal("price");
            const bool partial = values.Boolean("partial");
            const std::int64_t fuel = values.Integer("fuel_type_id");
            const std::int64_t station = values.Integer("station_id");
            Car* car = CarOf(table, row, values);
            if (values.refusal) {
                return values.refusal;
            }
            if (car == nullptr) {
                continue;
            }
            if (km < 0) {
                car->import.problems.push_back(
                    {row.line,
                     table.Name() + ": chilometraggio non valido: " + std::to_string(km)});
                continue;
            }
            std::u16string description = partial ? u"Parziale" : u"Pieno";
            if (const std::u16string word = Named(m_fuels, fuel); !word.empty()) {
                description += u' ';
                description += word;
            }
            description = ForeignJoined(std::move(description), Named(m_stations, station));
            description = ForeignJoined(std::move(description), values.Text("note"));
            ForeignEntry entry;
            entry.category = Category::Carburante;
            entry.texts[CRecSx::Data] = DayText(*date);
            entry.texts[CRecSx::Descrizione] = std::move(description);
            entry.texts[CRecSx::Importo] = ForeignAmountText(price);
            entry.texts[CRecSx::Km] = ForeignKmText(km);
            entry.texts[CRecSx::EuroLitro] =
                volume > 0 ? ForeignPricePerLitreText(price / volume) : std::u16string();
            car->import.entries.push_back(std::move(entry));
        }
        return std::nullopt;
    }

    // The months between occurrences, or 0 for a cost by days.
    static int MonthsOf(std::int64_t interval) {
        switch (interval) {
        case 2:
            return 1;
        case 3:
            return 3;
        case 4:
            return 12;
        default:
            return 0;
        }
    }

    std::optional<Refusal> ReadCosts(const Table& table) {
        if (auto refusal = table.Require({"title", "date", "price", "car_id"})) {
            return refusal;
        }
        for (const CsvRow& row : table.Rows()) {
            RowValues values(table, row);
            const std::optional<sys_days> date = values.Date("date");
            const std::int64_t km = values.Integer("mileage");
            const double price = values.Decimal("price");
            const std::int64_t interval = values.Integer("recurrence_interval");
            const std::int64_t multiplier = values.Integer("recurrence_multiplier");
            const bool ends = !values.Empty("end_date");
            const sys_days end = ends ? values.Date("end_date").value_or(sys_days{}) : m_today;
            Car* car = CarOf(table, row, values);
            if (values.refusal) {
                return values.refusal;
            }
            if (car == nullptr) {
                continue;
            }
            if (price < 0) {
                ++car->incomes;
                continue;
            }
            if (km < 0 || interval < 0 || interval > 4 || multiplier < 0 ||
                multiplier > kLargestMultiplier) {
                car->import.problems.push_back(
                    {row.line,
                     table.Name() + ": " +
                         (km < 0 ? "chilometraggio non valido: " + std::to_string(km)
                                 : "ricorrenza sconosciuta: " + std::to_string(interval))});
                continue;
            }
            const std::u16string title = values.Text("title");
            ForeignEntry entry;
            entry.category = CostCategory(title);
            entry.texts[CRecSx::Descrizione] = ForeignJoined(title, values.Text("note"));
            const std::int64_t step = std::max<std::int64_t>(multiplier, 1);
            auto occurrence = [&](std::int64_t k) {
                if (interval == 1) {
                    return *date + std::chrono::days(k * step);
                }
                return MonthsOn(*date, static_cast<int>(k * step * MonthsOf(interval)));
            };
            const sys_days last = end < m_today ? end : m_today;
            std::int64_t count = 1;
            if (interval != 0) {
                count = 0;
                while (count < kMostOccurrences && occurrence(count) <= last) {
                    ++count;
                }
            }
            if (count >= kMostOccurrences || m_occurrences + count > kMostInAll) {
                car->import.problems.push_back(
                    {row.line, table.Name() + ": troppe ricorrenze fino a oggi (" +
                                   ForeignShownValue(values.Raw("date"), ExchangeEncoding::Utf8) +
                                   ", ogni " + std::to_string(step) + ")"});
                continue;
            }
            m_occurrences += count;
            for (std::int64_t k = 0; k < count; ++k) {
                ForeignEntry cost = entry;
                cost.texts[CRecSx::Data] = DayText(occurrence(k));
                cost.texts[CRecSx::Importo] = ForeignAmountText(price);
                cost.texts[CRecSx::Km] = k == 0 ? ForeignKmText(km) : std::u16string();
                car->import.entries.push_back(std::move(cost));
            }
            // The next one after today is a deadline, unless the recurrence
            // ends first; counted up to today, it is the one after the last.
            if (interval != 0 && (!ends || occurrence(count) <= end) &&
                occurrence(count) > m_today) {
                ForeignEntry deadline = entry;
                deadline.texts[CRecSx::Data] = DayText(occurrence(count));
                car->import.entries.push_back(std::move(deadline));
            }
        }
        return std::nullopt;
    }

    std::optional<Refusal> ReadReminders(const Table& table) {
        if (auto refusal = table.Require({"title", "start_date", "car_id"})) {
            return refusal;
        }
        for (const CsvRow& row : table.Rows()) {
            RowValues values(table, row);
            const std::optional<sys_days> start = values.Date("start_date");
            const bool byTime =
                !values.Empty("after_time_span_unit") && !values.Empty("after_time_span_count");
            const std::int64_t unit = values.Integer("after_time_span_unit");
            const std::int64_t count = values.Integer("after_time_span_count");
            const bool byDistance = !values.Empty("after_distance");
            const std::int64_t distance = values.Integer("after_distance");
            const std::int64_t startKm = values.Integer("start_mileage");
            Car* car = CarOf(table, row, values);
            if (values.refusal) {
                return values.refusal;
            }
            if (car == nullptr) {
                continue;
            }
            const std::u16string title = values.Text("title");
            ForeignEntry entry;
            entry.category = CostCategory(title);
            entry.texts[CRecSx::Descrizione] = title;
            if (byTime && unit >= 0 && unit <= 2 && count > 0 && count < kMostOccurrences) {
                const sys_days due =
                    unit == 0 ? *start + std::chrono::days(count)
                              : MonthsOn(*start, static_cast<int>(count * (unit == 1 ? 1 : 12)));
                ForeignEntry byDate = entry;
                byDate.texts[CRecSx::Data] = DayText(due);
                car->import.entries.push_back(std::move(byDate));
            }
            if (byDistance && distance > 0 && startKm >= 0 &&
                startKm + distance <= kForeignLargestKm) {
                ForeignEntry byKm = entry;
                byKm.texts[CRecSx::Km] = ForeignKmText(startKm + distance);
                car->import.entries.push_back(std::move(byKm));
            }
        }
        return std::nullopt;
    }

    const CarReportTables& m_tables;
    sys_days m_today;
    std::vector<Car> m_cars;
    std::int64_t m_occurrences = 0;
    std::vector<std::pair<std::int64_t, std::u16string>> m_fuels;
    std::vector<std::pair<std::int64_t, std::u16string>> m_stations;
};

} // namespace

CarReportImport ReadCarReportTables(const CarReportTables& tables, sys_days today) {
    return Reader(tables, today).Read();
}
