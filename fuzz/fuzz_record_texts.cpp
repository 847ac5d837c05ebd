// The five texts of a record in one block, driven by the input through any
// sequence of changes, must always read back as five separate strings put
// through the same changes do.
#include "records/record_texts.h"
#include "support/fuzz_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using Texts = RecordTexts<5>;
using Model = std::array<std::u16string, 5>;

// Takes bytes off the front of the input.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_at(data), m_end(data + size) {}
    bool Done() const { return m_at == m_end; }
    std::uint8_t Byte() { return m_at == m_end ? 0 : *m_at++; }

    // A text: a length byte, then that many units of two bytes. A length of
    // 255 stands for a long text of a repeated unit that takes the block past
    // 0xFFFF units.
    std::u16string Text() {
        const std::uint8_t length = Byte();
        if (length == 255) {
            return std::u16string(0xFFFF + Byte(), static_cast<char16_t>(Byte()));
        }
        std::u16string text;
        for (std::uint8_t i = 0; i < length && !Done(); ++i) {
            const auto low = Byte();
            text.push_back(static_cast<char16_t>(low | Byte() << 8));
        }
        return text;
    }

private:
    const std::uint8_t* m_at;
    const std::uint8_t* m_end;
};

void Check(const Texts& texts, const Model& model) {
    bool allEmpty = true;
    std::size_t i = 0;
    for (const std::u16string_view text : texts) {
        FuzzCheck(text == model[i], "every text reads back as set");
        allEmpty = allEmpty && text.empty();
        ++i;
    }
    FuzzCheck(texts.AllEmpty() == allEmpty, "AllEmpty says whether all five are empty");
    FuzzCheck(texts.BlockBytes() != 0 || allEmpty, "a record with a text has a block");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    std::array<Texts, 2> texts;
    std::array<Model, 2> models;
    while (!input.Done()) {
        const std::uint8_t op = input.Byte();
        const std::size_t at = op >> 7; // which of the two records
        Texts& t = texts[at];
        Model& m = models[at];
        switch (op & 7) {
        case 0:
        case 1: {
            const std::size_t i = input.Byte() % 5;
            m[i] = input.Text();
            t.Set(i, m[i]);
            break;
        }
        case 2:
        case 6: {
            std::array<std::u16string_view, 5> views;
            Model fresh;
            for (std::size_t i = 0; i < 5; ++i) {
                fresh[i] = input.Text();
                views[i] = fresh[i];
            }
            if ((op & 7) == 2) {
                t.Assign(views);
            } else {
                t.AssignKeepingBlock(views);
            }
            m = std::move(fresh);
            break;
        }
        case 3: { // a text of the record set from another of its own
            const std::size_t from = input.Byte() % 5;
            const std::size_t to = input.Byte() % 5;
            t.Set(to, t[from]);
            m[to] = m[from];
            break;
        }
        case 4:
            texts[1 - at] = t;
            models[1 - at] = m;
            break;
        case 5:
            texts[1 - at] = std::move(t);
            models[1 - at] = m;
            t = Texts();
            m = Model();
            break;
        default:
            FuzzCheck((texts[0] == texts[1]) == (models[0] == models[1]),
                      "two records are equal when their texts are");
            break;
        }
        Check(texts[0], models[0]);
        Check(texts[1], models[1]);
    }
    return 0;
}
