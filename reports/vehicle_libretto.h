#pragma once

#include "records/rec_dx.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

// The "libretto" of a vehicle: its history as a buyer asks for it, in six
// parts, each printed on a page of its own (ui/libretto_print.h). Every
// figure is worked out here, by the rules of the rest of the reports: the
// revisione deadlines of reports/legal_revisione.h, the deadlines by odometer
// of reports/odometer_deadlines.h, the fuel stretches of
// reports/fuel_figures.h and the year window and totals of the expense
// summary (reports/expense_totals.h). The entries' texts are given as they
// are stored; an Importo that is no number is shown so and adds nothing.

// A table: its column heads, and rows of as many texts.
struct LibrettoTable {
    std::vector<std::u16string> heads;
    std::vector<std::vector<std::u16string>> rows;
};

struct LibrettoPart {
    std::u16string title;                             // "Revisioni"
    std::vector<std::array<std::u16string, 2>> facts; // label and value, before the table
    LibrettoTable table;                              // no heads: none
    std::vector<std::u16string> notes;                // lines after the table
};

struct Libretto {
    std::u16string plate;
    std::u16string type;
    // "Il veicolo", "Revisioni", "Manutenzione", "Carburante", "Bollo e
    // Assicurazione", "Costo di possesso".
    std::vector<LibrettoPart> parts;
};

// The libretto of `vehicle` at `now` (local calendar): years are those of the
// expense summary's window, the current one and the 29 before it, in
// calendar order.
Libretto BuildLibretto(const CRecDx& vehicle, std::time_t now);
