/*
 * Checks how a Km text typed by a person becomes an optional 32-bit number. One parameterised test
 * compares OdometerReading with the expected value, and three tables feed it: texts read in full,
 * texts where the number stops early, and texts that give nothing. Words before the digits are
 * passed over, a minus directly before them is kept, and a number too large is held at 2147483647
 * instead of wrapping round. The cases share no state and can run in any order.
 */
#include "records/odometer_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ReadingCase {
    // Used as the test name by the tables, so it must be unique within its table and hold only
    // letters and digits.
    std::string name;
    std::u16string text;
    std::optional<std::int32_t> expected;
};

class OdometerReadingTest : public testing::TestWithParam<ReadingCase> {};

// Comparing optionals keeps "no reading" apart from 0. In "40.0000" four digits follow the point,
// so the result is 40 and not 400000; in "40.000,5" the group is taken and the comma ends the
// number at 40000.
TEST_P(OdometerReadingTest, Reads) {
    EXPECT_EQ(OdometerReading(GetParam().text), GetParam().expected);
}

// As people write a reading in Italy: groups of three after a point or a blank.
INSTANTIATE_TEST_SUITE_P(Written, OdometerReadingTest,
                         testing::Values(ReadingCase{"Plain", u"40000", 40000},
                                         ReadingCase{"ThousandsPoint", u"40.000", 40000},
                                         ReadingCase{"ThousandsBlank", u"40 000", 40000},
                                         ReadingCase{"ThousandsNonBreakingSpace", u"40\u00a0000",
                                                     40000},
                                         ReadingCase{"UnitAfter", u"40000 km", 40000},
                                         ReadingCase{"GroupedWithUnit", u"41.500 km", 41500},
                                         ReadingCase{"Millions", u"1.234.567", 1234567},
                                         ReadingCase{"UnitBefore", u"km 40.000", 40000},
                                         ReadingCase{"LeadingBlanks", u"  12", 12},
                                         ReadingCase{"Negative", u"-100", -100},
                                         ReadingCase{"Clamped", u"99999999999", 2147483647}),
                         [](const auto& info) { return info.param.name; });

// What is not a group of three ends the number.
INSTANTIATE_TEST_SUITE_P(Ends, OdometerReadingTest,
                         testing::Values(ReadingCase{"TwoDigitsAfterPoint", u"40.50", 40},
                                         ReadingCase{"FourDigitsAfterPoint", u"40.0000", 40},
                                         ReadingCase{"FirstGroupTooLong", u"40000.000", 40000},
                                         ReadingCase{"DecimalComma", u"40.000,5", 40000},
                                         ReadingCase{"TwoNumbers", u"40 5", 40},
                                         ReadingCase{"PointAtTheEnd", u"40.", 40}),
                         [](const auto& info) { return info.param.name; });

// A text without any digit is no reading, not a reading of 0.
INSTANTIATE_TEST_SUITE_P(NoDigit, OdometerReadingTest,
                         testing::Values(ReadingCase{"Empty", u"", std::nullopt},
                                         ReadingCase{"NotAvailable", u"n.d.", std::nullopt},
                                         ReadingCase{"Dash", u"-", std::nullopt},
                                         ReadingCase{"Question", u"?", std::nullopt},
                                         ReadingCase{"Blank", u" ", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

} // namespace
