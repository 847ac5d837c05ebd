#pragma once

#include "exchange/exchange_byte_scan.h"
#include "exchange/exchange_fields.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Cuts the bytes of an exchange file into records of fields 1 to 11, reading
// what the export writes and what spreadsheets write when they save it again.
//
// - A record is one line, ended by CR LF, LF or CR alone (mixed in one file
//   too), or by the end of the bytes. A line end at the very end of the bytes
//   starts no further record; an empty line is a record of empty fields.
// - Fields are separated by ';'; a ';' after the last field may be there or
//   not. Fields the record does not have are empty; fields after the eleventh
//   are ignored.
// - A field that begins with a quote is quoted: the opening quote is dropped
//   and the field ends at the first quote that is followed by ';', by a line
//   end or by the end of the bytes (that quote is dropped too). Inside it a
//   doubled quote is one quote, ';' and line ends are text, and any other
//   quote is kept as it is.
// - Any other field runs up to the next ';' or line end; quotes in it are text.
//
// A quoted field whose closing quote never comes makes its record unreadable:
// the record is skipped and reading goes on with the line after the one that
// holds that opening quote, so every line after it is still read.
class ExchangeRecordReader {
public:
    enum class Result { Record, Unreadable, End };

    explicit ExchangeRecordReader(std::string_view bytes) : m_bytes(bytes), m_scan(bytes) {}

    // Reads the next record into `fields` (Record), skips an unreadable one
    // (Unreadable, `fields` then undefined), or says there is none left (End).
    // The fields are views into the bytes, or into this reader for a quoted
    // field holding a doubled quote; they stay valid until the next call.
    Result Next(ExchangeFields& fields);

    // The line, counted from 1, on which the record just read or skipped begins.
    std::size_t RecordLine() const { return m_recordLine; }

    // How many bytes the quoted fields read so far went over, the closing
    // quotes left out: what makes the reading linear or not, since a quoted
    // field that is never closed goes on to the end of the bytes. Counted
    // once per quoted field, never inside its loop.
    std::size_t QuotedBytesScanned() const { return m_quotedBytesScanned; }

private:
    bool ReadQuoted(std::string_view& field, std::string& unquoted);
    std::size_t PlainFieldEnd(std::size_t from);
    bool SkipUnquotedRest();
    std::size_t FirstOf(std::size_t from, char byte);
    void SkipLineEnd();

    std::string_view m_bytes;
    ExchangeByteScan m_scan; // where the next ';', quote or line end is
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    std::size_t m_recordLine = 0;
    // Any quoted field that reaches this position, or a later one, at a byte
    // other than a quote finds no closing quote: it would go on exactly as
    // the unclosed field that started there did. Keeps unclosed quotes from
    // making the reading slower than linear.
    std::size_t m_unclosedFrom = std::string_view::npos;
    std::size_t m_quotedBytesScanned = 0;
    std::size_t m_quoteLine = 0;     // the line of the last quoted field's opening quote
    std::string_view m_ignoredField; // a field after the eleventh
    // The text of each quoted field holding a doubled quote, made one quote;
    // one string per field, so that every field of a record stays whole.
    std::array<std::string, kExchangeFieldCount + 1> m_unquoted;
};
