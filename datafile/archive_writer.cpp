#include "datafile/archive_writer.h"

#include "datafile/archive_string.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kLargeTag = 0x7FFF;
constexpr std::uint32_t kLargeClassFlag = 0x80000000;
constexpr std::uint16_t kSmallClassFlag = 0x8000;
constexpr std::uint32_t kLargestSmallIndex = 0x7FFE;

// Bytes of a count in its shortest form.
std::size_t CountBytes(std::size_t n) {
    return n <= 0xFFFE ? 2 : n <= 0xFFFFFFFE ? 6 : 14;
}

// A reference tag takes at most 6 bytes (the large known-class form); the
// first record of each of the two classes carries its description instead.
constexpr std::size_t kTagBytes = 6;
constexpr std::size_t kClassDescriptionBytes = 2 * (2 + 2 + 2 + 6);
// The most a record takes before its texts: its tag, or the description of
// its class.
constexpr std::size_t kRecordHeadBytes = kClassDescriptionBytes / 2;

template <std::size_t N> std::size_t TextsBytes(const std::array<std::u16string, N>& texts) {
    std::size_t bytes = 0;
    for (const std::u16string& text : texts) {
        bytes += ArchiveStringBytes(text.size());
    }
    return bytes;
}

// The size of the archive, exact but for the tags, counted at their largest:
// at most four bytes a record more than is written.
std::size_t SizeBound(const VehicleArray& vehicles) {
    std::size_t bytes = CountBytes(vehicles.size()) + kClassDescriptionBytes;
    for (const auto& vehicle : vehicles) {
        bytes += kTagBytes + TextsBytes(vehicle->m_text);
        for (const EntryArray& entries : vehicle->m_entries) {
            bytes += CountBytes(entries.size());
            for (const auto& entry : entries) {
                bytes += kTagBytes + TextsBytes(entry.m_text);
            }
        }
    }
    return bytes;
}

class ArchiveWriter {
public:
    // Writes from `out` on, which must have room for SizeBound bytes.
    explicit ArchiveWriter(char* out) : m_at(out) {}

    // Writes into a buffer of its own, handing each piece of about
    // kPieceBytes to `put` as it fills; Flush hands over the rest.
    explicit ArchiveWriter(const BytesSink& put)
        : m_put(&put), m_buffer(std::make_unique_for_overwrite<char[]>(kPieceBytes)),
          m_capacity(kPieceBytes) {
        m_at = m_buffer.get();
    }

    void Flush() {
        if (m_put != nullptr && m_at != m_buffer.get()) {
            (*m_put)(
                std::string_view(m_buffer.get(), static_cast<std::size_t>(m_at - m_buffer.get())));
            m_at = m_buffer.get();
        }
    }

    void Vehicles(const VehicleArray& vehicles) {
        Room(CountBytes(vehicles.size()));
        Count(vehicles.size());
        for (const auto& vehicle : vehicles) {
            Vehicle(*vehicle);
        }
    }

    void Vehicle(const CRecDx& vehicle) {
        Room(kRecordHeadBytes + TextsBytes(vehicle.m_text));
        ClassTag(CRecDx::Class(), m_vehicleClass);
        for (const std::u16string_view text : vehicle.m_text) {
            String(text);
        }
        for (const EntryArray& entries : vehicle.m_entries) {
            Room(CountBytes(entries.size()));
            Count(entries.size());
            for (const auto& entry : entries) {
                Entry(entry);
            }
        }
    }

    // Just past the last byte written.
    char* End() const { return m_at; }

private:
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

    // Makes room for the next `bytes` bytes: hands what is written on when the
    // buffer cannot hold them, and grows it for a record larger than itself.
    // Writing into a block sized up front, there is always room.
    void Room(std::size_t bytes) {
        if (m_put == nullptr ||
            bytes <= m_capacity - static_cast<std::size_t>(m_at - m_buffer.get())) {
            return;
        }
        Flush();
        if (bytes > m_capacity) {
            // Flushed: nothing in the buffer to keep.
            m_buffer = std::make_unique_for_overwrite<char[]>(bytes);
            m_capacity = bytes;
            m_at = m_buffer.get();
        }
    }

    template <typename T> void Put(T value) { m_at = PutLittleEndian(m_at, value); }

    void Append(const void* data, std::size_t n) {
        std::memcpy(m_at, data, n);
        m_at += n;
    }

    void Count(std::uint64_t n) {
        if (n <= 0xFFFE) {
            Put(static_cast<std::uint16_t>(n));
            return;
        }
        Put(std::uint16_t{0xFFFF});
        if (n <= 0xFFFFFFFE) {
            Put(static_cast<std::uint32_t>(n));
            return;
        }
        Put(std::uint32_t{0xFFFFFFFF});
        Put(n);
    }

    void String(std::u16string_view text) { m_at = PutArchiveString(m_at, text); }

    // The reference tag of a new record of a class; `classIndex` is 0 until
    // the class has been described in this file.
    void ClassTag(const RuntimeClass& runtimeClass, std::uint32_t& classIndex) {
        if (classIndex == 0) {
            Put(kNewClassTag);
            Put(static_cast<std::uint16_t>(runtimeClass.schema));
            Put(static_cast<std::uint16_t>(runtimeClass.name.size()));
            Append(runtimeClass.name.data(), runtimeClass.name.size());
            classIndex = m_nextIndex++;
        } else if (classIndex <= kLargestSmallIndex) {
            Put(static_cast<std::uint16_t>(kSmallClassFlag | classIndex));
        } else {
            Put(kLargeTag);
            Put(kLargeClassFlag | classIndex);
        }
        ++m_nextIndex; // the record itself
    }

    void Entry(const CRecSx& entry) {
        Room(kRecordHeadBytes + TextsBytes(entry.m_text));
        ClassTag(CRecSx::Class(), m_entryClass);
        for (const std::u16string_view text : entry.m_text) {
            String(text);
        }
    }

    const BytesSink* m_put = nullptr;
    // The buffer, never zero-filled: every byte handed on is written first.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    char* m_at;
    std::uint32_t m_nextIndex = 1;
    std::uint32_t m_vehicleClass = 0;
    std::uint32_t m_entryClass = 0;
};

} // namespace

std::string WriteArchive(const VehicleArray& vehicles) {
    // One allocation, filled through a plain pointer, then cut to what was written.
    std::string out(SizeBound(vehicles), '\0');
    ArchiveWriter writer(out.data());
    writer.Vehicles(vehicles);
    out.resize(static_cast<std::size_t>(writer.End() - out.data()));
    return out;
}

void WriteArchive(const VehicleArray& vehicles, const BytesSink& put) {
    ArchiveWriter writer(put);
    writer.Vehicles(vehicles);
    writer.Flush();
}
