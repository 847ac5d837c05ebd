#pragma once

#include "records/category.h"
#include "records/rec_sx.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// What a reader of another vehicle-expense program's file (a Fuelio backup, a
// LubeLogger export) gives: the vehicle the file names, its entries already
// in the program's own forms, and what could not be read. The readers take
// the file's bytes and never touch the register; the merge into a register
// (exchange/foreign_merge.h) goes through the register session like any
// change.

// One entry for a category of the register, its five texts as the entry form
// leaves them: Data dd/mm/yyyy, Descrizione, Importo and Euro/Litro in the
// program's amount form (FormatAmount: "1.234,50", "1,789"), Km as digits.
// A deadline has a Data and no Importo, or a Km and neither.
struct ForeignEntry {
    Category category = Category::Manutenzione;
    std::array<std::u16string, CRecSx::kFieldCount> texts;
};

// A row that could not be read: its line in the file, counted from 1, and why
// (an Italian sentence without a final full stop, e.g. "data non valida:
// 2024-13-01", what it quotes of the file made visible by VisibleText).
struct ForeignProblem {
    std::size_t line = 0;
    std::string why;
};

struct ForeignImport {
    // False when the file is refused whole (not this program's format, dates
    // that are ambiguous throughout); `refusal` then says why, naming a line,
    // what it quotes of the file made visible by VisibleText.
    bool readable = true;
    std::string refusal;
    // The vehicle as the file names it: empty for a file that names none
    // (LubeLogger), whose vehicle the user chooses.
    std::u16string plate;
    std::u16string tipo;
    // Entries in file order.
    std::vector<ForeignEntry> entries;
    std::vector<ForeignProblem> problems;
    // The currency the file says its amounts are in, when it says one and it
    // is not the euro (amounts keep their value: nothing is converted).
    std::string currency;
    // Sentences the preview adds as they are, one a line (Italian, what they
    // quote of the file made visible): what the reader could not tell, such
    // as a file that names no currency.
    std::vector<std::string> notes;
    // The file's distances were miles and became km; its fuel was gallons
    // (US or imperial) and became litres.
    bool milesConverted = false;
    bool gallonsConverted = false;
};
