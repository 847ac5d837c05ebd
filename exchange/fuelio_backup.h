#pragma once

#include "exchange/foreign_import.h"

#include <string_view>

// Reads the backup Fuelio writes for one vehicle (vehicle-<id>-sync.csv).
//
// The file is comma-separated, values in double quotes (a doubled quote is a
// quote; a comma, or a line end, inside quotes is text), UTF-8 with or
// without the byte-order mark (bytes that are not UTF-8 are read as
// Windows-1252), lines ended by LF, CR LF or CR. It is cut into sections:
// a line "## Name" (that value alone), a header line, then rows up to the
// next such line. The header texts change with the units, so columns are
// taken by position; columns after the ones read are ignored. Blank lines
// are skipped. Line numbers count from 1; a row that spans lines (a note
// with a line end in it) is named by its first line.
//
// ## Vehicle, its first row: Name, Description, DistUnit (0 km, 1 miles),
// FuelUnit (0 litres, 1 US gallons, 2 imperial gallons), then, when the row
// has them, Plate (9th column), Make and Model (10th, 11th). The plate is
// Plate, else Name; the Tipo is "Make Model", else Name. Without that row,
// with fewer than its first four columns or with a unit it does not know,
// the file is refused whole: every distance and price depends on the units.
// A file without "## Vehicle" is refused as not a Fuelio backup.
//
// ## Log, one Carburante entry per fill-up. The row needs its first ten
// columns (Data, Odo, Fuel, Full, Price, consumption, latitude, longitude,
// City, Notes); VolumePrice (14th) is used when the row has it.
//  - Data: yyyy-MM-dd, optionally followed by a blank or 'T' and the time,
//    which is dropped; written dd/mm/yyyy.
//  - Descrizione: "Pieno" (Full not 0) or "Parziale"; then, when Missed
//    (11th) is not 0, "(dopo un rifornimento mancato)"; then, when the
//    fill-ups of the file name two fuels or more, the fuel of FuelType
//    (13th) by its hundreds: 1xx "Benzina", 2xx "Gasolio", 4xx "GPL", 5xx
//    "Metano", 6xx "Elettrico", any other none (reports/fill_up_marks.h);
//    then " - " and the notes when there are notes. A Missed or FuelType
//    that is missing or cannot be read counts as 0.
//  - Importo: Price rounded to cents in the amount form ("1.234,50").
//  - Km: Odo in km (miles x 1.609344), rounded to whole km, as digits;
//    empty when it is 0, which is how Fuelio leaves a reading not given.
//  - Euro/Litro: the price per litre rounded to 3 decimals with a decimal
//    comma, as the entry form leaves it ("1,789"): VolumePrice per litre
//    (per US gallon / 3.785411784, per imperial gallon / 4.54609), or, when
//    VolumePrice is missing or not above 0, Price / Fuel in litres; empty
//    when neither gives a price above 0.
//
// ## CostCategories: CostTypeID, Name. Names the types of the costs; a type
// it does not name keeps Fuelio's own name (1 Service, 2 Maintenance,
// 4 Registration, 5 Parking, 6 Wash, 7 Tolls, 8 Tickets/Fines, 9 Tuning,
// 31 Insurance, 32 Accessories, 33 Other, 34 MOT, 35 Tax), any other is
// "Tipo <id>". One of Fuelio's own types under its own name is shown in
// Italian (Tagliando, Manutenzione, Immatricolazione, Parcheggio, Lavaggio,
// Pedaggi, Multe, Elaborazioni, Assicurazione, Accessori, Altro, Revisione,
// Bollo); a name the user gave stays as the file has it. The section may be
// missing, or come after ## Costs.
//
// ## Costs: CostTitle, Date, Odo, CostTypeID, Notes, Cost, flag, idR, read,
// RemindOdo, RemindDate, isTemplate are needed; isIncome (15th) is used when
// the row has it.
//  - Category by type: 34 Revisione, 31 Assicurazione, 4 and 35 Bollo,
//    every other Manutenzione.
//  - Descrizione: "<type name>: <title>" (the type name alone when there is
//    no title), then " - " and the notes when there are notes.
//  - A template (isTemplate not 0) or an income (isIncome not 0) is no
//    expense: the row is skipped without a word.
//  - A reminder is a RemindDate other than empty or 2011-01-01 (Fuelio's
//    "none") and/or a RemindOdo above 0. Each becomes a deadline entry with
//    the same category and Descrizione: Data = RemindDate and no Importo, Km
//    = RemindOdo in km and neither Data nor Importo. A reminder row whose
//    Cost is 0 gives only its deadlines; with a Cost it gives the expense
//    first, then its deadlines. A row that is no reminder is always an
//    expense, even at 0 (work done for free is still on the record).
//  - The expense: Data, Importo (Cost) and Km (Odo) as for the Log.
//
// Every other section (## FavStations, ## Category, ## TripLog, ...) is
// skipped. Numbers have a decimal point; a decimal comma ("1,5") is read as
// well; an empty number is 0. A row of ## Log, ## Costs or ## CostCategories
// with fewer columns than it needs, a date or a number that cannot be read,
// a negative or impossible odometer, is a problem (its line and why) and
// gives no entry; the other rows are still read. Problems come in line order.
//
// Fuelio's backup names no currency, so `currency` stays empty.
ForeignImport ReadFuelioBackup(std::string_view bytes);

// A Fuelio backup as a person hands it over: the CSV itself, or a zip archive
// holding it (its first file whose name ends in "-sync.csv", else its first
// ".csv"). A zip that holds none, or cannot be read, is refused with why.
ForeignImport ReadFuelioBackupFile(std::string_view bytes);
