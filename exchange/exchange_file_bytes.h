#pragma once

#include <filesystem>
#include <string>

// The bytes of an exchange file read whole, or why they could not be. A file
// that could not be read to its end gives no bytes at all, so that the import
// never rebuilds a register from part of a file.
struct ExchangeFileBytes {
    enum class Status {
        Read,        // `bytes` holds the whole file
        Missing,     // missing, or it cannot be opened
        NotAFile,    // a folder, a device, a pipe, a socket: refused unread
        ReadError,   // reading failed part way; `error` holds the errno
        OutOfMemory, // the file does not fit in memory
    };
    Status status = Status::Missing;
    std::string bytes;
    int error = 0;
};

// Opens `path` without waiting (a pipe without a writer would block), refuses
// anything but a regular file, and reads it to its end.
ExchangeFileBytes ReadExchangeFileBytes(const std::filesystem::path& path);
