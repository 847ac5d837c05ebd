// The four sheets of the spreadsheet of a small household register, row by
// row as worked out by hand (the register: support/family_register.h).
#include "exchange/spreadsheet_sheets.h"
#include "records/code_page.h"
#include "support/family_register.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using std::chrono::sys_days;
using std::chrono::year;

// How a failing comparison shows a cell.
void PrintTo(const SheetCell& cell, std::ostream* out) {
    switch (cell.kind) {
    case SheetCell::Kind::Empty:
        *out << "(empty)";
        return;
    case SheetCell::Kind::Text:
        *out << "text \"" << ToUtf8(cell.text) << "\"";
        return;
    case SheetCell::Kind::Number:
        *out << "number " << cell.number << " form " << static_cast<int>(cell.form);
        return;
    case SheetCell::Kind::Date:
        *out << "date " << cell.day.time_since_epoch().count();
        return;
    }
}

namespace {

using Row = std::vector<SheetCell>;

SheetCell T(std::u16string text) {
    return TextCell(text);
}
SheetCell Euro(double value) {
    return NumberCell(value, NumberForm::Euro);
}
SheetCell Km(double value) {
    return NumberCell(value, NumberForm::Km);
}
SheetCell Price(double value) {
    return NumberCell(value, NumberForm::Price);
}
SheetCell Dec(double value) {
    return NumberCell(value, NumberForm::Decimals);
}
SheetCell D(int y, unsigned m, unsigned d) {
    return DateCell(sys_days(year(y) / m / d));
}
const SheetCell E{};

// Cells are equal when of the same kind and form with the same text, day and
// number, numbers to a millionth of a cent.
bool Same(const SheetCell& a, const SheetCell& b) {
    return a.kind == b.kind && a.text == b.text && a.form == b.form && a.day == b.day &&
           std::fabs(a.number - b.number) < 1e-8;
}

void ExpectRows(const Sheet& sheet, const std::vector<Row>& expected) {
    ASSERT_EQ(sheet.rows.size(), expected.size()) << ToUtf8(sheet.name);
    for (std::size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(sheet.rows[r].size(), sheet.headings.size()) << "row " << r;
        ASSERT_EQ(expected[r].size(), sheet.headings.size()) << "expected row " << r;
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            EXPECT_TRUE(Same(sheet.rows[r][c], expected[r][c]))
                << ToUtf8(sheet.name) << " row " << r + 1 << " column " << c + 1 << ": "
                << testing::PrintToString(sheet.rows[r][c]) << ", expected "
                << testing::PrintToString(expected[r][c]);
        }
    }
}

class FamilySheets : public testing::Test {
protected:
    const Sheet& Named(const std::u16string& name) {
        for (const Sheet& sheet : m_sheets) {
            if (sheet.name == name) {
                return sheet;
            }
        }
        ADD_FAILURE() << "no sheet " << ToUtf8(name);
        return m_sheets.front();
    }

    VehicleArray m_vehicles = FamilyRegister();
    std::vector<Sheet> m_sheets = SpreadsheetSheets(m_vehicles, FamilyToday());
};

TEST_F(FamilySheets, AreTheFourSheetsInOrder) {
    ASSERT_EQ(m_sheets.size(), 4u);
    EXPECT_EQ(m_sheets[0].name, u"Spese");
    EXPECT_EQ(m_sheets[1].name, u"Veicoli");
    EXPECT_EQ(m_sheets[2].name, u"Anni");
    EXPECT_EQ(m_sheets[3].name, u"Scadenze");
}

// Dates are date cells and amounts numbers; the Data "circa giugno" stays a
// text, after the dated entries of its category; the Bollo typed first in the
// list comes after the older one; litres are Importo over Euro/Litro, and the
// Km/Litro those the entry list shows (the distance to the next refuelling
// over the litres: 500 km over 25 l), none for the last refuelling.
TEST_F(FamilySheets, SpeseHasOneRowPerEntryInDateOrder) {
    const Sheet& sheet = Named(u"Spese");
    EXPECT_EQ(sheet.headings, (std::vector<std::u16string>{u"Targa", u"Tipo", u"Categoria", u"Data",
                                                           u"Descrizione", u"Importo", u"Km",
                                                           u"Euro/Litro", u"Litri", u"Km/Litro"}));
    const SheetCell ab = T(u"AB123CD");
    const SheetCell panda = T(u"Fiat Panda");
    const SheetCell zz = T(u"ZZ999ZZ");
    const SheetCell vespa = T(u"Vespa \u00e8");
    ExpectRows(
        sheet,
        {
            {ab, panda, T(u"Bollo"), D(2024, 1, 31), T(u"Bollo 2024"), Euro(182.40), E, E, E, E},
            {ab, panda, T(u"Bollo"), D(2025, 1, 31), T(u"Bollo 2025"), E, E, E, E, E},
            {ab, panda, T(u"Assicurazione"), D(2024, 4, 1), T(u"RC auto"), Euro(412), E, E, E, E},
            {ab, panda, T(u"Assicurazione"), D(2025, 4, 1), T(u"RC auto"), E, E, E, E, E},
            {ab, panda, T(u"Manutenzione"), D(2024, 5, 15), T(u"Tagliando"), Euro(1234.50),
             Km(40000), E, E, E},
            {ab, panda, T(u"Manutenzione"), E, T(u"Cinghia"), E, Km(60000), E, E, E},
            {ab, panda, T(u"Manutenzione"), T(u"circa giugno"), T(u"Gomme"), Euro(80), E, E, E, E},
            {ab, panda, T(u"Carburante"), D(2024, 6, 1), T(u"Pieno"), Euro(40), Km(40000),
             Price(1.6), Dec(25), Dec(20)},
            {ab, panda, T(u"Carburante"), D(2024, 6, 10), T(u"Pieno"), Euro(50), Km(40500),
             Price(2.0), Dec(25), Dec(20)},
            {ab, panda, T(u"Carburante"), D(2024, 6, 12), T(u"Pieno"), Euro(30), Km(41000),
             Price(1.5), Dec(20), E},
            {zz, vespa, T(u"Bollo"), D(2023, 2, 28), T(u"Bollo"), Euro(30), E, E, E, E},
            {zz, vespa, T(u"Bollo"), D(2024, 2, 28), T(u"Bollo"), Euro(32), E, E, E, E},
            {zz, vespa, T(u"Revisione"), D(2022, 7, 20), T(u"Revisione"), Euro(45), E, E, E, E},
            {zz, vespa, T(u"Assicurazione"), D(2024, 6, 10), T(u"Polizza \u20ac"), E, E, E, E, E},
        });
}

// The Panda spent 182,40 + 412,00 + 1.234,50 + 40 + 50 + 30 = 1.948,90 in
// 2024 (the 80 of "circa giugno" has no year) and drove from 40000 to 41000
// km; the Vespa 45 + 30 + 32 = 107, with no fuel readings. The kW "n.d." stays
// a text, the empty Intestatario an empty cell; the blank row is no vehicle.
TEST_F(FamilySheets, VeicoliHasEachVehicleWithItsTotals) {
    const Sheet& sheet = Named(u"Veicoli");
    EXPECT_EQ(sheet.headings,
              (std::vector<std::u16string>{u"Targa", u"Tipo", u"Immatricolazione", u"Intestatario",
                                           u"kW", u"Spese totali", u"Km totali"}));
    ExpectRows(sheet, {
                          {T(u"AB123CD"), T(u"Fiat Panda"), D(2021, 3, 12), T(u"Rossi"),
                           NumberCell(51, NumberForm::Plain), Euro(1948.90), Km(1000)},
                          {T(u"ZZ999ZZ"), T(u"Vespa \u00e8"), D(2010, 1, 1), E, T(u"n.d."),
                           Euro(107), Km(0)},
                      });
}

// One row per year with spending, oldest first: each vehicle's spending, each
// category's for the household, and the household's total, which both the
// vehicle columns and the category columns add up to.
TEST_F(FamilySheets, AnniSumsEachYearByVehicleAndByCategory) {
    const Sheet& sheet = Named(u"Anni");
    EXPECT_EQ(sheet.headings, (std::vector<std::u16string>{
                                  u"Anno", u"AB123CD", u"ZZ999ZZ", u"Bollo", u"Revisione",
                                  u"Assicurazione", u"Manutenzione", u"Carburante", u"Totale"}));
    const auto Year = [](int y) { return NumberCell(y, NumberForm::Year); };
    ExpectRows(
        sheet,
        {
            {Year(2022), Euro(0), Euro(45), Euro(0), Euro(45), Euro(0), Euro(0), Euro(0), Euro(45)},
            {Year(2023), Euro(0), Euro(30), Euro(30), Euro(0), Euro(0), Euro(0), Euro(0), Euro(30)},
            {Year(2024), Euro(1948.90), Euro(32), Euro(214.40), Euro(0), Euro(412), Euro(1234.50),
             Euro(120), Euro(1980.90)},
        });
}

// The deadlines by date oldest first, the computed revisioni among them
// (31/07/2024 for the Vespa, two years after its last one; 31/03/2025 for the
// Panda, four years after its registration), then those by odometer: the
// Panda is at 41000 km, 19.000 from its Cinghia. From 15/06/2024 the
// 31/07/2024 is 46 days away, 31/01/2025 230, 31/03/2025 289, 01/04/2025 290.
TEST_F(FamilySheets, ScadenzeListsEveryDeadlineWithItsState) {
    const Sheet& sheet = Named(u"Scadenze");
    EXPECT_EQ(sheet.headings,
              (std::vector<std::u16string>{u"Scadenza", u"Targa", u"Tipo", u"Categoria",
                                           u"Descrizione", u"Km", u"Stato"}));
    const SheetCell ab = T(u"AB123CD");
    const SheetCell panda = T(u"Fiat Panda");
    const SheetCell zz = T(u"ZZ999ZZ");
    const SheetCell vespa = T(u"Vespa \u00e8");
    const SheetCell computed = T(u"revisione di legge (calcolata)");
    ExpectRows(
        sheet,
        {
            {D(2024, 6, 10), zz, vespa, T(u"Assicurazione"), T(u"Polizza \u20ac"), E,
             T(u"SCADUTA")},
            {D(2024, 7, 31), zz, vespa, T(u"Revisione"), computed, E, T(u"mancano 46 giorni")},
            {D(2025, 1, 31), ab, panda, T(u"Bollo"), T(u"Bollo 2025"), E, T(u"mancano 230 giorni")},
            {D(2025, 3, 31), ab, panda, T(u"Revisione"), computed, E, T(u"mancano 289 giorni")},
            {D(2025, 4, 1), ab, panda, T(u"Assicurazione"), T(u"RC auto"), E,
             T(u"mancano 290 giorni")},
            {E, ab, panda, T(u"Manutenzione"), T(u"Cinghia"), Km(60000), T(u"mancano 19.000 km")},
        });
}

TEST(EmptyRegisterSheets, HaveTheirHeadingsAndNoRows) {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    for (const Sheet& sheet : SpreadsheetSheets(vehicles, FamilyToday())) {
        EXPECT_FALSE(sheet.headings.empty()) << ToUtf8(sheet.name);
        EXPECT_TRUE(sheet.rows.empty()) << ToUtf8(sheet.name);
    }
}

} // namespace
