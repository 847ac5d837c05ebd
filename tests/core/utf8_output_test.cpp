// The UTF-8 output of garagiona-cli: escaped texts around the eight-unit
// runs that printable ASCII is copied in.
#include "cli/utf8_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Returns what Utf8Output writes for the text. The brackets show that plain output before and
// after it keeps its place.
std::string EscapedBytes(std::u16string_view text) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    {
        // The inner block destroys the writer, after Finish has succeeded, before the file is
        // rewound and read.
        Utf8Output out(file);
        out.Ascii("[");
        out.Escaped(text);
        out.Ascii("]");
        EXPECT_TRUE(out.Finish());
    }
    std::string bytes;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        bytes.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    return bytes;
}

// The special unit moves around the edge of a run: in "ABCDEFG\tH" the tab is the eighth unit, in
// "ABCDEFGH\\IJ" the backslash follows a full run. The last case ends in a surrogate pair, two
// units that become four bytes.
TEST(Utf8Output, EscapesAndEncodesWhereverTheUnitFalls) {
    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"", "[]"},
        {u"ABCDEFGHIJKLMNOP", "[ABCDEFGHIJKLMNOP]"},
        {u"ABCDEFGH\\IJ", "[ABCDEFGH\\\\IJ]"},
        {u"ABC\\DEFGHIJK", "[ABC\\\\DEFGHIJK]"},
        {u"ABCDEFG\tH", "[ABCDEFG\\tH]"},
        {u"A\nBCDEFGHIJKLMNOPQ\r", "[A\\nBCDEFGHIJKLMNOPQ\\r]"},
        {u"ABCDEFGH\u20AC", "[ABCDEFGH\xE2\x82\xAC]"},
        {u"ABC\uFFFDDEFGHIJ", "[ABC\xEF\xBF\xBD"
                              "DEFGHIJ]"},
        {u"ABCDEFG\u0080", "[ABCDEFG\xC2\x80]"},
        {u"~\x7F !ABCDEFG", "[~\x7F !ABCDEFG]"},
        {u"12345678\U0001F697", "[12345678\xF0\x9F\x9A\x97]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapedBytes(c.text), c.bytes);
    }
}

} // namespace
