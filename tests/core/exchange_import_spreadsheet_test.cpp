// The exchange file as spreadsheets write it when they save it again: any
// line ends, quoted fields anywhere, trailing empty fields left out, UTF-8.
#include "exchange/exchange_import.h"

#include "records/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Converts to UTF-8 first and then looks at single bytes. That works because the bytes of a
// multi-byte UTF-8 character are all 0x80 or above, so none can be mistaken for CR or LF. A line
// break inside a text becomes two visible characters, which keeps each vehicle or entry on one
// line of the dump.
std::string Escaped(std::u16string_view text) {
    std::string out;
    for (const char c : ToUtf8(text)) {
        if (c == '\r' || c == '\n') {
            out.push_back('\\');
            out.push_back(c == '\r' ? 'r' : 'n');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The register as lines: "AB|Auto|||" for a vehicle's texts, then
// "  BOLLO a|b|c|d|e" for each of its entries, texts as UTF-8 with CR and
// LF written \r and \n.
std::vector<std::string> Dump(const VehicleArray& vehicles) {
    std::vector<std::string> lines;
    for (const auto& vehicle : vehicles) {
        std::string line;
        for (std::size_t f = 0; f < vehicle->m_text.size(); ++f) {
            // The bar goes before every text but the first, so five texts always give four bars
            // and an empty text keeps its place: AB, Auto and three empty texts give "AB|Auto|||".
            line += f == 0 ? "" : "|";
            line += Escaped(vehicle->m_text[f]);
        }
        // Pushed before the entries, because only the order of the lines tells which vehicle an
        // entry belongs to.
        lines.push_back(line);
        // Entries come out in the order of kAllCategories, not in the order of the file; within
        // one category they keep the order in which they were read. A case that mixes categories
        // has to list its expected lines that way.
        for (const Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                line = "  ";
                line += CategoryKeyword(category);
                for (std::size_t f = 0; f < entry.m_text.size(); ++f) {
                    // A space follows the keyword and bars separate the rest, so an entry with
                    // five empty texts still shows, as "  BOLLO ||||", and differs from having no
                    // entry.
                    line += f == 0 ? " " : "|";
                    line += Escaped(entry.m_text[f]);
                }
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// One row of the table: the bytes to import, then the whole dump and the whole message list they
// must give. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must not occur twice.
struct SpreadsheetCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> dump;
    std::vector<std::string> messages;
};

class ExchangeImportSpreadsheet : public testing::TestWithParam<SpreadsheetCase> {};

// Starts from an empty register and compares both lists in full, so a surplus vehicle, a missing
// blank entry or an unexpected message fails the case as well as a wrong text.
TEST_P(ExchangeImportSpreadsheet, ReadsWhatASpreadsheetWrites) {
    VehicleArray vehicles;
    const ImportResult result = ImportExchangeBytes(GetParam().bytes, vehicles);
    EXPECT_EQ(Dump(vehicles), GetParam().dump);
    EXPECT_EQ(result.messages, GetParam().messages);
}

// Bytes are imported without a path, yet the message names a file: Garagiona.csv stands there. The
// line number counts from 1.
const std::string kUnclosedLine2 =
    "Garagiona.csv: riga 2 non importata (virgolette aperte e mai chiuse).";

INSTANTIATE_TEST_SUITE_P(
    Table, ExchangeImportSpreadsheet,
    testing::Values(
        // Line ends.
        SpreadsheetCase{"cr_alone",
                        "AB;Auto;;;;BOLLO;a;;;;;\rAB;Auto;;;;BOLLO;b;;;;;\r",
                        {"AB|Auto|||", "  BOLLO a||||", "  BOLLO b||||"},
                        {}},
        SpreadsheetCase{
            "mixed_line_ends",
            "AB;;;;;BOLLO;a;;;;;\r\nAB;;;;;BOLLO;b;;;;;\nAB;;;;;BOLLO;c;;;;;\r"
            "AB;;;;;BOLLO;d;;;;;",
            {"AB||||", "  BOLLO a||||", "  BOLLO b||||", "  BOLLO c||||", "  BOLLO d||||"},
            {}},
        SpreadsheetCase{"cr_then_cr_lf_is_a_blank_line",
                        "AB;;;;;BOLLO;a\r\r\nAB;;;;;BOLLO;b",
                        // A blank line is no vehicle; the plate read before
                        // goes on in its vehicle.
                        {"AB||||", "  BOLLO a||||", "  BOLLO b||||"},
                        {}},
        // Quoted fields.
        SpreadsheetCase{"quoted_last_field_without_separator",
                        "AB;;;;;CARBURANTE;01/01/2020;Pieno;60,00;1200;\"1,5\"\r\n",
                        {"AB||||", "  CARBURANTE 01/01/2020|Pieno|60,00|1200|1,5"},
                        {}},
        SpreadsheetCase{"every_text_quoted",
                        "\"AB\";\"Auto\";;;;\"BOLLO\";\"15/03/2012\";\"Tassa\";183,5\r\n",
                        {"AB|Auto|||", "  BOLLO 15/03/2012|Tassa|183,5||"},
                        {}},
        SpreadsheetCase{"doubled_quotes_in_the_last_field",
                        "AB;;;;;BOLLO;;;;;\"Gomme \"\"Pirelli\"\"\"\n",
                        {"AB||||", "  BOLLO ||||Gomme \"Pirelli\""},
                        {}},
        SpreadsheetCase{
            "line_breaks_and_separator_in_a_quoted_text",
            "AB;;;;;BOLLO;01/01/2020;\"riga 1\nriga 2; \r\nriga 3\";5,00\r\n"
            "AB;;;;;BOLLO;b\r\n",
            {"AB||||", "  BOLLO 01/01/2020|riga 1\\nriga 2; \\r\\nriga 3|5,00||", "  BOLLO b||||"},
            {}},
        // Trailing empty fields left out.
        SpreadsheetCase{
            "short_lines_with_cr_ends",
            "AB;Auto;;;;BOLLO;15/03/2012;Tassa;183,5\rAB;Auto;;;;BOLLO\r"
            "AB;Auto;;;;REVISIONE\r",
            {"AB|Auto|||", "  BOLLO 15/03/2012|Tassa|183,5||", "  BOLLO ||||", "  REVISIONE ||||"},
            {}},
        // Encoding.
        SpreadsheetCase{"utf8_with_byte_order_mark",
                        "\xEF\xBB\xBF"
                        "Citt\xC3\xA0;;;;;BOLLO;;\xE2\x82\xAC 5;;;\r\n",
                        {"Citt\xC3\xA0||||", "  BOLLO |\xE2\x82\xAC 5|||"},
                        {}},
        SpreadsheetCase{"utf8_without_mark",
                        "Citt\xC3\xA0;;;;;BOLLO;;\xE2\x82\xAC 5;;;\r\n",
                        {"Citt\xC3\xA0||||", "  BOLLO |\xE2\x82\xAC 5|||"},
                        {}},
        SpreadsheetCase{"windows_1252",
                        "Citt\xE0;;;;;BOLLO;;\x80 5;;;\r\n",
                        {"Citt\xC3\xA0||||", "  BOLLO |\xE2\x82\xAC 5|||"},
                        {}},
        SpreadsheetCase{"one_invalid_sequence_makes_it_windows_1252",
                        "\xC3\xA0;;;;;BOLLO;;\xE0;;;\r\n",
                        {"\xC3\x83\xC2\xA0||||", "  BOLLO |\xC3\xA0|||"},
                        {}},
        SpreadsheetCase{"overlong_form_is_not_utf8",
                        "\xC0\xAF;;;;;BOLLO\r\n",
                        {"\xC3\x80\xC2\xAF||||", "  BOLLO ||||"},
                        {}},
        // U+D7FF, the last code point before the surrogates, is UTF-8; the
        // surrogates U+D800 to U+DFFF written in the UTF-8 form are not, so
        // the bytes are Windows-1252 (ED i acute, A0 no-break space, 80 euro,
        // BF inverted question mark).
        SpreadsheetCase{"last_code_point_before_surrogates_is_utf8",
                        "\xED\x9F\xBF;;;;;BOLLO\r\n",
                        {"\xED\x9F\xBF||||", "  BOLLO ||||"},
                        {}},
        SpreadsheetCase{"first_surrogate_is_not_utf8",
                        "\xED\xA0\x80;;;;;BOLLO\r\n",
                        {"\xC3\xAD\xC2\xA0\xE2\x82\xAC||||", "  BOLLO ||||"},
                        {}},
        SpreadsheetCase{"last_surrogate_is_not_utf8",
                        "\xED\xBF\xBF;;;;;BOLLO\r\n",
                        {"\xC3\xAD\xC2\xBF\xC2\xBF||||", "  BOLLO ||||"},
                        {}},
        // A quote never closed.
        SpreadsheetCase{"unclosed_quote_is_reported_and_the_rest_kept",
                        "AB;;;;;BOLLO;a;;;;;\r\nCD;;;;;BOLLO;\"b;;;;;\r\nEF;;;;;BOLLO;c;;;;;\r\n",
                        {"AB||||", "  BOLLO a||||", "EF||||", "  BOLLO c||||"},
                        {kUnclosedLine2}},
        SpreadsheetCase{
            "many_unclosed_lines_named_up_to_ten",
            "AB;;;;;BOLLO;a\r\n\"x\r\n\"x\r\n\"x\r\n\"x\r\n\"x\r\n\"x\r\n\"x\r\n\"x\r\n\"x\r\n"
            "\"x\r\n\"x\r\n\"x\r\n",
            {"AB||||", "  BOLLO a||||"},
            {"Garagiona.csv: righe 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 e altre 2 non "
             "importate (virgolette aperte e mai chiuse)."}},
        SpreadsheetCase{"two_unclosed_lines",
                        "\"a\nAB;;;;;BOLLO;x\n\"b",
                        {"AB||||", "  BOLLO x||||"},
                        {"Garagiona.csv: righe 1 e 3 non importate (virgolette aperte e mai "
                         "chiuse)."}}),
    [](const testing::TestParamInfo<SpreadsheetCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
