// The zip reader on any bytes: it never crashes, a file read is one whose
// name ends in the suffix asked for and is within the bound, a refusal says
// why and gives no bytes; and the bytes, put in a zip stored or deflated,
// come back whole.
#include "exchange/zip_entry.h"
#include "support/fuzz_check.h"

#include <zlib.h>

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

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string Deflate(std::string_view bytes) {
    z_stream stream{};
    FuzzCheck(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY) == Z_OK,
              "deflate starts");
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    FuzzCheck(deflate(&stream, Z_FINISH) == Z_STREAM_END, "deflate ends");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A zip of one file named vehicle-1-sync.csv holding the bytes.
std::string OneFileZip(std::string_view bytes, std::uint16_t method) {
    const std::string data = method == 8 ? Deflate(bytes) : std::string(bytes);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    const std::string name = "vehicle-1-sync.csv";
    std::string fields;
    Put16(fields, 20);
    Put16(fields, 0);
    Put16(fields, method);
    Put32(fields, 0);
    Put32(fields, crc);
    Put32(fields, static_cast<std::uint32_t>(data.size()));
    Put32(fields, static_cast<std::uint32_t>(bytes.size()));
    Put16(fields, static_cast<std::uint32_t>(name.size()));
    Put16(fields, 0);
    std::string zip;
    Put32(zip, 0x04034b50);
    zip += fields + name + data;
    const auto directoryAt = static_cast<std::uint32_t>(zip.size());
    Put32(zip, 0x02014b50);
    Put16(zip, 20);
    zip += fields;
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put32(zip, 0);
    Put32(zip, 0);
    zip += name;
    const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directoryAt;
    Put32(zip, 0x06054b50);
    Put32(zip, 0);
    Put16(zip, 1);
    Put16(zip, 1);
    Put32(zip, directorySize);
    Put32(zip, directoryAt);
    Put16(zip, 0);
    return zip;
}

void CheckRoundTrip(std::string_view bytes) {
    for (const std::uint16_t method : {std::uint16_t{0}, std::uint16_t{8}}) {
        const ZipEntry entry = ReadZipEntry(OneFileZip(bytes, method), "-sync.csv");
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
