#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Opening the data file for reading, and the texts of what goes wrong then.

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// A descriptor of the file opened for reading; -1 when it cannot be opened
// (errno says why) or is not a regular file (a folder, a pipe; errno is then 0).
int OpenRegularFile(const std::filesystem::path& path);

// Whether the failure to open the data file means that there is none: no
// entry at the path, or no regular file there.
bool NoDataFile(int openError);

// A file that is there but could not be read, with the errno that says why.
struct ReadFailure {
    int error;
};

// "Errore durante la lettura di %1: %2." for the file and the errno.
std::string ReadErrorText(const std::filesystem::path& path, int error);

// The size of the open file `fd`; 0 when it cannot be told.
std::uint64_t OpenFileSize(int fd);
