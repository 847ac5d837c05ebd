#pragma once

#include <cstddef>
#include <functional>

// Reads at most `size` bytes of the open file `fd` into `buffer` the way
// ::read does: returns how many (0 at the end of the file), or -1 with errno set.
// The readers of files take one as the seam by which tests and the fuzz
// targets hand a file over in pieces of the sizes they choose, or make a read
// fail; an empty one is the system's read.
using ReadFunction = std::function<long(int fd, char* buffer, std::size_t size)>;
