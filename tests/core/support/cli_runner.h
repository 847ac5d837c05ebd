#pragma once

#include <string>
#include <vector>

// What one run of garagiona-cli left behind.
struct CliRun {
    int status = -1;
    std::string out; // stdout, byte for byte
    std::string err; // stderr, byte for byte
};

// Where the standard output of a run goes.
enum class CliStdout {
    Collected, // into CliRun::out
    FullDisk,  // /dev/full: every write fails with ENOSPC
    Closed,    // no descriptor 1 at all
};

// Limits for one run; 0: none.
struct CliLimits {
    unsigned long memoryKiB = 0; // address space (RLIMIT_AS), as `ulimit -v` sets it
    unsigned seconds = 0;        // then the run is killed; status 124, as `timeout` gives
    CliStdout stdoutTo = CliStdout::Collected;
};

// Runs the garagiona-cli built with the tests (GARAGIONA_CLI) with `args`,
// each passed as one argument, and collects its exit status and output.
CliRun RunCli(const std::vector<std::string>& args, const CliLimits& limits = {});

// The least address space, in KiB and to 500 KiB, under which garagiona-cli
// starts at all (its help exits 0): the libraries it is linked to (ICU,
// through libical, maps some 35 MiB) set it, so a test that puts the program
// under a memory limit counts its limit from here. Measured once a process.
unsigned long CliStartKiB();

// True when the tests and the program are built with AddressSanitizer, which
// reserves more address space than any memory limit a test would set.
constexpr bool kBuiltWithAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif
