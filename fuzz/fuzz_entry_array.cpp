// The entries of a category held by value, driven by the input through any
// sequence of changes, must always read as an array of owned entries put
// through the same changes does; an array keeps no memory only while it is
// empty or holds the one blank entry appended to it empty, and reading it
// through a const reference never gives it memory.
#include "records/entry_array.h"
#include "support/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Model = std::vector<std::unique_ptr<CRecSx>>;

// Takes bytes off the front of the input.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_at(data), m_end(data + size) {}
    bool Done() const { return m_at == m_end; }
    std::uint8_t Byte() { return m_at == m_end ? 0 : *m_at++; }

private:
    const std::uint8_t* m_at;
    const std::uint8_t* m_end;
};

void Check(const EntryArray& entries, const Model& model) {
    FuzzCheck(entries.size() == model.size(), "as many entries as the model");
    FuzzCheck(entries.empty() == model.empty(), "empty as the model");
    std::size_t i = 0;
    for (const CRecSx& entry : entries) {
        FuzzCheck(entry.m_text == model[i]->m_text, "every entry reads as the model's");
        ++i;
    }
    FuzzCheck(i == model.size(), "iteration visits every entry");
    if (entries.HoldsNoMemory()) {
        FuzzCheck(entries.size() <= 1, "an array without memory holds at most one entry");
        FuzzCheck(entries.empty() || entries[0].m_text.AllEmpty(), "and that entry is blank");
    } else {
        FuzzCheck(entries.capacity() >= entries.size(), "room for every entry");
    }
}

// An entry with text `k` in field `field`, or blank for k == 0.
CRecSx MadeEntry(std::uint8_t field, std::uint8_t k) {
    CRecSx entry;
    if (k != 0) {
        entry.SetText(field % CRecSx::kFieldCount,
                      std::u16string(k % 7 + 1, char16_t(u'a' + k % 26)));
    }
    return entry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    EntryArray entries;
    Model model;
    // A copy taken along the way must stay as it was taken.
    EntryArray copy;
    Model copyModel;
    while (!input.Done()) {
        const std::uint8_t op = input.Byte();
        const std::size_t n = model.size();
        const std::size_t at = n == 0 ? 0 : input.Byte() % n;
        switch (op % 12) {
        case 0: // a blank entry appended, implied when the array is empty
            entries.emplace_back();
            model.push_back(std::make_unique<CRecSx>());
            break;
        case 1: { // an entry appended
            const std::uint8_t field = input.Byte();
            const std::uint8_t k = input.Byte();
            entries.push_back(MadeEntry(field, k));
            model.push_back(std::make_unique<CRecSx>(MadeEntry(field, k)));
            break;
        }
        case 2: // a copy of an entry of the array itself appended
            if (n > 0) {
                entries.push_back(std::as_const(entries)[at]);
                model.push_back(std::make_unique<CRecSx>(*model[at]));
            }
            break;
        case 3: // one text of an entry changed, through non-const access
            if (n > 0) {
                const std::uint8_t field = input.Byte();
                const std::u16string text(input.Byte() % 5, u'x');
                entries[at].SetText(field % CRecSx::kFieldCount, text);
                model[at]->SetText(field % CRecSx::kFieldCount, text);
            }
            break;
        case 4: { // an entry inserted before `at`, or at the end
            const std::size_t before = input.Byte() % 2 == 0 ? at : n;
            const std::uint8_t k = input.Byte();
            entries.insert(entries.cbegin() + static_cast<std::ptrdiff_t>(before), MadeEntry(0, k));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(before),
                         std::make_unique<CRecSx>(MadeEntry(0, k)));
            break;
        }
        case 5: // one entry erased
            if (n > 0) {
                entries.erase(entries.cbegin() + static_cast<std::ptrdiff_t>(at));
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        case 6: // a run of entries erased
            if (n > 0) {
                const std::size_t last = at + input.Byte() % (n - at + 1);
                entries.erase(entries.cbegin() + static_cast<std::ptrdiff_t>(at),
                              entries.cbegin() + static_cast<std::ptrdiff_t>(last));
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at),
                            model.begin() + static_cast<std::ptrdiff_t>(last));
            }
            break;
        case 7:
            if (n > 0) {
                entries.pop_back();
                model.pop_back();
            }
            break;
        case 8:
            entries.reserve(input.Byte());
            break;
        case 9:
            entries.clear();
            model.clear();
            break;
        case 10: { // reading through a const reference changes nothing
            const bool heldNone = entries.HoldsNoMemory();
            const EntryArray& read = entries;
            for (const CRecSx& entry : read) {
                static_cast<void>(entry.IsBlank());
            }
            FuzzCheck(entries.HoldsNoMemory() == heldNone, "a const read gives no memory");
            break;
        }
        default: { // copied away, moved away and back, or the copy changed from now on
            const std::uint8_t how = input.Byte() % 3;
            if (how == 0) {
                copy = entries;
                copyModel.clear();
                for (const auto& entry : model) {
                    copyModel.push_back(std::make_unique<CRecSx>(*entry));
                }
            } else if (how == 1) {
                EntryArray moved(std::move(entries));
                entries = std::move(moved);
            } else { // the changes go on in the copy
                std::swap(entries, copy);
                std::swap(model, copyModel);
            }
            break;
        }
        }
        Check(entries, model);
        Check(copy, copyModel);
    }
    return 0;
}
