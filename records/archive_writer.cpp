#include "records/archive_writer.h"

#include <bit>
#include <cstdint>

namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kLargeTag = 0x7FFF;
constexpr std::uint32_t kLargeClassFlag = 0x80000000;
constexpr std::uint16_t kSmallClassFlag = 0x8000;
constexpr std::uint32_t kLargestSmallIndex = 0x7FFE;

// Bytes of a string with its FF FE FF marker and its longest length form,
// of a count, and of a reference tag with a class description.
constexpr std::size_t kStringOverhead = 3 + 1 + 2 + 4 + 8;
constexpr std::size_t kCountBytes = 2 + 4 + 8;
constexpr std::size_t kTagBytes = 2 + 2 + 2 + 6;

template <std::size_t N> std::size_t TextsBound(const std::array<std::u16string, N>& texts) {
    std::size_t bytes = 0;
    for (const std::u16string& text : texts) {
        bytes += kStringOverhead + 2 * text.size();
    }
    return bytes;
}

// An upper bound of the archive size, so that the buffer is allocated once.
std::size_t SizeBound(const VehicleArray& vehicles) {
    std::size_t bytes = kCountBytes;
    for (const auto& vehicle : vehicles) {
        bytes += kTagBytes + TextsBound(vehicle->m_text);
        for (const EntryArray& entries : vehicle->m_entries) {
            bytes += kCountBytes;
            for (const auto& entry : entries) {
                bytes += kTagBytes + TextsBound(entry->m_text);
            }
        }
    }
    return bytes;
}

class ArchiveWriter {
public:
    explicit ArchiveWriter(std::string& out) : m_out(out) {}

    void Vehicles(const VehicleArray& vehicles) {
        Count(vehicles.size());
        for (const auto& vehicle : vehicles) {
            Vehicle(*vehicle);
        }
    }

private:
    template <typename T> void Put(T value) {
        char bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes[i] = static_cast<char>(value >> (8 * i));
        }
        m_out.append(bytes, sizeof(T));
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

    void String(const std::u16string& text) {
        const std::uint64_t n = text.size();
        m_out.append("\xFF\xFE\xFF", 3);
        if (n <= 254) {
            Put(static_cast<std::uint8_t>(n));
        } else {
            Put(std::uint8_t{0xFF});
            if (n <= 0xFFFD) {
                Put(static_cast<std::uint16_t>(n));
            } else {
                Put(std::uint16_t{0xFFFF});
                if (n <= 0xFFFFFFFE) {
                    Put(static_cast<std::uint32_t>(n));
                } else {
                    Put(std::uint32_t{0xFFFFFFFF});
                    Put(n);
                }
            }
        }
        if constexpr (std::endian::native == std::endian::little) {
            m_out.append(reinterpret_cast<const char*>(text.data()), 2 * text.size());
        } else {
            for (char16_t unit : text) {
                Put(static_cast<std::uint16_t>(unit));
            }
        }
    }

    // The reference tag of a new record of a class; `classIndex` is 0 until
    // the class has been described in this file.
    void ClassTag(const RuntimeClass& runtimeClass, std::uint32_t& classIndex) {
        if (classIndex == 0) {
            Put(kNewClassTag);
            Put(static_cast<std::uint16_t>(runtimeClass.schema));
            Put(static_cast<std::uint16_t>(runtimeClass.name.size()));
            m_out.append(runtimeClass.name);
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
        ClassTag(CRecSx::Class(), m_entryClass);
        for (const std::u16string& text : entry.m_text) {
            String(text);
        }
    }

    void Vehicle(const CRecDx& vehicle) {
        ClassTag(CRecDx::Class(), m_vehicleClass);
        for (const std::u16string& text : vehicle.m_text) {
            String(text);
        }
        for (const EntryArray& entries : vehicle.m_entries) {
            Count(entries.size());
            for (const auto& entry : entries) {
                Entry(*entry);
            }
        }
    }

    std::string& m_out;
    std::uint32_t m_nextIndex = 1;
    std::uint32_t m_vehicleClass = 0;
    std::uint32_t m_entryClass = 0;
};

} // namespace

std::string WriteArchive(const VehicleArray& vehicles) {
    std::string out;
    out.reserve(SizeBound(vehicles));
    ArchiveWriter(out).Vehicles(vehicles);
    return out;
}
