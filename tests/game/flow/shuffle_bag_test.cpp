/*
 * Checks a bag that deals its items in random order, each once per cycle, and the cursor that
 * governs the dealing. The cursor is the last index still open to a draw: it starts at count minus
 * one, drops by one per draw and returns to the top when a cycle ends. Changes to the list move
 * the cursor too, so several tests draw or edit first and then read the cursor, the storage order
 * and the next draws together.
 */
#include "game/flow/shuffle_bag.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

class ShuffleBagTest : public ::testing::Test {
  protected:
    // Seeding before each test makes the draws taken from engine::Random repeat from run to run.
    void SetUp() override { engine::Random::InitState(1234); }

    // Draws `n` items and returns them sorted, to compare against the bag's contents.
    static std::vector<int> DrawSorted(ShuffleBag<int>& bag, int n) {
        std::vector<int> drawn;
        for (int i = 0; i < n; ++i)
            drawn.push_back(bag.Next());
        std::sort(drawn.begin(), drawn.end());
        return drawn;
    }
};

TEST_F(ShuffleBagTest, EmptyBagGivesTheDefaultValueAndParksTheCursor) {
    ShuffleBag<int> bag;
    EXPECT_EQ(bag.Next(), 0);
    EXPECT_EQ(bag.Next(), 0);
    // -1 is count minus one for a bag with no items, and it stays there after repeated draws.
    EXPECT_EQ(bag.Cursor(), -1);
}

TEST_F(ShuffleBagTest, SingleItemComesEveryTime) {
    ShuffleBag<int> bag{5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bag.Next(), 5);
}

TEST_F(ShuffleBagTest, EveryItemComesOncePerCycleFromTheFirstDraw) {
    ShuffleBag<int> bag{1, 2, 3};
    // 150 draws in a row are checked in groups of three, so an item repeated inside a cycle or
    // carried over its edge fails.
    for (int cycle = 0; cycle < 50; ++cycle)
        ASSERT_EQ(DrawSorted(bag, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(ShuffleBagTest, StorageAfterACycleIsTheDrawOrderReversed) {
    ShuffleBag<int> bag{1, 2, 3, 4};
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(bag.Next());
    // The first item drawn ends at index 3 and the last at index 0, so the reversed draw list must
    // equal the storage.
    std::reverse(drawn.begin(), drawn.end());
    EXPECT_EQ(std::vector<int>(bag.begin(), bag.end()), drawn);
    EXPECT_EQ(bag.Cursor(), 3);
}

TEST_F(ShuffleBagTest, ReShuffleMidCycleLetsDrawnItemsComeAgain) {
    ShuffleBag<int> bag{1, 2, 3};
    const int first = bag.Next();
    bag.reShuffle();
    EXPECT_EQ(bag.Cursor(), 2);
    // The drawn item sits at the top of the storage, which is back in the draw range.
    EXPECT_EQ(bag[2], first);
    EXPECT_EQ(DrawSorted(bag, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(ShuffleBagTest, ListOperationsMoveTheCursorAsDocumented) {
    struct Case {
        const char* name;
        void (*change)(ShuffleBag<int>&);
        int count;
        int cursor;
    };
    // Each row starts from four items with the cursor at 1. Add and Insert move it to the new last
    // index, 4. The removals set it to the old count less two, 4 - 2 = 2, even when nothing was
    // found. Clear and the indexer leave it at 1.
    const Case cases[] = {
        {"Add", [](ShuffleBag<int>& b) { b.Add(9); }, 5, 4},
        {"Insert", [](ShuffleBag<int>& b) { b.Insert(1, 9); }, 5, 4},
        {"RemoveAt", [](ShuffleBag<int>& b) { b.RemoveAt(0); }, 3, 2},
        {"Remove found", [](ShuffleBag<int>& b) { EXPECT_TRUE(b.Remove(3)); }, 3, 2},
        {"Remove missing", [](ShuffleBag<int>& b) { EXPECT_FALSE(b.Remove(42)); }, 4, 2},
        {"Clear", [](ShuffleBag<int>& b) { b.Clear(); }, 0, 1},
        {"indexer set", [](ShuffleBag<int>& b) { b[0] = 7; }, 4, 1},
    };
    for (const Case& c : cases) {
        ShuffleBag<int> bag{1, 2, 3, 4};
        bag.Next();
        bag.Next();  // cursor now 1
        c.change(bag);
        EXPECT_EQ(bag.Count(), c.count) << c.name;
        EXPECT_EQ(bag.Cursor(), c.cursor) << c.name;
    }
}

TEST_F(ShuffleBagTest, RemoveOfAMissingItemLeavesTheLastItemOutUntilTheNextCycle) {
    ShuffleBag<int> bag{1, 2, 3};
    // The failed removal still sets the cursor to 3 - 2 = 1, so the next two draws use indices 0
    // and 1 only.
    bag.Remove(42);
    const int last = bag[2];
    EXPECT_NE(bag.Next(), last);
    EXPECT_NE(bag.Next(), last);
}

TEST_F(ShuffleBagTest, OutOfRangeIndicesThrowAndLeaveTheBagAlone) {
    ShuffleBag<int> bag{1, 2};
    EXPECT_THROW(bag[2], engine::OutOfRangeError);
    EXPECT_THROW(bag[-1] = 3, engine::OutOfRangeError);
    EXPECT_THROW(bag.Insert(3, 0), engine::OutOfRangeError);
    EXPECT_THROW(bag.RemoveAt(2), engine::OutOfRangeError);
    std::vector<int> small(2);
    // Two items from offset 1 need three slots, and the target has two.
    EXPECT_THROW(bag.CopyTo(small, 1), engine::OutOfRangeError);
    EXPECT_EQ(std::vector<int>(bag.begin(), bag.end()), (std::vector<int>{1, 2}));
    EXPECT_EQ(bag.Cursor(), 1);
}

TEST_F(ShuffleBagTest, NextAfterClearDoesNotReadPastTheItems) {
    ShuffleBag<int> bag{1, 2, 3};
    bag.Clear();
    // Clear leaves the cursor at 2 with no items behind it, so Next has to check the count before
    // it reads.
    EXPECT_EQ(bag.Cursor(), 2);
    EXPECT_EQ(bag.Next(), 0);
    // Add moves the cursor to 0, the new last index, which makes the bag usable again.
    bag.Add(8);
    EXPECT_EQ(bag.Next(), 8);
}

TEST_F(ShuffleBagTest, CopyToAndLookupsFollowStorageOrder) {
    ShuffleBag<int> bag{4, 5, 6};
    // The -1 filler shows any write outside slots 1 to 3.
    std::vector<int> out(5, -1);
    bag.CopyTo(out, 1);
    EXPECT_EQ(out, (std::vector<int>{-1, 4, 5, 6, -1}));
    EXPECT_EQ(bag.IndexOf(6), 2);
    EXPECT_EQ(bag.IndexOf(7), -1);
    EXPECT_TRUE(bag.Contains(5));
    EXPECT_FALSE(bag.IsReadOnly());
}

}  // namespace
