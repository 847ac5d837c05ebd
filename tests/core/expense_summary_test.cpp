#include "support/expense_summary_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::Not;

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
                            u"EURO/GG TOTALI:\t\t 2,75\r\n"
                            u"GIORNI TOTALI:\t\t 1565\r\n"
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
    // With no fuel entry the days count from the registration, 01/06 to 15/06 = 14. The two rates
    // differ on purpose: zero kilometres leave nothing to divide by and show n.d., while zero
    // euros over 14 days are a real 0,00.
    EXPECT_EQ(Build().text, u"SPESE BOLLO:         \t 0,00\r\n"
                            u"SPESE REVISIONE:    \t 0,00\r\n"
                            u"SPESE ASSICURAZIONE:\t 0,00\r\n"
                            u"SPESE MANUTENZIONE:\t 0,00\r\n"
                            u"SPESE CARBURANTE:\t 0,00\r\n"
                            u"\r\n"
                            u"SPESE TOTALI:\t\t 0,00\r\n"
                            u"KM TOTALI:\t\t 0\r\n"
                            u"EURO/KM TOTALI:\t\t n.d.\r\n"
                            u"EURO/GG TOTALI:\t\t 0,00\r\n"
                            u"GIORNI TOTALI:\t\t 14\r\n"
                            u"\r\n");
}

// Without kilometres there is no cost per km: the total divided by nothing.
TEST_F(ExpenseSummaryTest, WithoutStartDateTheYearsFollowTheKilometres) {
    Vehicle();
    Add(Category::Bollo, {{u"01/02/2024", u"", u"10,00", u""}});
    const auto lines = Lines();
    // An ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[8], u"EURO/KM TOTALI:\t\t n.d.");
    // The day lines and the empty line that closes them are both left out, so the first year comes
    // straight after the cost per km.
    EXPECT_EQ(lines[9], u"SPESE TOTALI ANNO 2024:\t 10,00");
}

TEST_F(ExpenseSummaryTest, OnlyTheThirtyYearWindowCounts) {
    Vehicle();
    // The window is thirty calendar years, 1995 to 2024, not thirty years back from today. The
    // last two dates are one day apart, on either side of its lower edge; only the 4,00 is left.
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
    // The block depends on the year's sum, not on having entries: 2022 has two that cancel out,
    // 5,00 - 5,00 = 0, and gets none. 2024 has a positive sum that prints as 0,00 and gets none
    // either.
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
    // Fuel without amounts supplies 1000 km and a start date but no cost, so both rates are
    // computed from the total of -0,004 and could carry its sign.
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

// The earliest fuel entry counts, wherever the list holds it; one whose Data
// cannot be read is passed over.
TEST_F(ExpenseSummaryTest, EarliestFuelEntryDateWinsOverRegistration) {
    Vehicle(u"01/01/2000");
    Add(Category::Carburante, {{u"02/01/2022", u"", u"", u"100"},
                               {u"01/01/2021", u"", u"", u"50"},
                               {u"1/1/2020", u"", u"", u"40"}});
    EXPECT_THAT(Lines(), Contains(u"GIORNI TOTALI:\t\t 1261"));
    EXPECT_EQ(Build().startDateError, "");
}

// Ten weeks of a Panda at 1,800 EUR/l with a top-up on 15/02, on 25/03/2026 at
// 12:00 UTC (13:00 in Rome): 190 EUR over 1.950 km, 74 days and 13 hours from
// 10/01/2026; then the average, 1.950 km on 86,11 l.
TEST_F(ExpenseSummaryTest, EndsWithTheAverageConsumption) {
    Vehicle();
    const std::vector<std::array<std::u16string, 5>> rows = {
        {u"10/01/2026", u"Pieno", u"50,00", u"10000", u"1,800"},
        {u"28/01/2026", u"Pieno", u"45,00", u"10620", u"1,800"},
        {u"15/02/2026", u"Parziale", u"20,00", u"11210", u"1,800"},
        {u"05/03/2026", u"Pieno", u"40,00", u"11480", u"1,800"},
        {u"20/03/2026", u"Pieno", u"35,00", u"11950", u"1,800"}};
    for (const auto& texts : rows) {
        CRecSx entry;
        entry.m_text = texts;
        m_vehicle.Entries(Category::Carburante).push_back(std::move(entry));
    }
    for (Category c : kAllCategories) {
        m_vehicle.EnsureBlankEntry(c);
    }
    EXPECT_EQ(Build(1774440000).text, u"SPESE BOLLO:         \t 0,00\r\n"
                                      u"SPESE REVISIONE:    \t 0,00\r\n"
                                      u"SPESE ASSICURAZIONE:\t 0,00\r\n"
                                      u"SPESE MANUTENZIONE:\t 0,00\r\n"
                                      u"SPESE CARBURANTE:\t 190,00\r\n"
                                      u"\r\n"
                                      u"SPESE TOTALI:\t\t 190,00\r\n"
                                      u"KM TOTALI:\t\t 1950\r\n"
                                      u"EURO/KM TOTALI:\t\t 0,10\r\n"
                                      u"EURO/GG TOTALI:\t\t 2,55\r\n"
                                      u"GIORNI TOTALI:\t\t 74\r\n"
                                      u"\r\n"
                                      u"SPESE TOTALI ANNO 2026:\t 190,00\r\n"
                                      u"+ KM TOTALI:\t\t 1950\r\n"
                                      u"+ SPESE BOLLO:         \t 0,00\r\n"
                                      u"+ SPESE REVISIONE:    \t 0,00\r\n"
                                      u"+ SPESE ASSICURAZIONE:\t 0,00\r\n"
                                      u"+ SPESE MANUTENZIONE:\t 0,00\r\n"
                                      u"+ SPESE CARBURANTE:\t 190,00\r\n"
                                      u"\r\n"
                                      u"CONSUMO MEDIO:\t\t 22,65 km/l - 4,42 l/100 km\r\n"
                                      u"\r\n");
}

TEST_F(ExpenseSummaryTest, StartDateBefore1970IsCounted) {
    Vehicle(u"01/01/1965");
    // The start is a negative time value. The amount equals the elapsed time in days, 21715 and 13
    // hours (one hour goes to summer time), so the cost per day comes to 1,00.
    Add(Category::Bollo, {{u"01/01/2024", u"", u"21.715,54", u""}});
    const ExpenseSummary summary = Build();
    EXPECT_EQ(summary.startDateError, "");
    EXPECT_THAT(Lines(), Contains(u"GIORNI TOTALI:\t\t 21715"));
    EXPECT_THAT(Lines(), Contains(u"EURO/GG TOTALI:\t\t 1,00"));
}

// In a zone one second ahead of UTC, local midnight of 01/01/1970 is the
// moment -1, which mktime returns for success as well as for failure.
TEST_F(ExpenseSummaryTest, StartMomentOneSecondBeforeTheEpochIsValid) {
    // In a POSIX zone string the offset is what is added to local time to reach UTC, so a minus
    // sign puts the zone ahead of it.
    SetZone("ONE-00:00:01");
    Vehicle(u"01/01/1970");
    // Built directly to pass a moment of its own: 863999 - (-1) = 864000 seconds, exactly 10 days.
    // Taking the start for a failure would leave the days out.
    const ExpenseSummary summary = BuildExpenseSummaryText(m_vehicle, 86400 * 10 - 1);
    EXPECT_EQ(summary.startDateError, "");
    EXPECT_NE(summary.text.find(u"GIORNI TOTALI:\t\t 10\r\n"), std::u16string::npos);
}

TEST_F(ExpenseSummaryTest, StartDateTodayHasNoWholeDayYet) {
    Vehicle(u"15/06/2024");
    Add(Category::Bollo, {{u"01/01/2024", u"", u"7,00", u""}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"GIORNI TOTALI:\t\t 0"));
    // The rate divides by the exact time elapsed, not by the whole days shown: 14 hours are 0,583
    // days and 7,00 / 0,583 = 12,00.
    EXPECT_THAT(lines, Contains(u"EURO/GG TOTALI:\t\t 12,00"));
}

TEST_F(ExpenseSummaryTest, ZeroElapsedSecondsHaveNoCostPerDay) {
    Vehicle(u"15/06/2024");
    Add(Category::Bollo, {{u"01/01/2024", u"", u"7,00", u""}});
    // Midnight of 15/06/2024 in Rome, 22:00 UTC of the day before, is the very moment the start
    // date stands for. With zero seconds elapsed there is nothing to divide by.
    const std::time_t midnightInRome = 1718402400;
    const auto lines = Lines(midnightInRome);
    EXPECT_THAT(lines, Contains(u"EURO/GG TOTALI:\t\t n.d."));
    EXPECT_THAT(lines, Contains(u"GIORNI TOTALI:\t\t 0"));
}

TEST_F(ExpenseSummaryTest, StartDateInTheFutureGivesNegativeDays) {
    Vehicle(u"25/06/2024");
    // The start is 9 days and 10 hours ahead; the count is cut toward zero, giving -9, where
    // rounding down would give -10.
    EXPECT_THAT(Lines(), Contains(u"GIORNI TOTALI:\t\t -9"));
}

struct BadDate {
    std::string name;
    std::u16string date;
};

class UnreadableStartDateTest : public ExpenseSummaryTest,
                                public testing::WithParamInterface<BadDate> {};

// An unreadable start date doesn't stop the summary: the error is set, the day lines are dropped,
// and the rest, years included, is still written.
TEST_P(UnreadableStartDateTest, ReportsAndLeavesOutTheDays) {
    Vehicle(GetParam().date);
    Add(Category::Bollo, {{u"01/01/2024", u"", u"7,00", u""}});
    const ExpenseSummary summary = Build();
    EXPECT_NE(summary.startDateError, "");
    EXPECT_EQ(summary.text.find(u"GIORNI"), std::u16string::npos);
    EXPECT_EQ(summary.text.find(u"EURO/GG"), std::u16string::npos);
    // Matching across the line break proves that no empty line is left where the day lines would
    // have been.
    EXPECT_NE(summary.text.find(u"EURO/KM TOTALI:\t\t n.d.\r\nSPESE TOTALI ANNO 2024"),
              std::u16string::npos);
}

// Two kinds of bad date: text not written as dd/mm/yyyy (single digits, a short year, a word), and
// text in that form with a day, month or year out of range.
INSTANTIATE_TEST_SUITE_P(
    Dates, UnreadableStartDateTest,
    testing::Values(BadDate{"MonthReadAsZero", u"1/2/2024"}, BadDate{"TwoDigitYear", u"01/02/24"},
                    BadDate{"DayZero", u"00/02/2024"}, BadDate{"Day32", u"32/01/2024"},
                    BadDate{"Month13", u"15/13/2024"}, BadDate{"YearZero", u"15/03/0000"},
                    BadDate{"Words", u"ieri"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ExpenseSummaryTest, UnreadableStartDateMessageNamesDateAndVehicle) {
    Vehicle(u"1/2/2024");
    // The exact message is fixed here, while the cases above ask only that there is one. The date
    // is quoted as it was written, so the user can find it in the vehicle's data.
    EXPECT_EQ(Build().startDateError,
              "Data di inizio non valida: \"1/2/2024\" (veicolo AB123CD - Auto). "
              "Giorni e costo al giorno non calcolati.");
}

} // namespace
