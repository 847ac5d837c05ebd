#pragma once

#include "datafile/archive_reader.h"
#include "datafile/atomic_file.h"
#include "datafile/read_function.h"
#include "records/garagiona_error.h"
#include "records/rec_dx.h"

#include <cstddef>
#include <filesystem>
#include <functional>

// The data file: the whole register in the object-archive byte layout
// (datafile/archive_reader.h and datafile/archive_writer.h give the rules).

// The error of a data file whose contents are damaged (not one that could
// not be read): the vehicles read completely before the damage are kept.
class DamagedDataFileError : public GaragionaError {
public:
    using GaragionaError::GaragionaError;
};

// The error of a data file that is there but could not be read to its end
// (a device error, no permission to open it): nothing is known of its
// contents, so the register in memory is left exactly as it was. Saving that
// register over the file could replace vehicles that were never read.
class DataFileReadError : public GaragionaError {
public:
    using GaragionaError::GaragionaError;
};

// Whether LoadDataFile keeps a copy of a damaged data file beside it. The
// window keeps one; a read-only inspection tool must not write anything.
enum class DamagedFileCopy { Keep, Skip };

// LoadData: when the data file exists and can be read, replaces `vehicles` by
// its contents; when there is no file at the path (or no regular file: a
// folder, a pipe), leaves them unchanged. Then appends the trailing blank
// vehicle (AppendTrailingBlankVehicle).
//
// On a damaged file throws DamagedDataFileError with the text of the cause
// (the full path standing for %1): `vehicles` then holds the vehicles read
// completely, the trailing blank vehicle is not appended, and, with
// DamagedFileCopy::Keep, the damaged bytes have been kept beside the file as
// "<name>.danneggiato<ext>" (then "-2", "-3", ..., never overwriting an
// earlier copy; a copy already holding the same bytes is named again instead
// of made twice), with the file's own permission bits, before anything could
// replace them; the message ends with one more line naming the copy, or
// saying that it could not be made.
//
// When the file is there but cannot be opened (other than for not being
// there), or a read of it fails (a device error), throws DataFileReadError
// "Errore durante la lettura di %1: %2." with the system's reason for %2
// (SystemErrorText); `vehicles` are then exactly as they were. The file is
// read in pieces, and the register in memory changes only once the file has
// been read to its end or its damage; a vehicle read alike to the one at its
// position in memory is kept as it is (ReadArchive), so a reload after an
// edit allocates only for what the edit changed.
void LoadDataFile(const std::filesystem::path& path, VehicleArray& vehicles,
                  DamagedFileCopy copy = DamagedFileCopy::Keep);

// The same, with every read of the file going through `read`: the seam by
// which tests and the fuzz target hand the file over in pieces of the sizes
// they choose, or make a read fail. An empty `read` is the system's read.
void LoadDataFile(const std::filesystem::path& path, VehicleArray& vehicles, DamagedFileCopy copy,
                  const ReadFunction& read);

// The records LoadDataFile (with DamagedFileCopy::Skip) would put in the
// register, given one by one to `visit` in register order as they are read
// (VisitArchive), the trailing blank vehicle last, without the register ever
// being built. Throws the errors LoadDataFile throws; on one, the records
// read before it have been visited.
void VisitDataFile(const std::filesystem::path& path, const ArchiveVisitor& visit);

// VisitDataFile with each record given as the texts the file holds
// (VisitArchiveTexts); the trailing blank vehicle is five empty texts.
void VisitDataFileTexts(const std::filesystem::path& path, const ArchiveTextVisitor& visit);

// VisitDataFileTexts of a file first read through to its end and found sound
// (CheckArchive, which steps over every text): for damage or a failed read
// nothing is visited and the error VisitDataFileTexts gives is thrown. The
// file is opened once, so that the file visited is the one checked. `dump`
// prints through it, so that a damaged file prints its error and nothing else.
void VisitCheckedDataFileTexts(const std::filesystem::path& path, const ArchiveTextVisitor& visit);

// SaveData: writes the register atomically (temporary file, sync, rename),
// each entry array exactly as it is in memory. Throws GaragionaError naming
// the file when it cannot be written; the old file is then left whole.
//
// The program's save also ends every category in memory with a blank entry
// once the register is written: callers run EnsureTrailingBlankEntries right
// after SaveDataFile returns. So the file holds the arrays as they were, and
// memory afterwards holds the trailing blank entries. SaveDataFile itself
// never changes the register, whether it succeeds or fails.
void SaveDataFile(const std::filesystem::path& path, const VehicleArray& vehicles);

// The same, with every write of the file going through `write` (the seam by
// which tests make a save fail at a chosen byte, datafile/atomic_file.h).
void SaveDataFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                  const WriteFunction& write);

// Ends every category of every vehicle with a blank entry (EnsureBlankEntry
// for the five categories, in order), as a save leaves the register in memory.
void EnsureTrailingBlankEntries(VehicleArray& vehicles);

// The trailing blank vehicle rule of a load: when the register is empty or its
// last vehicle's Tipo is not empty, appends a blank vehicle with no entries.
// The other texts of the last vehicle are not looked at.
void AppendTrailingBlankVehicle(VehicleArray& vehicles);
