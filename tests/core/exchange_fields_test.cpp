/*
 * Checks the form of a single field in the exchange format, first in writing alone and then
 * through a round trip. A table gives the exact bytes AppendExchangeField adds for each kind of
 * text. The second test joins fields into a line, has ExchangeRecordReader split it again and
 * expects the same contents, so writer and reader must agree on quotes and semicolons.
 */
#include "exchange/exchange_fields.h"
#include "exchange/exchange_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name serves as the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct WriteCase {
    const char* name;
    std::u16string text;
    std::string written;
};

class ExchangeFieldWriting : public testing::TestWithParam<WriteCase> {};

// The field is appended with its closing semicolon, so an empty text still adds one byte.
TEST_P(ExchangeFieldWriting, FieldForm) {
    std::string out;
    AppendExchangeField(out, GetParam().text);
    EXPECT_EQ(out, GetParam().written);
}

// Quotes are put round a text that holds a semicolon or starts with a quote, and only then are its
// inner quotes doubled: a;"b" becomes "a;""b""" while Gomme "Pirelli" stays as it is. A character
// without a byte becomes one "?", even when it takes two UTF-16 units. CR and LF each become a
// blank, so "\r\n" gives two.
INSTANTIATE_TEST_SUITE_P(
    Table, ExchangeFieldWriting,
    testing::Values(WriteCase{"plain", u"Tassa", "Tassa;"}, WriteCase{"empty", u"", ";"},
                    WriteCase{"accented_latin1", u"Perch\u00e8 \u00e0", "Perch\xe8 \xe0;"},
                    WriteCase{"euro_sign", u"\u20ac 10", "\x80 10;"},
                    WriteCase{"no_byte_for_it", u"\u65b0 \U0001F697", "? ?;"},
                    WriteCase{"inner_quote_unchanged", u"Gomme \"Pirelli\"", "Gomme \"Pirelli\";"},
                    WriteCase{"semicolon_quoted", u"Pieno; 40 litri", "\"Pieno; 40 litri\";"},
                    WriteCase{"leading_quote_quoted", u"\"Pirelli\" estive",
                              "\"\"\"Pirelli\"\" estive\";"},
                    WriteCase{"semicolon_and_quotes", u"a;\"b\"", "\"a;\"\"b\"\"\";"},
                    WriteCase{"line_breaks_become_blanks", u"riga 1\r\nriga 2\rriga 3\n",
                              "riga 1  riga 2 riga 3 ;"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(ExchangeFields, EveryTextWrittenIsReadBackExactly) {
    const std::u16string texts[] = {u"",
                                    u"\"",
                                    u"\"\"",
                                    u";",
                                    u"\";",
                                    u";\"",
                                    u"\";\"",
                                    u"a\";\"b",
                                    u"\"a\";\"b\"",
                                    u"x;\"\";y\"",
                                    u"\u00e8\u20ac;\u00ff"};
    // Each text is paired with each, itself included, and the first is written again at the end: a
    // field closed too early or too late would shift its neighbours.
    for (const std::u16string& first : texts) {
        for (const std::u16string& second : texts) {
            std::string line;
            AppendExchangeField(line, first);
            AppendExchangeField(line, second);
            AppendExchangeField(line, first);
            line += "\r\n";
            ExchangeFields fields;
            ExchangeRecordReader records(line);
            ASSERT_EQ(records.Next(fields), ExchangeRecordReader::Result::Record) << line;
            // End right after one record shows that no quoted text swallowed the line end or split
            // the line. The fields are compared after this call, so it must leave those of the
            // last record in place.
            EXPECT_EQ(records.Next(fields), ExchangeRecordReader::Result::End) << line;
            std::string expectedFirst;
            std::string expectedSecond;
            for (const char16_t c : first) {
                // The reader hands back bytes, not UTF-16. Apart from the euro sign, the
                // characters in the list are below 256 and equal their byte; a new text with
                // others needs its own mapping here.
                expectedFirst += c == u'\u20ac' ? '\x80' : static_cast<char>(c);
            }
            for (const char16_t c : second) {
                expectedSecond += c == u'\u20ac' ? '\x80' : static_cast<char>(c);
            }
            EXPECT_EQ(fields[0], expectedFirst) << line;
            EXPECT_EQ(fields[1], expectedSecond) << line;
            EXPECT_EQ(fields[2], expectedFirst) << line;
            // What follows the last semicolon reads as empty, not as a leftover.
            EXPECT_EQ(fields[3], "") << line;
        }
    }
}

} // namespace
