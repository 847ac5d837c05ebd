#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One file taken out of a zip archive held in memory, as a Fuelio backup
// (a zip holding vehicle-<id>-sync.csv) or a Car Report folder sometimes
// comes. libzip reads the archive out of the bytes themselves.

// The largest file read out of an archive: 64 MiB.
inline constexpr std::size_t kZipEntryMaxBytes = std::size_t{64} * 1024 * 1024;

struct ZipEntry {
    bool found = false;
    std::string name;
    std::string bytes;
    std::string why;
};

// The bytes of the first file in the zip archive `bytes` whose name ends in
// `suffix` (e.g. "-sync.csv"; an empty suffix: the first file), stored or
// deflated; empty with `why` set (an Italian sentence) when the bytes are no
// zip, hold no such file, or it cannot be read (another compression method,
// encrypted, damaged, larger than the bound, more than 1032 bytes out for
// one byte in).
//
// Folders are skipped. The size and CRC-32 the central directory gives are
// checked against what is read; an archive whose directory cannot be read
// (offsets beyond the bytes, sizes without their ZIP64 record) is refused
// whole. `name` is set once a file is chosen, also when it cannot be read.
ZipEntry ReadZipEntry(std::string_view bytes, std::string_view suffix);

// The same for the first file whose name, after its last '/', is `fileName`
// without regard to ASCII case ("car.csv" finds "Car Report CSV/car.csv").
ZipEntry ReadZipEntryNamed(std::string_view bytes, std::string_view fileName);

// Whether the bytes begin like a zip archive: "PK\x03\x04".
bool LooksLikeZip(std::string_view bytes);
