#pragma once

#include <filesystem>
#include <string>

// The whole contents of the file at `path`. Throws GaragionaError
// "Errore durante la lettura di %1: %2." when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
