/*
 * Measures the memory and CPU time of the running process, and runs another program to collect
 * what it prints. The memory figures come from one search of /proc/self/status by key, the CPU
 * time from getrusage. Running a program goes through a pipe: spawn, close the parent's write end,
 * read to the end, then wait for the exit status, in that order.
 */
#include "bench/support/peak_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// "VmHWM:     12345 kB" -> 12345 * 1024.
std::size_t StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t keyLength = std::strlen(key);
    while (std::getline(status, line)) {
        // The key includes its colon, so it matches one whole field name. stoull skips the blanks
        // before the number and stops at the unit.
        if (line.compare(0, keyLength, key) == 0) {
            return static_cast<std::size_t>(std::stoull(line.substr(keyLength))) * 1024;
        }
    }
    return 0;
}

// Closes a pipe end when it goes.
class PipeEnd {
public:
    explicit PipeEnd(int fd) : m_fd(fd) {}
    PipeEnd(const PipeEnd&) = delete;
    PipeEnd& operator=(const PipeEnd&) = delete;
    ~PipeEnd() { Close(); }
    int Get() const { return m_fd; }
    // The -1 makes a second call do nothing, so the destructor after an early Close cannot close a
    // descriptor number that has since been reused.
    void Close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

} // namespace

std::size_t PeakResidentBytes() {
    return StatusBytes("VmHWM:");
}

std::size_t ResidentBytes() {
    return StatusBytes("VmRSS:");
}

double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::optional<std::string> RunForOutput(const std::filesystem::path& program,
                                        const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    PipeEnd readEnd(fds[0]);
    PipeEnd writeEnd(fds[1]);

    std::vector<std::string> words;
    words.push_back(program.string());
    words.insert(words.end(), args.begin(), args.end());
    // argv points into the strings of `words`, which must not change until the spawn is done.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, readEnd.Get());
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, words.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // read reports the end only once every write end is closed; with this one open the loop below
    // would wait forever.
    writeEnd.Close();
    if (spawned != 0) {
        return std::nullopt;
    }

    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(readEnd.Get(), buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    // Waiting comes after reading, because a program that fills the pipe blocks until someone
    // empties it.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}
