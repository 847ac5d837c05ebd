#pragma once

#include "datafile/atomic_file.h"

#include <cerrno>
#include <cstddef>

// A write function for WriteFileAtomically that writes the first `failAt`
// bytes of the file and then fails with `error` (ENOSPC: the disk is full).
WriteFunction FailingWriteAt(std::size_t failAt, int error = ENOSPC);
