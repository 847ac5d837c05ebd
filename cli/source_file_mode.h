#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The permission bits a file that a command makes from `source` gets when it
// is not there yet: those of `source`, with the owner's read and write bits,
// so that a register's export is as private as the register. Empty when
// `source` cannot be looked at (the umask then rules).
std::optional<std::filesystem::perms> SourceFileMode(const std::string& source);
