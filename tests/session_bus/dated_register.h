#pragma once

#include "records/rec_dx.h"

#include <memory>
#include <string>
#include <vector>

// Registers for the reminder, dated from the real today, as the program reads
// its clock.

// The date `offset` days from today on the local calendar, as dd/mm/yyyy.
std::u16string DayFromTodayText(int offset);

struct EntryTexts {
    Category category;
    std::u16string data, descrizione, importo, km;
};

// A vehicle without Immatricolazione with the given entries, each category
// ended by its blank entry.
std::unique_ptr<CRecDx> Vehicle(std::u16string plate, std::u16string type,
                                const std::vector<EntryTexts>& entries);
