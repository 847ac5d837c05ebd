#pragma once

#include "records/rec_dx.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reads the register from the bytes of a data file, replacing `vehicles`.
// Every vehicle read gets its trailing blank entries (EnsureBlankEntry for the
// five categories); the trailing blank vehicle is not added here. `vehicles`
// is left as it is until the bytes have been read to their end (or their
// damage): then a vehicle read alike to the one at its position in
// `vehicles` (the same texts, the same entries with the same texts) is kept
// as it is, and the others are new records. So reading back a register like
// the one in memory allocates almost nothing, and the result is what a read
// into an empty register gives.
//
// The bytes are treated as hostile: no count or length makes it allocate more
// than what is left of `bytes` can hold, and the two fixed levels (vehicles,
// then entries) bound the nesting. On malformed bytes it throws GaragionaError
// with the text of the cause, `fileName` standing for %1:
//   cut short                       "Tentativo di accedere a un file senza nome oltre la fine."
//   unknown, long or cut class name,
//   or a record of the wrong class  "%1 conteneva un oggetto imprevisto."
//   schema other than 1             "%1 contiene uno schema non corretto."
//   object tag (null or back-reference), bad class index, or more than
//   0x3FFFFFFD indices              "Formato di %1 non valido."
//   count or length beyond what memory could hold
//                                   "Memoria insufficiente." (ErrorIcon::Exclamation)
// `vehicles` then holds the vehicles read completely, and nothing else.
// Bytes after the last vehicle are ignored.
void ReadArchive(std::string_view bytes, const std::string& fileName, VehicleArray& vehicles);

// Brings the next bytes of a data file into `buffer`, at most `size` of them,
// and returns how many; 0 at the end of the file. Throws to end the read.
using ArchiveReadFunction = std::function<std::size_t(char* buffer, std::size_t size)>;

// The same rules, errors and result, for a file read in pieces through `read`
// instead of held whole in memory: only a small buffer is kept, which grows
// only for a text longer than itself, and then no more than twice what the
// file has delivered. `sizeHint` is the size the file is expected to have;
// it only bounds what is reserved for counts, never what is read. An
// exception thrown by `read` ends the read and passes through unchanged,
// leaving `vehicles` exactly as they were.
void ReadArchive(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                 const std::string& fileName, VehicleArray& vehicles);

// Receives the records of a data file one by one.
struct ArchiveVisitor {
    // A vehicle with its five texts; its entry arrays are empty.
    std::function<void(const CRecDx& vehicle)> vehicle;
    // An entry of the vehicle visited last, in one of its categories.
    std::function<void(Category category, const CRecSx& entry)> entry;
};

// Reads a data file in pieces through `read` as the ReadArchive above does,
// with the same rules and errors, but builds no register: each record is
// given to `visit` as soon as it is read, in the order of the register
// ReadArchive would build, trailing blank entries included (the vehicle first,
// then its entries category by category). Memory stays that of one record and
// a small buffer, whatever the size of the file. On an error, what was read
// before the damage has been visited, possibly the start of the vehicle the
// damage is in.
void VisitArchive(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                  const std::string& fileName, const ArchiveVisitor& visit);

// One text of a record as the data file holds it, not decoded: one byte a
// code unit in Windows-1252, or, when `wide`, two bytes a unit in UTF-16, low
// byte first.
struct ArchiveText {
    std::string_view bytes;
    bool wide = false;

    bool empty() const { return bytes.empty(); }
};

// The text itself, decoded.
std::u16string DecodeArchiveText(const ArchiveText& text);

// The five texts of a record, in the order of its fields.
using ArchiveTexts = std::array<ArchiveText, 5>;

// Receives the texts of the records of a data file one by one, as they stand
// in the bytes read: the views hold only for the call.
struct ArchiveTextVisitor {
    // The texts of a vehicle.
    std::function<void(const ArchiveTexts& vehicle)> vehicle;
    // The texts of an entry of the vehicle visited last, in one of its
    // categories.
    std::function<void(Category category, const ArchiveTexts& entry)> entry;
};

// VisitArchive without the records: the same records in the same order,
// trailing blank entries included (five empty texts), each given as the texts
// the file holds, so that a caller that only copies them elsewhere decodes
// them once, into what it makes. Memory stays that of a small buffer, which
// holds one record's texts whole.
void VisitArchiveTexts(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                       const std::string& fileName, const ArchiveTextVisitor& visit);

// Reads a data file in pieces through `read` to its end, or to its damage,
// with the rules and errors of VisitArchive, but builds and decodes nothing:
// every text is stepped over. For a caller that must know the file whole
// before it makes anything of it (VisitCheckedDataFileTexts).
void CheckArchive(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                  const std::string& fileName);
