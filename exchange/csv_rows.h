#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The rows of a comma-separated file of another program (Fuelio, LubeLogger,
// Drivvo, Car Report), cut one at a time as RFC 4180 has them, and leniently
// where those programs write otherwise:
//  - a field in double quotes may hold commas, line ends and doubled quotes;
//  - text after a closing quote belongs to the field (Drivvo's header
//    `"Pieno" 2` is the field `Pieno 2`);
//  - lines end in LF, CR LF or CR alone;
//  - an empty line is a row of one empty field, which the readers skip
//    (Car Report begins every file with one).
// Fields are bytes without their quotes; decoding is the reader's.

struct CsvRow {
    // The row's first line, counted from 1 (a line end inside quotes counts).
    std::size_t line = 0;
    // How many fields the row has, kept or not.
    std::size_t fieldCount = 0;
    // The first `kept` fields (CsvRowReader::Next); those after are counted,
    // not stored, so a row of a million commas costs no memory.
    std::vector<std::string> fields;
    // False when a quoted field runs to the end of the bytes.
    bool closed = true;
    // Whether a field, kept or not, holds more than blanks and tabs.
    bool hasText = false;

    // A line of nothing but blanks, tabs and commas, as spreadsheets leave them.
    bool IsBlank() const { return !hasText; }
    // A line with nothing on it at all.
    bool IsEmpty() const { return fieldCount == 1 && fields.size() == 1 && fields[0].empty(); }
};

class CsvRowReader {
public:
    explicit CsvRowReader(std::string_view bytes) : m_bytes(bytes) {}

    // Reads the next row into `row`, keeping its first `kept` fields; false at
    // the end of the bytes.
    bool Next(CsvRow& row, std::size_t kept);

private:
    char At() const { return m_pos < m_bytes.size() ? m_bytes[m_pos] : '\0'; }
    void SkipLineEnd();
    void ReadQuoted(std::string* field, CsvRow& row);
    static void Keep(std::string* field, CsvRow& row, char c);

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
};
