#pragma once

#include "exchange/foreign_import.h"

#include <string_view>

// Reads one CSV export of LubeLogger: the file of the fuel records, of the
// service, repair or upgrade records, or of the tax records of one vehicle.
// The file names no vehicle: `plate` and `tipo` stay empty and the user
// chooses the vehicle.
//
// The file is comma-separated with a header line; a field in double quotes
// may hold commas, line ends and doubled quotes. UTF-8 with or without the
// byte-order mark (bytes that are not UTF-8 are read as Windows-1252), lines
// ended by LF, CR LF or CR. Blank lines are skipped. Line numbers count
// physical lines from 1; a row that spans lines (a note with a line end in
// it) is named by its first line, and a line end inside a text becomes a
// blank.
//
// The header names are matched without the blanks around them and without
// regard to case, in any order; the columns not read (Tags, FuelEconomy,
// extra fields) are ignored, and so is every column after the 256th. The
// header decides the kind:
//  - FuelConsumed: fuel records, which need Date, Odometer and Cost as well.
//    Carburante entries: Descrizione "Pieno" (IsFillToFull true, 1 or yes)
//    or "Parziale" (any other value, or no such column), followed by
//    "(dopo un rifornimento mancato)" when MissedFuelUp is true, 1 or yes (a
//    row too short to have that column is no missed one; see
//    reports/fill_up_marks.h); Euro/Litro is Cost
//    / FuelConsumed rounded to 3 decimals with a decimal comma ("1,789"),
//    empty when FuelConsumed or Cost is empty or FuelConsumed is not above 0.
//    LubeLogger writes no unit here: the odometer is taken as km and the
//    fuel as litres.
//  - Odometer without FuelConsumed: service, repair or upgrade records, which
//    need Date, Description and Cost as well. Manutenzione entries.
//  - Neither: tax records, which need Date, Description and Cost. Bollo
//    entries.
// A header that lacks a column its kind needs refuses the file, naming the
// columns that are missing. In every entry Data is the date (dd/mm/yyyy),
// Importo the Cost rounded to cents in the amount form ("1.234,50"), Km the
// Odometer as digits (empty when it is empty or 0, how a reading not given
// is left); Descrizione (the description, or Pieno/Parziale) is followed by
// " - " and the Notes when there are notes (the notes alone when there is no
// description).
//
// Dates and numbers are written as the exporting machine's culture writes
// them:
//  - A date is three numbers separated by '/', '.', '-' or blanks, a time
//    after it being ignored: with the 4-digit year first it is
//    year-month-day; with the 4-digit year last it is day/month or
//    month/day, the same order for the whole file. The order is the one
//    the rows that can only be read one way show (13/02/2024 only
//    day/month, 02/13/2024 only month/day). When rows show both orders, or
//    none shows one and some date reads as two different days (03/04/2024),
//    the file is refused rather than guessed, naming a line. A year of
//    other than four digits is no date LubeLogger writes: the row is a
//    problem.
//  - A number may carry a currency sign or a unit before or after it ("$",
//    "12,50 €", "EUR 12.50", "40 L"), a '-' or parentheses for a negative
//    amount, blanks, apostrophes or a second mark as thousands separators.
//    With both '.' and ',' the last one is the decimal mark; a mark that
//    occurs more than once separates thousands. A single mark followed by
//    exactly three digits ("1,234", "40.123") is read with the decimal mark
//    the other numbers of Cost and FuelConsumed show, as a decimal mark when
//    they show none or both; an Odometer is a whole number of km, so there
//    the mark separates thousands and decimals are dropped.
//  - The first currency of Cost that is not the euro goes in `currency` as
//    written ("$", "£"; three-letter codes in capitals, "USD"); amounts keep
//    their value.
//
// A row with fewer fields than its columns need, a missing or unreadable
// date, an unreadable Cost, Odometer or FuelConsumed, or a negative
// Odometer, is a problem (its line and why, in Italian) and gives no entry;
// the other rows are still read. A quoted field that is never closed ends
// the file and is a problem at its line. Problems come in line order.
ForeignImport ReadLubeLoggerCsv(std::string_view bytes);
