#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"
#include "datafile/register_history.h"
#include "support/sample_register.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string State(char mark, std::size_t size = 10) {
    return std::string(size, mark);
}

TEST(RegisterHistoryTest, UndoAndRedoWalkTheStatesWithTheirChanges) {
    RegisterHistory history;
    history.Reset(State('a'));
    history.Record(State('b'), "modifica del veicolo AB123CD");
    history.Record(State('c'), "eliminazione del veicolo AB123CD");

    ASSERT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoWhat(), "eliminazione del veicolo AB123CD");
    EXPECT_EQ(history.UndoState(), State('b'));
    history.Undone();
    EXPECT_EQ(history.Current(), State('b'));
    EXPECT_EQ(history.RedoWhat(), "eliminazione del veicolo AB123CD");
    EXPECT_EQ(history.RedoState(), State('c'));
    EXPECT_EQ(history.UndoWhat(), "modifica del veicolo AB123CD");
    history.Undone();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Current(), State('a'));

    // A new change after undoing forgets what could be redone.
    history.Record(State('d'), "nuovo veicolo");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoSteps(), 1u);
    EXPECT_EQ(history.UndoState(), State('a'));
}

// The bounds the window uses: fifty changes at least, 64 MB at most.
TEST(RegisterHistoryTest, KeepsTheLastHundredChangesOfASmallRegister) {
    RegisterHistory history;
    history.Reset(State('0'));
    for (int i = 1; i <= 130; ++i) {
        history.Record(std::to_string(i), "modifica " + std::to_string(i));
    }
    EXPECT_EQ(history.UndoSteps(), 100u);
    while (history.CanUndo()) {
        history.Undone();
    }
    // The oldest went first: the earliest state left is the one after change 30.
    EXPECT_EQ(history.Current(), "30");
}

TEST(RegisterHistoryTest, DropsTheOldestStatesBeyondTheByteBound) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    RegisterHistory history; // 64 MB
    history.Reset(State('a', 10 * kMiB));
    for (char mark = 'b'; mark <= 'h'; ++mark) {
        history.Record(State(mark, 10 * kMiB), {});
    }
    // Eight states of 10 MB: six fit in 64 MB, so five changes can be undone.
    EXPECT_EQ(history.UndoSteps(), 5u);
    EXPECT_EQ(history.KeptBytes(), 60 * kMiB);
    EXPECT_EQ(history.UndoState(), State('g', 10 * kMiB));
}

TEST(RegisterHistoryTest, ARegisterLargerThanTheBoundKeepsOneStep) {
    RegisterHistory history(100, 1000);
    history.Reset(State('a', 800));
    history.Record(State('b', 800), "modifica");
    history.Record(State('c', 800), "eliminazione");
    EXPECT_EQ(history.UndoSteps(), 1u);
    EXPECT_EQ(history.UndoWhat(), "eliminazione");
    EXPECT_EQ(history.UndoState(), State('b', 800));
}

// The states a new change makes impossible to redo no longer count against
// the byte bound: were they still counted, the bound would fill with states
// that are gone and undo would shrink to one step.
TEST(RegisterHistoryTest, StatesNoLongerRedoableFreeTheirBytes) {
    RegisterHistory history(100, 100);
    history.Reset(State('a', 30));
    history.Record(State('b', 30), {});
    history.Record(State('c', 30), {});
    history.Undone();
    history.Undone();

    history.Record(State('d', 30), {}); // b and c go: a and d are left
    EXPECT_EQ(history.KeptBytes(), 60u);
    history.Record(State('e', 30), {});
    EXPECT_EQ(history.KeptBytes(), 90u);
    EXPECT_EQ(history.UndoSteps(), 2u);
}

// A save that wrote the current state in more bytes can pass the byte bound:
// the oldest states go then as after a change.
TEST(RegisterHistoryTest, ACurrentStateReplacedByMoreBytesKeepsWithinTheBound) {
    RegisterHistory history(100, 100);
    history.Reset(State('a', 30));
    history.Record(State('b', 30), {});
    history.Record(State('c', 30), {});

    history.ReplaceCurrent(State('C', 50)); // 110 bytes: a goes
    EXPECT_EQ(history.KeptBytes(), 80u);
    EXPECT_EQ(history.UndoSteps(), 1u);
    EXPECT_EQ(history.UndoState(), State('b', 30));
    EXPECT_EQ(history.Current(), State('C', 50));
}

// Undo writes the state's bytes back; reading them gives the register exactly.
TEST(RegisterHistoryTest, AStateReadBackIsTheRegisterThatWasSaved) {
    const VehicleArray before = SampleRegister(u"prima", 3, 4);
    RegisterHistory history;
    history.Reset(WriteArchive(before));
    history.Record(WriteArchive(SampleRegister(u"dopo", 1, 1)), "eliminazione");
    VehicleArray restored;
    ReadArchive(history.UndoState(), "Garagiona.txt", restored);
    EXPECT_EQ(DescribeRegister(restored), DescribeRegister(before));
}

} // namespace
