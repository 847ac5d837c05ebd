#include "datafile/data_file_open.h"

#include "datafile/full_file_name.h"
#include "datafile/system_error_text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

Descriptor::~Descriptor() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

int OpenRegularFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = 0;
        return -1;
    }
    return fd;
}

bool NoDataFile(int openError) {
    return openError == 0 || openError == ENOENT || openError == ENOTDIR;
}

std::string ReadErrorText(const fs::path& path, int error) {
    return "Errore durante la lettura di " + FullFileName(path) + ": " + SystemErrorText(error) +
           ".";
}

std::uint64_t OpenFileSize(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}
