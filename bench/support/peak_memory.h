#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Resident memory of this process as the kernel counts it (/proc/self/status),
// in bytes: the peak so far (VmHWM) and the present size (VmRSS). Zero when it
// cannot be read. The peak belongs to the address space, so a program started
// by exec begins with its own, whatever the process that started it held.
std::size_t PeakResidentBytes();
std::size_t ResidentBytes();

// User and system CPU time this process has used, in seconds.
double ProcessCpuSeconds();

// Runs `program` with `args` in a new process and returns what it wrote on
// its standard output, or nothing when it could not run or did not exit with 0.
std::optional<std::string> RunForOutput(const std::filesystem::path& program,
                                        const std::vector<std::string>& args);
