#include "datafile/archive_reader.h"

#include "records/code_page.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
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
// The room reserved for a category's entries assumes at least half of an
// entry's size in memory in the file for each, so that a false count never
// reserves more than twice the rest of the file; a true count of smaller
// entries only makes the array grow as it is read.
constexpr std::size_t kReservedEntryBytes = sizeof(CRecSx) / 2;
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

// The units of `text` at `out`, inline where the reader decodes.
inline void DecodeText(const ArchiveText& text, char16_t* out) {
    if (!text.wide) {
        DecodeCp1252(text.bytes, out);
        return;
    }
    const std::size_t n = text.bytes.size() / 2;
    if constexpr (std::endian::native == std::endian::little) {
        if (n != 0) {
            std::memcpy(out, text.bytes.data(), 2 * n);
        }
    } else {
        const char* at = text.bytes.data();
        std::copy(Utf16LeUnits(at), Utf16LeUnits(at + 2 * n), out);
    }
}

// The five texts of one record as read, one after the other in a buffer
// kept from record to record: reading a record allocates nothing once the
// buffer has grown to its longest texts.
class TextUnits {
public:
    // The longest text a file may announce, as for any std::u16string.
    static inline const std::size_t kMaxUnits = std::u16string().max_size();

    void Clear() { m_count = 0; }

    // Room for the n units of the next text, which ends after them; never a
    // null pointer, even for no units, so that it may go to memcpy as it is.
    char16_t* Append(std::size_t n) {
        const std::size_t begin = m_count == 0 ? 0 : m_ends[m_count - 1];
        if (m_units == nullptr || n > m_capacity - begin) {
            Grow(begin + n);
        }
        m_ends[m_count++] = begin + n;
        return m_units.get() + begin;
    }

    std::u16string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return {m_units.get() + begin, m_ends[i] - begin};
    }

private:
    void Grow(std::size_t needed) {
        const std::size_t capacity = std::max({needed, 2 * m_capacity, std::size_t{256}});
        auto units = std::make_unique_for_overwrite<char16_t[]>(capacity);
        if (m_count > 0) {
            std::memcpy(units.get(), m_units.get(), m_ends[m_count - 1] * sizeof(char16_t));
        }
        m_units = std::move(units);
        m_capacity = capacity;
    }

    std::unique_ptr<char16_t[]> m_units;
    std::size_t m_capacity = 0;
    std::array<std::size_t, kTextCount> m_ends{};
    std::size_t m_count = 0; // texts appended since Clear
};

class ArchiveReader {
public:
    // All the bytes at once.
    explicit ArchiveReader(std::string_view bytes)
        : m_at(bytes.data()), m_end(m_at + bytes.size()) {}

    // The bytes in pieces, brought by `read` into a buffer of the reader's own.
    ArchiveReader(const ArchiveReadFunction& read, std::uint64_t sizeHint)
        : m_read(&read), m_unread(sizeHint) {}

    // Reads the vehicle array over `vehicles`, the register in memory, which
    // is left as it is until the array has been read to its end: a vehicle
    // whose texts and entries are those of the vehicle at its position in
    // memory is kept, allocating nothing, and any other is made anew. So an
    // exception of the read (a file that can no longer be read) leaves the
    // register whole, and reading back a register much like the one in memory
    // costs little more than comparing the two. Damage in the file leaves
    // the vehicles read completely, as a read into an empty register does.
    void Vehicles(VehicleArray& vehicles) {
        VehicleArray read;
        try {
            const std::uint64_t count = Count();
            // One more for the trailing blank vehicle the caller may add.
            read.reserve(Capacity(count, read.max_size(), kMinVehicleBytes) + 1);
            for (std::uint64_t i = 0; i < count; ++i) {
                const CRecDx* old =
                    i < vehicles.size() ? vehicles[static_cast<std::size_t>(i)].get() : nullptr;
                read.push_back(Vehicle(old));
            }
        } catch (const ArchiveFault&) {
            Keep(read, vehicles);
            throw;
        } catch (const std::bad_alloc&) {
            Keep(read, vehicles);
            throw;
        } catch (const std::length_error&) {
            Keep(read, vehicles);
            throw;
        }
        Keep(read, vehicles);
    }

    // Reads the vehicle array record by record into records of its own,
    // reused from one record to the next, and gives each to `visit` as it
    // comes: a vehicle with its texts (its entry arrays empty), then its
    // entries category by category, each category ended by a blank entry
    // unless its last one is blank, as Vehicles leaves it. A vehicle is
    // visited before its entries are read, so a damaged file may have had
    // part of a vehicle visited that Vehicles would not keep.
    void Visit(const ArchiveVisitor& visit) {
        CRecDx vehicle;
        CRecSx entry;
        const CRecSx blank;
        WalkEndingBlank(
            [&] {
                ReadTexts();
                ReuseTexts(vehicle.m_text);
                visit.vehicle(vehicle);
            },
            [&](Category category) {
                ReadTexts();
                ReuseTexts(entry.m_text);
                visit.entry(category, entry);
                return entry.IsBlank();
            },
            [&](Category category) { visit.entry(category, blank); });
    }

    // Visit with the texts as the file holds them, read in place: the
    // record's bytes are stepped over once `visit` has returned.
    void VisitTexts(const ArchiveTextVisitor& visit) {
        static const ArchiveTexts blank{};
        ArchiveTexts texts;
        WalkEndingBlank(
            [&] {
                const std::size_t bytes = TextsInPlace(texts);
                visit.vehicle(texts);
                m_at += bytes;
            },
            [&](Category category) {
                const std::size_t bytes = TextsInPlace(texts);
                visit.entry(category, texts);
                m_at += bytes;
                return BlankTexts(texts);
            },
            [&](Category category) { visit.entry(category, blank); });
    }

    // Reads the vehicle array to its end, or to its damage, as Visit does,
    // but steps over every text without decoding it.
    void Check() {
        Walk([&] { SkipTexts(); }, [&](Category) { SkipTexts(); }, [](Category) {});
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

    // The value of type T at `pos` bytes past m_at, low byte first, with
    // m_at left where it is.
    template <typename T> T GetAt(std::size_t pos) {
        Need(pos + sizeof(T));
        const char* at = m_at + pos;
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(at[i])) << (8 * i));
        }
        return value;
    }

    template <typename T> T Get() {
        const T value = GetAt<T>(0);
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

    // The records of the vehicle array in the order of the file, each from
    // its tag on: `vehicle()` reads what follows a vehicle's tag up to its
    // first count, `entry(category)` what follows an entry's tag, and
    // `categoryEnd(category)` comes after the last entry of a category.
    template <typename OnVehicle, typename OnEntry, typename OnCategoryEnd>
    void Walk(const OnVehicle& vehicle, const OnEntry& entry, const OnCategoryEnd& categoryEnd) {
        const std::uint64_t count = Count();
        Capacity(count, VehicleArray().max_size(), kMinVehicleBytes);
        for (std::uint64_t i = 0; i < count; ++i) {
            NewRecordTag(CRecDx::Class());
            vehicle();
            for (const Category category : kAllCategories) {
                const std::uint64_t entries = Count();
                Capacity(entries, EntryArray().max_size(), kMinEntryBytes);
                for (std::uint64_t e = 0; e < entries; ++e) {
                    NewRecordTag(CRecSx::Class());
                    entry(category);
                }
                categoryEnd(category);
            }
        }
    }

    // Walk with every category ended by a blank entry unless its last entry
    // is blank, as Vehicles leaves the register: `entry(category)` reads and
    // hands over an entry and returns whether it is blank, `blank(category)`
    // hands over the blank entry added.
    template <typename OnVehicle, typename OnEntry, typename OnBlank>
    void WalkEndingBlank(const OnVehicle& vehicle, const OnEntry& entry, const OnBlank& blank) {
        bool endsBlank = false;
        Walk(
            vehicle, [&](Category category) { endsBlank = entry(category); },
            [&](Category category) {
                if (!endsBlank) {
                    blank(category);
                }
                endsBlank = false;
            });
    }

    // Reads the length of the text whose head is `pos` bytes past m_at, and
    // moves `pos` past the head: the text's units, and whether they are UTF-16
    // (`wide`) rather than one byte each.
    std::size_t TextLengthAt(std::size_t& pos, bool& wide) {
        // The head of every text the program writes under 255 units: FF FE FF
        // and the length in one byte, read in one go.
        if (Left() >= pos + 4 && std::memcmp(m_at + pos, "\xFF\xFE\xFF", 3) == 0 &&
            static_cast<unsigned char>(m_at[pos + 3]) != 0xFF) {
            wide = true;
            pos += 4;
            return static_cast<unsigned char>(m_at[pos - 1]);
        }
        wide = false;
        const auto next = [&]<typename T>(T) {
            const T value = GetAt<T>(pos);
            pos += sizeof(T);
            return value;
        };
        std::uint64_t length = next(std::uint8_t{});
        if (length == 0xFF) {
            std::uint64_t w = next(std::uint16_t{});
            if (w == 0xFFFE) {
                wide = true;
                w = next(std::uint8_t{});
                if (w == 0xFF) {
                    w = next(std::uint16_t{});
                }
            }
            length = w;
            if (w == 0xFFFF) {
                const auto n32 = next(std::uint32_t{});
                length = n32 != 0xFFFFFFFF ? n32 : next(std::uint64_t{});
            }
        }
        if (length > TextUnits::kMaxUnits) {
            Fail(Fault::OutOfMemory);
        }
        return static_cast<std::size_t>(length);
    }

    // Reads the length of the next text, as TextLengthAt, stepping over its
    // head.
    std::size_t TextLength(bool& wide) {
        std::size_t pos = 0;
        const std::size_t n = TextLengthAt(pos, wide);
        m_at += pos;
        return n;
    }

    // Brings the five texts of the record at m_at wholly to hand and points
    // `texts` at them, leaving m_at at the record's first text; returns the
    // bytes they take, to step over once the texts have been used. A fetch
    // may move the bytes at hand, so each text is found by its place in the
    // record, and the views are made only once all five are there.
    std::size_t TextsInPlace(ArchiveTexts& texts) {
        std::array<std::size_t, kTextCount> begins{};
        std::array<std::size_t, kTextCount> sizes{};
        std::size_t pos = 0;
        for (std::size_t i = 0; i < kTextCount; ++i) {
            bool wide = false;
            const std::size_t n = TextLengthAt(pos, wide);
            // n is at most kMaxUnits, far below half the range of size_t.
            const std::size_t bytes = wide ? 2 * n : n;
            if (bytes > std::numeric_limits<std::size_t>::max() - pos || !Have(pos + bytes)) {
                Fail(Fault::EndOfFile);
            }
            begins[i] = pos;
            sizes[i] = bytes;
            texts[i].wide = wide;
            pos += bytes;
        }
        for (std::size_t i = 0; i < kTextCount; ++i) {
            texts[i].bytes = std::string_view(m_at + begins[i], sizes[i]);
        }
        return pos;
    }

    // Steps over the five texts of a record when each is a text the program
    // writes, under 255 units (FF FE FF and one byte of length), and all of
    // them are at hand; returns false, with nothing stepped over, otherwise.
    // The check goes from one text's head to the next, each step waiting for
    // the byte read before it, so a step here is the fewest operations that
    // find the next head.
    bool SkipShortTexts() {
        constexpr std::size_t kLongest = kTextCount * (4 + 2 * 254);
        if (Left() < kLongest) {
            return false;
        }
        const auto* at = reinterpret_cast<const unsigned char*>(m_at);
        for (std::size_t i = 0; i < kTextCount; ++i) {
            if (at[0] != 0xFF || at[1] != 0xFE || at[2] != 0xFF || at[3] == 0xFF) {
                return false;
            }
            at += 4 + 2 * std::size_t{at[3]};
        }
        m_at = reinterpret_cast<const char*>(at);
        return true;
    }

    // Steps over the five texts of a record: the bytes of each must be there,
    // as for ReadTexts, and are fetched and dropped a piece at a time.
    void SkipTexts() {
        if (SkipShortTexts()) {
            return;
        }
        for (std::size_t i = 0; i < kTextCount; ++i) {
            bool wide = false;
            const std::size_t n = TextLength(wide);
            // n is at most kMaxUnits, far below half the range of size_t.
            std::size_t bytes = wide ? 2 * n : n;
            while (bytes > Left()) {
                bytes -= Left();
                m_at = m_end;
                if (!Have(std::min(bytes, kPiece))) {
                    Fail(Fault::EndOfFile);
                }
            }
            m_at += bytes;
        }
    }

    // Reads the next text onto the end of m_texts.
    void String() {
        bool wide = false;
        const std::size_t n = TextLength(wide);
        // n is at most kMaxUnits, far below half the range of size_t.
        const std::size_t bytes = wide ? 2 * n : n;
        if (!Have(bytes)) {
            Fail(Fault::EndOfFile);
        }
        DecodeText({std::string_view(m_at, bytes), wide}, m_texts.Append(n));
        m_at += bytes;
    }

    // Reads the five texts of a record into m_texts, each decoded as soon as
    // it is read (the load of the register; the visits read them in place).
    void ReadTexts() {
        m_texts.Clear();
        for (std::size_t i = 0; i < kTextCount; ++i) {
            String();
        }
    }

    // The texts just read into a record read into again and again (the
    // visits): a string keeps its memory for any text that fits in it.
    void ReuseTexts(std::array<std::u16string, kTextCount>& texts) const {
        for (std::size_t i = 0; i < kTextCount; ++i) {
            texts[i] = m_texts[i];
        }
    }

    // The texts just read into a record of the register, each a string of
    // its own length: a text assigned into a short string would get the room
    // to grow that a string takes when it outgrows its inline units.
    void CopyTexts(std::array<std::u16string, kTextCount>& texts) const {
        for (std::size_t i = 0; i < kTextCount; ++i) {
            texts[i] = std::u16string(m_texts[i]);
        }
    }

    // True when the texts just read are those of `texts`.
    bool SameTexts(const std::array<std::u16string, kTextCount>& texts) const {
        for (std::size_t i = 0; i < kTextCount; ++i) {
            if (texts[i] != m_texts[i]) {
                return false;
            }
        }
        return true;
    }

    // A blank entry, by its texts as read (as CRecSx::IsBlank): the decoded
    // ones of m_texts or those the file holds.
    template <typename Texts> static bool BlankTexts(const Texts& texts) {
        return texts[CRecSx::Data].empty() && texts[CRecSx::Descrizione].empty() &&
               texts[CRecSx::Importo].empty();
    }

    // True when all five texts are empty, as in the blank entry the reader adds.
    static bool AllEmpty(const std::array<std::u16string, kTextCount>& texts) {
        return std::all_of(texts.begin(), texts.end(),
                           [](const std::u16string& text) { return text.empty(); });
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

    // The class a known-class tag of two bytes refers to. The last two such
    // tags are kept with their classes: a register's records take turns
    // between a vehicle's tag and an entry's, so the classes are looked up
    // only once each.
    const RuntimeClass& ShortTagClass(std::uint16_t tag) {
        for (const auto& [known, runtimeClass] : m_shortTags) {
            if (known == tag) {
                return *runtimeClass;
            }
        }
        const RuntimeClass& found = KnownClass(tag & 0x7FFFu);
        m_shortTags[1] = m_shortTags[0];
        m_shortTags[0] = {tag, &found};
        return found;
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
            runtimeClass = &ShortTagClass(tag);
        } else {
            Fail(Fault::BadFormat);
        }
        if (runtimeClass != &expected) {
            Fail(Fault::UnexpectedObject);
        }
        NextIndex();
    }

    // Reads a vehicle and its entries. Returns null when they are those of
    // `old` (the vehicle at the same position in memory, or null), the
    // vehicle read otherwise: a copy of the part of `old` read alike, then
    // the rest as read. Either way every category ends with a blank entry.
    std::unique_ptr<CRecDx> Vehicle(const CRecDx* old) {
        NewRecordTag(CRecDx::Class());
        ReadTexts();
        std::unique_ptr<CRecDx> made;
        if (old == nullptr || !SameTexts(old->m_text)) {
            made = std::make_unique<CRecDx>();
            CopyTexts(made->m_text);
        }
        for (const Category category : kAllCategories) {
            const std::uint64_t count = Count();
            // One more for the trailing blank entry added below, as far as
            // the rest of the file could hold them, and at least that one.
            const std::size_t room =
                std::min(Capacity(count, EntryArray().max_size(), kMinEntryBytes) + 1,
                         std::max<std::size_t>(FileLeft() / kReservedEntryBytes, 1));
            if (made != nullptr) {
                made->Entries(category).reserve(room);
            }
            bool endsBlank = false;
            for (std::uint64_t e = 0; e < count; ++e) {
                NewRecordTag(CRecSx::Class());
                ReadTexts();
                endsBlank = BlankTexts(m_texts);
                if (made == nullptr) {
                    const EntryArray& entries = old->Entries(category);
                    if (e < entries.size() && SameTexts(entries[e].m_text)) {
                        continue;
                    }
                    made = CopyUpTo(*old, category, static_cast<std::size_t>(e), room);
                }
                CopyTexts(made->Entries(category).emplace_back().m_text);
            }
            if (made == nullptr) {
                // Alike so far: the old category must also end where the
                // read one does, with the blank entry the read one gets.
                const EntryArray& entries = old->Entries(category);
                const bool blankAdded = count == 0 || !endsBlank;
                if (entries.size() == count + (blankAdded ? 1 : 0) &&
                    (!blankAdded || AllEmpty(entries.back().m_text))) {
                    continue;
                }
                made = CopyUpTo(*old, category, static_cast<std::size_t>(count), room);
            }
            made->EnsureBlankEntry(category);
        }
        return made;
    }

    // A new vehicle with the texts of `old`, its entries of the categories
    // before `category` and the first `entries` of `category`, for which
    // `room` are reserved.
    static std::unique_ptr<CRecDx> CopyUpTo(const CRecDx& old, Category category,
                                            std::size_t entries, std::size_t room) {
        auto copy = std::make_unique<CRecDx>();
        // Texts copied into new strings, each of its text's length, as read.
        copy->m_text = std::array<std::u16string, kTextCount>(old.m_text);
        for (const Category earlier : kAllCategories) {
            const EntryArray& from = old.Entries(earlier);
            EntryArray& to = copy->Entries(earlier);
            if (earlier != category) {
                to = from;
                continue;
            }
            to.reserve(room);
            for (std::size_t e = 0; e < entries; ++e) {
                to.push_back(from[e]);
            }
            break;
        }
        return copy;
    }

    // Makes `read` the register: each null in it stands for the vehicle at
    // the same position in `vehicles`, which moves over.
    static void Keep(VehicleArray& read, VehicleArray& vehicles) noexcept {
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (read[i] == nullptr) {
                read[i] = std::move(vehicles[i]);
            }
        }
        vehicles = std::move(read);
    }

    const char* m_at = nullptr;
    const char* m_end = nullptr;
    const ArchiveReadFunction* m_read = nullptr;
    std::uint64_t m_unread = 0; // bytes the file is expected to hold beyond those at hand
    std::vector<char> m_buffer; // the bytes at hand, when the file is read in pieces
    std::uint32_t m_nextIndex = 1;
    // The texts of the record being read, before they go into its strings.
    TextUnits m_texts;
    std::vector<std::pair<std::uint32_t, const RuntimeClass*>> m_classes;
    // Known-class tags met last, with their classes; 0 is no tag.
    std::array<std::pair<std::uint16_t, const RuntimeClass*>, 2> m_shortTags{};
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
    WithFileErrors(fileName, [&] { reader.Vehicles(vehicles); });
}

} // namespace

void VisitArchive(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                  const std::string& fileName, const ArchiveVisitor& visit) {
    ArchiveReader reader(read, sizeHint);
    WithFileErrors(fileName, [&] { reader.Visit(visit); });
}

std::u16string DecodeArchiveText(const ArchiveText& text) {
    std::u16string decoded(text.wide ? text.bytes.size() / 2 : text.bytes.size(), u'\0');
    DecodeText(text, decoded.data());
    return decoded;
}

void VisitArchiveTexts(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                       const std::string& fileName, const ArchiveTextVisitor& visit) {
    ArchiveReader reader(read, sizeHint);
    WithFileErrors(fileName, [&] { reader.VisitTexts(visit); });
}

void CheckArchive(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                  const std::string& fileName) {
    ArchiveReader reader(read, sizeHint);
    WithFileErrors(fileName, [&] { reader.Check(); });
}

void ReadArchive(std::string_view bytes, const std::string& fileName, VehicleArray& vehicles) {
    Read(ArchiveReader(bytes), fileName, vehicles);
}

void ReadArchive(const ArchiveReadFunction& read, std::uint64_t sizeHint,
                 const std::string& fileName, VehicleArray& vehicles) {
    Read(ArchiveReader(read, sizeHint), fileName, vehicles);
}
