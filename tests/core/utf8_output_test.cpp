// The UTF-8 output of garagiona-cli: escaped texts around the groups of units
// that printable ASCII is copied in, from char16_t texts and from the UTF-16LE
// bytes of the data file.
#include "cli/utf8_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// What `write` puts between brackets, read back from the stream.
std::string Written(const std::function<void(Utf8Output&)>& write) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    {
        Utf8Output out(file);
        out.Ascii("[");
        write(out);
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

std::string EscapedBytes(std::u16string_view text) {
    return Written([&](Utf8Output& out) { out.Escaped(text); });
}

std::string WithLfLineEndsBytes(std::u16string_view text) {
    return Written([&](Utf8Output& out) { out.WithLfLineEnds(text); });
}

// The same text given as its UTF-16LE bytes, one byte past an aligned start,
// as a text may lie in the data file.
std::string EscapedLittleEndianBytes(std::u16string_view text) {
    std::string bytes = "?";
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return Written([&](Utf8Output& out) { out.EscapedUtf16Le(std::string_view(bytes).substr(1)); });
}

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
        EXPECT_EQ(EscapedLittleEndianBytes(c.text), c.bytes);
    }
}

TEST(Utf8Output, EscapesAUnitAtEveryPlaceOfTextsOfEveryShortLength) {
    // Texts of 1 to 20 units, copied four or eight at a time with a last group
    // overlapping the one before: a TAB or an "e" with a grave accent at each
    // place in turn, the rest letters.
    for (std::size_t n = 1; n <= 20; ++n) {
        // "[", the letters with `unit` at `at`, "]".
        const auto expected = [n](std::size_t at, std::string_view unit) {
            std::string bytes = "[";
            bytes.append(at, 'a').append(unit).append(n - at - 1, 'a').append("]");
            return bytes;
        };
        EXPECT_EQ(EscapedBytes(std::u16string(n, u'a')), expected(n - 1, "a")) << n;
        for (std::size_t at = 0; at < n; ++at) {
            std::u16string text(n, u'a');
            text[at] = u'\t';
            EXPECT_EQ(EscapedBytes(text), expected(at, "\\t")) << n << " " << at;
            EXPECT_EQ(EscapedLittleEndianBytes(text), expected(at, "\\t")) << n << " " << at;
            text[at] = u'\u00E8';
            EXPECT_EQ(EscapedBytes(text), expected(at, "\xC3\xA8")) << n << " " << at;
            EXPECT_EQ(EscapedLittleEndianBytes(text), expected(at, "\xC3\xA8")) << n << " " << at;
            EXPECT_EQ(WithLfLineEndsBytes(text), expected(at, "\xC3\xA8")) << n << " " << at;
            // A report text: a lone CR stays, a TAB is copied as it is.
            text[at] = u'\r';
            EXPECT_EQ(WithLfLineEndsBytes(text), expected(at, "\r")) << n << " " << at;
            text[at] = u'\t';
            EXPECT_EQ(WithLfLineEndsBytes(text), expected(at, "\t")) << n << " " << at;
        }
        // CR LF at the end of a report text becomes LF.
        const std::u16string line = std::u16string(n, u'a') + u"\r\n";
        std::string lf = "[";
        lf.append(n, 'a').append("\n]");
        EXPECT_EQ(WithLfLineEndsBytes(line), lf) << n;
    }
}

} // namespace
