#pragma once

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
