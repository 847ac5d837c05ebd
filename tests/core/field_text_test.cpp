#include "records/field_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Test names are built from ASCII letters and digits only.
std::string NameOf(const std::string& label) {
    std::string name;
    for (char c : label) {
        // Different labels can end up alike: "1234.56" and "1234,56" both become 1234_56. Callers
        // that build names from the input text therefore put the row's index in front, since
        // GoogleTest needs distinct names within a suite.
        name +=
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? c : '_';
    }
    return name;
}

// The name is used as the test name unchanged, so each row needs its own, made of letters, digits
// or underscores.
struct IntCase {
    std::string name;
    std::u16string text;
    std::int32_t expected;
};

// GoogleTest registers the table's tests under Table/TextToIntTest, so the plain TEST of the same
// name further down forms a suite of its own and does not mix fixture classes.
class TextToIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTest, ReadsLikeTheCLibrary) {
    EXPECT_EQ(TextToInt(GetParam().text), GetParam().expected);
}

// Characters count by their low byte: U+0131 has low byte 0x31, the digit 1, so with a 2 after it
// the text reads as 12, while U+0100 has low byte 0 and ends the text after the 1. Values beyond
// 32 bits stop at the nearest limit instead of wrapping. The lowest value is spelled -2147483647 -
// 1 because the literal 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToIntTest,
    testing::Values(IntCase{"LeadingBlanksAndUnit", u"  42km", 42}, IntCase{"Negative", u"-7", -7},
                    IntCase{"StopsAtPoint", u"1.234", 1}, IntCase{"Letters", u"abc", 0},
                    IntCase{"Empty", u"", 0}, IntCase{"PlusAfterBlank", u" +15", 15},
                    IntCase{"ClampedHigh", u"2147483648", 2147483647},
                    IntCase{"ClampedLow", u"-99999999999", -2147483647 - 1},
                    IntCase{"ExactLow", u"-2147483648", -2147483647 - 1},
                    IntCase{"NoOctal", u"08", 8}, IntCase{"AllWhiteSpace", u"\t\n\v\f\r 9", 9},
                    IntCase{"LowByteOfDotlessI", u"\u01312", 12},
                    IntCase{"LowByteZeroEnds", u"1\u01002", 1},
                    IntCase{"LatinNonBreakingSpaceIsNoBlank", u"\u00a05", 0},
                    IntCase{"SignAlone", u"-", 0}),
    [](const auto& info) { return info.param.name; });

// In the first text the 1 is character 255 and the 2 is character 256, so only the 1 is read. In
// the second the 7 is character 256, which leaves nothing but blanks and gives 0.
TEST(TextToIntTest, ReadsOnlyTheFirst255Characters) {
    const std::u16string text = std::u16string(254, u' ') + u"12";
    EXPECT_EQ(TextToInt(text), 1);
    EXPECT_EQ(TextToInt(std::u16string(255, u' ') + u"7"), 0);
}

struct AmountCase {
    std::u16string text;
    double expected;
};

class AmountToDoubleTest : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountToDoubleTest, Reads) {
    // The comparison allows the few units in the last place by which a computed decimal fraction
    // may differ from the literal.
    EXPECT_DOUBLE_EQ(AmountToDouble(GetParam().text), GetParam().expected);
}

// A euro sign becomes x, so the case that starts with one and has 12,50 after a blank ends in
// x_12_50. The index keeps names apart and gives the empty text a usable name too.
std::string AmountName(const testing::TestParamInfo<AmountCase>& info) {
    std::string ascii;
    for (char16_t c : info.param.text) {
        ascii += c < 0x80 ? static_cast<char>(c) : 'x';
    }
    return std::to_string(info.index) + "_" + NameOf(ascii);
}

// With a comma present the points are thousands separators, and any number of decimals after the
// comma is accepted, from none in "12," to three in "1,789".
INSTANTIATE_TEST_SUITE_P(
    Italian, AmountToDoubleTest,
    testing::Values(AmountCase{u"1.234,56", 1234.56}, AmountCase{u"12,5", 12.5},
                    AmountCase{u"12,05", 12.05}, AmountCase{u"12,", 12},
                    AmountCase{u"1.234.567,00", 1234567}, AmountCase{u"1234", 1234},
                    AmountCase{u"7", 7}, AmountCase{u"-12,50", -12.5}, AmountCase{u"-0,50", -0.5},
                    AmountCase{u"1,789", 1.789}, AmountCase{u"", 0}, AmountCase{u"5", 5},
                    AmountCase{u"-5", -5}, AmountCase{u"0,5", 0.5}, AmountCase{u" -0,25", -0.25}),
    AmountName);

// Texts whose separator is not a ',': decimal point, thousands points, units.
INSTANTIATE_TEST_SUITE_P(Loose, AmountToDoubleTest,
                         testing::Values(AmountCase{u"12.5", 12.5}, AmountCase{u"12.05", 12.05},
                                         AmountCase{u"-12.5", -12.5}, AmountCase{u"1.234", 1234},
                                         AmountCase{u"1.234.567", 1234567},
                                         AmountCase{u"1.23.4", 1234},
                                         AmountCase{u"1,234.50", 1234.5}, AmountCase{u"50 EUR", 50},
                                         AmountCase{u"12,50 \u20ac", 12.5},
                                         AmountCase{u"1.234,50 EUR", 1234.5},
                                         AmountCase{u"12.5 l", 12.5}, AmountCase{u"12 50", 12},
                                         AmountCase{u"abc", 0}, AmountCase{u"EUR 50", 50}),
                         AmountName);

// Half a euro written without the 0 in front, with either decimal mark.
INSTANTIATE_TEST_SUITE_P(HalfAEuro, AmountToDoubleTest,
                         testing::Values(AmountCase{u",50", 0.5}, AmountCase{u".50", 0.5},
                                         AmountCase{u",5", 0.5}, AmountCase{u".5", 0.5},
                                         AmountCase{u".500", 0.5}, AmountCase{u"-,50", -0.5},
                                         AmountCase{u" ,50", 0.5}, AmountCase{u",50 EUR", 0.5}),
                         AmountName);

// Units before the number are ignored as units after it are.
INSTANTIATE_TEST_SUITE_P(
    UnitsBefore, AmountToDoubleTest,
    testing::Values(AmountCase{u"EUR 12,50", 12.5}, AmountCase{u"EUR 12.50", 12.5},
                    AmountCase{u"\u20ac 12,50", 12.5}, AmountCase{u"\u20ac12,50", 12.5},
                    AmountCase{u"Eur.12", 12}, AmountCase{u"EUR -12,50", -12.5},
                    AmountCase{u"EUR 1.234,56", 1234.56}),
    AmountName);

// Ten decimals and more are read to the precision of a double.
INSTANTIATE_TEST_SUITE_P(LongFractions, AmountToDoubleTest,
                         testing::Values(AmountCase{u"1,7890000000", 1.789},
                                         AmountCase{u"0,12345678901234", 0.12345678901234},
                                         AmountCase{u"12,99999999999", 12.99999999999},
                                         AmountCase{u"-3,00000000005", -3.00000000005}),
                         AmountName);

// The 1 and the 2 are characters 254 and 255 and the comma is character 256, so the fraction is
// cut off and 12 remains.
TEST(AmountToDoubleTest, ReadsOnlyTheFirst255Characters) {
    EXPECT_DOUBLE_EQ(AmountToDouble(std::u16string(253, u' ') + u"12,5"), 12);
}

struct FormatCase {
    std::u16string text;
    std::u16string expected;
};

class FormatAmountTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatAmountTest, Rewrites) {
    EXPECT_EQ(FormatAmount(GetParam().text), GetParam().expected);
}

// Only results with a comma are stable. "1.234" becomes "1234" without one, and formatting that
// again gives "1.234,00", so such results are left out of the check.
TEST_P(FormatAmountTest, IsStableOnItsOwnResult) {
    const std::u16string once = FormatAmount(GetParam().text);
    if (once.find(u',') != std::u16string::npos) {
        EXPECT_EQ(FormatAmount(once), once);
    }
}

// A decimal point is filled up to two decimals, "1234.5" giving "1.234,50", while decimals after a
// comma stay as typed, "12345,6" giving "12.345,6". A lone point before three digits is dropped as
// a thousands point. Grouping counts characters and not digits, which is why "abcd" becomes
// "a.bcd,00".
INSTANTIATE_TEST_SUITE_P(
    Table, FormatAmountTest,
    testing::Values(FormatCase{u"1234", u"1.234,00"}, FormatCase{u"1234.5", u"1.234,50"},
                    FormatCase{u"1234.56", u"1.234,56"}, FormatCase{u"1234,56", u"1.234,56"},
                    FormatCase{u"1.234,56", u"1.234,56"}, FormatCase{u"0.00", u"0,00"},
                    FormatCase{u"-1234567.80", u"-1.234.567,80"},
                    FormatCase{u"-123.45", u"-123,45"},
                    FormatCase{u"123456789.00", u"123.456.789,00"}, FormatCase{u"12,5", u"12,5"},
                    FormatCase{u"12345,6", u"12.345,6"}, FormatCase{u"1.234", u"1234"},
                    FormatCase{u"12.", u"12"}, FormatCase{u"abcd", u"a.bcd,00"},
                    FormatCase{u",", u","}, FormatCase{u"5,", u"5,"}, FormatCase{u",5", u"0,5"},
                    FormatCase{u"-123456.00", u"-123.456,00"}, FormatCase{u"", u""}),
    [](const auto& info) {
        std::string ascii;
        for (char16_t c : info.param.text) {
            // The cast loses nothing because the texts of this table are plain ASCII; a wider
            // character would be cut to its low byte.
            ascii += static_cast<char>(c);
        }
        return std::to_string(info.index) + "_" + NameOf(ascii);
    });

// Cents alone get a 0 in front; a point that opens the number is a decimal point.
INSTANTIATE_TEST_SUITE_P(HalfAEuro, FormatAmountTest,
                         testing::Values(FormatCase{u",50", u"0,50"}, FormatCase{u".50", u"0,50"},
                                         FormatCase{u".5", u"0,50"}, FormatCase{u".500", u"0,500"},
                                         FormatCase{u"-,50", u"-0,50"},
                                         FormatCase{u"-.5", u"-0,50"}, FormatCase{u"-,", u"-,"},
                                         FormatCase{u".", u""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(FormatAmountTest, LeavesItsArgumentAlone) {
    const std::u16string text = u"1234.5";
    EXPECT_EQ(FormatAmount(text), u"1.234,50");
    EXPECT_EQ(text, u"1234.5");
}

// What the entry form makes of a typed amount: two decimals whenever it reads.
TEST(TidyAmountTest, TwoDecimalsForEveryAmountItReads) {
    const struct {
        std::u16string typed;
        std::u16string tidied;
    } cases[] = {
        {u"45", u"45,00"},
        {u"50,2", u"50,20"},
        {u"51,1", u"51,10"},
        {u"1.234,5", u"1.234,50"},
        {u"1234.5", u"1.234,50"},
        {u"1234", u"1.234,00"},
        {u"1.234", u"1.234,00"},
        {u"1.234.567,89", u"1.234.567,89"},
        {u"50.2", u"50,20"},
        {u",5", u"0,50"},
        {u".50", u"0,50"},
        {u"-12,5", u"-12,50"},
        {u"007,5", u"7,50"},
        {u" 45,00 ", u"45,00"},
        {u"circa 50", u"circa 50"},
        {u"50 euro", u"50 euro"},
        {u"12,345", u"12,345"},
        {u"1.2345", u"1.2345"},
        {u"12.34.56", u"12.34.56"},
        {u"1,234.50", u"1,234.50"},
        {u"5,", u"5,"},
        {u"-", u"-"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        EXPECT_EQ(TidyAmount(c.typed), c.tidied);
    }
}

} // namespace
