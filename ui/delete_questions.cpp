/*
 * Words the questions asked before a delete, counting what would be lost and choosing singular or
 * plural, as in "1 spesa" and "2 spese".
 */
#include "ui/delete_questions.h"
#include "platform/record_text.h"

namespace {

QString Expenses(int count) {
    return count == 1 ? QStringLiteral("1 spesa") : QStringLiteral("%1 spese").arg(count);
}

} // namespace

QString VehicleDeleteQuestion(const CRecDx& vehicle) {
    int expenses = 0;
    for (Category category : kAllCategories) {
        for (const auto& entry : vehicle.Entries(category)) {
            // Blank entries hold nothing to lose, so a vehicle with only those reads "senza
            // spese".
            expenses += entry.IsBlank() ? 0 : 1;
        }
    }
    const QString plate = RecordText(vehicle.m_text[CRecDx::Targa]);
    const QString type = RecordText(vehicle.m_text[CRecDx::Tipo]);
    QString name = plate.isEmpty() ? QStringLiteral("senza targa") : plate;
    if (!type.isEmpty()) {
        name += QStringLiteral(" (%1)").arg(type);
    }
    const QString contents =
        expenses == 0 ? QStringLiteral("senza spese") : QStringLiteral("con ") + Expenses(expenses);
    // Both texts go in with one arg() call, so a "%2" typed in a type stays as it is.
    return QStringLiteral("Eliminare il veicolo %1 %2?").arg(name, contents);
}

QString EntriesDeleteQuestion(int count, Category category) {
    return QStringLiteral("Eliminare %1 di %2?")
        .arg(Expenses(count), QString::fromStdU16String(std::u16string(CategoryLabel(category))));
}
