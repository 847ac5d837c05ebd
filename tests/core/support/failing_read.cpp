/*
 * Makes a read function that goes by the descriptor's own file offset, so it keeps no count
 * between calls.
 */
#include "support/failing_read.h"

#include <algorithm>
#include <sys/types.h>
#include <unistd.h>

ReadFunction FailingReadAt(std::size_t failAt, int error) {
    return [=](int fd, char* buffer, std::size_t size) -> long {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at < 0 || static_cast<std::size_t>(at) >= failAt) {
            errno = error;
            return -1;
        }
        // With failAt 5, a read of 100 bytes from offset 0 is cut to 5; the next one starts at 5
        // and fails.
        return ::read(fd, buffer, std::min(size, failAt - static_cast<std::size_t>(at)));
    };
}
