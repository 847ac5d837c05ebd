#include "ui/change_labels.h"

namespace {

QString OfVehicle(const std::u16string& plate) {
    return plate.empty() ? QStringLiteral("del veicolo senza targa")
                         : QStringLiteral("del veicolo ") + QString::fromStdU16String(plate);
}

} // namespace

QString VehicleChangeLabel(const QString& action, const std::u16string& plate) {
    return action + QLatin1Char(' ') + OfVehicle(plate);
}

QString EntryChangeLabel(const QString& action, Category category, const std::u16string& plate) {
    const std::u16string_view label = CategoryLabel(category);
    return action + QStringLiteral(" di ") +
           QString::fromUtf16(label.data(), static_cast<qsizetype>(label.size())) +
           QLatin1Char(' ') + OfVehicle(plate);
}
