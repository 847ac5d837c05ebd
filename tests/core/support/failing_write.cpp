/*
 * Makes a write function that counts the bytes written and fails once the count reaches its limit.
 */
#include "support/failing_write.h"

#include <algorithm>
#include <memory>
#include <unistd.h>

WriteFunction FailingWriteAt(std::size_t failAt, int error) {
    // Copies of the function share this count, which is never reset: a second file written with it
    // goes on from the first one's total.
    auto written = std::make_shared<std::size_t>(0);
    return [=](int fd, const char* data, std::size_t size) -> long {
        if (*written >= failAt) {
            errno = error;
            return -1;
        }
        const long done = ::write(fd, data, std::min(size, failAt - *written));
        if (done > 0) {
            *written += static_cast<std::size_t>(done);
        }
        return done;
    };
}
