// The comma-separated rows the readers of other programs' files share:
// quoting, the lenient header of Drivvo, CR-only and CR LF lines, a leading
// empty line, rows counted by their first line.
#include "exchange/csv_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Expected {
    std::size_t line;
    std::size_t fieldCount;
    std::vector<std::string> fields;
    bool closed;
    bool blank;
};

struct Case {
    const char* label;
    std::string bytes;
    std::size_t kept;
    std::vector<Expected> rows;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.label;
}

std::vector<Case> Cases() {
    return {
        {"plain_lf",
         "a,b\nc,d\n",
         10,
         {{1, 2, {"a", "b"}, true, false}, {2, 2, {"c", "d"}, true, false}}},
        {"no_final_line_end",
         "a,b\nc",
         10,
         {{1, 2, {"a", "b"}, true, false}, {2, 1, {"c"}, true, false}}},
        {"quoted_comma_and_doubled_quote",
         "\"1,240.5\",\"a \"\"b\"\"\"\n",
         10,
         {{1, 2, {"1,240.5", "a \"b\""}, true, false}}},
        {"text_after_closing_quote",
         "\"Pieno\",\"Pieno\" 2,\"Pieno\" 3\n",
         10,
         {{1, 3, {"Pieno", "Pieno 2", "Pieno 3"}, true, false}}},
        {"cr_only_lines",
         "a\rb,c\rd",
         10,
         {{1, 1, {"a"}, true, false}, {2, 2, {"b", "c"}, true, false}, {3, 1, {"d"}, true, false}}},
        {"crlf_lines", "a\r\nb\r\n", 10, {{1, 1, {"a"}, true, false}, {2, 1, {"b"}, true, false}}},
        {"leading_empty_line",
         "\r\n_id,title\r\n1,x\r\n",
         10,
         {{1, 1, {""}, true, true},
          {2, 2, {"_id", "title"}, true, false},
          {3, 2, {"1", "x"}, true, false}}},
        {"line_end_inside_quotes_counts",
         "\"one\ntwo\",x\ny\n",
         10,
         {{1, 2, {"one\ntwo", "x"}, true, false}, {3, 1, {"y"}, true, false}}},
        {"cr_inside_quotes_counts",
         "\"one\rtwo\"\ry\r",
         10,
         {{1, 1, {"one\rtwo"}, true, false}, {3, 1, {"y"}, true, false}}},
        {"unclosed_quote_runs_to_the_end",
         "a\n\"never,\nclosed",
         10,
         {{1, 1, {"a"}, true, false}, {2, 1, {"never,\nclosed"}, false, false}}},
        {"fields_beyond_kept_are_counted", "a,b,c,d\n", 2, {{1, 4, {"a", "b"}, true, false}}},
        {"text_beyond_kept_is_not_blank", " , ,x\n", 1, {{1, 3, {" "}, true, false}}},
        {"commas_and_blanks_are_blank", " ,\t,\n", 10, {{1, 3, {" ", "\t", ""}, true, true}}},
        {"empty_quoted_field_is_blank", "\"\"\n", 10, {{1, 1, {""}, true, true}}},
    };
}

class CsvRowsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CsvRowsTest, CutsRows) {
    const Case& c = GetParam();
    CsvRowReader reader(c.bytes);
    CsvRow row;
    std::size_t i = 0;
    while (reader.Next(row, c.kept)) {
        ASSERT_LT(i, c.rows.size()) << "more rows than expected";
        const Expected& want = c.rows[i];
        EXPECT_EQ(row.line, want.line) << "row " << i;
        EXPECT_EQ(row.fieldCount, want.fieldCount) << "row " << i;
        EXPECT_EQ(row.fields, want.fields) << "row " << i;
        EXPECT_EQ(row.closed, want.closed) << "row " << i;
        EXPECT_EQ(row.IsBlank(), want.blank) << "row " << i;
        ++i;
    }
    EXPECT_EQ(i, c.rows.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, CsvRowsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

TEST(CsvRows, EmptyLineIsEmptyAndBlankCommasAreNot) {
    CsvRowReader reader("\n,\n");
    CsvRow row;
    ASSERT_TRUE(reader.Next(row, 4));
    EXPECT_TRUE(row.IsEmpty());
    ASSERT_TRUE(reader.Next(row, 4));
    EXPECT_FALSE(row.IsEmpty());
    EXPECT_TRUE(row.IsBlank());
    EXPECT_FALSE(reader.Next(row, 4));
}

} // namespace
