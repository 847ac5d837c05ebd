#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One file taken out of a zip archive held in memory, as a Fuelio backup
// sometimes comes (a zip holding vehicle-<id>-sync.csv).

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
// encrypted, damaged, larger than the bound).
//
// The file is found through the central directory (its end record searched
// back from the end of the bytes, over at most 65,535 + 22 bytes); folders
// are skipped. The sizes and CRC-32 of the central directory are checked
// against what is read. ZIP64 archives and archives split over several disks
// are not read. `name` is set once a file is chosen, also when it cannot be
// read.
ZipEntry ReadZipEntry(std::string_view bytes, std::string_view suffix);

// Whether the bytes begin like a zip archive: "PK\x03\x04".
bool LooksLikeZip(std::string_view bytes);
