#pragma once

#include <QString>

#include <string_view>

// A text of a record as a QString, a copy of its units. An empty text gives
// Qt's shared empty string, with no block of its own.
inline QString RecordText(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// The UTF-16 units of a QString as a record's text, for as long as the
// QString lives unchanged.
inline std::u16string_view QtText(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}
