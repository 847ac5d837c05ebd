#pragma once

#include <QString>

#include <string_view>

// A text of a record as a QString, copied from the record's own block.
inline QString RecordText(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
