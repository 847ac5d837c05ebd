#include "records/date_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

// 15/06/2024 12:00 UTC: the local year is 2024 in any time zone.
constexpr std::time_t kNow = 1718452800;

struct DateCase {
    std::string name;
    std::u16string typed;
    std::u16string shown;
};

class NormalizeDateTest : public testing::TestWithParam<DateCase> {
protected:
    static void SetUpTestSuite() {
        setenv("TZ", "Europe/Rome", 1);
        tzset();
    }
};

TEST_P(NormalizeDateTest, TidiesTypedDate) {
    EXPECT_EQ(NormalizeDate(GetParam().typed, kNow), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NormalizeDateTest,
    testing::Values(DateCase{"DayAndMonth", u"5/3", u"05/03/2024"},
                    DateCase{"Points", u"5.3.2012", u"05/03/2012"},
                    DateCase{"TwoDigitYearTakesCurrent", u"15/03/12", u"15/03/2024"},
                    DateCase{"EmptyYear", u"15/03/", u"15/03/2024"},
                    DateCase{"LeadingBlanks", u" 7/ 8/1999", u"07/08/1999"},
                    DateCase{"MonthLengthNotChecked", u"31/02/2012", u"31/02/2012"},
                    DateCase{"TrailingSlashPart", u"15/03/2012/x", u"15/03/2012"},
                    DateCase{"SmallYearPadded", u"15/03/0012", u"15/03/0012"},
                    DateCase{"LettersYearZero", u"15/03/abcd", u"15/03/0000"},
                    DateCase{"DayTooLarge", u"32/01/2012", u""},
                    DateCase{"MonthTooLarge", u"15/13/2012", u""},
                    DateCase{"Hyphens", u"15-03-2012", u""}, DateCase{"NoDay", u"/03/2012", u""},
                    DateCase{"Empty", u"", u""}, DateCase{"MonthZero", u"15/0/2012", u""},
                    DateCase{"FourDigitRestIsMonthAndYear", u"5/1999", u""},
                    DateCase{"NegativeYear", u"1/1/-123", u"01/01/-0123"}),
    [](const auto& info) { return info.param.name; });

TEST(NormalizeDateYearTest, CurrentYearFollowsTheClock) {
    // 31/12/2023 23:30 UTC is already 2024 in Rome.
    setenv("TZ", "Europe/Rome", 1);
    tzset();
    EXPECT_EQ(NormalizeDate(u"1/1", 1704065400), u"01/01/2024");
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(NormalizeDate(u"1/1", 1704065400), u"01/01/2023");
}

TEST(NormalizeDateYearTest, YearZeroWhenTheLocalDateIsUnknown) {
    // So far in the future that the calendar year no longer fits the C library's tm.
    const std::time_t beyondCalendar = std::numeric_limits<std::time_t>::max();
    EXPECT_EQ(LocalYear(beyondCalendar), 0);
    EXPECT_EQ(NormalizeDate(u"5/3", beyondCalendar), u"05/03/0000");
    EXPECT_EQ(NormalizeDate(u"5/3/2012", beyondCalendar), u"05/03/2012");
}

} // namespace
