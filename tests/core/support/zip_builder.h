#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Zip archives assembled byte by byte for the tests and the zip reader's fuzz
// target, stored or deflated with zlib, and damaged on purpose where a member
// asks for it. Needs no test framework: a zlib failure throws.

// A file written into a test archive. `method` is written as is; only 8 is
// deflated, any other keeps the bytes as they are.
struct Member {
    std::string name;
    std::string bytes;
    std::uint16_t method = 8;
    std::uint16_t flags = 0;
    std::uint32_t crcXor = 0;          // spoils the CRC written in the directory
    std::uint32_t extraClaimed = 0;    // added to the compressed size in the directory
    std::uint32_t uncompressedXor = 0; // spoils the uncompressed size in the directory
};

// Local headers and data, then the central directory, then its end record.
std::string Zip(const std::vector<Member>& members);
