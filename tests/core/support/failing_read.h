#pragma once

#include "datafile/register_file.h"

#include <cerrno>
#include <cstddef>

// A read function for LoadDataFile that hands over the file's bytes before
// offset `failAt` as ::read does, and fails with `error` (EIO: a device
// error) for any read that starts at or after it.
ReadFunction FailingReadAt(std::size_t failAt, int error = EIO);
