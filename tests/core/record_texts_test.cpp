// The five texts of a record in one block, checked against five separate
// strings put through the same changes.
#include "records/record_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Texts = RecordTexts<5>;
using Model = std::array<std::u16string, 5>;

void ExpectSame(const Texts& texts, const Model& model, int step) {
    bool allEmpty = true;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(std::u16string(texts[i]), model[i]) << "text " << i << ", step " << step;
        allEmpty = allEmpty && model[i].empty();
    }
    EXPECT_EQ(texts.AllEmpty(), allEmpty) << "step " << step;
    std::size_t i = 0;
    for (const std::u16string_view text : texts) {
        EXPECT_EQ(std::u16string(text), model[i++]) << "iterated, step " << step;
    }
    EXPECT_EQ(i, 5u);
}

std::u16string RandomText(std::mt19937& random) {
    // Mostly short texts and empty ones, now and then one long enough to
    // take the block past 0xFFFF units and back.
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    const std::size_t length =
        kind < 5    ? 0
        : kind < 19 ? std::uniform_int_distribution<std::size_t>(1, 30)(random)
                    : std::uniform_int_distribution<std::size_t>(0xFFF0, 0x10010)(random);
    std::u16string text(length, u'a');
    for (char16_t& unit : text) {
        unit = static_cast<char16_t>(std::uniform_int_distribution<int>(1, 0xFFFF)(random));
    }
    return text;
}

TEST(RecordTexts, FollowsFiveSeparateStringsThroughEveryChange) {
    std::mt19937 random(20261216);
    Texts texts;
    Model model;
    Texts other;
    Model otherModel;
    for (int step = 0; step < 3000; ++step) {
        switch (std::uniform_int_distribution<int>(0, 6)(random)) {
        case 0:
        case 1: {
            const auto i = std::uniform_int_distribution<std::size_t>(0, 4)(random);
            model[i] = RandomText(random);
            texts.Set(i, model[i]);
            break;
        }
        case 2:
        case 6: {
            std::array<std::u16string_view, 5> views;
            for (std::size_t i = 0; i < 5; ++i) {
                model[i] = RandomText(random);
                views[i] = model[i];
            }
            if (step % 2 == 0) {
                texts.Assign(views);
            } else {
                texts.AssignKeepingBlock(views);
            }
            break;
        }
        case 3: // a text set from another text of the same record
        {
            const auto from = std::uniform_int_distribution<std::size_t>(0, 4)(random);
            const auto to = std::uniform_int_distribution<std::size_t>(0, 4)(random);
            model[to] = model[from];
            texts.Set(to, texts[from]);
            break;
        }
        case 4:
            other = texts;
            otherModel = model;
            break;
        case 5:
            if (random() % 2 == 0) {
                texts = std::move(other);
                model = otherModel;
                other = Texts();
                otherModel = Model();
            } else {
                Texts copy(other);
                texts = copy;
                model = otherModel;
            }
            break;
        }
        ExpectSame(texts, model, step);
        ExpectSame(other, otherModel, step);
        EXPECT_EQ(texts == other, model == otherModel) << "step " << step;
        if (HasFailure()) {
            return;
        }
    }
}

TEST(RecordTexts, OneBlockOfTheEndsAndTheUnits) {
    Texts texts;
    EXPECT_EQ(texts.BlockBytes(), 0u);
    // Without a block an empty text still points somewhere.
    EXPECT_NE(texts[0].data(), nullptr);
    // Five 16-bit ends and the 7 + 4 + 10 units: 26 units.
    texts.Assign({u"AB123CD", u"Fiat", u"01/02/2020", u"", u""});
    EXPECT_EQ(texts.BlockBytes(), 52u);
    EXPECT_EQ(texts[2], u"01/02/2020");
    // All empty again: no block at all.
    texts.Assign({u"", u"", u"", u"", u""});
    EXPECT_EQ(texts.BlockBytes(), 0u);
    EXPECT_TRUE(texts.AllEmpty());
    // 0xFFFF units still take 16-bit ends; one more takes five 64-bit ends.
    const std::u16string longest(0xFFFF, u'x');
    texts.Set(4, longest);
    EXPECT_EQ(texts.BlockBytes(), (5 + 0xFFFFu) * 2);
    texts.Set(0, u"y");
    EXPECT_EQ(texts.BlockBytes(), (5 * 4 + 0x10000u) * 2);
    EXPECT_EQ(texts[0], u"y");
    EXPECT_EQ(texts[4], longest);
    EXPECT_EQ(texts[1], u"");
}

TEST(RecordTexts, AssignWritesIntoABlockOfTheSameSize) {
    Texts texts;
    texts.Assign({u"abc", u"", u"de", u"", u""});
    const char16_t* block = texts[0].data();
    // 5 units of text again, spread otherwise: the same block.
    texts.Assign({u"", u"vwxyz", u"", u"", u""});
    EXPECT_EQ(texts[1].data(), block);
    EXPECT_EQ(texts[1], u"vwxyz");
    EXPECT_EQ(texts[0], u"");
    // Another size: a block of its own size.
    texts.Assign({u"", u"vwxyz", u"", u"", u"!"});
    EXPECT_EQ(texts.BlockBytes(), (5 + 6) * 2u);
    EXPECT_EQ(texts[4], u"!");
}

TEST(RecordTexts, AssignKeepingBlockWritesIntoALargerBlock) {
    Texts texts;
    texts.AssignKeepingBlock({u"abcdefgh", u"", u"", u"", u""});
    const char16_t* block = texts[0].data();
    texts.AssignKeepingBlock({u"", u"", u"xy", u"", u""});
    EXPECT_EQ(texts[2].data(), block);
    EXPECT_EQ(texts[2], u"xy");
    EXPECT_EQ(texts[0], u"");
    texts.AssignKeepingBlock({u"", u"", u"", u"", u""});
    EXPECT_TRUE(texts.AllEmpty());
    // Assign gives a block of the exact size, not the larger one kept.
    texts.Assign({u"", u"", u"xy", u"", u""});
    EXPECT_EQ(texts.BlockBytes(), (5 + 2) * 2u);
}

TEST(RecordTexts, AnIndexPastTheFifthTextThrows) {
    Texts texts;
    texts.Set(4, u"kW");
    EXPECT_THROW(texts.Set(5, u"x"), std::out_of_range);
    EXPECT_THROW((void)texts.at(5), std::out_of_range);
    EXPECT_EQ(texts.at(4), u"kW");
}

} // namespace
