#include "exchange/exchange_records.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ';';

bool IsLineEnd(char b) {
    return b == '\r' || b == '\n';
}

bool IsPlainFieldEnd(char b) {
    return b == kSeparator || IsLineEnd(b);
}

// The byte in each of the eight bytes of a word.
constexpr std::uint64_t Repeated(char byte) {
    return 0x0101010101010101ULL * static_cast<unsigned char>(byte);
}

// The high bit of the lowest zero byte of `word` set, and possibly of higher
// bytes; 0 when no byte is zero. The lowest set bit marks the first zero byte.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;
}

} // namespace

ExchangeRecordReader::Result ExchangeRecordReader::Next(ExchangeFields& fields, std::size_t keep) {
    keep = std::min(keep, fields.size());
    if (m_pos >= m_bytes.size()) {
        return Result::End;
    }
    m_recordLine = m_line;
    std::size_t index = 0;
    for (;;) {
        if (index >= keep && SkipUnquotedRest()) {
            SkipLineEnd();
            break;
        }
        std::string& field = index < keep ? fields[index] : m_ignoredField;
        field.clear();
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == kQuote) {
            const std::size_t openingQuote = m_pos;
            const std::size_t openingLine = m_line;
            ++m_pos;
            if (!ReadQuoted(field)) {
                // Every line from the record's first to the one of this quote is
                // part of the unreadable record; the next line starts afresh.
                const std::size_t quoteLineEnd = m_bytes.find_first_of("\r\n", openingQuote);
                m_pos = quoteLineEnd == std::string_view::npos ? m_bytes.size() : quoteLineEnd;
                m_line = openingLine;
                SkipLineEnd();
                return Result::Unreadable;
            }
        } else if (index < keep) {
            ReadPlain(field);
        } else {
            m_pos = PlainFieldEnd(m_pos);
        }
        ++index;
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == kSeparator) {
            ++m_pos;
            continue;
        }
        SkipLineEnd();
        break;
    }
    for (index = std::min(index, keep); index < fields.size(); ++index) {
        fields[index].clear();
    }
    return Result::Record;
}

// From just after the opening quote; on success stops on the byte after the
// closing quote. Counts the line ends it passes.
bool ExchangeRecordReader::ReadQuoted(std::string& field) {
    const std::size_t size = m_bytes.size();
    const std::size_t contentStart = m_pos;
    while (m_pos < size) {
        const char b = m_bytes[m_pos];
        if (b == kQuote) {
            if (m_pos + 1 == size || IsPlainFieldEnd(m_bytes[m_pos + 1])) {
                m_quotedBytesScanned += m_pos - contentStart;
                ++m_pos;
                return true;
            }
            field.push_back(kQuote);
            m_pos += m_bytes[m_pos + 1] == kQuote ? 2 : 1;
            continue;
        }
        if (m_pos >= m_unclosedFrom) {
            break;
        }
        std::size_t end = m_pos + 1;
        if (IsLineEnd(b)) {
            end += b == '\r' && end < size && m_bytes[end] == '\n' ? 1 : 0;
            ++m_line;
        } else {
            while (end < size && m_bytes[end] != kQuote && !IsLineEnd(m_bytes[end])) {
                ++end;
            }
        }
        field.append(m_bytes.substr(m_pos, end - m_pos));
        m_pos = end;
    }
    m_quotedBytesScanned += m_pos - contentStart;
    m_unclosedFrom = std::min(m_unclosedFrom, contentStart);
    return false;
}

// Up to the next ';' or line end.
void ExchangeRecordReader::ReadPlain(std::string& field) {
    const std::size_t end = PlainFieldEnd(m_pos);
    field.assign(m_bytes.substr(m_pos, end - m_pos));
    m_pos = end;
}

// The first ';', CR or LF at or after `from`, or the end of the bytes.
std::size_t ExchangeRecordReader::PlainFieldEnd(std::size_t from) const {
    return FirstOf(from, kSeparator);
}

// When no field is quoted from the position to the line end, goes to the line
// end and returns true; otherwise returns false and stays. A quote anywhere
// in the rest is taken as possibly opening a field.
bool ExchangeRecordReader::SkipUnquotedRest() {
    const std::size_t end = FirstOf(m_pos, kQuote);
    if (end < m_bytes.size() && m_bytes[end] == kQuote) {
        return false;
    }
    m_pos = end;
    return true;
}

// The first `byte`, CR or LF at or after `from`, or the end of the bytes.
// What is looked for is near: eight bytes are looked at in one step, rather
// than a call to memchr for each byte looked for.
std::size_t ExchangeRecordReader::FirstOf(std::size_t from, char byte) const {
    const std::size_t size = m_bytes.size();
    if constexpr (std::endian::native == std::endian::little) {
        for (; size - from >= 8; from += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, m_bytes.data() + from, sizeof word);
            const std::uint64_t found = ZeroBytes(word ^ Repeated(byte)) |
                                        ZeroBytes(word ^ Repeated('\r')) |
                                        ZeroBytes(word ^ Repeated('\n'));
            if (found != 0) {
                return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            }
        }
    }
    while (from < size && m_bytes[from] != byte && !IsLineEnd(m_bytes[from])) {
        ++from;
    }
    return from;
}

void ExchangeRecordReader::SkipLineEnd() {
    if (m_pos >= m_bytes.size()) {
        return;
    }
    if (m_bytes[m_pos] == '\r' && m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '\n') {
        ++m_pos;
    }
    ++m_pos;
    ++m_line;
}
