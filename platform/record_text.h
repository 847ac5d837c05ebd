#pragma once

#include <QString>

#include <string_view>

// A text of a record as a QString, copied from the record's own block. An
// empty text gives Qt's shared empty string, with no block of its own.
inline QString RecordText(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}
