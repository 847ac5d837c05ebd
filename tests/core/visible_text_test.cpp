// Outside text quoted by a message or a preview: control characters shown
// as visible escapes, everything else as it is.
#include "exchange/visible_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    const char* label;
    std::u16string text;
    std::string shown;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.label;
}

const Case kCases[] = {
    {"plain", u"vehicle-1-sync.csv", "vehicle-1-sync.csv"},
    {"accents_and_euro", u"Citt\u00e0 \u20ac", "Citt\xc3\xa0 \xe2\x82\xac"},
    {"escape_sequence", u"\x1b[2J", "\\x1b[2J"},
    {"bell", u"a\ab", "a\\x07b"},
    {"line_ends_and_tab", u"a\r\nb\tc", "a\\r\\nb\\tc"},
    {"nul_and_unit_separator", std::u16string(u"\0\x1f", 2), "\\x00\\x1f"},
    {"delete", u"x\x7f", "x\\x7f"},
    {"c1_controls", u"\u0080\u009b\u009f", "\\u0080\\u009b\\u009f"},
    {"after_c1_is_plain", u"\u00a0", "\xc2\xa0"},
    {"backslash_stays", u"C:\\x1b", "C:\\x1b"},
    {"empty", u"", ""},
};

class VisibleTextOf : public testing::TestWithParam<Case> {};

TEST_P(VisibleTextOf, TextAndItsUtf8Bytes) {
    const Case& c = GetParam();
    EXPECT_EQ(VisibleText(std::u16string_view(c.text)), c.shown);
    // The same text as UTF-8 bytes (a name from the file system or a zip)
    // reads the same; ASCII and the cases' other characters written by hand.
    std::string utf8;
    for (const char16_t unit : c.text) {
        if (unit < 0x80) {
            utf8 += static_cast<char>(unit);
        } else if (unit < 0x800) {
            utf8 += static_cast<char>(0xC0 | unit >> 6);
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | unit >> 12);
            utf8 += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    EXPECT_EQ(VisibleText(std::string_view(utf8)), c.shown);
    // Shown once, it is shown the same again.
    EXPECT_EQ(VisibleText(std::string_view(c.shown)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, VisibleTextOf, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

// Bytes that are not UTF-8 are shown byte by byte: a lone 0x9B, which some
// terminals take for the start of a control sequence, a cut sequence, an
// overlong form, a surrogate.
TEST(VisibleText, BytesThatAreNotUtf8) {
    EXPECT_EQ(VisibleText(std::string_view("a\x9b"
                                           "1m")),
              "a\\x9b1m");
    EXPECT_EQ(VisibleText(std::string_view("\xe2\x82")), "\\xe2\\x82");
    EXPECT_EQ(VisibleText(std::string_view("\xc0\x9b")), "\\xc0\\x9b");
    EXPECT_EQ(VisibleText(std::string_view("\xed\xa0\x80")), "\\xed\\xa0\\x80");
    EXPECT_EQ(VisibleText(std::string_view("\xf0\x9f\x9a\x97")), "\xf0\x9f\x9a\x97");
}

// A lone surrogate in a text reads as U+FFFD, as everywhere the program
// writes UTF-8.
TEST(VisibleText, ALoneSurrogate) {
    EXPECT_EQ(VisibleText(std::u16string_view(u"a\xd800")), "a\xef\xbf\xbd");
}

} // namespace
