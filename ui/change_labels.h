#pragma once

#include "records/category.h"

#include <QString>

#include <string>
#include <string_view>

// The names of the changes to the register, as the context menu shows them
// after "Annulla: " and "Ripeti: ".

// "eliminazione del veicolo AB123CD" for `action` "eliminazione".
QString VehicleChangeLabel(const QString& action, std::u16string_view plate);

// "modifica di una voce di Bollo del veicolo AB123CD" for `action`
// "modifica di una voce".
QString EntryChangeLabel(const QString& action, Category category, std::u16string_view plate);
