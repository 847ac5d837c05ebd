#pragma once

#include "records/category.h"
#include "records/rec_dx.h"

#include <QString>

// The Delete questions say exactly what a Yes removes, so that a Delete meant
// for one list never takes the contents of the other by surprise.

// "Eliminare il veicolo AB123CD (Utilitaria) con 12 spese?": the plate, the
// type and the number of entries that are not blank, over all categories.
QString VehicleDeleteQuestion(const CRecDx& vehicle);

// "Eliminare 3 spese di Carburante?": the number of selected entries and their category.
QString EntriesDeleteQuestion(int count, Category category);
