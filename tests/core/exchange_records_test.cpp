#include "exchange/exchange_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each record as "<line>: field1|field2|...", trailing empty fields left out,
// or "<line>: unreadable".
std::vector<std::string> Records(std::string_view bytes) {
    std::vector<std::string> out;
    ExchangeRecordReader records(bytes);
    ExchangeFields fields;
    for (;;) {
        const auto next = records.Next(fields);
        if (next == ExchangeRecordReader::Result::End) {
            return out;
        }
        std::string text = std::to_string(records.RecordLine()) + ": ";
        if (next == ExchangeRecordReader::Result::Unreadable) {
            out.push_back(text + "unreadable");
            continue;
        }
        for (const std::string_view field : fields) {
            text += field;
            text += '|';
        }
        text.erase(text.find_last_not_of('|') + 1);
        out.push_back(text);
    }
}

struct RecordCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> records;
};

class ExchangeRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(ExchangeRecords, Cut) {
    EXPECT_EQ(Records(GetParam().bytes), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExchangeRecords,
    testing::Values(
        RecordCase{"empty", "", {}},
        RecordCase{"export_form",
                   "AB;Auto;;;;BOLLO;x;;;;;\r\nCD;;;;;BOLLO;;;;;;\r\n",
                   {"1: AB|Auto||||BOLLO|x", "2: CD|||||BOLLO"}},
        RecordCase{"last_line_without_end", "a;\r\nb", {"1: a", "2: b"}},
        RecordCase{"empty_lines", "\r\n\na\r\r\n", {"1: ", "2: ", "3: a", "4: "}},
        // Line ends: LF, CR alone, CR LF, mixed.
        RecordCase{"cr_alone", "a;1\rb;2\rc;3", {"1: a|1", "2: b|2", "3: c|3"}},
        RecordCase{"mixed_line_ends",
                   "a\r\nb\nc\rd\n\re",
                   {"1: a", "2: b", "3: c", "4: d", "5: ", "6: e"}},
        // Quoted fields.
        RecordCase{"quoted_with_separator", "A;\"a;b\";c", {"1: A|a;b|c"}},
        RecordCase{"quoted_first_field", "\"A;1\";B;", {"1: A;1|B"}},
        RecordCase{"quoted_last_field_without_separator", "A;\"x;y\"\r\nB", {"1: A|x;y", "2: B"}},
        RecordCase{"quoted_last_field_at_the_end", "A;\"x\"", {"1: A|x"}},
        RecordCase{"quoted_empty_fields", "\"\";\"\"\r\n", {"1: "}},
        RecordCase{"doubled_quote_is_one",
                   "A;\"say \"\"hi\"\"; ok\";\"\"\"\"",
                   {"1: A|say \"hi\"; ok|\""}},
        RecordCase{"quoted_line_breaks",
                   "A;\"r1\r\nr2\nr3\rr4\";B\r\nC",
                   {"1: A|r1\r\nr2\nr3\rr4|B", "5: C"}},
        RecordCase{"doubled_quotes_in_two_fields_each_kept",
                   "\"a\"\"b\";\"c\"\"\"\"d\";\"\"\"e\"\r\n\"f\"\"\"",
                   {"1: a\"b|c\"\"d|\"e", "2: f\""}},
        RecordCase{"quote_inside_plain_field", "A;x\"y;z", {"1: A|x\"y|z"}},
        RecordCase{"quote_inside_plain_field_at_the_end", "A;x\"", {"1: A|x\""}},
        RecordCase{"blank_before_quote_is_plain", "A; \"x\";", {"1: A| \"x\""}},
        RecordCase{"lone_quote_inside_quoted_is_kept", "A;\"x\"y\";z", {"1: A|x\"y|z"}},
        RecordCase{"fields_after_the_eleventh_ignored",
                   "1;2;3;4;5;6;7;8;9;10;11;\"12\r\n\";13;\r\nx",
                   {"1: 1|2|3|4|5|6|7|8|9|10|11", "3: x"}},
        // A quote never closed: that record is skipped, the lines after the
        // quote's own line are read.
        RecordCase{
            "unclosed_quote", "a\r\nb;\"x;y\r\nc;d\r\n", {"1: a", "2: unreadable", "3: c|d"}},
        RecordCase{"unclosed_quote_after_a_closed_multiline_field",
                   "a;\"1\n2\";\"x\r\nb\r\n",
                   {"1: unreadable", "3: b"}},
        RecordCase{"every_line_unclosed",
                   "\"a\n\"b\n\"c\n",
                   {"1: unreadable", "2: unreadable", "3: unreadable"}},
        RecordCase{"unclosed_at_the_very_end", "a\n\"", {"1: a", "2: unreadable"}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// Lines longer than the blocks the bytes are scanned in: every field, plain
// or quoted, ending or starting on each side of a block's edge (64 bytes).
TEST(ExchangeRecordsLong, FieldsAcrossTheScannedBlocks) {
    for (std::size_t first = 55; first <= 70; ++first) {
        const std::string a(first, 'a');
        const std::string b(60, 'b');
        const std::string bytes = a + ";\"" + b + ";\"\"x\";" + b + "\"y;z\r\n" + a + "\n;" + b;
        const std::vector<std::string> expected = {"1: " + a + "|" + b + ";\"x|" + b + "\"y|z",
                                                   "2: " + a, "3: |" + b};
        EXPECT_EQ(Records(bytes), expected) << first;
    }
}

// A quote opened on each of many lines and never closed: every line is
// reported, and the reading stays linear: each scan stops where an earlier
// unclosed one already went, so no byte is gone over twice.
TEST(ExchangeRecordsUnclosed, ManyUnclosedQuotesAreEachReported) {
    std::string bytes;
    const std::size_t lines = 20000;
    for (std::size_t i = 0; i < lines; ++i) {
        bytes += "\"AB;x\"y;z\r\n";
    }
    ExchangeRecordReader records(bytes);
    ExchangeFields fields;
    std::size_t unreadable = 0;
    while (records.Next(fields) == ExchangeRecordReader::Result::Unreadable) {
        ++unreadable;
        EXPECT_EQ(records.RecordLine(), unreadable);
    }
    EXPECT_EQ(unreadable, lines);
    EXPECT_LE(records.QuotedBytesScanned(), bytes.size());
}

} // namespace
