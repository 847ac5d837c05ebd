#pragma once

#include <string_view>

// Standard output as the commands write it: every write checked, and one
// that failed told on standard error as "Impossibile scrivere l'uscita:
// <cause>." with the exit status 1, so that a report sent to a full disk or
// a closed output never passes for an empty one.

// Makes descriptors 0, 1 and 2 open before the command opens anything: one
// left closed by the caller gets /dev/null, opened the other way round
// (standard output and error for reading), so that writes to it fail as
// they would have, and no file the command opens (the data file, the lock,
// a temporary file) becomes its standard output and takes what is printed.
void KeepStandardDescriptorsOpen();

// Writes `bytes` to stdout; returns 0, or the errno of the write that failed.
int WriteToStdout(std::string_view bytes);

// The exit status once a command has written its output: 0 when `error` (the
// errno of an earlier write that failed, 0 for none) is 0 and stdout flushes
// with no error on it; otherwise 1, after the message on stderr.
int OutputStatus(int error = 0);
