#pragma once

#include "datafile/read_function.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

// No bound on the size of the file ReadWholeFile reads.
inline constexpr std::size_t kAnyFileSize = std::numeric_limits<std::size_t>::max();

// The whole contents of the regular file at `path`, read with the system's
// open and read (every read through `read` when it is given). The file is
// opened without waiting: a pipe without a writer is refused at once, like a
// folder or a device, never waited on. Throws GaragionaError "Errore durante
// la lettura di %1: %2." (the full path for %1) when the file cannot be
// opened, is not a regular file, holds more than `maxBytes` bytes (%2 then
// names the limit), cannot be read to its end or does not fit in memory;
// nothing else.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = kAnyFileSize,
                          const ReadFunction& read = {});
