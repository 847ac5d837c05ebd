#include "records/date_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

// 15/06/2024 12:00 UTC: the local year is 2024 in any time zone.
constexpr std::time_t kNow = 1718452800;

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct DateCase {
    std::string name;
    std::u16string typed;
    std::optional<std::u16string> shown; // none: not a date, the form keeps the text
};

class NormalizeDateTest : public testing::TestWithParam<DateCase> {
protected:
    // Runs once before the first row, not before each one; the rows leave the zone as it is.
    static void SetUpTestSuite() {
        setenv("TZ", "Europe/Rome", 1);
        tzset();
    }
};

TEST_P(NormalizeDateTest, TidiesTypedDate) {
    EXPECT_EQ(NormalizeDate(GetParam().typed, kNow), GetParam().shown);
}

// An optional without a value, which is not equal to one holding an empty text: blank input is
// accepted and gives u"", refused input gives this.
const std::optional<std::u16string> kNotADate;

// With the clock in 2024, a two-digit year may lie at most twenty years ahead: 44 becomes 2044,
// but 45 becomes 1945. Four digits are taken as typed, so 0012 stays the year 12, and three or
// five digits are refused. Text after a third separator is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, NormalizeDateTest,
    testing::Values(DateCase{"DayAndMonth", u"5/3", u"05/03/2024"},
                    DateCase{"Points", u"5.3.2012", u"05/03/2012"},
                    DateCase{"Hyphens", u"15-03-2012", u"15/03/2012"},
                    DateCase{"Blanks", u"15 03 2012", u"15/03/2012"},
                    DateCase{"MixedSeparators", u"15. 3 -2012", u"15/03/2012"},
                    DateCase{"TwoDigitYearOfThisCentury", u"15/03/12", u"15/03/2012"},
                    DateCase{"TwoDigitYearOfTheLastCentury", u"1/1/85", u"01/01/1985"},
                    DateCase{"TwoDigitYearTwentyYearsAhead", u"1/1/44", u"01/01/2044"},
                    DateCase{"TwoDigitYearTwentyOneYearsAhead", u"1/1/45", u"01/01/1945"},
                    DateCase{"OneDigitYear", u"1/1/7", u"01/01/2007"},
                    DateCase{"EmptyYear", u"15/03/", u"15/03/2024"},
                    DateCase{"LeadingBlanks", u" 7/ 8/1999", u"07/08/1999"},
                    DateCase{"TrailingBlanks", u"7/8/1999  ", u"07/08/1999"},
                    DateCase{"December", u"31/12/2012", u"31/12/2012"},
                    DateCase{"DecemberThisYear", u"1.12", u"01/12/2024"},
                    DateCase{"LeapDay", u"29/02/2024", u"29/02/2024"},
                    DateCase{"LeapDayOf2000", u"29/2/2000", u"29/02/2000"},
                    DateCase{"TrailingSlashPart", u"15/03/2012/x", u"15/03/2012"},
                    DateCase{"SmallYearPadded", u"15/03/0012", u"15/03/0012"},
                    DateCase{"Empty", u"", u""}, DateCase{"OnlyBlanks", u"   ", u""},
                    DateCase{"NoLeapDay", u"29/02/2023", kNotADate},
                    DateCase{"NoLeapDayOf1900", u"29/02/1900", kNotADate},
                    DateCase{"FebruaryThirtyFirst", u"31/02/2012", kNotADate},
                    DateCase{"AprilThirtyFirst", u"31/04/2012", kNotADate},
                    DateCase{"LettersYear", u"15/03/abcd", kNotADate},
                    DateCase{"ThreeDigitYear", u"15/03/201", kNotADate},
                    DateCase{"FiveDigitYear", u"15/03/20120", kNotADate},
                    DateCase{"DayTooLarge", u"32/01/2012", kNotADate},
                    DateCase{"MonthTooLarge", u"15/13/2012", kNotADate},
                    DateCase{"NoDay", u"/03/2012", kNotADate},
                    DateCase{"Word", u"domani", kNotADate},
                    DateCase{"NoSeparator", u"15032012", kNotADate},
                    DateCase{"MonthZero", u"15/0/2012", kNotADate},
                    DateCase{"FourDigitRestIsMonthAndYear", u"5/1999", kNotADate},
                    DateCase{"NegativeYear", u"1/1/-123", kNotADate}),
    [](const auto& info) { return info.param.name; });

TEST(NormalizeDateYearTest, MissingYearFollowsTheLocalClock) {
    // 02/07/2025 22:30 UTC is already 03/07/2025 in Rome: 01/01/2026 is then
    // 182 days ahead and 01/01/2025 183 days back; the day before, the other
    // way round.
    setenv("TZ", "Europe/Rome", 1);
    tzset();
    EXPECT_EQ(NormalizeDate(u"1/1", 1751495400), std::u16string(u"01/01/2026"));
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(NormalizeDate(u"1/1", 1751495400), std::u16string(u"01/01/2025"));
}

TEST(NormalizeDateYearTest, MissingYearIsTheOneNearestToday) {
    setenv("TZ", "Europe/Rome", 1);
    tzset();
    const struct {
        std::time_t now;
        std::u16string typed;
        std::u16string shown;
    } cases[] = {
        {1799064000, u"28/12", u"28/12/2026"}, // on 04/01/2027
        {1799064000, u"4/7", u"04/07/2027"},   // 181 days ahead, 184 back
        {1799064000, u"10/7", u"10/07/2026"},  // 187 days ahead, 178 back
        {1799064000, u"1/1", u"01/01/2027"},
        {1797768000, u"10/01", u"10/01/2027"}, // on 20/12/2026
        {1797768000, u"15/8", u"15/08/2026"},
        {1709208000, u"29/2", u"29/02/2024"}, // on 29/02/2024
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        EXPECT_EQ(NormalizeDate(c.typed, c.now), c.shown);
    }
}

TEST(NormalizeDateYearTest, YearZeroWhenTheLocalDateIsUnknown) {
    // So far in the future that the calendar year no longer fits the C library's tm.
    const std::time_t beyondCalendar = std::numeric_limits<std::time_t>::max();
    // With a 64-bit time_t this is some 292 billion years ahead, while tm_year is an int that ends
    // near 2.1 billion.
    EXPECT_EQ(LocalYear(beyondCalendar), 0);
    EXPECT_EQ(NormalizeDate(u"5/3", beyondCalendar), std::u16string(u"05/03/0000"));
    // A year typed in full does not need the clock, so the unknown local date does no harm here.
    EXPECT_EQ(NormalizeDate(u"5/3/2012", beyondCalendar), std::u16string(u"05/03/2012"));
}

} // namespace
