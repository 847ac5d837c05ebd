#pragma once

#include "records/category.h"

#include <QString>

#include <string>

// The names of the changes to the register, as the context menu shows them
// after "Annulla: " and "Ripeti: ".

// "eliminazione del veicolo AB123CD" for `action` "eliminazione".
QString VehicleChangeLabel(const QString& action, const std::u16string& plate);

// "modifica di una voce di Bollo del veicolo AB123CD" for `action`
// "modifica di una voce".
QString EntryChangeLabel(const QString& action, Category category, const std::u16string& plate);
