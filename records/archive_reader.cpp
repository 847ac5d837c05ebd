#include "records/archive_reader.h"

#include "records/code_page.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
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
// Texts of either record.
constexpr std::size_t kTextCount = 5;
static_assert(CRecSx::kFieldCount == kTextCount && CRecDx::kFieldCount == kTextCount);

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

// UTF-16LE code units straight from the bytes, so that a text is built in one
// step: one allocation of the right size, no zero fill and no second copy.
class Utf16LeUnits {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char16_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const char16_t*;
    using reference = char16_t;

    Utf16LeUnits() = default;
    explicit Utf16LeUnits(const char* at) : m_at(at) {}

    char16_t operator*() const {
        return static_cast<char16_t>(static_cast<unsigned char>(m_at[0]) |
                                     static_cast<unsigned char>(m_at[1]) << 8);
    }
    Utf16LeUnits& operator++() {
        m_at += 2;
        return *this;
    }
    Utf16LeUnits operator++(int) {
        Utf16LeUnits before = *this;
        m_at += 2;
        return before;
    }
    bool operator==(const Utf16LeUnits&) const = default;

private:
    const char* m_at = nullptr;
};

class ArchiveReader {
public:
    // All the bytes at once.
    explicit ArchiveReader(std::string_view bytes)
        : m_at(bytes.data()), m_end(m_at + bytes.size()) {}

    // The bytes in pieces, brought by `read` into a buffer of the reader's own.
    ArchiveReader(const ArchiveReadFunction& read, std::uint64_t sizeHint)
        : m_read(&read), m_unread(sizeHint) {}

    // Reads the vehicle array into `vehicles`, which must be empty. The old
    // vehicle at each position lends its records to the new one read there:
    // the texts of a record are read into the block it already has where that
    // is the size a fresh block would get, so that reading back a register much
    // like the one in memory allocates and frees next to nothing. The result
    // is the same as a read into new records; a vehicle whose read fails is
    // destroyed, whatever it lent.
    void Vehicles(VehicleArray& vehicles, VehicleArray& old) {
        const std::uint64_t count = Count();
        vehicles.reserve(Capacity(count, vehicles.max_size(), kMinVehicleBytes) + 1);
        for (std::uint64_t i = 0; i < count; ++i) {
            std::unique_ptr<CRecDx> vehicle =
                i < old.size() ? std::move(old[static_cast<std::size_t>(i)]) : nullptr;
            if (vehicle == nullptr) {
                vehicle = std::make_unique<CRecDx>();
            }
            Vehicle(*vehicle);
            vehicles.push_back(std::move(vehicle));
        }
    }

    // Reads the vehicle array record by record into records of its own,
    // reused from one record to the next, and gives each to `visit` as it
    // comes: a vehicle with its texts (its entry arrays empty), then its
    // entries category by category, each category ended by a blank entry
    // unless its last one is blank, as Vehicles leaves it. A vehicle is
    // visited before its entries are read, so a damaged file may have had
    // part of a vehicle visited that Vehicles would not keep.
    void Visit(const ArchiveVisitor& visit) {
        m_keepBlocks = true;
        const std::uint64_t count = Count();
        Capacity(count, VehicleArray().max_size(), kMinVehicleBytes);
        CRecDx vehicle;
        CRecSx entry;
        const CRecSx blank;
        for (std::uint64_t i = 0; i < count; ++i) {
            NewRecordTag(CRecDx::Class());
            Texts(vehicle.m_text);
            visit.vehicle(vehicle);
            for (const Category category : kAllCategories) {
                const std::uint64_t entries = Count();
                Capacity(entries, EntryArray().max_size(), kMinEntryBytes);
                bool endsBlank = false;
                for (std::uint64_t e = 0; e < entries; ++e) {
                    Entry(entry);
                    visit.entry(category, entry);
                    endsBlank = entry.IsBlank();
                }
                if (!endsBlank) {
                    visit.entry(category, blank);
                }
            }
        }
    }

private:
    // The smallest piece asked of `read`.
    static constexpr std::size_t kPiece = std::size_t{1} << 16;

    [[noreturn]] static void Fail(Fault fault) { throw ArchiveFault{fault}; }

    // Bytes at hand; what is left of the file when all of it is in memory.
    std::size_t Left() const { return static_cast<std::size_t>(m_end - m_at); }

    // What is left of the file as far as is known: the bytes at hand and those
    // the file is expected to hold beyond them.
    std::uint64_t FileLeft() const { return Left() + m_unread; }

    // True when at least n bytes are at hand, after fetching more if need be.
    bool Have(std::size_t n) { return Left() >= n || Fetch(n); }

    void Need(std::size_t n) {
        if (!Have(n)) {
            Fail(Fault::EndOfFile);
        }
    }

    // Moves the bytes at hand to the front of the buffer and reads more after
    // them until n bytes are at hand or the file ends. The buffer grows only
    // when it is full of bytes read, so it never holds more than twice what
    // the file has delivered, whatever length a hostile file announces.
    bool Fetch(std::size_t n) {
        if (m_read == nullptr) {
            return false;
        }
        std::size_t have = Left();
        if (have > 0 && m_at != m_buffer.data()) {
            std::memmove(m_buffer.data(), m_at, have);
        }
        while (have < n) {
            if (have == m_buffer.size()) {
                m_buffer.resize(std::max(2 * m_buffer.size(), kPiece));
            }
            const std::size_t got = (*m_read)(m_buffer.data() + have, m_buffer.size() - have);
            if (got == 0) {
                break;
            }
            have += got;
            m_unread -= std::min<std::uint64_t>(got, m_unread);
        }
        m_at = m_buffer.data();
        m_end = m_at + have;
        return have >= n;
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
        return static_cast<std::size_t>(std::min<std::uint64_t>(count, FileLeft() / minBytes));
    }

    // Reads one text into `text`, whose buffer is kept from one text to the next.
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
        // n is at most max_size(), far below half the range of size_t.
        if (!Have(2 * n)) {
            Fail(Fault::EndOfFile);
        }
        text.resize(n);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(text.data(), m_at, 2 * n);
        } else {
            std::copy(Utf16LeUnits(m_at), Utf16LeUnits(m_at + 2 * n), text.begin());
        }
        m_at += 2 * n;
    }

    // Reads the five texts of a record into `texts`, in one block: into the
    // block they already have when the new texts take exactly its size.
    template <std::size_t N> void Texts(RecordTexts<N>& texts) {
        static_assert(N == kTextCount);
        std::array<std::u16string_view, N> views;
        for (std::size_t i = 0; i < N; ++i) {
            String(m_texts[i]);
            views[i] = m_texts[i];
        }
        if (m_keepBlocks) {
            texts.AssignKeepingBlock(views);
        } else {
            texts.Assign(views);
        }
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
        if (nameLength > kMaxClassName || !Have(nameLength)) {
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

    void Entry(CRecSx& entry) {
        NewRecordTag(CRecSx::Class());
        Texts(entry.m_text);
    }

    // Reads a vehicle into `vehicle`, a new one or one lent by the old
    // register: every text and every entry array is read anew, the entries it
    // already has being read into, the others made, and any left over
    // destroyed.
    void Vehicle(CRecDx& vehicle) {
        NewRecordTag(CRecDx::Class());
        Texts(vehicle.m_text);
        for (EntryArray& entries : vehicle.m_entries) {
            const std::uint64_t count = Count();
            // One more for the trailing blank entry added below.
            entries.reserve(Capacity(count, entries.max_size(), kMinEntryBytes) + 1);
            std::size_t read = 0;
            for (; read < count; ++read) {
                if (read == entries.size()) {
                    entries.push_back(std::make_unique<CRecSx>());
                }
                Entry(*entries[read]);
            }
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(read), entries.end());
        }
        for (Category category : kAllCategories) {
            vehicle.EnsureBlankEntry(category);
        }
    }

    const char* m_at = nullptr;
    const char* m_end = nullptr;
    const ArchiveReadFunction* m_read = nullptr;
    std::uint64_t m_unread = 0; // bytes the file is expected to hold beyond those at hand
    std::vector<char> m_buffer; // the bytes at hand, when the file is read in pieces
    std::uint32_t m_nextIndex = 1;
    // The texts of the record being read, before they go into its block.
    std::array<std::u16string, kTextCount> m_texts;
    // True when one record is read into again and again: its block is kept
    // for any texts that fit in it.
    bool m_keepBlocks = false;
    std::vector<std::pair<std::uint32_t, const RuntimeClass*>> m_classes;
};

// Runs `read` over `reader`, turning its faults into the error of the file.
template <typename ReadRecords>
void WithFileErrors(const std::string& fileName, const ReadRecords& read) {
    try {
        read();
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

void Read(ArchiveReader reader, const std::string& fileName, VehicleArray& vehicles) {
    // The old register is taken aside and lends its vehicles one by one to the
    // new one; whatever is left of it goes when this returns or throws.
    VehicleArray old = std::move(vehicles);
    vehicles.clear();
    WithFileErrors(fileName, [&] { reader.Vehicles(vehicles, old); });
}

} // namespace

void VisitArchive(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                  const std::string& fileName, const ArchiveVisitor& visit) {
    ArchiveReader reader(read, sizeHint);
    WithFileErrors(fileName, [&] { reader.Visit(visit); });
}

void ReadArchive(std::string_view bytes, const std::string& fileName, VehicleArray& vehicles) {
    Read(ArchiveReader(bytes), fileName, vehicles);
}

void ReadArchive(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                 const std::string& fileName, VehicleArray& vehicles) {
    Read(ArchiveReader(read, sizeHint), fileName, vehicles);
}
