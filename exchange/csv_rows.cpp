#include "exchange/csv_rows.h"

bool CsvRowReader::Next(CsvRow& row, std::size_t kept) {
    if (m_pos >= m_bytes.size()) {
        return false;
    }
    row.line = m_line;
    row.fieldCount = 0;
    row.fields.clear();
    row.closed = true;
    row.hasText = false;
    while (true) {
        std::string* field = row.fieldCount < kept ? &row.fields.emplace_back() : nullptr;
        ++row.fieldCount;
        if (At() == '"') {
            ++m_pos;
            ReadQuoted(field, row);
        }
        // Unquoted text, or whatever follows a closing quote, up to the comma
        // or the line end.
        while (m_pos < m_bytes.size() && At() != ',' && At() != '\r' && At() != '\n') {
            Keep(field, row, m_bytes[m_pos++]);
        }
        if (At() == ',') {
            ++m_pos;
            continue;
        }
        SkipLineEnd();
        return true;
    }
}

void CsvRowReader::Keep(std::string* field, CsvRow& row, char c) {
    row.hasText = row.hasText || (c != ' ' && c != '\t');
    if (field != nullptr) {
        field->push_back(c);
    }
}

// Past a CR LF, LF or CR, counting the line; nothing at the end.
void CsvRowReader::SkipLineEnd() {
    if (At() == '\r') {
        ++m_pos;
        if (At() == '\n') {
            ++m_pos;
        }
        ++m_line;
    } else if (At() == '\n') {
        ++m_pos;
        ++m_line;
    }
}

// The text of a quoted field after its opening quote; the row is not closed
// when the closing quote never comes.
void CsvRowReader::ReadQuoted(std::string* field, CsvRow& row) {
    while (m_pos < m_bytes.size()) {
        const char c = m_bytes[m_pos];
        if (c == '"') {
            if (m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '"') {
                Keep(field, row, '"');
                m_pos += 2;
                continue;
            }
            ++m_pos;
            return;
        }
        if (c == '\r' || c == '\n') {
            // A line end inside quotes is text; it still counts as a line.
            const std::size_t start = m_pos;
            SkipLineEnd();
            for (std::size_t i = start; i < m_pos; ++i) {
                Keep(field, row, m_bytes[i]);
            }
            continue;
        }
        Keep(field, row, c);
        ++m_pos;
    }
    row.closed = false;
}
