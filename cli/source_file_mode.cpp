#include "cli/source_file_mode.h"

#include <system_error>

namespace fs = std::filesystem;

std::optional<fs::perms> SourceFileMode(const std::string& source) {
    std::error_code error;
    const fs::file_status status = fs::status(source, error);
    if (error) {
        return std::nullopt;
    }
    return status.permissions() | fs::perms::owner_read | fs::perms::owner_write;
}
