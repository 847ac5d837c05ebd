#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder under the system temporary folder for one test, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path File(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The whole contents of a file; throws std::runtime_error when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Creates or replaces a file with exactly `bytes`; throws std::runtime_error on failure.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
