#pragma once

#include "records/category.h"
#include "records/rec_dx.h"

#include <array>
#include <initializer_list>
#include <string>

class CGARAGIONADlg;

// Entries for the entry-list tests: Data, Descrizione, Importo, Km, Euro/Litro.
using EntryTexts = std::array<std::u16string, 5>;

// Appends the entries to one category of the vehicle, then the trailing blank
// entry the register keeps at the end of every category.
void AddEntries(CRecDx& vehicle, Category category, std::initializer_list<EntryTexts> entries);

// The five texts of one entry; five empty texts when there is no such entry.
EntryTexts EntryAt(const VehicleArray& vehicles, int vehicle, Category category, int index);

// Clicks the radio button of a category.
void ClickCategory(CGARAGIONADlg& window, Category category);
