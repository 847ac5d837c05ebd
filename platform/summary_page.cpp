/*
 * Formats the vehicle and date of a summary's heading.
 */
#include "platform/summary_page.h"

#include "platform/record_text.h"

#include <QDateTime>

// The separator stays even beside an empty text.
QString VehicleHeading(std::u16string_view plate, std::u16string_view type) {
    return RecordText(plate) + QStringLiteral(" - ") + RecordText(type);
}

// Capital MM is the month; mm would print minutes.
QString HeadingDate(std::time_t now) {
    return QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("dd/MM/yyyy"));
}
