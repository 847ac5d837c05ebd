#pragma once

#include "datafile/archive_vehicle.h"
#include "datafile/atomic_file.h"
#include "records/rec_dx.h"

#include <functional>
#include <string>

// The register in the object-archive byte layout of the data file: the vehicle
// array as a count and one reference per vehicle, each vehicle with its five
// texts and five entry arrays, depth first, with one shared sequence of class
// and object indices. Counts and UTF-16 string lengths take the shortest of
// their forms; the first record of a class carries its description (tag 0xFFFF),
// later ones the known-class tag (0x8000 | index, or 0x7FFF and the 32-bit
// 0x80000000 | index once the index reaches 0x7FFF).
//
// The arrays are written exactly as they are: the caller adds the trailing
// blank entries in memory afterwards (EnsureTrailingBlankEntries).
std::string WriteArchive(const VehicleArray& vehicles);

// The same bytes handed to `put` in pieces as they are made, through a small
// buffer, so that a large register is never held a second time as bytes.
void WriteArchive(const VehicleArray& vehicles, const BytesSink& put);

// Writes one vehicle, with its entries, into the archive being made: the
// bytes of the CRecDx with the same texts and entries.
using VehicleWrite = std::function<void(const ArchiveVehicle& vehicle)>;
// Hands `write` the vehicles of the archive, one by one, in order.
using VehicleProducer = std::function<void(const VehicleWrite& write)>;

// The same bytes for a register that is never whole in memory: `count`
// vehicles handed over one by one by `produce`. Throws std::logic_error when
// it hands over any other number, since the count comes first in the file.
void WriteArchive(std::size_t count, const VehicleProducer& produce, const BytesSink& put);

// Thrown by WriteArchiveCountLast when the vehicles reach 0xFFFF, whose count
// takes the long form: more bytes than the two kept for it.
struct ArchiveCountTooLong {};

// The same bytes in one pass over vehicles whose number is known only at the
// end: two bytes are kept for the count, which `patch` writes once the last
// vehicle is. Returns the number of vehicles. Throws ArchiveCountTooLong as
// soon as the count would need its long form; what was handed to `put` is
// then of no use.
std::size_t WriteArchiveCountLast(const VehicleProducer& produce, const BytesSink& put,
                                  const BytesPatch& patch);
