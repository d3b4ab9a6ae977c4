/*
 * Checks that several bomb stocks alive at once work on one stored number: each change starts from
 * what the store holds, not from what that stock last showed, and a refresh brings a label up to
 * date.
 */
#include "ui/BombStock.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using BombStockTest = EngineTest;

int StoredBombs() {
    Boost bombs(BoostTypes::Bomb, nullptr);
    bombs.Load();
    return bombs.GetCount();
}

/// Two screens' stocks live side by side while one screen replaces the other.
TEST_F(BombStockTest, EachChangeIsMadeToTheNumberInTheStore) {
    BombStock leaving(nullptr);
    leaving.Add(2);
    BombStock arriving(nullptr);
    ASSERT_TRUE(SpendBoost(leaving.GetBoosts(), BoostTypes::Bomb));
    ASSERT_EQ(StoredBombs(), 1);

    // This stock was built while the store held 2, so adding to its own number would store 7;
    // adding to the stored 1 gives 6.
    arriving.Add(5);
    EXPECT_EQ(StoredBombs(), 6);
    leaving.Add(1);
    EXPECT_EQ(StoredBombs(), 7);
    ASSERT_TRUE(SpendBoost(arriving.GetBoosts(), BoostTypes::Bomb));
    EXPECT_EQ(StoredBombs(), 6);
    EXPECT_EQ(arriving.GetCount(), 6);
}

TEST_F(BombStockTest, ARefreshShowsWhatAnotherStockStored) {
    Label* label = Label::create("", "", 20);
    BombStock arriving(label);
    EXPECT_EQ(label->getString(), "0");
    BombStock(nullptr).Add(3);
    arriving.Refresh();
    EXPECT_EQ(arriving.GetCount(), 3);
    EXPECT_EQ(label->getString(), "3");
}

}  // namespace
