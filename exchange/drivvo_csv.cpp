#include "exchange/drivvo_csv.h"

#include "exchange/csv_rows.h"
#include "exchange/exchange_encoding.h"
#include "exchange/foreign_entry_texts.h"
#include "exchange/visible_text.h"
#include "records/code_page.h"
#include "records/trimmed_text.h"
#include "reports/calendar_day.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// What a column holds. A fill-up's price, total, volume and full flag come
// once for each of its three fuels.
enum class Role {
    None,
    Odometer,
    Date,
    FuelName,
    Price,
    Total,
    Volume,
    Full,
    Station,
    Notes,
    Type,
    Title,
};

constexpr std::size_t kFuels = 3;

struct ColumnRole {
    Role role = Role::None;
    std::size_t fuel = 0; // 0, 1 or 2 for the roles of a fuel
};

enum class Section { Refuelling, Expense, Service };

// Fields kept per row: more than any layout has.
constexpr std::size_t kKeptColumns = 64;

// ---------------------------------------------------------------------------
// Header texts

// A header text as it is compared: without blanks, ASCII letters in lower
// case, a unit in parentheses at the end dropped ("Odometer (km)" is
// "odometer", "Prezzo / L" is "prezzo/l").
std::string HeaderKey(std::string_view text) {
    std::string key;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    if (!key.empty() && key.back() == ')') {
        if (const std::size_t open = key.rfind('('); open != std::string::npos && open > 0) {
            key.erase(open);
        }
    }
    return key;
}

bool OneOf(std::string_view key, std::initializer_list<std::string_view> texts) {
    return std::find(texts.begin(), texts.end(), key) != texts.end();
}

bool StartsWithOneOf(std::string_view key, std::initializer_list<std::string_view> texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](std::string_view text) { return key.starts_with(text); });
}

// The full-tank header of fuel 1, 2 or 3 ("pieno", "pieno2", "pieno3"), or
// nothing.
std::optional<std::size_t> FullFuel(std::string_view key) {
    for (const std::string_view full :
         {"pieno", "filledtankcompletely", "completouotanque", "tanquelleno", "llenó"}) {
        if (key == full) {
            return 0;
        }
        if (key.size() == full.size() + 1 && key.starts_with(full) &&
            (key.back() == '2' || key.back() == '3')) {
            return static_cast<std::size_t>(key.back() - '1');
        }
    }
    return std::nullopt;
}

// The roles every section shares.
Role CommonRole(std::string_view key) {
    if (OneOf(key, {"contachilometri", "odometer", "odômetro", "odómetro", "kilometraje"})) {
        return Role::Odometer;
    }
    if (OneOf(key, {"data", "date", "fecha"})) {
        return Role::Date;
    }
    if (OneOf(key, {"costototale", "totalcost", "valortotal", "costototal", "importototale"})) {
        return Role::Total;
    }
    if (OneOf(key, {"note", "notes", "observação", "observações", "notas", "observaciones"})) {
        return Role::Notes;
    }
    if (OneOf(key, {"titolo", "title", "título"})) {
        return Role::Title;
    }
    return Role::None;
}

// The role of a ##Refuelling header, the fuel it belongs to found by the
// fuel-name columns before it; known says whether the text is a known one
// (the columns Drivvo computes, which are not read, included).
ColumnRole RefuellingRole(std::string_view key, std::size_t fuelsBefore, bool& known) {
    known = true;
    const std::size_t current = fuelsBefore == 0 ? 0 : std::min(fuelsBefore, kFuels) - 1;
    if (OneOf(key, {"carburante", "fuel", "combustível", "combustible"})) {
        return {Role::FuelName, 0};
    }
    if (OneOf(key,
              {"secondocarburante", "secondfuel", "segundocombustível", "segundocombustible"})) {
        return {Role::FuelName, 1};
    }
    if (OneOf(key, {"terzocarburante", "thirdfuel", "terceirocombustível", "tercercombustible"})) {
        return {Role::FuelName, 2};
    }
    if (StartsWithOneOf(key, {"prezzo/", "price/", "preço/", "precio/"})) {
        return {Role::Price, current};
    }
    if (OneOf(key, {"volume", "volumen"})) {
        return {Role::Volume, current};
    }
    if (const std::optional<std::size_t> fuel = FullFuel(key)) {
        return {Role::Full, *fuel};
    }
    if (OneOf(key, {"distributoredibenzina", "distributore", "petrolstation", "gasstation",
                    "postodecombustível", "gasolinera"})) {
        return {Role::Station, 0};
    }
    const Role common = CommonRole(key);
    if (common == Role::Total) {
        return {Role::Total, current};
    }
    if (common != Role::None) {
        return {common, 0};
    }
    known = OneOf(key, {"consumo",       "fuelefficiency",
                        "média",         "distanza",
                        "distance",      "distância",
                        "distancia",     "tipodiricarica",
                        "chargingtype",  "batteriainiziale",
                        "batterystart",  "batteriafinale",
                        "batteryend",    "durata",
                        "duration",      "guidatore",
                        "driver",        "motorista",
                        "conductor",     "motivo",
                        "reason",        "metododipagamento",
                        "paymentmethod", "formadepagamento",
                        "métododepago",  "discount",
                        "desconto",      "sconto",
                        "descuento"});
    return {};
}

// The role of a ##Expense or ##Service header.
ColumnRole CostRole(std::string_view key, bool& known) {
    known = true;
    if (OneOf(key,
              {"tipodispesa", "typeofexpense", "tipodedespesa", "tipodegasto", "tipodiservizio",
               "typeofservice", "tipodeserviço", "tipodeservicio", "tipo"})) {
        return {Role::Type, 0};
    }
    if (const Role common = CommonRole(key); common != Role::None) {
        return {common, 0};
    }
    known =
        OneOf(key, {"luogo",          "expenselocation",  "localdadespesa",  "servicelocation",
                    "localdoserviço", "officina",         "guidatore",       "driver",
                    "motorista",      "motivo",           "reason",          "metododipagamento",
                    "paymentmethod",  "formadepagamento", "discount",        "desconto",
                    "sconto",         "instalments",      "firstinstalment", "parcelas",
                    "primeiraparcela"});
    return {};
}

// The layouts, for a header that is not known.
std::vector<ColumnRole> RefuellingLayout(std::size_t columns) {
    std::vector<ColumnRole> layout = {{Role::Odometer, 0},
                                      {Role::Date, 0},
                                      {Role::FuelName, 0},
                                      {Role::Price, 0},
                                      {Role::Total, 0},
                                      {Role::Volume, 0},
                                      {Role::Full, 0},
                                      {Role::FuelName, 1},
                                      {Role::Price, 1},
                                      {Role::Total, 1},
                                      {Role::Volume, 1},
                                      {Role::Full, 1},
                                      {Role::FuelName, 2},
                                      {Role::Price, 2},
                                      {Role::Total, 2},
                                      {Role::Volume, 2},
                                      {Role::Full, 2},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {Role::Station, 0},
                                      {},
                                      {},
                                      {},
                                      {Role::Notes, 0},
                                      {}};
    if (columns == 24) {
        layout.erase(layout.begin() + 19, layout.begin() + 23); // no charging columns
        layout.pop_back();                                      // no Discount
    } else if (columns == 28) {
        layout.pop_back();
    } else if (columns != 29) {
        layout.clear();
    }
    return layout;
}

std::vector<ColumnRole> CostLayout(Section section) {
    // Odometer, Date, Total cost, Type, Location, Driver, (Reason,) Payment
    // method, Notes, Title, ...
    if (section == Section::Expense) {
        return {
            {Role::Odometer, 0}, {Role::Date, 0}, {Role::Total, 0}, {Role::Type, 0}, {}, {}, {}, {},
            {Role::Notes, 0},    {Role::Title, 0}};
    }
    return {{Role::Odometer, 0}, {Role::Date, 0}, {Role::Total, 0}, {Role::Type, 0}, {}, {}, {},
            {Role::Notes, 0},    {Role::Title, 0}};
}

// The columns of one section: for each role, the column it is in.
struct Columns {
    std::optional<std::size_t> odometer, date, station, notes, type, title, total;
    std::array<std::optional<std::size_t>, kFuels> name, price, fuelTotal, volume, full;
    std::size_t needed = 0; // fields a row needs to reach every column read

    void Set(const ColumnRole& role, std::size_t column) {
        std::optional<std::size_t>* slot = nullptr;
        switch (role.role) {
        case Role::None:
            return;
        case Role::Odometer:
            slot = &odometer;
            break;
        case Role::Date:
            slot = &date;
            break;
        case Role::FuelName:
            slot = &name[role.fuel];
            break;
        case Role::Price:
            slot = &price[role.fuel];
            break;
        case Role::Total:
            slot = &fuelTotal[role.fuel];
            break;
        case Role::Volume:
            slot = &volume[role.fuel];
            break;
        case Role::Full:
            slot = &full[role.fuel];
            break;
        case Role::Station:
            slot = &station;
            break;
        case Role::Notes:
            slot = &notes;
            break;
        case Role::Type:
            slot = &type;
            break;
        case Role::Title:
            slot = &title;
            break;
        }
        if (!*slot) {
            *slot = column;
            needed = std::max(needed, column + 1);
        }
    }
};

Columns ReadHeader(Section section, const CsvRow& header) {
    Columns columns;
    const std::vector<ColumnRole> layout =
        section == Section::Refuelling ? RefuellingLayout(header.fieldCount) : CostLayout(section);
    std::size_t fuelsBefore = 0;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string key = HeaderKey(header.fields[i]);
        bool known = false;
        ColumnRole role = section == Section::Refuelling ? RefuellingRole(key, fuelsBefore, known)
                                                         : CostRole(key, known);
        if (role.role == Role::FuelName) {
            fuelsBefore = role.fuel + 1;
        }
        if (!known && i < layout.size()) {
            role = layout[i];
        }
        columns.Set(role, i);
    }
    if (section != Section::Refuelling) {
        columns.total = columns.fuelTotal[0];
    }
    return columns;
}

// ---------------------------------------------------------------------------
// Values

char16_t Lower(char16_t c) {
    if (c >= u'A' && c <= u'Z') {
        return static_cast<char16_t>(c - u'A' + u'a');
    }
    if (c >= u'\u0410' && c <= u'\u042F') { // Cyrillic capitals
        return static_cast<char16_t>(c + 0x20);
    }
    if ((c >= u'\u00C0' && c <= u'\u00DE') && c != u'\u00D7') { // Latin-1 capitals
        return static_cast<char16_t>(c + 0x20);
    }
    return c;
}

std::u16string Lowered(std::u16string_view text) {
    std::u16string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
    return lowered;
}

bool Yes(std::u16string_view text) {
    const std::u16string word = Lowered(TrimmedBlanks(text));
    return word == u"sì" || word == u"si" || word == u"sí" || word == u"yes" || word == u"sim" ||
           word == u"да" || word == u"true" || word == u"1";
}

// The fuel as the Descrizione names it: a known one in Italian, any other as
// written.
std::u16string FuelName(const std::u16string& written) {
    const std::u16string word = Lowered(written);
    if (word == u"gasoline" || word == u"gasolina" || word == u"benzina" || word == u"petrol" ||
        word == u"gasolina comum" || word == u"gasolina aditivada") {
        return u"Benzina";
    }
    if (word == u"diesel" || word == u"gasolio" || word == u"gasóleo" || word == u"diésel") {
        return u"Gasolio";
    }
    if (word == u"lpg" || word == u"gpl" || word == u"gás" || word == u"glp") {
        return u"GPL";
    }
    if (word == u"cng" || word == u"gnv" || word == u"metano" || word == u"gnc") {
        return u"Metano";
    }
    if (word == u"elettrico" || word == u"electric" || word == u"electricity" ||
        word == u"elétrico" || word == u"eléctrico" || word == u"elettricità") {
        return u"Elettrico";
    }
    return written;
}

// The Italian name of a type of expense or of a service item, where it is a
// known one; any other as written.
std::u16string ItemName(const std::u16string& written) {
    const std::u16string word = Lowered(written);
    struct Known {
        std::u16string_view word;
        std::u16string_view italian;
    };
    static constexpr std::array<Known, 16> kKnown = {{
        {u"parking", u"Parcheggio"},
        {u"estacionamento", u"Parcheggio"},
        {u"tolls", u"Pedaggi"},
        {u"toll", u"Pedaggi"},
        {u"pedágio", u"Pedaggi"},
        {u"wash", u"Lavaggio"},
        {u"lavagem", u"Lavaggio"},
        {u"автомойка", u"Lavaggio"},
        {u"fines", u"Multe"},
        {u"multa", u"Multe"},
        {u"tires", u"Pneumatici"},
        {u"pneus", u"Pneumatici"},
        {u"oil change", u"Tagliando"},
        {u"troca de óleo", u"Tagliando"},
        {u"cambio olio", u"Tagliando"},
        {u"cambio de aceite", u"Tagliando"},
    }};
    for (const Known& known : kKnown) {
        if (word == known.word) {
            return std::u16string(known.italian);
        }
    }
    return written;
}

Category ExpenseCategory(const std::u16string& type) {
    const std::u16string word = Lowered(type);
    if (word == u"insurance" || word == u"seguro" || word == u"assicurazione" ||
        word == u"страховка") {
        return Category::Assicurazione;
    }
    if (word == u"registration" || word == u"tax" || word == u"taxes" || word == u"bollo" ||
        word.find(u"ipva") != std::u16string::npos || word.starts_with(u"bollo")) {
        return Category::Bollo;
    }
    if (word == u"inspection" || word == u"техосмотр" || word == u"revisione" ||
        word.starts_with(u"revisione")) {
        return Category::Revisione;
    }
    return Category::Manutenzione;
}

// A date yyyy-MM-dd (a time after it, after a blank or 'T', not looked at),
// or d/m/yyyy as the first exports wrote it.
std::optional<std::chrono::sys_days> ReadDrivvoDate(std::string_view bytes) {
    const std::string_view text = TrimmedBlanks(bytes);
    std::size_t i = 0;
    auto number = [&](std::size_t least, std::size_t most) -> std::optional<unsigned> {
        unsigned value = 0;
        std::size_t count = 0;
        while (i < text.size() && count < most && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
            ++count;
        }
        return count < least ? std::nullopt : std::optional<unsigned>(value);
    };
    auto mark = [&](char c) {
        if (i < text.size() && text[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    unsigned year = 0, month = 0, day = 0;
    if (text.size() >= 5 && text[4] == '-') {
        const auto y = number(4, 4);
        const auto m = y && mark('-') ? number(1, 2) : std::nullopt;
        const auto d = m && mark('-') ? number(1, 2) : std::nullopt;
        if (!d) {
            return std::nullopt;
        }
        year = *y, month = *m, day = *d;
    } else {
        const auto d = number(1, 2);
        const auto m = d && mark('/') ? number(1, 2) : std::nullopt;
        const auto y = m && mark('/') ? number(4, 4) : std::nullopt;
        if (!y) {
            return std::nullopt;
        }
        year = *y, month = *m, day = *d;
    }
    if ((i < text.size() && text[i] != ' ' && text[i] != 'T') || year == 0) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year)),
                                           std::chrono::month(month), std::chrono::day(day)};
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days(date);
}

// Why a row gives no entry.
struct Fault {
    std::string why;
};

// The fields of one row that the entries need, read or said wrong.
class RowValues {
public:
    RowValues(const CsvRow& row, ExchangeEncoding encoding) : m_row(row), m_encoding(encoding) {}

    std::optional<Fault> fault;

    std::string_view Raw(std::optional<std::size_t> column) const {
        return column && *column < m_row.fields.size() ? std::string_view(m_row.fields[*column])
                                                       : std::string_view();
    }

    std::u16string Text(std::optional<std::size_t> column) const {
        return ForeignFieldText(Raw(column), m_encoding);
    }

    double Number(std::optional<std::size_t> column, std::string_view what) {
        const std::optional<double> value = ReadForeignNumber(Raw(column));
        if (!value || !(std::fabs(*value) < kForeignLargestAmount)) {
            Fail(what, column);
            return 0;
        }
        return *value;
    }

    std::int64_t Km(std::optional<std::size_t> column) {
        const double km = std::round(Number(column, "chilometraggio non valido"));
        if (!(km >= 0 && km <= static_cast<double>(kForeignLargestKm))) {
            Fail("chilometraggio non valido", column);
            return 0;
        }
        return static_cast<std::int64_t>(km);
    }

    std::u16string Date(std::optional<std::size_t> column) {
        const auto day = ReadDrivvoDate(Raw(column));
        if (!day) {
            Fail("data non valida", column);
            return {};
        }
        return DayText(*day);
    }

private:
    void Fail(std::string_view what, std::optional<std::size_t> column) {
        if (!fault) {
            fault = Fault{std::string(what) + ": " + ForeignShownValue(Raw(column), m_encoding)};
        }
    }

    const CsvRow& m_row;
    ExchangeEncoding m_encoding;
};

// A service visit being gathered: its items, in file order.
struct Visit {
    std::size_t line = 0;
    std::u16string date;
    std::int64_t km = 0;
    std::vector<std::u16string> items;
    std::vector<std::u16string> notes;
    double cost = 0;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) {
        const DetectedEncoding detected = DetectExchangeEncoding(bytes);
        m_encoding = detected.encoding;
        m_bytes = bytes.substr(detected.markLength);
    }

    ForeignImport Read() {
        CsvRowReader reader(m_bytes);
        CsvRow row;
        std::optional<Section> section;
        bool inSection = false; // inside a known or unknown section
        bool headerRead = false;
        bool anySection = false;
        Columns columns;
        while (reader.Next(row, kKeptColumns)) {
            if (const std::optional<std::string_view> name = MarkerName(row)) {
                section = SectionOf(*name);
                anySection = anySection || section.has_value();
                inSection = true;
                headerRead = false;
                continue;
            }
            if (row.IsBlank()) {
                inSection = inSection && !headerRead; // a section ends at an empty line
                continue;
            }
            if (!inSection || !section) {
                continue;
            }
            if (!headerRead) {
                columns = ReadHeader(*section, row);
                headerRead = true;
                continue;
            }
            if (!row.closed) {
                m_result.problems.push_back({row.line, "virgolette aperte e mai chiuse"});
                break;
            }
            ReadRow(*section, columns, row);
        }
        if (!anySection) {
            ForeignImport refused;
            refused.readable = false;
            refused.refusal = "non è un export CSV di Drivvo: manca una sezione ##Refuelling, "
                              "##Expense o ##Service";
            return refused;
        }
        FinishVisits();
        std::stable_sort(
            m_result.problems.begin(), m_result.problems.end(),
            [](const ForeignProblem& a, const ForeignProblem& b) { return a.line < b.line; });
        m_result.notes.push_back("Il file di Drivvo non indica la valuta: gli importi sono presi "
                                 "come sono, senza conversione.");
        return std::move(m_result);
    }

private:
    // The name of a "##Name" line, or nothing for any other row.
    static std::optional<std::string_view> MarkerName(const CsvRow& row) {
        if (row.fields.empty()) {
            return std::nullopt;
        }
        const std::string_view first = TrimmedBlanks(row.fields[0]);
        if (!first.starts_with("##")) {
            return std::nullopt;
        }
        for (std::size_t i = 1; i < row.fields.size(); ++i) {
            if (!TrimmedBlanks(row.fields[i]).empty()) {
                return std::nullopt;
            }
        }
        return TrimmedBlanks(first.substr(2));
    }

    static std::optional<Section> SectionOf(std::string_view name) {
        const std::string key = HeaderKey(name);
        if (key == "refuelling" || key == "refueling") {
            return Section::Refuelling;
        }
        if (key == "expense" || key == "expenses") {
            return Section::Expense;
        }
        if (key == "service" || key == "services") {
            return Section::Service;
        }
        return std::nullopt;
    }

    void Problem(const CsvRow& row, std::string why) {
        m_result.problems.push_back({row.line, std::move(why)});
    }

    bool Complete(const CsvRow& row, const Columns& columns) {
        if (row.fieldCount >= columns.needed) {
            return true;
        }
        Problem(row, "riga incompleta: " + std::to_string(row.fieldCount) +
                         " colonne, ne servono " + std::to_string(columns.needed));
        return false;
    }

    void ReadRow(Section section, const Columns& columns, const CsvRow& row) {
        if (!Complete(row, columns)) {
            return;
        }
        switch (section) {
        case Section::Refuelling:
            ReadFillUps(columns, row);
            break;
        case Section::Expense:
            ReadExpense(columns, row);
            break;
        case Section::Service:
            ReadServiceItem(columns, row);
            break;
        }
    }

    void ReadFillUps(const Columns& columns, const CsvRow& row) {
        RowValues values(row, m_encoding);
        const std::u16string date = values.Date(columns.date);
        const std::int64_t km = values.Km(columns.odometer);
        struct Fuel {
            double price = 0, total = 0, volume = 0;
        };
        std::array<Fuel, kFuels> fuels;
        for (std::size_t f = 0; f < kFuels; ++f) {
            fuels[f].price = values.Number(columns.price[f], "prezzo unitario non valido");
            fuels[f].total = values.Number(columns.fuelTotal[f], "importo non valido");
            fuels[f].volume = values.Number(columns.volume[f], "quantità non valida");
        }
        if (values.fault) {
            Problem(row, values.fault->why);
            return;
        }
        const std::u16string station = values.Text(columns.station);
        const std::u16string notes = values.Text(columns.notes);
        for (std::size_t f = 0; f < kFuels; ++f) {
            const Fuel& fuel = fuels[f];
            if (!(fuel.volume > 0) && !(fuel.total > 0)) {
                continue; // an unused slot
            }
            std::u16string description = Yes(values.Text(columns.full[f])) ? u"Pieno" : u"Parziale";
            if (const std::u16string name = FuelName(values.Text(columns.name[f])); !name.empty()) {
                description += u' ';
                description += name;
            }
            description = ForeignJoined(ForeignJoined(std::move(description), station), notes);
            const double total = fuel.total > 0 ? fuel.total : fuel.price * fuel.volume;
            const double price =
                fuel.price > 0 ? fuel.price : (fuel.volume > 0 ? fuel.total / fuel.volume : 0);
            ForeignEntry entry;
            entry.category = Category::Carburante;
            entry.texts[CRecSx::Data] = date;
            entry.texts[CRecSx::Descrizione] = std::move(description);
            entry.texts[CRecSx::Importo] = ForeignAmountText(total);
            entry.texts[CRecSx::Km] = ForeignKmText(km);
            entry.texts[CRecSx::EuroLitro] = ForeignPricePerLitreText(price);
            m_result.entries.push_back(std::move(entry));
        }
    }

    void ReadExpense(const Columns& columns, const CsvRow& row) {
        RowValues values(row, m_encoding);
        const std::u16string date = values.Date(columns.date);
        const std::int64_t km = values.Km(columns.odometer);
        const double total = values.Number(columns.total, "importo non valido");
        if (values.fault) {
            Problem(row, values.fault->why);
            return;
        }
        const std::u16string type = values.Text(columns.type);
        const std::u16string title = values.Text(columns.title);
        const std::u16string notes = values.Text(columns.notes);
        ForeignEntry entry;
        entry.category = ExpenseCategory(type);
        std::u16string description;
        if (entry.category == Category::Manutenzione) {
            description = ItemName(type);
            const std::u16string& what = title.empty() ? notes : title;
            if (!what.empty()) {
                description += description.empty() ? u"" : u": ";
                description += what;
            }
            if (!title.empty()) {
                description = ForeignJoined(std::move(description), notes);
            }
        } else {
            description = ForeignJoined(title.empty() ? type : title, notes);
        }
        entry.texts[CRecSx::Data] = date;
        entry.texts[CRecSx::Descrizione] = std::move(description);
        entry.texts[CRecSx::Importo] = ForeignAmountText(total);
        entry.texts[CRecSx::Km] = ForeignKmText(km);
        m_result.entries.push_back(std::move(entry));
    }

    void ReadServiceItem(const Columns& columns, const CsvRow& row) {
        RowValues values(row, m_encoding);
        const std::u16string date = values.Date(columns.date);
        const std::int64_t km = values.Km(columns.odometer);
        const double cost = values.Number(columns.total, "importo non valido");
        if (values.fault) {
            Problem(row, values.fault->why);
            return;
        }
        const auto key = std::make_pair(date, km);
        auto [at, added] = m_visitIndex.try_emplace(key, m_visits.size());
        if (added) {
            Visit visit;
            visit.line = row.line;
            visit.date = date;
            visit.km = km;
            m_visits.push_back(std::move(visit));
        }
        Visit& visit = m_visits[at->second];
        std::u16string item = ItemName(values.Text(columns.type));
        if (item.empty()) {
            item = values.Text(columns.title);
        }
        if (!item.empty() &&
            std::find(visit.items.begin(), visit.items.end(), item) == visit.items.end()) {
            visit.items.push_back(std::move(item));
        }
        if (std::u16string note = values.Text(columns.notes);
            !note.empty() &&
            std::find(visit.notes.begin(), visit.notes.end(), note) == visit.notes.end()) {
            visit.notes.push_back(std::move(note));
        }
        visit.cost += cost;
    }

    void FinishVisits() {
        for (const Visit& visit : m_visits) {
            std::u16string description;
            for (const std::u16string& item : visit.items) {
                description += description.empty() ? u"" : u", ";
                description += item;
            }
            for (const std::u16string& note : visit.notes) {
                description = ForeignJoined(std::move(description), note);
            }
            ForeignEntry entry;
            entry.category = Category::Manutenzione;
            entry.texts[CRecSx::Data] = visit.date;
            entry.texts[CRecSx::Descrizione] = std::move(description);
            entry.texts[CRecSx::Importo] = ForeignAmountText(visit.cost);
            entry.texts[CRecSx::Km] = ForeignKmText(visit.km);
            m_result.entries.push_back(std::move(entry));
        }
    }

    std::string_view m_bytes;
    ExchangeEncoding m_encoding = ExchangeEncoding::Utf8;
    std::vector<Visit> m_visits;
    std::map<std::pair<std::u16string, std::int64_t>, std::size_t> m_visitIndex;
    ForeignImport m_result;
};

} // namespace

ForeignImport ReadDrivvoCsv(std::string_view bytes) {
    return Reader(bytes).Read();
}
