#include "cli/standard_output.h"

#include "datafile/system_error_text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// What a failed write to standard output means, in words for the user.
std::string OutputErrorCause(int error) {
    switch (error) {
    case EBADF:
        return "l'uscita standard è chiusa";
    case EPIPE:
        return "il programma che la leggeva l'ha chiusa";
    default:
        return SystemErrorText(error);
    }
}

} // namespace

void KeepStandardDescriptorsOpen() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // The lowest free descriptor: this one, the lower ones being open.
        const int opened = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY));
        if (opened >= 0 && opened != fd) {
            ::close(opened);
        }
    }
}

int WriteToStdout(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size()) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
}

int OutputStatus(int error) {
    errno = 0;
    if (std::fflush(stdout) != 0 && error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    if (error == 0 && std::ferror(stdout) != 0) {
        error = EIO; // a write failed that was not checked: the cause is gone
    }
    if (error == 0) {
        return 0;
    }
    std::fprintf(stderr, "Impossibile scrivere l'uscita: %s.\n", OutputErrorCause(error).c_str());
    return 1;
}
