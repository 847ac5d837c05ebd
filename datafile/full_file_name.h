#pragma once

#include <filesystem>
#include <string>

// A file's path as the messages name it: made absolute, or as given when
// that fails.
std::string FullFileName(const std::filesystem::path& path);
