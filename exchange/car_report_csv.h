#pragma once

#include "exchange/foreign_import.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

// Reads the CSV backup of Car Report and of Autu Mandu, which continues it:
// one file per table of the app's database, in a folder. Each car of
// car.csv is a vehicle of its own.

// The files of the folder, by their name in lower case ("car.csv"), as bytes.
using CarReportTables = std::map<std::string, std::string>;

struct CarReportImport {
    // False when the backup is refused whole; `refusal` then says why,
    // naming the file and the line.
    bool readable = true;
    std::string refusal;
    // One per car, in the order of car.csv: its `plate` and `tipo` are its
    // car__name (the app keeps no plate, make or model); its `notes` say
    // when it is set aside (suspended_since) and how many incomes were left
    // out.
    std::vector<ForeignImport> cars;
};

// The tables as the app writes them since 3.24.1: UTF-8, comma-separated,
// an empty line, then the header of fixed English names (matched in any
// order, without regard to case), then the rows (CsvRowReader). car.csv is
// needed; fuel_type.csv, station.csv, refueling.csv, other_cost.csv and
// reminder.csv are read when they are there.
//  - Dates yyyy-MM-dd'T'HH:mm:ss.SSS with an offset ("+0100") are the local
//    day they name; decimals are in the US form with comma grouping
//    ("1,240.5"); integers plain digits. A date or a number in another form
//    (the phone's language of the versions before 3.24.1, or ';' between
//    the fields) refuses the backup, naming the file and line.
//  - refueling.csv: Carburante entries. Descrizione "Pieno" or "Parziale"
//    (partial), the fuel of fuel_type.csv (category gasoline Benzina, diesel
//    Gasolio, gas GPL or Metano when its name says metano, electricity
//    Elettrico; another category: the name as written), then " - " and the
//    station, " - " and the note; Importo `price` (the total), Euro/Litro
//    price / volume, Km `mileage`.
//  - other_cost.csv: a title starting with Bollo, Assicurazione or
//    Revisione (any case) goes to that category, every other to
//    Manutenzione; Descrizione the title, then " - " and the note. A cost
//    that recurs (recurrence_interval 1 daily, 2 monthly, 3 quarterly, 4
//    yearly, every recurrence_multiplier of them) is one entry per
//    occurrence from its date up to its end_date or `today`, the first with
//    its mileage; its next occurrence after `today`, when the end date does
//    not come first, is a deadline (a Data, no Importo). A negative price is
//    an income: not imported, counted in the car's notes.
//  - reminder.csv: a deadline by date, start_date plus the time span
//    (after_time_span_unit 0 days, 1 months, 2 years, times
//    after_time_span_count), and one by odometer, start_mileage plus
//    after_distance, each when given; the title as Descrizione, the
//    category as for the costs.
// A row whose car_id names no car of car.csv is a problem of the first car
// (its line and why); one of a table without a car refuses nothing.
CarReportImport ReadCarReportTables(const CarReportTables& tables, std::chrono::sys_days today);
