/*
 * Lists one folder without entering its subfolders, sorting the names because directory iteration
 * has no fixed order.
 */
#include "support/folder_files.h"

#include <algorithm>

std::vector<std::string> FolderFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
