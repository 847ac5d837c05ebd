#include "support/as_nobody.h"

#include <cstdio>
#include <exception>
#include <grp.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

bool RunAsNobody(const std::function<bool()>& body) {
    std::fflush(nullptr); // what is buffered is written once, by the parent
    const pid_t child = ::fork();
    if (child == 0) {
        const bool privileged = ::geteuid() == 0;
        const bool dropped = !privileged || (::setgroups(0, nullptr) == 0 &&
                                             ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
        bool passed = false;
        if (!dropped) {
            std::fputs("cannot become user 65534\n", stderr);
        } else {
            // Nothing may leave the child but its exit status: an exception
            // reaching the test framework would run the other tests in it.
            try {
                passed = body();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "exception as user 65534: %s\n", error.what());
            } catch (...) {
                std::fputs("exception as user 65534\n", stderr);
            }
        }
        std::fflush(nullptr); // _exit writes nothing of what the body printed
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void GiveToNobody(const std::filesystem::path& path) {
    if (::geteuid() == 0 && ::chown(path.c_str(), kNobody, kNobody) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " to user 65534");
    }
}
