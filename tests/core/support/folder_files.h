#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The names of the files and folders in `folder`, sorted; what a save left
// behind beside the file it wrote.
std::vector<std::string> FolderFiles(const std::filesystem::path& folder);
