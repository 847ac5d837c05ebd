#include "exchange/fuelio_backup.h"

#include "exchange/csv_rows.h"
#include "exchange/exchange_encoding.h"
#include "exchange/foreign_entry_texts.h"
#include "exchange/visible_text.h"
#include "exchange/zip_entry.h"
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
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kNotFuelio = "non è un backup di Fuelio: manca la sezione ## Vehicle";

// One row of the file (its first line, its field count, the first
// kKeptColumns fields).
using Row = CsvRow;

// Columns kept per row: more than any section reads. The ones after are
// counted, not stored, so a row of a million commas costs no memory.
constexpr std::size_t kKeptColumns = 20;

// Columns of the sections, counted from 0.
namespace vehicle_column {
constexpr std::size_t kName = 0, kDistUnit = 2, kFuelUnit = 3, kPlate = 8, kMake = 9, kModel = 10;
constexpr std::size_t kNeeded = 4;
} // namespace vehicle_column
namespace log_column {
constexpr std::size_t kData = 0, kOdo = 1, kFuel = 2, kFull = 3, kPrice = 4, kNotes = 9,
                      kMissed = 10, kFuelType = 12, kVolumePrice = 13;
// Up to the notes. The price per volume may be missing and then counts as 0, which makes
// ReadFillUp work it out.
constexpr std::size_t kNeeded = 10;
} // namespace log_column
namespace category_column {
constexpr std::size_t kId = 0, kName = 1;
constexpr std::size_t kNeeded = 2;
} // namespace category_column
namespace cost_column {
constexpr std::size_t kTitle = 0, kDate = 1, kOdo = 2, kTypeId = 3, kNotes = 4, kCost = 5,
                      kRemindOdo = 9, kRemindDate = 10, kIsTemplate = 11, kIsIncome = 14;
// Up to the template flag. A row without the income column reads as 0, an expense.
constexpr std::size_t kNeeded = 12;
} // namespace cost_column

constexpr double kKmPerMile = 1.609344;
constexpr double kLitresPerUsGallon = 3.785411784;
constexpr double kLitresPerImperialGallon = 4.54609;

// Beyond these a value is taken for a damaged one rather than written out
// with hundreds of digits.
constexpr double kLargestAmount = 1e12;
constexpr std::int64_t kLargestKm = INT32_MAX;

// The Costs' RemindDate that means "no reminder".
constexpr std::string_view kNoReminderDate = "2011-01-01";

// The section a "## Name" row opens, or nothing for any other row. The row
// has that one column, so a cost titled "## ..." opens nothing.
std::optional<std::string_view> SectionName(const Row& row) {
    const std::string_view first = TrimmedBlanks(row.fields[0]);
    if (row.fieldCount != 1 || first.substr(0, 2) != "##") {
        return std::nullopt;
    }
    return TrimmedBlanks(first.substr(2));
}

enum class Section { Other, Vehicle, Log, CostCategories, Costs };

// Names are compared with their case. The rows of an unknown section go to Other, which Reader
// ignores.
Section SectionOf(std::string_view name) {
    if (name == "Vehicle") {
        return Section::Vehicle;
    }
    if (name == "Log") {
        return Section::Log;
    }
    if (name == "CostCategories") {
        return Section::CostCategories;
    }
    if (name == "Costs") {
        return Section::Costs;
    }
    return Section::Other;
}

// Goes through the rows of the file, handing each data row to `visit` with
// its section; "## " rows, header rows and blank lines are not handed on.
template <typename Visit>
void ForEachRow(std::string_view bytes, std::size_t start, Visit&& visit) {
    CsvRowReader reader(bytes.substr(start));
    Row row;
    Section section = Section::Other;
    bool headerRead = true;
    while (reader.Next(row, kKeptColumns)) {
        if (row.IsEmpty()) {
            continue;
        }
        if (const auto name = SectionName(row)) {
            section = SectionOf(*name);
            visit(section, row, true);
            headerRead = false;
            continue;
        }
        if (!headerRead) {
            headerRead = true;
            continue;
        }
        visit(section, row, false);
    }
}

// A value as a problem names it: its first 40 characters, made visible
// (VisibleText), "(vuoto)" when empty.
std::string Shown(std::string_view bytes, ExchangeEncoding encoding) {
    constexpr std::size_t kShown = 40;
    std::u16string text = ForeignFieldText(bytes, encoding);
    if (text.empty()) {
        return "(vuoto)";
    }
    if (text.size() > kShown) {
        text.resize(kShown);
        text += u"...";
    }
    return VisibleText(text);
}

// A whole number (an id, a unit, a flag): "4" or "4.0".
std::optional<std::int32_t> ReadWhole(std::string_view bytes) {
    const std::optional<double> value = ReadForeignNumber(bytes);
    if (!value || *value != std::trunc(*value) || *value < INT32_MIN || *value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

// A date yyyy-MM-dd, optionally followed by a blank or 'T' and a time that
// is not looked at.
std::optional<std::chrono::sys_days> ReadFuelioDate(std::string_view bytes) {
    const std::string_view text = TrimmedBlanks(bytes);
    std::size_t i = 0;
    // Takes digits from position `i` until `most` are read, and fails with fewer than `least`.
    // Digits left over are caught by whatever is expected next.
    auto digits = [&](std::size_t least, std::size_t most) -> std::optional<unsigned> {
        unsigned value = 0;
        std::size_t count = 0;
        while (i < text.size() && count < most && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
            ++count;
        }
        if (count < least) {
            return std::nullopt;
        }
        return value;
    };
    auto dash = [&] {
        if (i < text.size() && text[i] == '-') {
            ++i;
            return true;
        }
        return false;
    };
    const auto year = digits(4, 4);
    if (!year || !dash()) {
        return std::nullopt;
    }
    const auto month = digits(1, 2);
    if (!month || !dash()) {
        return std::nullopt;
    }
    const auto day = digits(1, 2);
    // Month and day may have one digit, so "2024-3-5" is read. In "2024-03-051" the day takes "05"
    // and the "1" left over refuses the date.
    if (!day || (i < text.size() && text[i] != ' ' && text[i] != 'T') || *year == 0) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                           std::chrono::month(*month), std::chrono::day(*day)};
    // Without this test 2024-02-30 would roll over to 1 March in the conversion below.
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days(date);
}

// Factors from the file's units to km and litres. Distances and volumes are multiplied by them,
// while a price per volume has to be divided.
struct Units {
    double kmPerDistance = 1;
    double litresPerVolume = 1;
};

// Why a row gives no entry.
struct Fault {
    std::string why;
};

// Reads the columns of a row that the entries need, or says what is wrong.
class RowFields {
public:
    RowFields(const Row& row, ExchangeEncoding encoding) : m_row(row), m_encoding(encoding) {}

    std::optional<Fault> fault;

    bool Has(std::size_t column) const { return column < m_row.fieldCount; }

    std::u16string TextOf(std::size_t column) const {
        return Has(column) ? ForeignFieldText(m_row.fields[column], m_encoding) : std::u16string();
    }

    double Number(std::size_t column, std::string_view what) {
        if (!Has(column)) {
            return 0;
        }
        const auto value = ReadForeignNumber(m_row.fields[column]);
        if (!value) {
            Fail(what, column);
        }
        return value.value_or(0);
    }

    std::int32_t Whole(std::size_t column, std::string_view what) {
        if (!Has(column)) {
            return 0;
        }
        const auto value = ReadWhole(m_row.fields[column]);
        if (!value) {
            Fail(what, column);
        }
        return value.value_or(0);
    }

    // A whole number the entry can do without: 0 when missing or unreadable.
    std::int32_t WholeOrZero(std::size_t column) const {
        return Has(column) ? ReadWhole(m_row.fields[column]).value_or(0) : 0;
    }

    // A whole number that has to be there.
    std::int32_t Id(std::size_t column, std::string_view what) {
        if (TrimmedBlanks(m_row.fields[column]).empty()) {
            Fail(what, column);
            return 0;
        }
        return Whole(column, what);
    }

    std::u16string Date(std::size_t column, std::string_view what) {
        const auto day = ReadFuelioDate(m_row.fields[column]);
        if (!day) {
            Fail(what, column);
            return {};
        }
        return DayText(*day);
    }

    // An odometer reading in km, 0 when not given.
    std::int64_t Km(std::size_t column, std::string_view what, const Units& units) {
        const double reading = Number(column, what);
        // Converted first and then rounded: 100 miles are 160.9344 km and give 161.
        const double km = std::round(reading * units.kmPerDistance);
        // The limit holds for km, after conversion. Written as a negation so that NaN fails too.
        if (!(km >= 0 && km <= static_cast<double>(kLargestKm))) {
            Fail(what, column);
            return 0;
        }
        return static_cast<std::int64_t>(km);
    }

    double Amount(std::size_t column, std::string_view what) {
        const double amount = Number(column, what);
        if (!(std::fabs(amount) < kLargestAmount)) {
            Fail(what, column);
            return 0;
        }
        return amount;
    }

private:
    void Fail(std::string_view what, std::size_t column) {
        if (!fault) {
            fault = Fault{std::string(what) + ": " + Shown(m_row.fields[column], m_encoding)};
        }
    }

    const Row& m_row;
    ExchangeEncoding m_encoding;
};

std::optional<Fault> TooFewColumns(const Row& row, std::size_t needed) {
    if (row.fieldCount >= needed) {
        return std::nullopt;
    }
    return Fault{"riga incompleta: " + std::to_string(row.fieldCount) + " colonne, ne servono " +
                 std::to_string(needed)};
}

// "Descrizione - note", or the description alone without notes.
std::u16string WithNotes(std::u16string description, const std::u16string& notes) {
    if (!notes.empty()) {
        description += u" - ";
        description += notes;
    }
    return description;
}

// Fuelio's own cost types: their number, the name Fuelio gives them (in
// English, whatever the phone's language) and the Italian one the register
// shows instead. A type the user made, or one the user renamed, keeps the
// name the file gives it.
struct DefaultCostType {
    std::int32_t id;
    std::u16string_view fuelio;
    std::u16string_view italian;
};

constexpr DefaultCostType kDefaultCostTypes[] = {{1, u"Service", u"Tagliando"},
                                                 {2, u"Maintenance", u"Manutenzione"},
                                                 {4, u"Registration", u"Immatricolazione"},
                                                 {5, u"Parking", u"Parcheggio"},
                                                 {6, u"Wash", u"Lavaggio"},
                                                 {7, u"Tolls", u"Pedaggi"},
                                                 {8, u"Tickets/Fines", u"Multe"},
                                                 {9, u"Tuning", u"Elaborazioni"},
                                                 {31, u"Insurance", u"Assicurazione"},
                                                 {32, u"Accessories", u"Accessori"},
                                                 {33, u"Other", u"Altro"},
                                                 {34, u"MOT", u"Revisione"},
                                                 {35, u"Tax", u"Bollo"}};

std::map<std::int32_t, std::u16string> DefaultCostTypes() {
    std::map<std::int32_t, std::u16string> types;
    for (const DefaultCostType& type : kDefaultCostTypes) {
        types.emplace(type.id, type.fuelio);
    }
    return types;
}

// The Italian name of one of Fuelio's own types under its own name; `name`
// for any other.
std::u16string ItalianCostTypeName(std::int32_t id, std::u16string name) {
    for (const DefaultCostType& type : kDefaultCostTypes) {
        if (type.id == id && type.fuelio == name) {
            return std::u16string(type.italian);
        }
    }
    return name;
}

// Goes by the number alone, so a type that the file renames keeps its category. A number not
// listed is Manutenzione.
Category CostCategory(std::int32_t type) {
    switch (type) {
    case 34:
        return Category::Revisione;
    case 31:
        return Category::Assicurazione;
    case 4:
    case 35:
        return Category::Bollo;
    default:
        return Category::Manutenzione;
    }
}

// The fuel of a Log row's FuelType, by its hundreds: 1xx petrol, 2xx diesel,
// 4xx LPG, 5xx methane (CNG, biomethane), 6xx electricity; none for 0 (not
// set), ethanol (3xx) and any other.
Fuel FuelOfType(std::int32_t type) {
    switch (type / 100) {
    case 1:
        return Fuel::Benzina;
    case 2:
        return Fuel::Gasolio;
    case 4:
        return Fuel::Gpl;
    case 5:
        return Fuel::Metano;
    case 6:
        return Fuel::Elettrico;
    default:
        return Fuel::Unnamed;
    }
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {
        const DetectedEncoding detected = DetectExchangeEncoding(bytes);
        m_encoding = detected.encoding;
        // Without skipping the mark, a "## Vehicle" on the first line would begin with the mark's
        // bytes and open no section.
        m_start = detected.markLength;
    }

    ForeignImport Read() {
        std::optional<Row> vehicleRow;
        std::optional<std::size_t> vehicleSection;
        ForEachRow(m_bytes, m_start, [&](Section section, const Row& row, bool opens) {
            if (section == Section::Vehicle && opens && !vehicleSection) {
                vehicleSection = row.line;
            } else if (section == Section::Vehicle && !opens && !vehicleRow) {
                vehicleRow = row;
            } else if (section == Section::CostCategories && !opens) {
                ReadCostCategory(row);
            }
        });
        if (!vehicleSection) {
            return Refused(std::string(kNotFuelio));
        }
        if (!vehicleRow) {
            return Refused("backup di Fuelio senza veicolo: la sezione ## Vehicle alla riga " +
                           std::to_string(*vehicleSection) + " non ha la riga del veicolo");
        }
        if (const std::optional<Fault> fault = ReadVehicle(*vehicleRow)) {
            return Refused("riga " + std::to_string(vehicleRow->line) + ": " + fault->why);
        }
        ForEachRow(m_bytes, m_start, [&](Section section, const Row& row, bool opens) {
            if (opens) {
                return;
            }
            if (section == Section::Log) {
                ReadFillUp(row);
            } else if (section == Section::Costs) {
                ReadCost(row);
            }
        });
        DescribeFillUps();
        std::stable_sort(
            m_result.problems.begin(), m_result.problems.end(),
            [](const ForeignProblem& a, const ForeignProblem& b) { return a.line < b.line; });
        return std::move(m_result);
    }

private:
    static ForeignImport Refused(std::string why) {
        ForeignImport refused;
        refused.readable = false;
        refused.refusal = std::move(why);
        return refused;
    }

    void Problem(const Row& row, const Fault& fault) {
        m_result.problems.push_back({row.line, fault.why});
    }

    std::optional<Fault> ReadVehicle(const Row& row) {
        if (auto fault = TooFewColumns(row, vehicle_column::kNeeded)) {
            return fault;
        }
        RowFields fields(row, m_encoding);
        const std::int32_t distance =
            fields.Whole(vehicle_column::kDistUnit, "unità di distanza non valida");
        const std::int32_t volume =
            fields.Whole(vehicle_column::kFuelUnit, "unità di carburante non valida");
        if (fields.fault) {
            return fields.fault;
        }
        if (distance != 0 && distance != 1) {
            return Fault{"unità di distanza sconosciuta: " + std::to_string(distance)};
        }
        if (volume < 0 || volume > 2) {
            return Fault{"unità di carburante sconosciuta: " + std::to_string(volume)};
        }
        m_units.kmPerDistance = distance == 1 ? kKmPerMile : 1;
        constexpr std::array<double, 3> litres = {1, kLitresPerUsGallon, kLitresPerImperialGallon};
        m_units.litresPerVolume = litres[static_cast<std::size_t>(volume)];
        m_result.milesConverted = distance == 1;
        m_result.gallonsConverted = volume != 0;

        const std::u16string name = fields.TextOf(vehicle_column::kName);
        const std::u16string plate = fields.TextOf(vehicle_column::kPlate);
        const std::u16string make = fields.TextOf(vehicle_column::kMake);
        const std::u16string model = fields.TextOf(vehicle_column::kModel);
        m_result.plate = plate.empty() ? name : plate;
        std::u16string tipo = make;
        if (!tipo.empty() && !model.empty()) {
            tipo += u' ';
        }
        tipo += model;
        m_result.tipo = tipo.empty() ? name : tipo;
        return std::nullopt;
    }

    void ReadCostCategory(const Row& row) {
        if (auto fault = TooFewColumns(row, category_column::kNeeded)) {
            Problem(row, *fault);
            return;
        }
        RowFields fields(row, m_encoding);
        const std::int32_t id = fields.Id(category_column::kId, "numero di categoria non valido");
        if (fields.fault) {
            Problem(row, *fields.fault);
            return;
        }
        // A category without a name leaves the default in place; of two rows with the same number
        // the later one wins.
        if (std::u16string name = fields.TextOf(category_column::kName); !name.empty()) {
            m_costTypes[id] = std::move(name);
        }
    }

    void ReadFillUp(const Row& row) {
        if (auto fault = TooFewColumns(row, log_column::kNeeded)) {
            Problem(row, *fault);
            return;
        }
        RowFields fields(row, m_encoding);
        ForeignEntry entry;
        entry.category = Category::Carburante;
        entry.texts[CRecSx::Data] = fields.Date(log_column::kData, "data non valida");
        const std::int64_t km = fields.Km(log_column::kOdo, "chilometraggio non valido", m_units);
        const double fuel = fields.Number(log_column::kFuel, "quantità di carburante non valida");
        const bool full = fields.Whole(log_column::kFull, "indicazione di pieno non valida") != 0;
        const bool missed = fields.WholeOrZero(log_column::kMissed) != 0;
        const std::int32_t fuelType = fields.WholeOrZero(log_column::kFuelType);
        const double price = fields.Amount(log_column::kPrice, "importo non valido");
        const double volumePrice =
            fields.Number(log_column::kVolumePrice, "prezzo unitario non valido");
        if (fields.fault) {
            Problem(row, *fields.fault);
            return;
        }
        m_fillUps.push_back({m_result.entries.size(),
                             {!full, missed, FuelOfType(fuelType)},
                             fields.TextOf(log_column::kNotes)});
        entry.texts[CRecSx::Importo] = ForeignAmountText(price);
        entry.texts[CRecSx::Km] = ForeignKmText(km);
        const double litres = fuel * m_units.litresPerVolume;
        double perLitre = 0;
        if (volumePrice > 0) {
            perLitre = volumePrice / m_units.litresPerVolume;
        } else if (litres > 0) {
            perLitre = price / litres;
        }
        if (perLitre > 0 && perLitre < kForeignLargestPricePerLitre) {
            entry.texts[CRecSx::EuroLitro] = ForeignPricePerLitreText(perLitre);
        }
        m_result.entries.push_back(std::move(entry));
    }

    // The Descrizione of every fill-up read: "Pieno" or "Parziale", the words
    // of a missed fill-up, then the fuel's name when the fill-ups name two
    // fuels or more (one fuel is the vehicle's own, which none need name),
    // and the notes.
    void DescribeFillUps() {
        std::vector<Fuel> fuels;
        for (const FillUpRow& fillUp : m_fillUps) {
            if (fillUp.marks.fuel != Fuel::Unnamed &&
                std::find(fuels.begin(), fuels.end(), fillUp.marks.fuel) == fuels.end()) {
                fuels.push_back(fillUp.marks.fuel);
            }
        }
        for (FillUpRow& fillUp : m_fillUps) {
            if (fuels.size() < 2) {
                fillUp.marks.fuel = Fuel::Unnamed;
            }
            m_result.entries[fillUp.entry].texts[CRecSx::Descrizione] =
                WithNotes(FillUpLead(fillUp.marks), fillUp.notes);
        }
    }

    std::u16string CostTypeName(std::int32_t type) const {
        if (const auto named = m_costTypes.find(type); named != m_costTypes.end()) {
            return ItalianCostTypeName(type, named->second);
        }
        const std::string number = std::to_string(type);
        return u"Tipo " + std::u16string(number.begin(), number.end());
    }

    void ReadCost(const Row& row) {
        if (auto fault = TooFewColumns(row, cost_column::kNeeded)) {
            Problem(row, *fault);
            return;
        }
        RowFields fields(row, m_encoding);
        const bool isTemplate =
            fields.Whole(cost_column::kIsTemplate, "indicazione di modello non valida") != 0;
        const bool isIncome =
            fields.Whole(cost_column::kIsIncome, "indicazione di entrata non valida") != 0;
        if (!fields.fault && (isTemplate || isIncome)) {
            return; // not an expense
        }
        const std::u16string date = fields.Date(cost_column::kDate, "data non valida");
        const std::int64_t km = fields.Km(cost_column::kOdo, "chilometraggio non valido", m_units);
        const std::int32_t type = fields.Id(cost_column::kTypeId, "tipo di spesa non valido");
        const double amount = fields.Amount(cost_column::kCost, "importo non valido");
        const std::int64_t remindKm =
            fields.Km(cost_column::kRemindOdo, "chilometraggio del promemoria non valido", m_units);
        std::u16string remindDate;
        if (const std::string_view text = TrimmedBlanks(row.fields[cost_column::kRemindDate]);
            !text.empty() && text != kNoReminderDate) {
            remindDate = fields.Date(cost_column::kRemindDate, "data del promemoria non valida");
        }
        if (fields.fault) {
            Problem(row, *fields.fault);
            return;
        }

        std::u16string description = CostTypeName(type);
        if (const std::u16string title = fields.TextOf(cost_column::kTitle); !title.empty()) {
            description += u": ";
            description += title;
        }
        description = WithNotes(std::move(description), fields.TextOf(cost_column::kNotes));
        ForeignEntry entry;
        entry.category = CostCategory(type);
        entry.texts[CRecSx::Descrizione] = description;

        const bool reminder = !remindDate.empty() || remindKm > 0;
        if (!reminder || amount != 0) {
            ForeignEntry expense = entry;
            expense.texts[CRecSx::Data] = date;
            expense.texts[CRecSx::Importo] = ForeignAmountText(amount);
            expense.texts[CRecSx::Km] = ForeignKmText(km);
            m_result.entries.push_back(std::move(expense));
        }
        if (!remindDate.empty()) {
            ForeignEntry byDate = entry;
            byDate.texts[CRecSx::Data] = remindDate;
            m_result.entries.push_back(std::move(byDate));
        }
        if (remindKm > 0) {
            ForeignEntry byKm = entry;
            byKm.texts[CRecSx::Km] = ForeignKmText(remindKm);
            m_result.entries.push_back(std::move(byKm));
        }
    }

    std::string_view m_bytes;
    std::size_t m_start = 0;
    ExchangeEncoding m_encoding = ExchangeEncoding::Utf8;
    Units m_units;
    std::map<std::int32_t, std::u16string> m_costTypes = DefaultCostTypes();
    // The fill-ups read, whose Descrizione is written once all are known.
    struct FillUpRow {
        std::size_t entry; // in m_result.entries
        FillUpMarks marks;
        std::u16string notes;
    };
    std::vector<FillUpRow> m_fillUps;
    ForeignImport m_result;
};

} // namespace

ForeignImport ReadFuelioBackup(std::string_view bytes) {
    return Reader(bytes).Read();
}

ForeignImport ReadFuelioBackupFile(std::string_view bytes) {
    if (!LooksLikeZip(bytes)) {
        return ReadFuelioBackup(bytes);
    }
    // The longer ending is tried first, because ".csv" fits a "-sync.csv" name as well.
    ZipEntry entry = ReadZipEntry(bytes, "-sync.csv");
    if (!entry.found) {
        entry = ReadZipEntry(bytes, ".csv"); // a backup renamed; a damaged zip says so again
    }
    if (!entry.found) {
        ForeignImport refused;
        refused.readable = false;
        refused.refusal = entry.why;
        return refused;
    }
    // The import holds its own strings, so it stays valid when `entry` and its bytes go.
    return ReadFuelioBackup(entry.bytes);
}
