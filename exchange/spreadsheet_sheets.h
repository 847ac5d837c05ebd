#pragma once

#include "exchange/spreadsheet_cells.h"
#include "records/rec_dx.h"

#include <ctime>
#include <string>
#include <vector>

// One sheet of the spreadsheet: its name, the headings of its columns and its
// rows, each with one cell per heading.
struct Sheet {
    std::u16string name;
    std::vector<std::u16string> headings;
    std::vector<std::vector<SheetCell>> rows;
};

// The sheets of the register's spreadsheet, judged at `now` on the local
// calendar:
// - "Spese": one row per entry with any text, vehicle by vehicle in register
//   order, within a vehicle category by category, within a category by date
//   (entries whose Data is no date after the dated ones, in list order):
//   Targa, Tipo, Categoria, Data, Descrizione, Importo, Km, Euro/Litro, and
//   for Carburante the Litri (Importo over Euro/Litro) and the Km/Litro the
//   entry list shows (ComputeFuelFigures, where it shows one);
// - "Veicoli": one row per vehicle with any text or entry: its five texts,
//   then its Spese totali and Km totali as its expense summary gives them
//   (CollectExpenseTotals over the last thirty years);
// - "Anni": one row per year of those thirty with spending, oldest first:
//   the year, what each vehicle spent in it, what each category cost the
//   household, and the household's total;
// - "Scadenze": every deadline the start-up summary lists: by date, the
//   typed ones and the computed revisioni (CollectDatedDeadlines), then by
//   odometer (CollectOdometerDeadlines), each with its state
//   (DatedDeadlineState, OdometerDeadlineState).
// Field texts become cells as DateOrText, AmountOrText and KmOrText read
// them.
std::vector<Sheet> SpreadsheetSheets(const VehicleArray& vehicles, std::time_t now);
