#pragma once

#include <string>
#include <vector>

// What one run of garagiona-cli left behind.
struct CliRun {
    int status = -1;
    std::string out; // stdout, byte for byte
    std::string err; // stderr, byte for byte
};

// Runs the garagiona-cli built with the tests (GARAGIONA_CLI) with `args`,
// each passed as one argument, and collects its exit status and output.
CliRun RunCli(const std::vector<std::string>& args);
