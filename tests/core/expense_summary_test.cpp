#include "reports/expense_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testing::Contains;
using testing::Not;

// 15/06/2024 12:00 UTC, 14:00 in Rome.
constexpr std::time_t kNow = 1718452800;

struct Entry {
    std::u16string data, descrizione, importo, km;
};

void SetZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

// The line after the first one that starts with `head`.
std::u16string LineAfter(const std::vector<std::u16string>& lines, std::u16string_view head) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].starts_with(head)) {
            return lines[i + 1];
        }
    }
    return u"missing";
}

class ExpenseSummaryTest : public testing::Test {
protected:
    void SetUp() override { SetZone("Europe/Rome"); }

    CRecDx& Vehicle(std::u16string registered = u"") {
        m_vehicle.m_text = {u"AB123CD", u"Auto", std::move(registered), u"Mario Rossi", u"66"};
        return m_vehicle;
    }

    // Appends the entries to the category, then its trailing blank entry.
    void Add(Category category, const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            auto entry = std::make_unique<CRecSx>();
            entry->m_text = {e.data, e.descrizione, e.importo, e.km, u""};
            m_vehicle.Entries(category).push_back(std::move(entry));
        }
        m_vehicle.EnsureBlankEntry(category);
    }

    ExpenseSummary Build(std::time_t now = kNow) const {
        return BuildExpenseSummaryText(m_vehicle, now);
    }

    std::vector<std::u16string> Lines(std::time_t now = kNow) const {
        const std::u16string text = Build(now).text;
        std::vector<std::u16string> lines;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(u"\r\n", start);
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    CRecDx m_vehicle;
};

TEST_F(ExpenseSummaryTest, RichVehicleGivesTheWholeText) {
    Vehicle(u"10/03/2019");
    Add(Category::Bollo, {{u"15/01/2024", u"Bollo 2024", u"245,30", u""},
                          {u"15/01/2023", u"Bollo 2023", u"240,00", u""},
                          {u"20/01/2025", u"Bollo 2025", u"", u""}});
    Add(Category::Revisione, {{u"10/03/2023", u"Revisione", u"79,02", u"45000"},
                              {u"10/03/1994", u"Trent'anni fa", u"100,00", u""},
                              {u"10/03/1995", u"Ventinove anni fa", u"50,00", u""}});
    Add(Category::Assicurazione, {{u"01/04/2024", u"RCA", u"1.234,56", u""},
                                  {u"01/04/2022", u"RCA", u"1.100,00", u""},
                                  {u"01/04/2025", u"RCA", u"", u""}});
    Add(Category::Manutenzione, {{u"05/05/2022", u"Tagliando", u"350,00", u"30000"},
                                 {u"06/06/2021", u"Gomme", u"480,50", u""}});
    Add(Category::Carburante, {{u"02/01/2022", u"Pieno", u"60,00", u"20000"},
                               {u"20/12/2022", u"Pieno", u"70,00", u"32000"},
                               {u"10/02/2023", u"Pieno", u"65,50", u"33000"},
                               {u"25/11/2023", u"Pieno", u"80,00", u"44000"},
                               {u"05/01/2024", u"Pieno", u"75,25", u"45500"},
                               {u"01/06/2024", u"Pieno", u"82,10", u"52000"},
                               {u"03/03/2020", u"Pieno", u"55,00", u"8000"},
                               {u"09/09/2020", u"Pieno", u"45,00", u"12000"}});

    const ExpenseSummary summary = Build();

    EXPECT_EQ(summary.startDateError, "");
    EXPECT_EQ(summary.text, u"SPESE BOLLO:         \t 485,30\r\n"
                            u"SPESE REVISIONE:    \t 129,02\r\n"
                            u"SPESE ASSICURAZIONE:\t 2.334,56\r\n"
                            u"SPESE MANUTENZIONE:\t 830,50\r\n"
                            u"SPESE CARBURANTE:\t 532,85\r\n"
                            u"\r\n"
                            u"SPESE TOTALI:\t\t 4.312,23\r\n"
                            u"KM TOTALI:\t\t 44000\r\n"
                            u"EURO/KM TOTALI:\t\t 0,10\r\n"
                            u"EURO/GG TOTALI:\t\t 4,82\r\n"
                            u"GIORNI TOTALI:\t\t 895\r\n"
                            u"\r\n"
                            u"SPESE TOTALI ANNO 2024:\t 1.637,21\r\n"
                            u"+ KM TOTALI:\t\t 6500\r\n"
                            u"+ SPESE BOLLO:         \t 245,30\r\n"
                            u"+ SPESE REVISIONE:    \t 0,00\r\n"
                            u"+ SPESE ASSICURAZIONE:\t 1.234,56\r\n"
                            u"+ SPESE MANUTENZIONE:\t 0,00\r\n"
                            u"+ SPESE CARBURANTE:\t 157,35\r\n"
                            u"\r\n"
                            u"SPESE TOTALI ANNO 2023:\t 464,52\r\n"
                            u"+ KM TOTALI:\t\t 11000\r\n"
                            u"+ SPESE BOLLO:         \t 240,00\r\n"
                            u"+ SPESE REVISIONE:    \t 79,02\r\n"
                            u"+ SPESE ASSICURAZIONE:\t 0,00\r\n"
                            u"+ SPESE MANUTENZIONE:\t 0,00\r\n"
                            u"+ SPESE CARBURANTE:\t 145,50\r\n"
                            u"\r\n"
                            u"SPESE TOTALI ANNO 2022:\t 1.580,00\r\n"
                            u"+ KM TOTALI:\t\t 13000\r\n"
                            u"+ SPESE BOLLO:         \t 0,00\r\n"
                            u"+ SPESE REVISIONE:    \t 0,00\r\n"
                            u"+ SPESE ASSICURAZIONE:\t 1.100,00\r\n"
                            u"+ SPESE MANUTENZIONE:\t 350,00\r\n"
                            u"+ SPESE CARBURANTE:\t 130,00\r\n"
                            u"\r\n"
                            u"SPESE TOTALI ANNO 2021:\t 480,50\r\n"
                            u"+ KM TOTALI:\t\t 0\r\n"
                            u"+ SPESE BOLLO:         \t 0,00\r\n"
                            u"+ SPESE REVISIONE:    \t 0,00\r\n"
                            u"+ SPESE ASSICURAZIONE:\t 0,00\r\n"
                            u"+ SPESE MANUTENZIONE:\t 480,50\r\n"
                            u"+ SPESE CARBURANTE:\t 0,00\r\n"
                            u"\r\n"
                            u"SPESE TOTALI ANNO 2020:\t 100,00\r\n"
                            u"+ KM TOTALI:\t\t 4000\r\n"
                            u"+ SPESE BOLLO:         \t 0,00\r\n"
                            u"+ SPESE REVISIONE:    \t 0,00\r\n"
                            u"+ SPESE ASSICURAZIONE:\t 0,00\r\n"
                            u"+ SPESE MANUTENZIONE:\t 0,00\r\n"
                            u"+ SPESE CARBURANTE:\t 100,00\r\n"
                            u"\r\n"
                            u"SPESE TOTALI ANNO 1995:\t 50,00\r\n"
                            u"+ KM TOTALI:\t\t 0\r\n"
                            u"+ SPESE BOLLO:         \t 0,00\r\n"
                            u"+ SPESE REVISIONE:    \t 50,00\r\n"
                            u"+ SPESE ASSICURAZIONE:\t 0,00\r\n"
                            u"+ SPESE MANUTENZIONE:\t 0,00\r\n"
                            u"+ SPESE CARBURANTE:\t 0,00\r\n"
                            u"\r\n");
}

TEST_F(ExpenseSummaryTest, VehicleWithoutEntriesShowsZerosAndNoYears) {
    Vehicle(u"01/06/2024");
    for (Category c : kAllCategories) {
        Add(c, {});
    }
    EXPECT_EQ(Build().text, u"SPESE BOLLO:         \t 0,00\r\n"
                            u"SPESE REVISIONE:    \t 0,00\r\n"
                            u"SPESE ASSICURAZIONE:\t 0,00\r\n"
                            u"SPESE MANUTENZIONE:\t 0,00\r\n"
                            u"SPESE CARBURANTE:\t 0,00\r\n"
                            u"\r\n"
                            u"SPESE TOTALI:\t\t 0,00\r\n"
                            u"KM TOTALI:\t\t 0\r\n"
                            u"EURO/KM TOTALI:\t\t 0,00\r\n"
                            u"EURO/GG TOTALI:\t\t 0,00\r\n"
                            u"GIORNI TOTALI:\t\t 14\r\n"
                            u"\r\n");
}

TEST_F(ExpenseSummaryTest, WithoutStartDateTheYearsFollowTheKilometres) {
    Vehicle();
    Add(Category::Bollo, {{u"01/02/2024", u"", u"10,00", u""}});
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[8], u"EURO/KM TOTALI:\t\t 10,00");
    EXPECT_EQ(lines[9], u"SPESE TOTALI ANNO 2024:\t 10,00");
}

TEST_F(ExpenseSummaryTest, ReadingsAboveHalfAMillionAreMeasuredFromTheLowest) {
    Vehicle();
    Add(Category::Carburante,
        {{u"01/02/2024", u"", u"50,00", u"600000"}, {u"01/03/2024", u"", u"50,00", u"600500"}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"KM TOTALI:\t\t 500"));
    EXPECT_THAT(lines, Contains(u"+ KM TOTALI:\t\t 500"));
    EXPECT_THAT(lines, Contains(u"EURO/KM TOTALI:\t\t 0,20"));
}

TEST_F(ExpenseSummaryTest, FuelEntryWithoutKmIsNoReading) {
    Vehicle();
    Add(Category::Carburante, {{u"01/02/2024", u"", u"40,00", u"1000"},
                               {u"01/03/2024", u"", u"40,00", u""},
                               {u"01/04/2024", u"", u"40,00", u"1500"}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"SPESE CARBURANTE:\t 120,00"));
    EXPECT_THAT(lines, Contains(u"KM TOTALI:\t\t 500"));
    EXPECT_THAT(lines, Contains(u"+ KM TOTALI:\t\t 500"));
}

// Slots 0 and 1 without fuel readings, and slot 2 and later whose next later
// year has none, never show a sentinel.
TEST_F(ExpenseSummaryTest, YearKilometresNeverShowSentinels) {
    Vehicle();
    Add(Category::Bollo,
        {{u"01/02/2024", u"", u"10,00", u""}, {u"01/02/2023", u"", u"10,00", u""}});
    Add(Category::Carburante, {{u"01/02/2021", u"", u"10,00", u"7000"},
                               {u"01/09/2021", u"", u"10,00", u"9500"},
                               {u"01/02/2020", u"", u"10,00", u"4000"}});
    const auto lines = Lines();
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2024"), u"+ KM TOTALI:\t\t 0");
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2023"), u"+ KM TOTALI:\t\t 0");
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2021"), u"+ KM TOTALI:\t\t 2500");
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2020"), u"+ KM TOTALI:\t\t 3000");
    EXPECT_THAT(lines, Contains(u"KM TOTALI:\t\t 5500"));
}

TEST_F(ExpenseSummaryTest, OnlyTheThirtyYearWindowCounts) {
    Vehicle();
    Add(Category::Manutenzione, {{u"01/01/2025", u"", u"1,00", u""},
                                 {u"31/12/1994", u"", u"2,00", u""},
                                 {u"01/01/1995", u"", u"4,00", u""}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"SPESE MANUTENZIONE:\t 4,00"));
    EXPECT_THAT(lines, Contains(u"SPESE TOTALI ANNO 1995:\t 4,00"));
    EXPECT_THAT(lines, Not(Contains(u"SPESE TOTALI ANNO 2025:\t 1,00")));
}

// A negative total that rounds to zero still has its block, shown as 0,00.
TEST_F(ExpenseSummaryTest, YearBlockOnlyWhenTotalDoesNotPrintAsZero) {
    Vehicle();
    Add(Category::Bollo, {{u"01/01/2024", u"", u"0,004", u""},
                          {u"01/01/2023", u"", u"-0,004", u""},
                          {u"01/01/2022", u"", u"5,00", u""},
                          {u"02/01/2022", u"", u"-5,00", u""}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Not(Contains(u"SPESE TOTALI ANNO 2024:\t 0,00")));
    EXPECT_THAT(lines, Contains(u"SPESE TOTALI ANNO 2023:\t 0,00"));
    EXPECT_THAT(lines, Not(Contains(u"SPESE TOTALI ANNO 2022:\t 0,00")));
}

// Sums and rates that round to zero never show a minus sign.
TEST_F(ExpenseSummaryTest, NothingPrintsAsMinusZero) {
    Vehicle();
    Add(Category::Bollo, {{u"01/01/2023", u"", u"-0,004", u""}});
    Add(Category::Carburante,
        {{u"01/02/2024", u"", u"", u"10000"}, {u"01/03/2024", u"", u"", u"11000"}});
    const std::u16string text = Build().text;
    EXPECT_EQ(text.find(u"-0,00"), std::u16string::npos);
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"SPESE BOLLO:         \t 0,00"));
    EXPECT_THAT(lines, Contains(u"SPESE TOTALI:\t\t 0,00"));
    EXPECT_THAT(lines, Contains(u"EURO/KM TOTALI:\t\t 0,00"));
    EXPECT_THAT(lines, Contains(u"+ SPESE BOLLO:         \t 0,00"));
}

struct ReadingPair {
    std::string name;
    std::u16string first, second;
};

class WrittenReadingsTest : public ExpenseSummaryTest,
                            public testing::WithParamInterface<ReadingPair> {};

// Readings of 40.000 and 41.500 km, however written, are 1500 km apart.
TEST_P(WrittenReadingsTest, CountTheKilometresBetweenThem) {
    Vehicle();
    Add(Category::Carburante, {{u"01/02/2024", u"", u"50,00", GetParam().first},
                               {u"01/03/2024", u"", u"50,00", GetParam().second}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"KM TOTALI:\t\t 1500"));
    EXPECT_THAT(lines, Contains(u"EURO/KM TOTALI:\t\t 0,07"));
    EXPECT_THAT(lines, Contains(u"+ KM TOTALI:\t\t 1500"));
}

INSTANTIATE_TEST_SUITE_P(Km, WrittenReadingsTest,
                         testing::Values(ReadingPair{"ThousandsPoint", u"40.000", u"41.500"},
                                         ReadingPair{"ThousandsBlank", u"40 000", u"41 500"},
                                         ReadingPair{"UnitAfter", u"40000 km", u"41500 km"},
                                         ReadingPair{"Mixed", u"40.000 km", u"41500"}),
                         [](const auto& info) { return info.param.name; });

class KmWithoutDigitTest : public ExpenseSummaryTest,
                           public testing::WithParamInterface<std::u16string> {};

// A Km without a digit adds its amount and is no reading.
TEST_P(KmWithoutDigitTest, IsNoReading) {
    Vehicle();
    Add(Category::Carburante, {{u"01/02/2024", u"", u"40,00", u"40000"},
                               {u"01/03/2024", u"", u"40,00", GetParam()},
                               {u"01/04/2024", u"", u"40,00", u"41000"}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"SPESE CARBURANTE:\t 120,00"));
    EXPECT_THAT(lines, Contains(u"KM TOTALI:\t\t 1000"));
    EXPECT_THAT(lines, Contains(u"+ KM TOTALI:\t\t 1000"));
}

INSTANTIATE_TEST_SUITE_P(Km, KmWithoutDigitTest, testing::Values(u"n.d.", u"-", u"?", u" "),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A year whose lowest reading is above the next later year's lowest (a new
// odometer, a typing slip) has no negative kilometres: it shows 0.
TEST_F(ExpenseSummaryTest, YearAboveTheNextYearsLowestReadingShowsNoKilometres) {
    Vehicle();
    Add(Category::Carburante, {{u"01/03/2023", u"", u"50,00", u"30000"},
                               {u"01/09/2023", u"", u"50,00", u"31000"},
                               {u"01/03/2022", u"", u"50,00", u"50000"},
                               {u"01/09/2022", u"", u"50,00", u"52000"},
                               {u"01/03/2021", u"", u"50,00", u"45000"}});
    const auto lines = Lines();
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2022"), u"+ KM TOTALI:\t\t 0");
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2021"), u"+ KM TOTALI:\t\t 5000");
}

TEST_F(ExpenseSummaryTest, FirstFuelEntryDateWinsOverRegistration) {
    Vehicle(u"01/01/2000");
    Add(Category::Carburante,
        {{u"02/01/2022", u"", u"", u"100"}, {u"01/01/2021", u"", u"", u"50"}});
    EXPECT_THAT(Lines(), Contains(u"GIORNI TOTALI:\t\t 895"));
}

TEST_F(ExpenseSummaryTest, StartDateBefore1970IsCounted) {
    Vehicle(u"01/01/1965");
    Add(Category::Bollo, {{u"01/01/2024", u"", u"21.715,54", u""}});
    const ExpenseSummary summary = Build();
    EXPECT_EQ(summary.startDateError, "");
    EXPECT_THAT(Lines(), Contains(u"GIORNI TOTALI:\t\t 21715"));
    EXPECT_THAT(Lines(), Contains(u"EURO/GG TOTALI:\t\t 1,00"));
}

// In a zone one second ahead of UTC, local midnight of 01/01/1970 is the
// moment -1, which mktime returns for success as well as for failure.
TEST_F(ExpenseSummaryTest, StartMomentOneSecondBeforeTheEpochIsValid) {
    SetZone("ONE-00:00:01");
    Vehicle(u"01/01/1970");
    const ExpenseSummary summary = BuildExpenseSummaryText(m_vehicle, 86400 * 10 - 1);
    EXPECT_EQ(summary.startDateError, "");
    EXPECT_NE(summary.text.find(u"GIORNI TOTALI:\t\t 10\r\n"), std::u16string::npos);
}

TEST_F(ExpenseSummaryTest, StartDateTodayHasNoWholeDayYet) {
    Vehicle(u"15/06/2024");
    Add(Category::Bollo, {{u"01/01/2024", u"", u"7,00", u""}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"GIORNI TOTALI:\t\t 0"));
    EXPECT_THAT(lines, Contains(u"EURO/GG TOTALI:\t\t 12,00"));
}

TEST_F(ExpenseSummaryTest, ZeroElapsedSecondsCostNothingPerDay) {
    Vehicle(u"15/06/2024");
    Add(Category::Bollo, {{u"01/01/2024", u"", u"7,00", u""}});
    const std::time_t midnightInRome = 1718402400;
    const auto lines = Lines(midnightInRome);
    EXPECT_THAT(lines, Contains(u"EURO/GG TOTALI:\t\t 0,00"));
    EXPECT_THAT(lines, Contains(u"GIORNI TOTALI:\t\t 0"));
}

TEST_F(ExpenseSummaryTest, StartDateInTheFutureGivesNegativeDays) {
    Vehicle(u"25/06/2024");
    EXPECT_THAT(Lines(), Contains(u"GIORNI TOTALI:\t\t -9"));
}

struct BadDate {
    std::string name;
    std::u16string date;
};

class UnreadableStartDateTest : public ExpenseSummaryTest,
                                public testing::WithParamInterface<BadDate> {};

TEST_P(UnreadableStartDateTest, ReportsAndLeavesOutTheDays) {
    Vehicle(GetParam().date);
    Add(Category::Bollo, {{u"01/01/2024", u"", u"7,00", u""}});
    const ExpenseSummary summary = Build();
    EXPECT_NE(summary.startDateError, "");
    EXPECT_EQ(summary.text.find(u"GIORNI"), std::u16string::npos);
    EXPECT_EQ(summary.text.find(u"EURO/GG"), std::u16string::npos);
    EXPECT_NE(summary.text.find(u"EURO/KM TOTALI:\t\t 7,00\r\nSPESE TOTALI ANNO 2024"),
              std::u16string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, UnreadableStartDateTest,
    testing::Values(BadDate{"MonthReadAsZero", u"1/2/2024"}, BadDate{"TwoDigitYear", u"01/02/24"},
                    BadDate{"DayZero", u"00/02/2024"}, BadDate{"Day32", u"32/01/2024"},
                    BadDate{"Month13", u"15/13/2024"}, BadDate{"YearZero", u"15/03/0000"},
                    BadDate{"Words", u"ieri"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ExpenseSummaryTest, UnreadableStartDateMessageNamesDateAndVehicle) {
    Vehicle(u"1/2/2024");
    EXPECT_EQ(Build().startDateError,
              "Data di inizio non valida: \"1/2/2024\" (veicolo AB123CD - Auto). "
              "Giorni e costo al giorno non calcolati.");
}

} // namespace
