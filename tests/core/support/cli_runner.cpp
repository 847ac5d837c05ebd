#include "support/cli_runner.h"

#include "support/temp_dir.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: a'b becomes 'a'\''b'.
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

} // namespace

CliRun RunCli(const std::vector<std::string>& args, const CliLimits& limits) {
    const TempDir dir;
    std::string command;
    if (limits.memoryKiB != 0) {
        command += "ulimit -v " + std::to_string(limits.memoryKiB) + " && ";
    }
    command += "exec ";
    if (limits.seconds != 0) {
        command += "timeout " + std::to_string(limits.seconds) + " ";
    }
    command += ShellQuoted(GARAGIONA_CLI);
    for (const std::string& arg : args) {
        command += ' ';
        command += ShellQuoted(arg);
    }
    switch (limits.stdoutTo) {
    case CliStdout::Collected:
        command += " >" + ShellQuoted(dir.File("out").string());
        break;
    case CliStdout::FullDisk:
        command += " >/dev/full";
        break;
    case CliStdout::Closed:
        command += " >&-";
        break;
    }
    command += " 2>";
    command += ShellQuoted(dir.File("err").string());
    command += " </dev/null";
    CliRun run;
    const int raw = std::system(command.c_str());
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (limits.stdoutTo == CliStdout::Collected) {
        run.out = ReadFileBytes(dir.File("out"));
    }
    run.err = ReadFileBytes(dir.File("err"));
    return run;
}

unsigned long CliStartKiB() {
    static const unsigned long start = [] {
        // The program starts under `high` and not under `low`.
        unsigned long low = 0;
        unsigned long high = 1024 * 1024;
        while (high - low > 500) {
            const unsigned long middle = (low + high) / 2;
            if (RunCli({"--help"}, {middle}).status == 0) {
                high = middle;
            } else {
                low = middle;
            }
        }
        return high;
    }();
    return start;
}
