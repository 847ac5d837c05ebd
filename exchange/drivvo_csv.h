#pragma once

#include "exchange/foreign_import.h"

#include <string_view>

// Reads the CSV file Drivvo's app exports for one vehicle
// (YYYYMMDD_HHMMSS_DRIVVO.csv). The file names no vehicle: `plate` and
// `tipo` stay empty and the user chooses the vehicle.
//
// The file is comma-separated, fields in double quotes (CsvRowReader), UTF-8
// with or without the byte-order mark (bytes that are not UTF-8 are read as
// Windows-1252), lines ended by LF, CR LF or CR. It is cut into sections
// found by name: a line "##Refuelling", "##Expense" or "##Service", the
// header line, then rows up to an empty line or the next "##" line; any
// other section is skipped. A file with none of the three is refused.
//
// Columns are found by their header text in Italian, English, Portuguese or
// Spanish, compared without blanks, without a unit in parentheses at the end
// ("(km)") and without regard to case; the text after a closing quote of
// the repeated full-tank headers (`"Pieno" 2`) is part of the header. A
// header that is not known takes the column of its position in the 29-, 28-
// or 24-column layout of ##Refuelling, in the 13-column layout of ##Expense
// and the 12-column one of ##Service.
//
//  - ##Refuelling: one row is one stop with up to three fuels; each fuel
//    with a volume or a total above 0 is a Carburante entry. Descrizione
//    "Pieno" (the full-tank column says yes: Sì, Si, Sí, Yes, Sim, Да) or
//    "Parziale", then the fuel in Italian when it is a known one (Benzina,
//    Gasolio, GPL, Metano, Elettrico; any other as written), then " - " and
//    the station, " - " and the notes. Importo the fuel's total (price x
//    volume when the total is 0), Km the odometer (none for 0), Euro/Litro
//    its price per unit (total / volume when it has none).
//  - ##Expense: Assicurazione, Bollo or Revisione by the type of expense,
//    every other Manutenzione as "<type>: <title>" (the type in Italian
//    where it is a known one); then " - " and the notes.
//  - ##Service: the rows of one visit (the same date and odometer) are one
//    Manutenzione entry: the items' names joined by ", " (Tagliando for an
//    oil change), then " - " and their notes, Importo the sum of their costs.
// In every entry Data is the date (yyyy-MM-dd with or without a time, or
// d/m/yyyy) as dd/mm/yyyy. A row with fewer fields than its columns need, a
// date or a number that cannot be read or a negative odometer is a problem
// (its line and why) and gives no entry. Problems come in line order.
//
// Drivvo's file names no currency: `notes` says so for the preview.
ForeignImport ReadDrivvoCsv(std::string_view bytes);
