#pragma once

#include "exchange/foreign_import.h"

#include <string_view>

// Which other program a file comes from, told by its content rather than by
// its name or by the filter of a file dialog.
enum class ForeignKind { Fuelio, LubeLogger, Drivvo, Unknown };

// Fuelio: a zip archive (a backup as Fuelio saves it) or bytes that hold the
// "## Vehicle" section. LubeLogger: a first line that is not blank (after a
// byte-order mark) with the comma-separated columns Date and Cost or Date and
// Odometer, named without regard to case, blanks or quotes around them.
// Drivvo: a line that opens one of its sections, "##Refuelling", "##Expense"
// or "##Service". A Car Report backup, a folder of files, is not told here.
ForeignKind RecogniseForeignKind(std::string_view bytes);

// The file read by the reader of its kind (ReadFuelioBackupFile,
// ReadLubeLoggerCsv, ReadDrivvoCsv); one of none of these kinds is refused,
// naming them. `kind`,
// when given, receives the kind recognised.
ForeignImport ReadForeignImport(std::string_view bytes, ForeignKind* kind = nullptr);

// The refusal of a file of neither kind.
inline constexpr std::string_view kNotAKnownProgramFile =
    "non è né un backup di Fuelio (manca la sezione ## Vehicle) né un'esportazione CSV di "
    "LubeLogger (manca l'intestazione con Date e Cost) o di Drivvo (manca la sezione "
    "##Refuelling, ##Expense o ##Service)";
