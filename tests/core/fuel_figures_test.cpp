// The fuel figures of a Carburante list: the Km/Euro and Km/Litro of each
// row and the average consumption, every value worked out by hand.
#include "reports/fuel_consumption.h"
#include "reports/fuel_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::u16string data, descrizione, importo, km, euroLitro;
};

// What a row shows in Km/Euro and Km/Litro; both empty for a row without figures.
struct Shown {
    std::u16string kmPerEuro, kmPerLitre;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << '"' << std::string(shown.kmPerEuro.begin(), shown.kmPerEuro.end()) << "\" \""
         << std::string(shown.kmPerLitre.begin(), shown.kmPerLitre.end()) << '"';
}

const Shown kNone{};

// The rows, then the blank row the list always ends with.
EntryArray FuelList(const std::vector<Row>& rows) {
    EntryArray entries;
    for (const Row& row : rows) {
        CRecSx entry;
        entry.m_text = {row.data, row.descrizione, row.importo, row.km, row.euroLitro};
        entries.push_back(std::move(entry));
    }
    entries.emplace_back();
    return entries;
}

std::vector<Shown> ShownFigures(const EntryArray& entries) {
    std::vector<Shown> shown;
    for (const std::optional<FuelFigures>& figures : FuelFiguresByEntry(entries)) {
        if (figures) {
            const auto texts = FuelFigureTexts(*figures);
            shown.push_back({texts[0], texts[1]});
        } else {
            shown.push_back(kNone);
        }
    }
    return shown;
}

// A whole list: what each row shows (the blank row last) and the lines of
// the average consumption.
struct ListCase {
    std::string name;
    std::vector<Row> rows;
    std::vector<Shown> shown;
    std::vector<std::u16string> consumption;
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class FuelListTest : public testing::TestWithParam<ListCase> {};

TEST_P(FuelListTest, RowsAndAverage) {
    const ListCase& c = GetParam();
    const EntryArray entries = FuelList(c.rows);
    EXPECT_EQ(ShownFigures(entries), c.shown);
    EXPECT_EQ(ConsumptionLines(entries), c.consumption);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FuelListTest,
    testing::Values(
        // 600 km on 50,00 € at 1,500 €/l: 12,00 km/€, 18,00 km/l; 33,33 l.
        ListCase{"TwoFullFillUps",
                 {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u"1,500"},
                  {u"15/03/2024", u"Pieno", u"40,00", u"10600", u"1,600"}},
                 {{u"12,00", u"18,00"}, kNone, kNone},
                 {u"CONSUMO MEDIO:\t\t 18,00 km/l - 5,56 l/100 km"}},
        // At 1,800 €/l: 620/50 = 12,40 (22,32 km/l); 590/45 = 13,11 (23,60);
        // 270/20 = 13,50 (24,30); 470/40 = 11,75 (21,15); 1.950 km on 155 €,
        // 86,11 l: 22,65 km/l, 4,42 l/100 km.
        ListCase{"AllFullInOrder",
                 {{u"10/01/2026", u"", u"50,00", u"10000", u"1,800"},
                  {u"28/01/2026", u"", u"45,00", u"10620", u"1,800"},
                  {u"15/02/2026", u"Pieno", u"20,00", u"11210", u"1,800"},
                  {u"05/03/2026", u"", u"40,00", u"11480", u"1,800"},
                  {u"20/03/2026", u"", u"35,00", u"11950", u"1,800"}},
                 {{u"12,40", u"22,32"},
                  {u"13,11", u"23,60"},
                  {u"13,50", u"24,30"},
                  {u"11,75", u"21,15"},
                  kNone,
                  kNone},
                 {u"CONSUMO MEDIO:\t\t 22,65 km/l - 4,42 l/100 km"}},
        // The same with a top-up on 15/02: 860 km over 45,00 + 20,00 € and
        // 25 + 11,11 = 36,11 l from 28/01 to 05/03: 13,23 km/€, 23,82 km/l;
        // the average is the same 1.950 km on 86,11 l.
        ListCase{
            "OnePartialInTheMiddle",
            {{u"10/01/2026", u"", u"50,00", u"10000", u"1,800"},
             {u"28/01/2026", u"", u"45,00", u"10620", u"1,800"},
             {u"15/02/2026", u"Parziale", u"20,00", u"11210", u"1,800"},
             {u"05/03/2026", u"", u"40,00", u"11480", u"1,800"},
             {u"20/03/2026", u"", u"35,00", u"11950", u"1,800"}},
            {{u"12,40", u"22,32"}, {u"13,23", u"23,82"}, kNone, {u"11,75", u"21,15"}, kNone, kNone},
            {u"CONSUMO MEDIO:\t\t 22,65 km/l - 4,42 l/100 km"}},
        // At 2,000 €/l: 1.000 km on 60 + 10 + 20 = 90 € and 45 l: 11,11 and
        // 22,22; then 500 km on 50 €: 10,00 and 20,00. 1.500 km on 70 l:
        // 21,43 km/l, 4,67 l/100 km.
        ListCase{"TwoPartialsInARow",
                 {{u"01/04/2025", u"Pieno", u"60,00", u"20000", u"2,000"},
                  {u"10/04/2025", u"Parziale", u"10,00", u"20300", u"2,000"},
                  {u"15/04/2025", u"  parziale Q8", u"20,00", u"20500", u"2,000"},
                  {u"01/05/2025", u"Pieno", u"50,00", u"21000", u"2,000"},
                  {u"20/05/2025", u"Pieno", u"40,00", u"21500", u"2,000"}},
                 {{u"11,11", u"22,22"}, kNone, kNone, {u"10,00", u"20,00"}, kNone, kNone},
                 {u"CONSUMO MEDIO:\t\t 21,43 km/l - 4,67 l/100 km"}},
        // The fill-up before 20/06 was not recorded: 01/06 has no figure;
        // 500 km on 60 € and 30 l: 8,33 and 16,67, 6,00 l/100 km.
        ListCase{
            "MissedFillUp",
            {{u"01/06/2025", u"Pieno", u"50,00", u"30000", u"2,000"},
             {u"20/06/2025", u"Pieno (dopo un rifornimento MANCATO)", u"60,00", u"30900", u"2,000"},
             {u"05/07/2025", u"Pieno", u"40,00", u"31400", u"2,000"}},
            {kNone, {u"8,33", u"16,67"}, kNone, kNone},
            {u"CONSUMO MEDIO:\t\t 16,67 km/l - 6,00 l/100 km"}},
        // Last year's fill-ups imported after this year's: each is taken with
        // the next by date, 500 km each time at 2,000 €/l: 500/50 = 10,00
        // (20,00), 500/40 = 12,50 (25,00), 500/60 = 8,33 (16,67), 500/50; the
        // list order would give 49.000 - 51.000 km on 30 €. 2.000 km on
        // 30 + 25 + 25 + 20 = 100 l.
        ListCase{"OlderYearImportedAfter",
                 {{u"10/01/2026", u"Pieno", u"50,00", u"50000", u"2,000"},
                  {u"10/02/2026", u"Pieno", u"40,00", u"50500", u"2,000"},
                  {u"10/03/2026", u"Pieno", u"30,00", u"51000", u"2,000"},
                  {u"10/11/2025", u"Pieno", u"60,00", u"49000", u"2,000"},
                  {u"10/12/2025", u"Pieno", u"50,00", u"49500", u"2,000"}},
                 {{u"10,00", u"20,00"},
                  {u"12,50", u"25,00"},
                  kNone,
                  {u"8,33", u"16,67"},
                  {u"10,00", u"20,00"},
                  kNone},
                 {u"CONSUMO MEDIO:\t\t 20,00 km/l - 5,00 l/100 km"}},
        // An empty row inserted between two fill-ups breaks nothing: 600/50
        // = 12,00 at 1,500 (18,00), 600/40 = 15,00 at 1,600 (24,00);
        // 1.200 km on 33,33 + 25 = 58,33 l: 20,57 km/l, 4,86 l/100 km.
        ListCase{"InsertedEmptyRow",
                 {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u"1,500"},
                  {u"", u"", u"", u"", u""},
                  {u"15/03/2024", u"Pieno", u"40,00", u"10600", u"1,600"},
                  {u"30/03/2024", u"Pieno", u"45,00", u"11200", u"1,500"}},
                 {{u"12,00", u"18,00"}, kNone, {u"15,00", u"24,00"}, kNone, kNone},
                 {u"CONSUMO MEDIO:\t\t 20,57 km/l - 4,86 l/100 km"}},
        // A fill-up without a reading gets no figure and is stepped over.
        ListCase{"FillUpWithoutKm",
                 {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u"1,500"},
                  {u"10/03/2024", u"Pieno", u"20,00", u"n.d.", u"1,500"},
                  {u"15/03/2024", u"Pieno", u"40,00", u"10600", u"1,600"},
                  {u"30/03/2024", u"Pieno", u"45,00", u"11200", u"1,500"}},
                 {{u"12,00", u"18,00"}, kNone, {u"15,00", u"24,00"}, kNone, kNone},
                 {u"CONSUMO MEDIO:\t\t 20,57 km/l - 4,86 l/100 km"}},
        // Benzina at 1,800 and GPL at 0,700, each to the next of its own:
        // benzina 700/36 = 19,44 (35,00), 300/27 = 11,11 (20,00), 1.000 km on
        // 20 + 15 l; GPL 450/21 = 21,43 (15,00), 370/17,50 = 21,14 (14,80),
        // 820 km on 30 + 25 l: 14,91 km/l, 6,71 l/100 km. Benzina first, as met.
        ListCase{"GplAndBenzinaAlternating",
                 {{u"01/05/2025", u"Pieno Benzina", u"36,00", u"60000", u"1,800"},
                  {u"03/05/2025", u"Pieno GPL", u"21,00", u"60100", u"0,700"},
                  {u"20/05/2025", u"gpl", u"17,50", u"60550", u"0,700"},
                  {u"01/06/2025", u"benzina self", u"27,00", u"60700", u"1,800"},
                  {u"10/06/2025", u"Pieno GPL", u"14,00", u"60920", u"0,700"},
                  {u"20/06/2025", u"Pieno Benzina", u"18,00", u"61000", u"1,800"}},
                 {{u"19,44", u"35,00"},
                  {u"21,43", u"15,00"},
                  {u"21,14", u"14,80"},
                  {u"11,11", u"20,00"},
                  kNone,
                  kNone,
                  kNone},
                 {u"CONSUMO MEDIO BENZINA:\t 28,57 km/l - 3,50 l/100 km",
                  u"CONSUMO MEDIO GPL:\t 14,91 km/l - 6,71 l/100 km"}},
        // Methane at 1,500 €/kg: 240/18 = 13,33 km/€ and 20,00 km/kg, 210/15 =
        // 14,00 and 21,00; 450 km on 12 + 10 kg: 20,45 km/kg, 4,89 kg/100 km.
        // Benzina at 1,800: 300/9 = 33,33 (60,00), 300 km on 5 l.
        ListCase{
            "MethaneInKg",
            {{u"01/09/2025", u"Metano", u"18,00", u"70000", u"1,500"},
             {u"05/09/2025", u"Benzina", u"9,00", u"70100", u"1,800"},
             {u"15/09/2025", u"Metano", u"15,00", u"70240", u"1,500"},
             {u"25/09/2025", u"Benzina", u"5,40", u"70400", u"1,800"},
             {u"30/09/2025", u"Metano", u"16,50", u"70450", u"1,500"}},
            {{u"13,33", u"20,00"}, {u"33,33", u"60,00"}, {u"14,00", u"21,00"}, kNone, kNone, kNone},
            {u"CONSUMO MEDIO METANO:\t 20,45 km/kg - 4,89 kg/100 km",
             u"CONSUMO MEDIO BENZINA:\t 60,00 km/l - 1,67 l/100 km"}},
        // A car on methane alone: one line, in km/kg.
        ListCase{"MethaneAlone",
                 {{u"01/09/2025", u"Metano", u"18,00", u"70000", u"1,500"},
                  {u"15/09/2025", u"metano", u"15,00", u"70240", u"1,500"},
                  {u"30/09/2025", u"Metano", u"16,50", u"70450", u"1,500"}},
                 {{u"13,33", u"20,00"}, {u"14,00", u"21,00"}, kNone, kNone},
                 {u"CONSUMO MEDIO:\t\t 20,45 km/kg - 4,89 kg/100 km"}},
        // A car on benzina named now and then: one fuel, one line.
        ListCase{"OneFuelNamedNowAndThen",
                 {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u"1,500"},
                  {u"15/03/2024", u"Pieno benzina", u"40,00", u"10600", u"1,600"},
                  {u"30/03/2024", u"Esso", u"45,00", u"11200", u"1,500"}},
                 {{u"12,00", u"18,00"}, {u"15,00", u"24,00"}, kNone, kNone},
                 {u"CONSUMO MEDIO:\t\t 20,57 km/l - 4,86 l/100 km"}},
        // Beside two fuels named, the fill-ups that name none are a fuel of
        // their own: 1.000 km on 36,00 EUR and 20 l, 27,78 and 50,00; GPL
        // 450 km on 21,00 EUR and 30 l; the one Benzina has no stretch.
        ListCase{"UnnamedBesideTwoFuels",
                 {{u"01/05/2025", u"Pieno", u"36,00", u"60000", u"1,800"},
                  {u"03/05/2025", u"GPL", u"21,00", u"60100", u"0,700"},
                  {u"20/05/2025", u"GPL", u"17,50", u"60550", u"0,700"},
                  {u"01/06/2025", u"Benzina", u"27,00", u"60700", u"1,800"},
                  {u"10/06/2025", u"Pieno", u"27,00", u"61000", u"1,800"}},
                 {{u"27,78", u"50,00"}, {u"21,43", u"15,00"}, kNone, kNone, kNone, kNone},
                 {u"CONSUMO MEDIO:\t\t 50,00 km/l - 2,00 l/100 km",
                  u"CONSUMO MEDIO GPL:\t 15,00 km/l - 6,67 l/100 km"}},
        // Without prices the litres are not known: figures per euro, none per
        // litre, and no average.
        ListCase{"WithoutPrices",
                 {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u""},
                  {u"15/03/2024", u"Pieno", u"40,00", u"10600", u""}},
                 {{u"12,00", u"0,00"}, kNone, kNone},
                 {}}),
    [](const auto& info) { return info.param.name; });

// Two fill-ups, the first with the texts of the case: what its row shows.
struct FiguresCase {
    std::string name;
    std::u16string km, amount, price, nextKm;
    Shown shown;
};

void PrintTo(const FiguresCase& c, std::ostream* out) {
    *out << c.name;
}

class TwoFillUpsTest : public testing::TestWithParam<FiguresCase> {};

TEST_P(TwoFillUpsTest, FirstRowShowsKmPerEuroAndPerLitre) {
    const FiguresCase& c = GetParam();
    const EntryArray entries = FuelList({{u"01/03/2024", u"Pieno", c.amount, c.km, c.price},
                                         {u"15/03/2024", u"Pieno", u"40,00", c.nextKm, u"1,600"}});
    EXPECT_EQ(ShownFigures(entries), (std::vector<Shown>{c.shown, kNone, kNone}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwoFillUpsTest,
    testing::Values(
        FiguresCase{"SixHundredKmOnFiftyEuro",
                    u"10000",
                    u"50,00",
                    u"1,500",
                    u"10600",
                    {u"12,00", u"18,00"}},
        FiguresCase{"ReadingsWithThousandsPoints",
                    u"40.000",
                    u"100,00",
                    u"1,5",
                    u"41.500",
                    {u"15,00", u"22,50"}},
        FiguresCase{"ReadingsWithBlanksAndUnit",
                    u"40 000 km",
                    u"100,00",
                    u"1,5",
                    u"41 500 km",
                    {u"15,00", u"22,50"}},
        FiguresCase{"HalfAEuroPerLitre", u"10000", u"50,00", u",50", u"10600", {u"12,00", u"6,00"}},
        FiguresCase{"LongPriceFraction",
                    u"10000",
                    u"50,00",
                    u"1,5000000000",
                    u"10600",
                    {u"12,00", u"18,00"}},
        FiguresCase{"ZeroAmount", u"10000", u"0,00", u"1,500", u"10600", {u"0,00", u"0,00"}},
        // 9.400 km back: the figures are what the readings say.
        FiguresCase{
            "LowerNextReading", u"20000", u"50,00", u"1,500", u"10600", {u"-188,00", u"-282,00"}},
        FiguresCase{"NextWithoutReadingGivesNone", u"10000", u"50,00", u"1,500", u"", kNone},
        FiguresCase{"TinyNegativeRateIsZero",
                    u"10000",
                    u"1.000,00",
                    u"1,500",
                    u"9999",
                    {u"0,00", u"0,00"}}),
    [](const auto& info) { return info.param.name; });

TEST(FuelStretchesTest, OneFuelListNamesItsFuelOnce) {
    const EntryArray entries = FuelList({{u"01/03/2024", u"GPL", u"20,00", u"1000", u"0,700"},
                                         {u"10/03/2024", u"GPL", u"20,00", u"1400", u"0,700"}});
    const FuelListFigures list = ReadFuelList(entries);
    EXPECT_EQ(list.fuels, std::vector<Fuel>{Fuel::Gpl});
    const std::vector<FuelStretch>& stretches = list.stretches;
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0].entry, 0u);
    EXPECT_EQ(stretches[0].km, 400);
    EXPECT_EQ(stretches[0].day, (EntryDay{2024, 3, 1}));
    EXPECT_TRUE(stretches[0].Counts());
    // As a driver reads it: 400 km on 20,00 € at 0,700 €/l is 14,00 km/l.
    EXPECT_EQ(ConsumptionLines(entries),
              std::vector<std::u16string>{u"CONSUMO MEDIO:\t\t 14,00 km/l - 7,14 l/100 km"});
}

} // namespace
