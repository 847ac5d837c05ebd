#pragma once

#include <filesystem>

// A private folder of its own under the system's temporary folder (TMPDIR,
// or /tmp), for a library that can only write a file by its name: made
// with mode 0700 and removed, with everything in it, when the object goes.
class ScratchFolder {
public:
    // Throws GaragionaError naming `forFile`, the file the work is for, when
    // the folder cannot be made.
    explicit ScratchFolder(const std::filesystem::path& forFile);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
