#include "support/file_reader.h"

#include <cstdio>
#include <sys/wait.h>

namespace {

// A word for the shell, in single quotes.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

} // namespace

ReaderRun ReadWith(const std::string& script, const std::filesystem::path& file) {
    const std::string command = Quoted(GARAGIONA_PYTHON3) + " " +
                                Quoted(std::string(GARAGIONA_TEST_READERS) + "/" + script) + " " +
                                Quoted(file.string()) + " 2>&1";
    ReaderRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string out;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        run.lines.push_back(out.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return run;
}
