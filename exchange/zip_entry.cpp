#include "exchange/zip_entry.h"

#include "exchange/visible_text.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kMaxCommentSize = 65535;
// Deflate never gives more than 1032 bytes for one byte read (a length of
// 258 in two bits): a larger uncompressed size is a lie.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(U16(bytes, at)) |
           (static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16);
}

// Whether [at, at + size) lies inside the bytes; sizes come from the input,
// so the sum is made without overflow.
bool Inside(std::string_view bytes, std::uint64_t at, std::uint64_t size) {
    return at <= bytes.size() && size <= bytes.size() - at;
}

ZipEntry Failure(std::string why, std::string name = {}) {
    ZipEntry entry;
    entry.name = std::move(name);
    entry.why = std::move(why);
    return entry;
}

// The chosen file as a reason names it; its name, the archive's bytes, made
// visible.
std::string About(const std::string& name) {
    return "Il file \"" + VisibleText(std::string_view(name)) + "\" nell'archivio zip";
}

// The position of the end of central directory record, or npos.
std::size_t FindEnd(std::string_view bytes) {
    if (bytes.size() < kEndSize) {
        return std::string_view::npos;
    }
    const std::size_t last = bytes.size() - kEndSize;
    const std::size_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
    for (std::size_t at = last + 1; at-- > first;) {
        if (U32(bytes, at) == kEndSignature &&
            at + kEndSize + U16(bytes, at + 20) <= bytes.size()) {
            return at;
        }
    }
    return std::string_view::npos;
}

struct Central {
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressed = 0;
    std::uint32_t uncompressed = 0;
    std::uint32_t localOffset = 0;
};

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Inflates raw deflate data into exactly `size` bytes; false when the data is
// damaged or gives another size.
bool Inflate(std::string_view data, std::uint32_t size, std::string& out) {
    // One byte more than expected, so that data giving more shows itself.
    out.assign(static_cast<std::size_t>(size) + 1, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = Z_OK;
    do {
        result = inflate(&stream, Z_NO_FLUSH);
    } while (result == Z_OK);
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced != size) {
        return false;
    }
    out.resize(size);
    return true;
}

ZipEntry ReadChosen(std::string_view bytes, const Central& central) {
    const std::string& name = central.name;
    if ((central.flags & 1U) != 0) {
        return Failure(About(name) + " è cifrato e non può essere letto.", name);
    }
    if (central.compressed == 0xFFFFFFFF || central.uncompressed == 0xFFFFFFFF ||
        central.localOffset == 0xFFFFFFFF) {
        return Failure(About(name) + " è in formato ZIP64, che non è supportato.", name);
    }
    if (central.method != 0 && central.method != 8) {
        return Failure(About(name) + " è compresso con un metodo non supportato (" +
                           std::to_string(central.method) + ").",
                       name);
    }
    if (central.uncompressed > kZipEntryMaxBytes) {
        return Failure(About(name) + " è più grande di 64 MiB e non viene letto.", name);
    }
    const std::string damaged = About(name) + " è danneggiato.";
    if (!Inside(bytes, central.localOffset, kLocalSize) ||
        U32(bytes, central.localOffset) != kLocalSignature) {
        return Failure(damaged, name);
    }
    const std::uint64_t dataAt = std::uint64_t{central.localOffset} + kLocalSize +
                                 U16(bytes, central.localOffset + 26) +
                                 U16(bytes, central.localOffset + 28);
    if (!Inside(bytes, dataAt, central.compressed)) {
        return Failure(About(name) + " è troncato: l'archivio è incompleto o danneggiato.", name);
    }
    const std::string_view data =
        bytes.substr(static_cast<std::size_t>(dataAt), central.compressed);
    ZipEntry entry;
    entry.name = name;
    if (central.method == 0) {
        if (central.compressed != central.uncompressed) {
            return Failure(damaged, name);
        }
        entry.bytes.assign(data);
    } else if (central.uncompressed > std::uint64_t{central.compressed} * kMaxDeflateRatio ||
               !Inflate(data, central.uncompressed, entry.bytes)) {
        return Failure(damaged, name);
    }
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(entry.bytes.data()),
              static_cast<uInt>(entry.bytes.size()));
    if (crc != central.crc) {
        return Failure(About(name) + " è danneggiato: il controllo CRC non corrisponde.", name);
    }
    entry.found = true;
    return entry;
}

} // namespace

bool LooksLikeZip(std::string_view bytes) {
    return bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

ZipEntry ReadZipEntry(std::string_view bytes, std::string_view suffix) {
    const std::size_t end = FindEnd(bytes);
    if (end == std::string_view::npos) {
        return Failure(LooksLikeZip(bytes)
                           ? "L'archivio zip è incompleto: manca l'indice finale dei file."
                           : "Il file non è un archivio zip.");
    }
    const std::uint16_t disk = U16(bytes, end + 4);
    const std::uint16_t directoryDisk = U16(bytes, end + 6);
    const std::uint16_t count = U16(bytes, end + 10);
    const std::uint32_t directorySize = U32(bytes, end + 12);
    const std::uint32_t directoryAt = U32(bytes, end + 16);
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryAt == 0xFFFFFFFF) {
        return Failure("L'archivio zip è in formato ZIP64, che non è supportato.");
    }
    if (disk != 0 || directoryDisk != 0 || U16(bytes, end + 8) != count) {
        return Failure("L'archivio zip è diviso in più volumi, che non sono supportati.");
    }
    if (std::uint64_t{directoryAt} + directorySize > end) {
        return Failure("L'archivio zip è danneggiato: l'indice dei file non è leggibile.");
    }
    const std::string_view directory = bytes.substr(directoryAt, directorySize);
    std::size_t at = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (!Inside(directory, at, kCentralSize) || U32(directory, at) != kCentralSignature) {
            return Failure("L'archivio zip è danneggiato: l'indice dei file non è leggibile.");
        }
        const std::size_t nameSize = U16(directory, at + 28);
        const std::size_t extraSize = U16(directory, at + 30);
        const std::size_t commentSize = U16(directory, at + 32);
        const std::size_t next = at + kCentralSize + nameSize + extraSize + commentSize;
        if (next > directory.size()) {
            return Failure("L'archivio zip è danneggiato: l'indice dei file non è leggibile.");
        }
        const std::string_view name = directory.substr(at + kCentralSize, nameSize);
        if (!name.empty() && name.back() != '/' && EndsWith(name, suffix)) {
            Central central;
            central.name.assign(name);
            central.flags = U16(directory, at + 8);
            central.method = U16(directory, at + 10);
            central.crc = U32(directory, at + 16);
            central.compressed = U32(directory, at + 20);
            central.uncompressed = U32(directory, at + 24);
            central.localOffset = U32(directory, at + 42);
            return ReadChosen(bytes, central);
        }
        at = next;
    }
    if (suffix.empty()) {
        return Failure("L'archivio zip non contiene file.");
    }
    return Failure("L'archivio zip non contiene un file il cui nome finisce in \"" +
                   std::string(suffix) + "\".");
}
