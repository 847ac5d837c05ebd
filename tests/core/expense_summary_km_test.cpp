// The kilometres of the expense summary: the odometer readings of the fuel
// entries, over the whole window and year by year.
#include "support/expense_summary_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::Contains;

// Both readings lie above 500000, so the distance comes out as 600500 - 600000 = 500 only if the
// lowest is taken from the entries themselves. The cost per km follows from it: 100,00 / 500 =
// 0,20.
TEST_F(ExpenseSummaryTest, ReadingsAboveHalfAMillionAreMeasuredFromTheLowest) {
    Vehicle();
    Add(Category::Carburante,
        {{u"01/02/2024", u"", u"50,00", u"600000"}, {u"01/03/2024", u"", u"50,00", u"600500"}});
    const auto lines = Lines();
    // Contains compares whole lines, so the yearly line with its leading "+ " can't satisfy this
    // check; the total and the year are each tested on their own.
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
    // The entry without km still adds its 40,00 above. Read as 0 it would become the lowest
    // reading and give 1500 here instead of 1500 - 1000 = 500.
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
    // No entry falls in 2022, so 2021 has no later reading to measure up to and uses its own: 9500
    // - 7000 = 2500.
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2021"), u"+ KM TOTALI:\t\t 2500");
    // 2020 has a single reading and runs up to the lowest one of 2021: 7000 - 4000 = 3000. With
    // the 2500 of 2021 this makes the 5500 of the whole window.
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2020"), u"+ KM TOTALI:\t\t 3000");
    EXPECT_THAT(lines, Contains(u"KM TOTALI:\t\t 5500"));
}

struct ReadingPair {
    std::string name;
    std::u16string first, second;
};

// The shared fixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class WrittenReadingsTest : public ExpenseSummaryTest,
                            public testing::WithParamInterface<ReadingPair> {};

// Readings of 40.000 and 41.500 km, however written, are 1500 km apart.
TEST_P(WrittenReadingsTest, CountTheKilometresBetweenThem) {
    Vehicle();
    Add(Category::Carburante, {{u"01/02/2024", u"", u"50,00", GetParam().first},
                               {u"01/03/2024", u"", u"50,00", GetParam().second}});
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(u"KM TOTALI:\t\t 1500"));
    // 100,00 / 1500 = 0,0667, rounded to two decimals. A point taken as a decimal sign would make
    // the readings 40 and 41,5 and upset this rate as well as the distance.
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
    // 41000 - 40000 = 1000. Text without a digit that counted as 0 would give 41000 instead.
    EXPECT_THAT(lines, Contains(u"KM TOTALI:\t\t 1000"));
    EXPECT_THAT(lines, Contains(u"+ KM TOTALI:\t\t 1000"));
}

// The values are punctuation and a blank, which gtest doesn't accept in test names, so the cases
// are named by their index.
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
    // The lowest reading of 2023 minus that of 2022 is 30000 - 50000 = -20000, held at 0. The 2000
    // km between the two readings of 2022 itself are not used in its place.
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2022"), u"+ KM TOTALI:\t\t 0");
    // The odd year doesn't spoil the one before it: 2021 still runs up to the lowest reading of
    // 2022, 50000 - 45000 = 5000.
    EXPECT_EQ(LineAfter(lines, u"SPESE TOTALI ANNO 2021"), u"+ KM TOTALI:\t\t 5000");
}

} // namespace
