// The zip reader on any bytes: it never crashes, a file read is one whose
// name ends in the suffix asked for and is within the bound, a refusal says
// why and gives no bytes; and the bytes, put in a zip stored or deflated,
// come back whole.
#include "exchange/zip_entry.h"
#include "support/fuzz_check.h"
#include "support/zip_builder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckRead(std::string_view bytes, std::string_view suffix) {
    const ZipEntry entry = ReadZipEntry(bytes, suffix);
    if (entry.found) {
        FuzzCheck(entry.why.empty(), "a file read has no reason for a refusal");
        FuzzCheck(entry.bytes.size() <= kZipEntryMaxBytes, "a file read is within the bound");
        FuzzCheck(
            entry.name.size() >= suffix.size() &&
                entry.name.compare(entry.name.size() - suffix.size(), suffix.size(), suffix) == 0,
            "a file read has the suffix asked for");
        FuzzCheck(entry.name.empty() || entry.name.back() != '/', "a folder is never read");
    } else {
        FuzzCheck(!entry.why.empty(), "a refusal says why");
        FuzzCheck(entry.bytes.empty(), "a refusal gives no bytes");
    }
}

void CheckRoundTrip(std::string_view bytes) {
    for (const std::uint16_t method : {std::uint16_t{0}, std::uint16_t{8}}) {
        const ZipEntry entry =
            ReadZipEntry(Zip({{"vehicle-1-sync.csv", std::string(bytes), method}}), "-sync.csv");
        FuzzCheck(entry.found, "a file put in a zip is read");
        FuzzCheck(entry.name == "vehicle-1-sync.csv", "under its name");
        FuzzCheck(entry.bytes == bytes, "whole");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRead(bytes, "-sync.csv");
    CheckRead(bytes, "");
    CheckRoundTrip(bytes);
    return 0;
}
