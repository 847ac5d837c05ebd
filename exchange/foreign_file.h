#pragma once

#include "exchange/zip_entry.h"

#include <cstddef>
#include <filesystem>
#include <string>

// The file of another program chosen for an import (a Fuelio backup or the
// zip holding it, a LubeLogger export), read whole before its reader sees it.

// The largest such file: as large as a file taken out of a zip may be.
inline constexpr std::size_t kForeignFileMaxBytes = kZipEntryMaxBytes;

// The bytes of the file at `path`. Throws GaragionaError "Errore durante la
// lettura di %1: %2." naming the file when it cannot be read, is not a
// regular file or is larger than kForeignFileMaxBytes (ReadWholeFile).
std::string ReadForeignFile(const std::filesystem::path& path);
