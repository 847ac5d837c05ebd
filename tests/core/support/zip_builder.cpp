/*
 * Assembles a zip archive in memory from a list of members. Zip fills two strings in one pass, one
 * with local headers and data, the other with the central directory, then joins them and appends
 * the end record. The damage fields of a member change only its directory entry, so its local
 * header keeps the true CRC and sizes.
 */
#include "support/zip_builder.h"

#include <zlib.h>

#include <stdexcept>

namespace {

// Zip numbers are little-endian: 0x5821 goes out as the bytes 21 58. Bits above the low sixteen
// are dropped.
void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string Deflate(const std::string& bytes) {
    z_stream stream{};
    // Negative window bits give raw deflate data, without the zlib header and trailer, as zip
    // members need.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // deflateBound is an upper limit for the output, so one deflate call with Z_FINISH can do the
    // whole job.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // The stream is released before the result is tested, so the throw below leaks nothing.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("deflate did not finish");
    }
    return out;
}

std::uint32_t Crc(const std::string& bytes) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

} // namespace

// Local headers and data, then the central directory, then its end record.
std::string Zip(const std::vector<Member>& members) {
    std::string local;
    std::string central;
    for (const Member& member : members) {
        const std::string data = member.method == 8 ? Deflate(member.bytes) : member.bytes;
        // The CRC covers the uncompressed bytes, even when the member is deflated.
        const std::uint32_t crc = Crc(member.bytes);
        // Taken before this member is appended, so it marks where its local header starts; 0 for
        // the first.
        const auto offset = static_cast<std::uint32_t>(local.size());
        std::string fields; // version needed .. uncompressed size, shared by both headers
        Put16(fields, 20);
        Put16(fields, member.flags);
        Put16(fields, member.method);
        Put16(fields, 0);      // time
        Put16(fields, 0x5821); // date
        Put32(fields, crc);
        Put32(fields, static_cast<std::uint32_t>(data.size()));
        Put32(fields, static_cast<std::uint32_t>(member.bytes.size()));
        Put32(local, 0x04034b50);
        local += fields;
        Put16(local, static_cast<std::uint32_t>(member.name.size()));
        Put16(local, 0);
        local += member.name + data;

        Put32(central, 0x02014b50);
        Put16(central, 20); // version made by
        Put16(central, 20);
        Put16(central, member.flags);
        Put16(central, member.method);
        Put16(central, 0);
        Put16(central, 0x5821);
        Put32(central, crc ^ member.crcXor);
        Put32(central, static_cast<std::uint32_t>(data.size()) + member.extraClaimed);
        Put32(central, static_cast<std::uint32_t>(member.bytes.size()) ^ member.uncompressedXor);
        Put16(central, static_cast<std::uint32_t>(member.name.size()));
        Put16(central, 0); // extra
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += member.name;
    }
    std::string zip = local + central;
    // With no members this end record, 22 bytes long, is the whole archive.
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<std::uint32_t>(members.size()));
    Put16(zip, static_cast<std::uint32_t>(members.size()));
    Put32(zip, static_cast<std::uint32_t>(central.size()));
    Put32(zip, static_cast<std::uint32_t>(local.size()));
    Put16(zip, 0);
    return zip;
}
