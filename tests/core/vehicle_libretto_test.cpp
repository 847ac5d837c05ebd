#include "reports/vehicle_libretto.h"
#include "support/expense_summary_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::u16string>>;
using Notes = std::vector<std::u16string>;

const LibrettoPart& Part(const Libretto& libretto, std::u16string_view title) {
    for (const LibrettoPart& part : libretto.parts) {
        if (part.title == title) {
            return part;
        }
    }
    static const LibrettoPart none;
    ADD_FAILURE() << "no part " << std::string(title.begin(), title.end());
    return none;
}

// The clock is 15/06/2024 in Rome. The Panda was registered 10/03/2019; its
// first revisione was due by 31/03/2023 and came late, the next by 30/04/2025
// came in time; nothing was bought in 2021 but tyres whose Importo is no
// number, and no fuel in 2023.
class VehicleLibrettoTest : public ExpenseSummaryTest {
protected:
    void SetUp() override {
        ExpenseSummaryTest::SetUp();
        Vehicle(u"10/03/2019").m_text[CRecDx::KW] = u"51";
        m_vehicle.m_text[CRecDx::Tipo] = u"Fiat Panda";
        Add(Category::Bollo,
            {{u"15/01/2024", u"Bollo", u"245,30", u""}, {u"15/01/2023", u"Bollo", u"240,00", u""}});
        Add(Category::Revisione, {{u"05/06/2024", u"Revisione", u"80,00", u"22900"},
                                  {u"12/04/2023", u"Revisione", u"79,02", u"21000"}});
        Add(Category::Assicurazione, {{u"01/04/2024", u"RCA", u"1.234,56", u""}});
        Add(Category::Manutenzione, {{u"05/05/2022", u"Tagliando", u"350,00", u"20500"},
                                     {u"06/06/2021", u"Gomme", u"tanti", u""},
                                     {u"", u"Tagliando", u"", u"30000"}});
        const std::vector<SummaryEntry> fuel = {{u"02/01/2022", u"Pieno", u"60,00", u"20000"},
                                                {u"20/12/2022", u"Pieno", u"70,00", u"20800"},
                                                {u"05/01/2024", u"Pieno", u"75,25", u"21600"},
                                                {u"01/06/2024", u"Pieno", u"82,10", u"22600"}};
        Add(Category::Carburante, fuel);
        const std::u16string prices[] = {u"1,500", u"1,750", u"1,505", u"1,642"};
        for (std::size_t i = 0; i < 4; ++i) {
            m_vehicle.Entries(Category::Carburante)[i].m_text[CRecSx::EuroLitro] = prices[i];
        }
    }
    Libretto Build() const { return BuildLibretto(m_vehicle, kSummaryNow); }
};

TEST_F(VehicleLibrettoTest, PartsInTheirOrder) {
    const Libretto libretto = Build();
    EXPECT_EQ(libretto.plate, u"AB123CD");
    EXPECT_EQ(libretto.type, u"Fiat Panda");
    std::vector<std::u16string> titles;
    for (const LibrettoPart& part : libretto.parts) {
        titles.push_back(part.title);
    }
    EXPECT_EQ(titles, (Notes{u"Il veicolo", u"Revisioni", u"Manutenzione", u"Carburante",
                             u"Bollo e Assicurazione", u"Costo di possesso"}));
}

TEST_F(VehicleLibrettoTest, TheVehicleWithItsHighestReadingAndYearsKept) {
    const Libretto libretto = Build();
    const LibrettoPart& part = Part(libretto, u"Il veicolo");
    const std::vector<std::array<std::u16string, 2>> expected = {
        {u"Targa", u"AB123CD"},
        {u"Tipo", u"Fiat Panda"},
        {u"Immatricolazione", u"10/03/2019"},
        {u"Intestatario", u"Mario Rossi"},
        {u"kW", u"51"},
        {u"Lettura più alta del contachilometri", u"22.900 km (05/06/2024)"},
        {u"Anni di possesso", u"5 (dal 10/03/2019)"}};
    EXPECT_EQ(part.facts, expected);
    EXPECT_TRUE(part.table.rows.empty());
}

TEST_F(VehicleLibrettoTest, RevisioniInDateOrderJudgedByTheLegalDeadline) {
    const Libretto libretto = Build();
    const LibrettoPart& part = Part(libretto, u"Revisioni");
    EXPECT_EQ(part.table.heads, (Notes{u"Data", u"Km", u"Importo", u"Nei termini di legge"}));
    EXPECT_EQ(part.table.rows,
              (Rows{{u"12/04/2023", u"21000", u"79,02", u"no, scadeva il 31/03/2023"},
                    {u"05/06/2024", u"22900", u"80,00", u"sì"}}));
    EXPECT_EQ(part.notes, Notes{u"Prossima revisione: 30/06/2026 (calcolata)"});
}

TEST_F(VehicleLibrettoTest, MaintenanceWithItsTotalAndTheDeadlinesByOdometer) {
    const Libretto libretto = Build();
    const LibrettoPart& part = Part(libretto, u"Manutenzione");
    EXPECT_EQ(part.table.rows, (Rows{{u"06/06/2021", u"Gomme", u"", u"tanti"},
                                     {u"05/05/2022", u"Tagliando", u"20500", u"350,00"},
                                     {u"Totale", u"", u"", u"350,00"}}));
    EXPECT_EQ(part.notes, (Notes{u"Scadenze a km:",
                                 u"Manutenzione: Tagliando a 30.000 km - mancano 7.100 km"}));
}

// 2022: 800 + 800 km on 40 + 40 litres for 130,00; 2024: 1000 km on 50
// litres (75,25 at 1,505) for 157,35; 2023 has no fuel.
TEST_F(VehicleLibrettoTest, FuelPerYearFromTheStretches) {
    const Libretto libretto = Build();
    const LibrettoPart& part = Part(libretto, u"Carburante");
    EXPECT_EQ(part.table.rows,
              (Rows{{u"2022", u"1.600", u"80,00", u"130,00", u"20,00 km/l", u"5,00 l/100 km"},
                    {u"2024", u"1.000", u"50,00", u"157,35", u"20,00 km/l", u"5,00 l/100 km"}}));
    EXPECT_EQ(part.notes, Notes{u"CONSUMO MEDIO: 20,00 km/l - 5,00 l/100 km"});
}

TEST_F(VehicleLibrettoTest, TaxAndInsurancePerYear) {
    const Libretto libretto = Build();
    const LibrettoPart& part = Part(libretto, u"Bollo e Assicurazione");
    EXPECT_EQ(part.table.rows, (Rows{{u"2023", u"240,00", u"0,00"},
                                     {u"2024", u"245,30", u"1.234,56"},
                                     {u"Totale", u"485,30", u"1.234,56"}}));
}

// 2.516,23 over 2.600 km; over 895 days and 13 hours since 02/01/2022, that
// is 29,42 months of 30,4375 days.
TEST_F(VehicleLibrettoTest, CostPerYearPerCategoryPerKmAndPerMonth) {
    const Libretto libretto = Build();
    const LibrettoPart& part = Part(libretto, u"Costo di possesso");
    EXPECT_EQ(part.table.heads, (Notes{u"Anno", u"Bollo", u"Revisione", u"Assicurazione",
                                       u"Manutenzione", u"Carburante", u"Totale"}));
    EXPECT_EQ(
        part.table.rows,
        (Rows{{u"2022", u"0,00", u"0,00", u"0,00", u"350,00", u"130,00", u"480,00"},
              {u"2023", u"240,00", u"79,02", u"0,00", u"0,00", u"0,00", u"319,02"},
              {u"2024", u"245,30", u"80,00", u"1.234,56", u"0,00", u"157,35", u"1.717,21"},
              {u"Totale", u"485,30", u"159,02", u"1.234,56", u"350,00", u"287,35", u"2.516,23"}}));
    EXPECT_EQ(part.notes, (Notes{u"Km percorsi (dai rifornimenti): 2.600", u"Costo al km: 0,97",
                                 u"Costo al mese: 85,52 (dal 02/01/2022)"}));
}

TEST_F(ExpenseSummaryTest, LibrettoOfAVehicleWithNoEntries) {
    m_vehicle.m_text = {u"CD456EF", u"Vespa", u"", u"", u""};
    for (Category category : kAllCategories) {
        m_vehicle.EnsureBlankEntry(category);
    }
    const Libretto libretto = BuildLibretto(m_vehicle, kSummaryNow);
    EXPECT_EQ(Part(libretto, u"Il veicolo").facts.back()[1], u"non noti");
    EXPECT_EQ(Part(libretto, u"Il veicolo").facts[5][1], u"non nota");
    EXPECT_TRUE(Part(libretto, u"Revisioni").table.rows.empty());
    EXPECT_EQ(Part(libretto, u"Revisioni").notes, Notes{u"Prossima revisione: non calcolabile"});
    EXPECT_EQ(Part(libretto, u"Manutenzione").table.rows, (Rows{{u"Totale", u"", u"", u"0,00"}}));
    EXPECT_EQ(Part(libretto, u"Manutenzione").notes, Notes{u"Nessuna scadenza a km."});
    EXPECT_TRUE(Part(libretto, u"Carburante").table.rows.empty());
    EXPECT_EQ(Part(libretto, u"Carburante").notes, Notes{u"Nessun rifornimento."});
    EXPECT_EQ(Part(libretto, u"Bollo e Assicurazione").table.rows,
              (Rows{{u"Totale", u"0,00", u"0,00"}}));
    EXPECT_EQ(Part(libretto, u"Costo di possesso").table.rows,
              (Rows{{u"Totale", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00"}}));
    EXPECT_EQ(Part(libretto, u"Costo di possesso").notes,
              (Notes{u"Km percorsi (dai rifornimenti): 0", u"Costo al km: n.d.",
                     u"Costo al mese: n.d."}));
}

struct NextRevisioneCase {
    const char* name;
    std::u16string registered;
    std::vector<SummaryEntry> revisioni;
    Rows rows;
    std::u16string note;
};

class NextRevisioneTest : public ExpenseSummaryTest,
                          public testing::WithParamInterface<NextRevisioneCase> {};

TEST_P(NextRevisioneTest, TypedFirstThenComputed) {
    const NextRevisioneCase& c = GetParam();
    Vehicle(c.registered);
    Add(Category::Revisione, c.revisioni);
    const Libretto libretto = BuildLibretto(m_vehicle, kSummaryNow);
    EXPECT_EQ(Part(libretto, u"Revisioni").table.rows, c.rows);
    EXPECT_EQ(Part(libretto, u"Revisioni").notes, Notes{c.note});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextRevisioneTest,
    testing::Values(
        // The deadline typed after the last inspection is the next one.
        NextRevisioneCase{
            "Typed",
            u"10/03/2019",
            {{u"12/03/2023", u"", u"79,02", u""}, {u"10/04/2025", u"", u"", u""}},
            {{u"12/03/2023", u"", u"79,02", u"sì"}, {u"10/04/2025", u"", u"", u"da fare"}},
            u"Prossima revisione: 10/04/2025"},
        // Inspected 01/02/2019 (due by 31/03/2019): due again by 28/02/2021.
        NextRevisioneCase{"ComputedAndPast",
                          u"10/03/2015",
                          {{u"01/02/2019", u"", u"66,88", u"40000"}},
                          {{u"01/02/2019", u"40000", u"66,88", u"sì"}},
                          u"Prossima revisione: 28/02/2021 - SCADUTA (calcolata)"},
        // No Immatricolazione: the first inspection cannot be judged.
        NextRevisioneCase{"NoRegistration",
                          u"",
                          {{u"01/02/2023", u"", u"66,88", u""}},
                          {{u"01/02/2023", u"", u"66,88", u"-"}},
                          u"Prossima revisione: 28/02/2025 (calcolata)"}),
    [](const testing::TestParamInfo<NextRevisioneCase>& info) { return info.param.name; });

// Benzina 1000 -> 1500 km on 25 litres, GPL 1100 -> 1700 km on 25 litres;
// Benzina spent 50,00 + 40,00, GPL 20,00 + 16,00.
TEST_F(ExpenseSummaryTest, LibrettoFuelPerFuelWhenThereAreTwo) {
    Vehicle();
    Add(Category::Carburante, {{u"01/02/2024", u"Pieno Benzina", u"50,00", u"1000"},
                               {u"05/02/2024", u"Pieno GPL", u"20,00", u"1100"},
                               {u"01/03/2024", u"Pieno Benzina", u"40,00", u"1500"},
                               {u"10/03/2024", u"Pieno GPL", u"16,00", u"1700"}});
    const std::u16string prices[] = {u"2,000", u"0,800", u"2,000", u"0,800"};
    for (std::size_t i = 0; i < 4; ++i) {
        m_vehicle.Entries(Category::Carburante)[i].m_text[CRecSx::EuroLitro] = prices[i];
    }
    const Libretto libretto = BuildLibretto(m_vehicle, kSummaryNow);
    const LibrettoPart& part = Part(libretto, u"Carburante");
    EXPECT_EQ(part.table.rows,
              (Rows{{u"2024 Benzina", u"500", u"25,00", u"90,00", u"20,00 km/l", u"5,00 l/100 km"},
                    {u"2024 GPL", u"600", u"25,00", u"36,00", u"24,00 km/l", u"4,17 l/100 km"}}));
    EXPECT_EQ(part.notes, (Notes{u"CONSUMO MEDIO BENZINA: 20,00 km/l - 5,00 l/100 km",
                                 u"CONSUMO MEDIO GPL: 24,00 km/l - 4,17 l/100 km"}));
}

} // namespace
