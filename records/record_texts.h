#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The N texts of a record in one block of memory: the end of each text, then
// the UTF-16 units of all of them one after the other. A record with only
// empty texts has no block at all. An entry of the register thus costs one
// allocation of the size of its texts, where N separate strings cost N
// string objects and up to N allocations more.
//
// The ends are 16-bit units while the texts together hold at most 0xFFFF
// units (every record the program itself makes), 64-bit otherwise.
template <std::size_t N> class RecordTexts {
public:
    static_assert(N > 0);

    RecordTexts() = default;
    RecordTexts(const RecordTexts& other) : m_wide(other.m_wide) {
        if (other.m_block != nullptr) {
            const std::size_t units = other.BlockUnits();
            m_block = std::make_unique_for_overwrite<char16_t[]>(units);
            m_allocated = Allocated(units);
            std::memcpy(m_block.get(), other.m_block.get(), units * sizeof(char16_t));
        }
    }
    RecordTexts& operator=(const RecordTexts& other) {
        if (this != &other) {
            RecordTexts copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    RecordTexts(RecordTexts&&) noexcept = default;
    RecordTexts& operator=(RecordTexts&&) noexcept = default;
    ~RecordTexts() = default;

    static constexpr std::size_t size() { return N; }

    // A view of text i; an empty text is never a null pointer, so that the
    // view may go to memcpy and the like as it is.
    std::u16string_view operator[](std::size_t i) const {
        if (m_block == nullptr) {
            return {kNoUnits, 0};
        }
        const std::size_t begin = i == 0 ? 0 : End(i - 1);
        return {Units() + begin, End(i) - begin};
    }

    // As operator[], but an index of N or more throws std::out_of_range.
    std::u16string_view at(std::size_t i) const {
        Check(i);
        return (*this)[i];
    }

    // Replaces text i (std::out_of_range for i >= N); the others are kept.
    void Set(std::size_t i, std::u16string_view text) {
        Check(i);
        std::array<std::u16string_view, N> texts;
        for (std::size_t k = 0; k < N; ++k) {
            texts[k] = k == i ? text : (*this)[k];
        }
        // The new block is built before the old one goes: `text` may lie in it.
        RecordTexts fresh;
        fresh.Build(texts, Layout(texts));
        *this = std::move(fresh);
    }

    // Replaces all N texts. The block already held is written into again
    // when the new texts need one of exactly its size, so that reading a
    // record again allocates nothing; otherwise a block of the exact size is
    // made. None of `texts` may lie in this record's own block.
    void Assign(const std::array<std::u16string_view, N>& texts) { Refill(texts, false); }

    // As Assign, but keeps the block for any texts that fit in it: for a
    // record read into again and again, which then allocates only when texts
    // longer than all before come. Such a record may hold more memory than
    // its texts need, so the records of a register are never filled this way.
    void AssignKeepingBlock(const std::array<std::u16string_view, N>& texts) {
        Refill(texts, true);
    }

    // Replaces all N texts, as Assign does: `texts = {u"AB123CD", u"Fiat", ...}`.
    RecordTexts& operator=(const std::array<std::u16string_view, N>& texts) {
        Assign(texts);
        return *this;
    }
    // Any N strings, std::u16string among them.
    template <typename String> RecordTexts& operator=(const std::array<String, N>& texts) {
        std::array<std::u16string_view, N> views;
        for (std::size_t i = 0; i < N; ++i) {
            views[i] = texts[i];
        }
        Assign(views);
        return *this;
    }

    // The N texts as strings of their own.
    std::array<std::u16string, N> Strings() const {
        std::array<std::u16string, N> strings;
        for (std::size_t i = 0; i < N; ++i) {
            strings[i] = (*this)[i];
        }
        return strings;
    }

    // True when all N texts are empty.
    bool AllEmpty() const { return m_block == nullptr || End(N - 1) == 0; }

    // The bytes of the block this record holds, for the memory figures.
    std::size_t BlockBytes() const {
        return m_block == nullptr ? 0 : BlockUnits() * sizeof(char16_t);
    }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::u16string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::u16string_view;

        Iterator() = default;
        Iterator(const RecordTexts* texts, std::size_t i) : m_texts(texts), m_i(i) {}
        std::u16string_view operator*() const { return (*m_texts)[m_i]; }
        Iterator& operator++() {
            ++m_i;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_i;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_i == other.m_i; }

    private:
        const RecordTexts* m_texts = nullptr;
        std::size_t m_i = 0;
    };

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, N}; }

    friend bool operator==(const RecordTexts& a, const RecordTexts& b) {
        for (std::size_t i = 0; i < N; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    // Compares with N texts of any string type, std::u16string among them.
    template <typename String>
    friend bool operator==(const RecordTexts& a, const std::array<String, N>& b) {
        for (std::size_t i = 0; i < N; ++i) {
            if (a[i] != std::u16string_view(b[i])) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr char16_t kNoUnits[] = u"";

    // Units of a 64-bit end.
    static constexpr std::size_t kWideEndUnits = sizeof(std::uint64_t) / sizeof(char16_t);

    struct BlockLayout {
        std::size_t units; // of the whole block, ends included; 0 for no block
        bool wide;
    };

    static void Check(std::size_t i) {
        if (i >= N) {
            throw std::out_of_range("RecordTexts: no such text");
        }
    }

    static BlockLayout Layout(const std::array<std::u16string_view, N>& texts) {
        std::size_t total = 0;
        for (const std::u16string_view text : texts) {
            // Texts live in memory already: their sum cannot overflow before
            // it passes what one block may hold.
            if (text.size() > kMaxUnits - total) {
                throw std::length_error("RecordTexts: texts too long");
            }
            total += text.size();
        }
        if (total == 0) {
            return {0, false};
        }
        const bool wide = total > 0xFFFF;
        const std::size_t head = wide ? N * kWideEndUnits : N;
        if (total > kMaxUnits - head) {
            throw std::length_error("RecordTexts: texts too long");
        }
        return {head + total, wide};
    }

    // Writes `texts` into the block held when it has the size they need, or
    // with `larger` any size that holds them; otherwise builds a block.
    void Refill(const std::array<std::u16string_view, N>& texts, bool larger) {
        const BlockLayout layout = Layout(texts);
        if (m_block != nullptr &&
            (layout.units == m_allocated || (larger && layout.units <= m_allocated))) {
            m_wide = layout.wide;
            Fill(texts);
            return;
        }
        Build(texts, layout);
    }

    void Build(const std::array<std::u16string_view, N>& texts, const BlockLayout& layout) {
        if (layout.units == 0) {
            m_block.reset();
            m_allocated = 0;
            m_wide = false;
            return;
        }
        m_block = std::make_unique_for_overwrite<char16_t[]>(layout.units);
        m_allocated = Allocated(layout.units);
        m_wide = layout.wide;
        Fill(texts);
    }

    // What m_allocated records for a block of `units`: a block too large for
    // it is recorded as 0 and never written into again.
    static std::uint32_t Allocated(std::size_t units) {
        return units <= UINT32_MAX ? static_cast<std::uint32_t>(units) : 0;
    }

    // Writes the ends and the units of `texts` into the block, which has the
    // layout they need.
    void Fill(const std::array<std::u16string_view, N>& texts) {
        char16_t* out = m_block.get() + HeadUnits();
        std::size_t end = 0;
        for (std::size_t i = 0; i < N; ++i) {
            if (!texts[i].empty()) {
                std::memcpy(out, texts[i].data(), texts[i].size() * sizeof(char16_t));
                out += texts[i].size();
            }
            end += texts[i].size();
            SetEnd(i, end);
        }
    }

    std::size_t HeadUnits() const { return m_wide ? N * kWideEndUnits : N; }
    const char16_t* Units() const { return m_block.get() + HeadUnits(); }
    std::size_t BlockUnits() const { return HeadUnits() + End(N - 1); }

    std::size_t End(std::size_t i) const {
        if (!m_wide) {
            return m_block[i];
        }
        std::uint64_t end = 0;
        std::memcpy(&end, m_block.get() + i * kWideEndUnits, sizeof end);
        return static_cast<std::size_t>(end);
    }

    void SetEnd(std::size_t i, std::size_t end) {
        if (!m_wide) {
            m_block[i] = static_cast<char16_t>(end);
            return;
        }
        const auto wide = static_cast<std::uint64_t>(end);
        std::memcpy(m_block.get() + i * kWideEndUnits, &wide, sizeof wide);
    }

    // The most units one block may hold, so that its size in bytes fits.
    static constexpr std::size_t kMaxUnits = SIZE_MAX / sizeof(char16_t) / 2;

    std::unique_ptr<char16_t[]> m_block;
    std::uint32_t m_allocated = 0; // units of m_block
    bool m_wide = false;
};
