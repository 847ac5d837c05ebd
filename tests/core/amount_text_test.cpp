// Sums of money as the reports show them: the text of "%0.2f" (the exact
// binary value rounded to two decimals, ties to even, a '.' before them) in
// Italian notation, the same whatever the C library's locale says about
// numbers.
#include "reports/report_text.h"

#include "support/expense_summary_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct AmountCase {
    const char* name;
    double value;
    const char* printed;   // "%0.2f" in the "C" locale
    const char16_t* shown; // AmountText
};

void PrintTo(const AmountCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The exact binary values, by which the rounding goes:
//   0.005     = 0.005000000000000000104...   above the half cent
//   1.005     = 1.004999999999999893...      below it
//   2.675     = 2.674999999999999822...      below it
//   8.345     = 8.345000000000000639...      above it
//   999.995   = 999.995000000000004547...    above it, carried into the euros
//   -1234.565 = -1234.565000000000054569...  beyond the half cent
//   123456.789 = 123456.789000000004307...
//   4.35 * 100 = 434.999999999999943156...
//   0.125, 0.375 and 1e15 + 0.125 are exact: halfway, to the even cent.
const AmountCase kCases[] = {
    {"Zero", 0.0, "0.00", u"0,00"},
    {"NegativeZero", -0.0, "-0.00", u"0,00"},
    {"ThousandsAndHalf", 1234.5, "1234.50", u"1.234,50"},
    {"FiveThousandthsAboveHalf", 0.005, "0.01", u"0,01"},
    {"OneAndFiveThousandthsBelowHalf", 1.005, "1.00", u"1,00"},
    {"TwoSixSevenFiveBelowHalf", 2.675, "2.67", u"2,67"},
    {"EightThreeFourFiveAboveHalf", 8.345, "8.35", u"8,35"},
    {"CarriedIntoTheEuros", 999.995, "1000.00", u"1.000,00"},
    {"ExactHalfToEvenDown", 0.125, "0.12", u"0,12"},
    {"ExactHalfToEvenUp", 0.375, "0.38", u"0,38"},
    {"ExactHalfOnAQuadrillion", 1e15 + 0.125, "1000000000000000.12", u"1.000.000.000.000.000,12"},
    {"Negative", -1234.565, "-1234.57", u"-1.234,57"},
    {"NegativeHalfCentAbove", -0.005, "-0.01", u"-0,01"},
    {"NegativeBelowACent", -0.001, "-0.00", u"0,00"},
    {"SmallestNegative", -5e-324, "-0.00", u"0,00"},
    {"SmallestPositive", 5e-324, "0.00", u"0,00"},
    {"ProductJustBelow", 4.35 * 100, "435.00", u"435,00"},
    {"Fractions", 123456.789, "123456.79", u"123.456,79"},
    {"Sextillion", 1e21, "1000000000000000000000.00", u"1.000.000.000.000.000.000.000,00"},
    {"Infinity", kInfinity, "inf", u"inf,00"},
    {"NegativeInfinity", -kInfinity, "-inf", u"-inf,00"},
    {"NaN", kNaN, "nan", u"nan,00"},
    {"NegativeNaN", -kNaN, "-nan", u"-nan,00"},
};

// A locale whose decimal point is a comma: one the system has, or else one
// made from the system's locale sources with localedef into a folder of this
// program's own, found through LOCPATH. Made once a program; nullopt when
// there is neither.
class CommaLocale {
public:
    static const std::optional<std::string>& Name() {
        static const CommaLocale locale;
        return locale.m_name;
    }

private:
    CommaLocale() {
        for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "it_IT", "de_DE.UTF-8", "de_DE.utf8",
                                 "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (HasCommaDecimalPoint(name)) {
                m_name = name;
                return;
            }
        }
        if (std::system("command -v localedef >/dev/null 2>&1") != 0) {
            return;
        }
        m_folder = std::make_unique<TempDir>();
        const std::string made = "it_IT.ISO-8859-1";
        const std::string command = "localedef -i it_IT -f ISO-8859-1 '" +
                                    m_folder->File(made).string() + "' >/dev/null 2>&1";
        std::system(command.c_str()); // warnings give a status too: the locale decides
        setenv("LOCPATH", m_folder->Path().c_str(), 1);
        if (HasCommaDecimalPoint(made.c_str())) {
            m_name = made;
        }
    }

    static bool HasCommaDecimalPoint(const char* name) {
        const bool set = std::setlocale(LC_NUMERIC, name) != nullptr;
        const bool comma = set && std::string(std::localeconv()->decimal_point) == ",";
        std::setlocale(LC_NUMERIC, "C");
        return comma;
    }

    std::unique_ptr<TempDir> m_folder;
    std::optional<std::string> m_name;
};

constexpr const char* kNoCommaLocale =
    "no locale with a comma for decimal point: the system has none (locale -a) and "
    "localedef could not make one";

// LC_NUMERIC is the comma locale while the object lives, "C" again afterwards.
class CommaNumbers {
public:
    explicit CommaNumbers(const std::string& name) {
        m_set = std::setlocale(LC_NUMERIC, name.c_str()) != nullptr;
    }
    CommaNumbers(const CommaNumbers&) = delete;
    CommaNumbers& operator=(const CommaNumbers&) = delete;
    ~CommaNumbers() { std::setlocale(LC_NUMERIC, "C"); }
    bool Set() const { return m_set; }

private:
    bool m_set = false;
};

class AmountTextTest : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountTextTest, IsTheTextOfPrintfInItalianNotation) {
    const AmountCase& c = GetParam();
    char printed[64];
    std::snprintf(printed, sizeof printed, "%0.2f", c.value);
    EXPECT_STREQ(printed, c.printed) << "the expected text is not what printf gives";
    EXPECT_EQ(AmountText(c.value), c.shown);
}

TEST_P(AmountTextTest, IsTheSameWithACommaForDecimalPoint) {
    const std::optional<std::string>& locale = CommaLocale::Name();
    if (!locale) {
        GTEST_SKIP() << kNoCommaLocale;
    }
    const CommaNumbers numbers(*locale);
    ASSERT_TRUE(numbers.Set());
    EXPECT_EQ(AmountText(GetParam().value), GetParam().shown);
}

TEST(AmountText, TheLargestDoubleIsWrittenWhole) {
    // DBL_MAX is the integer 17976931348623157081...858368, 309 digits: 103
    // groups of three, the cents after them.
    const std::u16string text = AmountText(DBL_MAX);
    EXPECT_EQ(text.size(), std::size_t{309 + 102 + 3});
    EXPECT_EQ(text.substr(0, 23), u"179.769.313.486.231.570");
    EXPECT_EQ(text.substr(text.size() - 14), u"124.858.368,00");
}

INSTANTIATE_TEST_SUITE_P(Values, AmountTextTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AmountCase>& info) {
                             return std::string(info.param.name);
                         });

// The summary's sums with a comma for decimal point in LC_NUMERIC: a year's
// total, and a negative sum below a cent, which is shown as no money at all.
TEST_F(ExpenseSummaryTest, SumsAreTheSameWithACommaForDecimalPoint) {
    const std::optional<std::string>& locale = CommaLocale::Name();
    if (!locale) {
        GTEST_SKIP() << kNoCommaLocale;
    }
    Vehicle();
    Add(Category::Bollo,
        {{u"15/01/2024", u"Bollo", u"1.000,25", u""}, {u"16/01/2024", u"Bollo", u"234,25", u""}});
    Add(Category::Revisione, {{u"10/03/2024", u"Rimborso", u"-0,001", u""}});
    const CommaNumbers numbers(*locale);
    ASSERT_TRUE(numbers.Set());
    const std::vector<std::u16string> lines = Lines();
    for (const std::u16string_view line :
         {u"SPESE BOLLO:         \t 1.234,50", u"SPESE REVISIONE:    \t 0,00",
          u"SPESE TOTALI:\t\t 1.234,50", u"SPESE TOTALI ANNO 2024:\t 1.234,50",
          u"+ SPESE REVISIONE:    \t 0,00"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << "missing: " << std::string(line.begin(), line.end());
    }
}

} // namespace
