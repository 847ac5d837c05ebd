#include "reports/household_summary.h"
#include "support/expense_summary_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class HouseholdSummaryTest : public testing::Test {
protected:
    void SetUp() override { SetZone("Europe/Rome"); }

    CRecDx& Vehicle(std::u16string plate, std::u16string type) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = {std::move(plate), std::move(type), u"", u"", u""};
        for (Category category : kAllCategories) {
            vehicle->EnsureBlankEntry(category);
        }
        m_vehicles.push_back(std::move(vehicle));
        return *m_vehicles.back();
    }
    static void Add(CRecDx& vehicle, Category category, std::u16string data, std::u16string importo,
                    std::u16string km = u"") {
        CRecSx entry;
        entry.m_text = {std::move(data), u"", std::move(importo), std::move(km), u""};
        EntryArray& entries = vehicle.Entries(category);
        entries.insert(entries.end() - 1, std::move(entry)); // before the blank entry
    }
    std::u16string Build() const { return BuildHouseholdSummaryText(m_vehicles, kSummaryNow); }

    VehicleArray m_vehicles;
};

// Three vehicles, one with no entries, one amount that is not a number, an
// entry 30 years back and the trailing blank vehicle; 2021 has no spending.
TEST_F(HouseholdSummaryTest, SmallRegisterPerYearThenPerCategory) {
    CRecDx& panda = Vehicle(u"AB123CD", u"Fiat Panda");
    Add(panda, Category::Bollo, u"15/01/2024", u"245,30");
    Add(panda, Category::Bollo, u"15/01/2023", u"240,00");
    Add(panda, Category::Assicurazione, u"01/04/2024", u"abc");
    Add(panda, Category::Carburante, u"05/01/2024", u"75,25", u"45500");
    Add(panda, Category::Carburante, u"01/06/2024", u"82,10", u"52000");
    Add(panda, Category::Manutenzione, u"01/06/1994", u"999,00");
    Vehicle(u"CD456EF", u"Vespa");
    CRecDx& ducato = Vehicle(u"EF789GH", u"Ducato");
    Add(ducato, Category::Manutenzione, u"05/05/2020", u"350,00");
    Add(ducato, Category::Revisione, u"10/03/2020", u"79,02");
    Vehicle(u"", u"");

    EXPECT_EQ(Build(), u"SPESE TOTALI ANNO 2024:\t 402,65\r\n"
                       u"+ AB123CD - Fiat Panda:\t 402,65\r\n"
                       u"+ CD456EF - Vespa:\t 0,00\r\n"
                       u"+ EF789GH - Ducato:\t 0,00\r\n"
                       u"\r\n"
                       u"SPESE TOTALI ANNO 2023:\t 240,00\r\n"
                       u"+ AB123CD - Fiat Panda:\t 240,00\r\n"
                       u"+ CD456EF - Vespa:\t 0,00\r\n"
                       u"+ EF789GH - Ducato:\t 0,00\r\n"
                       u"\r\n"
                       u"SPESE TOTALI ANNO 2020:\t 429,02\r\n"
                       u"+ AB123CD - Fiat Panda:\t 0,00\r\n"
                       u"+ CD456EF - Vespa:\t 0,00\r\n"
                       u"+ EF789GH - Ducato:\t 429,02\r\n"
                       u"\r\n"
                       u"SPESE BOLLO:\r\n"
                       u"+ ANNO 2024:\t\t 245,30\r\n"
                       u"+ ANNO 2023:\t\t 240,00\r\n"
                       u"+ ANNO 2020:\t\t 0,00\r\n"
                       u"\r\n"
                       u"SPESE REVISIONE:\r\n"
                       u"+ ANNO 2024:\t\t 0,00\r\n"
                       u"+ ANNO 2023:\t\t 0,00\r\n"
                       u"+ ANNO 2020:\t\t 79,02\r\n"
                       u"\r\n"
                       u"SPESE ASSICURAZIONE:\r\n"
                       u"+ ANNO 2024:\t\t 0,00\r\n"
                       u"+ ANNO 2023:\t\t 0,00\r\n"
                       u"+ ANNO 2020:\t\t 0,00\r\n"
                       u"\r\n"
                       u"SPESE MANUTENZIONE:\r\n"
                       u"+ ANNO 2024:\t\t 0,00\r\n"
                       u"+ ANNO 2023:\t\t 0,00\r\n"
                       u"+ ANNO 2020:\t\t 350,00\r\n"
                       u"\r\n"
                       u"SPESE CARBURANTE:\r\n"
                       u"+ ANNO 2024:\t\t 157,35\r\n"
                       u"+ ANNO 2023:\t\t 0,00\r\n"
                       u"+ ANNO 2020:\t\t 0,00\r\n"
                       u"\r\n");
}

// Spending in 2024 back to 2012 but 2020: the ten most recent of them are
// 2024 to 2014 without 2020.
TEST_F(HouseholdSummaryTest, OnlyTheLastTenYearsWithSpending) {
    CRecDx& panda = Vehicle(u"AB123CD", u"Fiat Panda");
    for (int year = 2012; year <= 2024; ++year) {
        if (year != 2020) {
            const std::string date = "01/01/" + std::to_string(year);
            Add(panda, Category::Bollo, std::u16string(date.begin(), date.end()), u"10,00");
        }
    }
    const std::u16string text = Build();
    for (const std::u16string_view year : {u"2024", u"2021", u"2019", u"2014"}) {
        EXPECT_NE(text.find(u"SPESE TOTALI ANNO " + std::u16string(year)), std::u16string::npos)
            << "missing year";
    }
    for (const std::u16string_view year : {u"2020", u"2013", u"2012"}) {
        EXPECT_EQ(text.find(u"ANNO " + std::u16string(year)), std::u16string::npos) << "year shown";
    }
}

TEST_F(HouseholdSummaryTest, NoSpendingIsSaid) {
    Vehicle(u"CD456EF", u"Vespa");
    EXPECT_EQ(Build(), u"Nessuna spesa negli ultimi trent'anni.\r\n");
}

} // namespace
