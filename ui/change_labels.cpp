/*
 * Builds the Italian names of changes by joining the action, the category where there is one, and
 * a phrase for the vehicle that also covers a missing plate.
 */
#include "ui/change_labels.h"
#include "platform/record_text.h"

namespace {

QString OfVehicle(std::u16string_view plate) {
    return plate.empty() ? QStringLiteral("del veicolo senza targa")
                         : QStringLiteral("del veicolo ") + RecordText(plate);
}

} // namespace

QString VehicleChangeLabel(const QString& action, std::u16string_view plate) {
    return action + QLatin1Char(' ') + OfVehicle(plate);
}

QString EntryChangeLabel(const QString& action, Category category, std::u16string_view plate) {
    // The view need not end in a null, so its length is passed along.
    const std::u16string_view label = CategoryLabel(category);
    return action + QStringLiteral(" di ") +
           QString::fromUtf16(label.data(), static_cast<qsizetype>(label.size())) +
           QLatin1Char(' ') + OfVehicle(plate);
}
