#include "exchange/exchange_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WriteCase {
    const char* name;
    std::u16string text;
    std::string written;
};

class ExchangeFieldWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(ExchangeFieldWriting, FieldForm) {
    std::string out;
    AppendExchangeField(out, GetParam().text);
    EXPECT_EQ(out, GetParam().written);
}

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

struct CutCase {
    const char* name;
    std::string line;
    std::vector<std::string> fields; // the first ones; the rest must be empty
};

class ExchangeLineCutting : public testing::TestWithParam<CutCase> {};

TEST_P(ExchangeLineCutting, Fields) {
    ExchangeFields fields;
    fields[10] = "left over from the line before";
    CutExchangeLine(GetParam().line, fields);
    for (std::size_t i = 0; i < kExchangeFieldCount; ++i) {
        const std::string expected = i < GetParam().fields.size() ? GetParam().fields[i] : "";
        EXPECT_EQ(fields[i], expected) << "field " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExchangeLineCutting,
    testing::Values(
        CutCase{"empty_line", "", {}},
        CutCase{"plain", "AB;Auto;;;;BOLLO;x;", {"AB", "Auto", "", "", "", "BOLLO", "x"}},
        CutCase{"no_trailing_separator", "AB;Auto", {"AB", "Auto"}},
        CutCase{"quoted_with_separator", "A;\"a;b\";c", {"A", "a;b", "c"}},
        CutCase{"quoted_first_field", "\"A;1\";B;", {"A;1", "B"}},
        CutCase{"doubled_quote_reduced", "A;\"say \"\"hi\"\"; ok\";", {"A", "say \"hi\"; ok"}},
        CutCase{"two_quoted_fields_in_a_row", "\"a;b\";\"c;d\";e;", {"a;b", "c;d", "e"}},
        CutCase{"quote_inside_plain_field", "A;x\"y;z", {"A", "x\"y", "z"}},
        CutCase{"blank_before_quote_is_plain", "A; \"x\";", {"A", " \"x\""}},
        // A quoted last field without ';' after it keeps its closing quote.
        CutCase{"quoted_last_field_keeps_closing_quote", "A;\"x;y\"", {"A", "x;y\""}},
        // Without a closing quote before a ';', the field runs to the end.
        CutCase{"unclosed_quote_runs_to_the_end", "A;\"x\"y;z;w", {"A", "x\"y;z;w"}},
        CutCase{"fields_after_the_eleventh_ignored",
                "1;2;3;4;5;6;7;8;9;10;11;12;13;",
                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(ExchangeFields, EveryTextWrittenIsCutBackExactly) {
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
    for (const std::u16string& first : texts) {
        for (const std::u16string& second : texts) {
            std::string line;
            AppendExchangeField(line, first);
            AppendExchangeField(line, second);
            AppendExchangeField(line, first);
            ExchangeFields fields;
            CutExchangeLine(line, fields);
            std::string expectedFirst;
            std::string expectedSecond;
            for (const char16_t c : first) {
                expectedFirst += c == u'\u20ac' ? '\x80' : static_cast<char>(c);
            }
            for (const char16_t c : second) {
                expectedSecond += c == u'\u20ac' ? '\x80' : static_cast<char>(c);
            }
            EXPECT_EQ(fields[0], expectedFirst) << line;
            EXPECT_EQ(fields[1], expectedSecond) << line;
            EXPECT_EQ(fields[2], expectedFirst) << line;
            EXPECT_EQ(fields[3], "") << line;
        }
    }
}

} // namespace
