#include "exchange/exchange_records.h"

#include <algorithm>

namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ';';

bool IsLineEnd(char b) {
    return b == '\r' || b == '\n';
}

bool IsPlainFieldEnd(char b) {
    return b == kSeparator || IsLineEnd(b);
}

} // namespace

ExchangeRecordReader::Result ExchangeRecordReader::Next(ExchangeFields& fields) {
    // The fields after the eleventh are stepped over.
    const std::size_t keep = fields.size();
    const std::string_view bytes = m_bytes;
    if (m_pos >= bytes.size()) {
        return Result::End;
    }
    m_recordLine = m_line;
    std::size_t index = 0;
    for (;;) {
        const std::size_t start = m_pos;
        const bool quoted = start < bytes.size() && bytes[start] == kQuote;
        if (index < keep && !quoted) {
            // The common field: up to the next ';' or line end, as it is.
            // Quotes in it are text, the scan's other bytes end it.
            std::size_t end = m_scan.Next(start);
            while (end < bytes.size() && bytes[end] == kQuote) {
                end = m_scan.Next(end + 1);
            }
            fields[index] = std::string_view(bytes.data() + start, end - start);
            m_pos = end;
        } else if (index >= keep && SkipUnquotedRest()) {
            break;
        } else if (quoted) {
            ++m_pos;
            if (!ReadQuoted(index < keep ? fields[index] : m_ignoredField,
                            index < keep ? m_unquoted[index] : m_unquoted.back())) {
                // Every line from the record's first to the one of this quote is
                // part of the unreadable record; the next line starts afresh.
                const std::size_t quoteLineEnd = bytes.find_first_of("\r\n", start);
                m_pos = quoteLineEnd == std::string_view::npos ? bytes.size() : quoteLineEnd;
                m_line = m_quoteLine;
                SkipLineEnd();
                return Result::Unreadable;
            }
        } else {
            m_pos = PlainFieldEnd(start);
        }
        ++index;
        if (m_pos < bytes.size() && bytes[m_pos] == kSeparator) {
            ++m_pos;
            continue;
        }
        break;
    }
    SkipLineEnd();
    for (index = std::min(index, keep); index < fields.size(); ++index) {
        fields[index] = {};
    }
    return Result::Record;
}

// From just after the opening quote; on success stops on the byte after the
// closing quote, with `field` the text between the quotes: a view of the
// bytes, or of `unquoted` when a doubled quote in it stands for one. Counts
// the line ends it passes.
bool ExchangeRecordReader::ReadQuoted(std::string_view& field, std::string& unquoted) {
    const std::size_t size = m_bytes.size();
    const std::size_t contentStart = m_pos;
    m_quoteLine = m_line;
    bool doubledQuote = false;
    std::size_t copiedTo = m_pos; // with a doubled quote: the text before is in `unquoted`
    while (m_pos < size) {
        const char b = m_bytes[m_pos];
        if (b == kQuote) {
            if (m_pos + 1 == size || IsPlainFieldEnd(m_bytes[m_pos + 1])) {
                m_quotedBytesScanned += m_pos - contentStart;
                if (doubledQuote) {
                    unquoted.append(m_bytes.substr(copiedTo, m_pos - copiedTo));
                    field = unquoted;
                } else {
                    field = m_bytes.substr(contentStart, m_pos - contentStart);
                }
                ++m_pos;
                return true;
            }
            if (m_bytes[m_pos + 1] == kQuote) { // one quote kept, the other dropped
                if (!doubledQuote) {
                    unquoted.clear();
                    doubledQuote = true;
                }
                unquoted.append(m_bytes.substr(copiedTo, m_pos + 1 - copiedTo));
                m_pos += 2;
                copiedTo = m_pos;
            } else {
                ++m_pos;
            }
            continue;
        }
        if (m_pos >= m_unclosedFrom) {
            break;
        }
        if (IsLineEnd(b)) {
            m_pos += b == '\r' && m_pos + 1 < size && m_bytes[m_pos + 1] == '\n' ? 2 : 1;
            ++m_line;
        } else {
            m_pos = FirstOf(m_pos + 1, kQuote);
        }
    }
    m_quotedBytesScanned += m_pos - contentStart;
    m_unclosedFrom = std::min(m_unclosedFrom, contentStart);
    return false;
}

// The first ';', CR or LF at or after `from`, or the end of the bytes.
std::size_t ExchangeRecordReader::PlainFieldEnd(std::size_t from) {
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

// The first `byte` (';' or the quote), CR or LF at or after `from`, or the
// end of the bytes: the next byte the scan finds that is one of them.
std::size_t ExchangeRecordReader::FirstOf(std::size_t from, char byte) {
    for (;;) {
        from = m_scan.Next(from);
        if (from == m_bytes.size() || m_bytes[from] == byte || IsLineEnd(m_bytes[from])) {
            return from;
        }
        ++from;
    }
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
