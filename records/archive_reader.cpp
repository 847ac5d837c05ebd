#include "records/archive_reader.h"

#include "records/code_page.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kMaxIndex = 0x3FFFFFFD;
constexpr std::size_t kMaxClassName = 63;
// The fewest bytes a record can take in the file: a 2-byte tag, five empty
// 8-bit strings of one byte each and, for a vehicle, five 2-byte counts.
constexpr std::size_t kMinEntryBytes = 2 + 5;
constexpr std::size_t kMinVehicleBytes = 2 + 5 + 5 * 2;

enum class Fault { EndOfFile, UnexpectedObject, BadSchema, BadFormat, OutOfMemory };

struct ArchiveFault {
    Fault fault;
};

std::string FaultText(Fault fault, const std::string& fileName) {
    auto withName = [&](std::string_view before, std::string_view after) {
        return std::string(before) + fileName + std::string(after);
    };
    switch (fault) {
    case Fault::EndOfFile:
        return "Tentativo di accedere a un file senza nome oltre la fine.";
    case Fault::UnexpectedObject:
        return withName("", " conteneva un oggetto imprevisto.");
    case Fault::BadSchema:
        return withName("", " contiene uno schema non corretto.");
    case Fault::BadFormat:
        return withName("Formato di ", " non valido.");
    case Fault::OutOfMemory:
        break;
    }
    return "Memoria insufficiente.";
}

class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes)
        : m_at(bytes.data()), m_end(m_at + bytes.size()) {}

    void Vehicles(VehicleArray& vehicles) {
        const std::uint64_t count = Count();
        vehicles.reserve(Capacity(count, vehicles.max_size(), kMinVehicleBytes) + 1);
        for (std::uint64_t i = 0; i < count; ++i) {
            vehicles.push_back(Vehicle());
        }
    }

private:
    [[noreturn]] static void Fail(Fault fault) { throw ArchiveFault{fault}; }

    std::size_t Left() const { return static_cast<std::size_t>(m_end - m_at); }

    void Need(std::size_t n) const {
        if (Left() < n) {
            Fail(Fault::EndOfFile);
        }
    }

    template <typename T> T Get() {
        Need(sizeof(T));
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(m_at[i])) << (8 * i));
        }
        m_at += sizeof(T);
        return value;
    }

    std::uint64_t Count() {
        const auto n16 = Get<std::uint16_t>();
        if (n16 != 0xFFFF) {
            return n16;
        }
        const auto n32 = Get<std::uint32_t>();
        return n32 != 0xFFFFFFFF ? n32 : Get<std::uint64_t>();
    }

    // Elements worth reserving for a count: the count is taken as read, but
    // only as many as the rest of the file could hold are allocated up front.
    std::size_t Capacity(std::uint64_t count, std::size_t maxSize, std::size_t minBytes) const {
        if (count > maxSize) {
            Fail(Fault::OutOfMemory);
        }
        return static_cast<std::size_t>(std::min<std::uint64_t>(count, Left() / minBytes));
    }

    void String(std::u16string& text) {
        bool wide = false;
        std::uint64_t length = Get<std::uint8_t>();
        if (length == 0xFF) {
            std::uint64_t w = Get<std::uint16_t>();
            if (w == 0xFFFE) {
                wide = true;
                w = Get<std::uint8_t>();
                if (w == 0xFF) {
                    w = Get<std::uint16_t>();
                }
            }
            length = w;
            if (w == 0xFFFF) {
                const auto n32 = Get<std::uint32_t>();
                length = n32 != 0xFFFFFFFF ? n32 : Get<std::uint64_t>();
            }
        }
        if (length > text.max_size()) {
            Fail(Fault::OutOfMemory);
        }
        const std::size_t n = static_cast<std::size_t>(length);
        if (!wide) {
            Need(n);
            text = DecodeCp1252(std::string_view(m_at, n));
            m_at += n;
            return;
        }
        if (n > Left() / 2) {
            Fail(Fault::EndOfFile);
        }
        text.resize(n);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(text.data(), m_at, 2 * n);
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                text[i] = static_cast<char16_t>(static_cast<unsigned char>(m_at[2 * i]) |
                                                static_cast<unsigned char>(m_at[2 * i + 1]) << 8);
            }
        }
        m_at += 2 * n;
    }

    std::uint32_t NextIndex() {
        if (m_nextIndex > kMaxIndex) {
            Fail(Fault::BadFormat);
        }
        return m_nextIndex++;
    }

    const RuntimeClass& ClassDescription() {
        const auto schema = Get<std::uint16_t>();
        const auto nameLength = Get<std::uint16_t>();
        if (nameLength > kMaxClassName || nameLength > Left()) {
            Fail(Fault::UnexpectedObject);
        }
        const RuntimeClass* found = FindRuntimeClass(std::string_view(m_at, nameLength));
        m_at += nameLength;
        if (found == nullptr) {
            Fail(Fault::UnexpectedObject);
        }
        if (schema != found->schema) {
            Fail(Fault::BadSchema);
        }
        m_classes.emplace_back(NextIndex(), found);
        return *found;
    }

    const RuntimeClass& KnownClass(std::uint32_t index) const {
        if (index == 0 || index >= m_nextIndex) {
            Fail(Fault::BadFormat);
        }
        const auto found = std::lower_bound(
            m_classes.begin(), m_classes.end(), index,
            [](const auto& entry, std::uint32_t wanted) { return entry.first < wanted; });
        if (found == m_classes.end() || found->first != index) {
            Fail(Fault::BadFormat); // the index belongs to an object
        }
        return *found->second;
    }

    // Reads the reference tag of a new record of class `expected` and gives
    // the record its index. Object tags are never written by the program and
    // would put a null or a shared record into the register: they are refused.
    void NewRecordTag(const RuntimeClass& expected) {
        const auto tag = Get<std::uint16_t>();
        const RuntimeClass* runtimeClass = nullptr;
        if (tag == 0xFFFF) {
            runtimeClass = &ClassDescription();
        } else if (tag == 0x7FFF) {
            const auto large = Get<std::uint32_t>();
            if ((large & 0x80000000u) == 0) {
                Fail(Fault::BadFormat);
            }
            runtimeClass = &KnownClass(large & 0x7FFFFFFFu);
        } else if ((tag & 0x8000u) != 0) {
            runtimeClass = &KnownClass(tag & 0x7FFFu);
        } else {
            Fail(Fault::BadFormat);
        }
        if (runtimeClass != &expected) {
            Fail(Fault::UnexpectedObject);
        }
        NextIndex();
    }

    std::unique_ptr<CRecSx> Entry() {
        NewRecordTag(CRecSx::Class());
        auto entry = std::make_unique<CRecSx>();
        for (std::u16string& text : entry->m_text) {
            String(text);
        }
        return entry;
    }

    std::unique_ptr<CRecDx> Vehicle() {
        NewRecordTag(CRecDx::Class());
        auto vehicle = std::make_unique<CRecDx>();
        for (std::u16string& text : vehicle->m_text) {
            String(text);
        }
        for (EntryArray& entries : vehicle->m_entries) {
            const std::uint64_t count = Count();
            // One more for the trailing blank entry added below.
            entries.reserve(Capacity(count, entries.max_size(), kMinEntryBytes) + 1);
            for (std::uint64_t i = 0; i < count; ++i) {
                entries.push_back(Entry());
            }
        }
        for (Category category : kAllCategories) {
            vehicle->EnsureBlankEntry(category);
        }
        return vehicle;
    }

    const char* m_at;
    const char* m_end;
    std::uint32_t m_nextIndex = 1;
    std::vector<std::pair<std::uint32_t, const RuntimeClass*>> m_classes;
};

} // namespace

void ReadArchive(std::string_view bytes, const std::string& fileName, VehicleArray& vehicles) {
    vehicles.clear();
    try {
        ArchiveReader(bytes).Vehicles(vehicles);
    } catch (const ArchiveFault& fault) {
        const ErrorIcon icon =
            fault.fault == Fault::OutOfMemory ? ErrorIcon::Exclamation : ErrorIcon::Stop;
        throw GaragionaError(FaultText(fault.fault, fileName), icon);
    } catch (const std::bad_alloc&) {
        throw GaragionaError(FaultText(Fault::OutOfMemory, fileName), ErrorIcon::Exclamation);
    } catch (const std::length_error&) {
        throw GaragionaError(FaultText(Fault::OutOfMemory, fileName), ErrorIcon::Exclamation);
    }
}
