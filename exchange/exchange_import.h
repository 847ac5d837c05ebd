#pragma once

#include "records/rec_dx.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Messages of the import, shown by the window with an OK button; %1 stands for
// the file as the caller named it.
inline constexpr std::string_view kExchangeFileMissingText = "File Garagiona.csv non esistente";
inline constexpr std::string_view kImportNotAFileText =
    "%1 non è un file (è una cartella, un dispositivo o una pipe): importazione non eseguita.";
inline constexpr std::string_view kImportReadErrorText =
    "Errore durante la lettura di %1 (%2): importazione non eseguita.";
inline constexpr std::string_view kImportMemoryFullText =
    "Memoria Piena: importazione di %1 non eseguita.";

struct ImportResult {
    // False when the file is missing or cannot be opened.
    bool opened = false;
    // True when the whole file was read and its register appended; otherwise
    // the register is left exactly as it was.
    bool imported = false;
    // Texts to show, in order (UTF-8): why nothing was imported, or which
    // lines could not be read.
    std::vector<std::string> messages;
};

// Appends to `vehicles` the register held by the bytes of an exchange file,
// cut into records as exchange_records.h says and decoded as
// exchange_encoding.h says. A record that cannot be read (a quote never
// closed) adds nothing; the lines of all such records are named, by number,
// in one message; every other record is read.
//
// Only a record whose field 6 is a category keyword (exact case) is read: it
// adds an entry from fields 7 to 11. Any other record makes no vehicle and no
// entry; the lines of those that hold any text are named, by number, in one
// message ("Garagiona.csv: riga 1: categoria sconosciuta, riga saltata"), so
// that a heading typed into the sheet is no vehicle.
//
// A record with a plate (field 1 not empty) that an earlier record had goes
// to that earlier record's vehicle, however many records lie between (a sheet
// sorted by date); a record with another plate starts a new vehicle from
// fields 1 to 5. A record without plate belongs to the vehicle of the record
// before it when that one had no plate either, and starts a new vehicle
// otherwise. Each entry goes after the entries already read into that
// category of its vehicle, so that no entry read before is overwritten.
// Before each entry the category gets a trailing blank entry when it has
// none, and the entry is written there. A vehicle with neither Targa nor
// Tipo and no entry holding any text is left out: the blank vehicle an
// export ends with.
//
// When memory runs out, nothing is appended and the message says so.
ImportResult ImportExchangeBytes(std::string_view bytes, VehicleArray& vehicles);

// The same from a file, named in the messages as `path` is written. Only a
// regular file read to its end is imported: a missing or unopenable file
// gives "File Garagiona.csv non esistente" (`opened` false); a folder, device
// or pipe, a read error and running out of memory leave `vehicles` as they
// were with a message saying what failed.
ImportResult ImportExchangeFile(const std::filesystem::path& path, VehicleArray& vehicles);

// Takes one vehicle read from an exchange file, with all its entries.
using VehicleTaker = std::function<void(std::unique_ptr<CRecDx> vehicle)>;

// The reading of ImportExchangeBytes with the vehicles handed to `take` one
// by one, in file order, once every record is read, rather than appended to
// a register, and `fileName` named in the messages. When memory runs out the
// vehicles taken so far are the caller's to drop; `imported` is then false.
ImportResult ReadExchangeVehicles(std::string_view bytes, std::string_view fileName,
                                  const VehicleTaker& take);
