// The lobby refreshes the page it shows: all of it, or only when it is of the class asked for.
#include "lobby/MainManager.h"

#include <gtest/gtest.h>

#include "lobby/MainPageBattle.h"
#include "support/WorldFixture.h"

namespace {

template <typename Base>
class Counting : public Base {
public:
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};
using BattlePage = Counting<MainPageBattle>;
using OtherPage = Counting<MainPage>;

class MainManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        lobby = engine::GameObject::Create("lobby")->AddComponent<MainManager>();
        other = lobby->gameObject()->AddComponent<OtherPage>();
        battle = lobby->gameObject()->AddComponent<BattlePage>();
        lobby->pages = {other, battle};
    }
    MainManager* lobby = nullptr;
    OtherPage* other = nullptr;
    BattlePage* battle = nullptr;
};

TEST_F(MainManagerTest, RefreshAllRefreshesOnlyTheShownPage) {
    lobby->currentPageIdx = 1;
    lobby->RefreshAll();
    EXPECT_EQ(battle->refreshes, 1);
    EXPECT_EQ(other->refreshes, 0);
    lobby->currentPageIdx = 7;  // no such page: nothing to refresh
    lobby->RefreshAll();
    EXPECT_EQ(battle->refreshes + other->refreshes, 1);
}

TEST_F(MainManagerTest, RefreshOfAPageClassWaitsUntilThatPageIsShown) {
    lobby->currentPageIdx = 0;
    lobby->Refresh<MainPageBattle>();
    EXPECT_EQ(battle->refreshes, 0);
    EXPECT_EQ(other->refreshes, 0);
    lobby->currentPageIdx = 1;
    lobby->Refresh<MainPageBattle>();
    EXPECT_EQ(battle->refreshes, 1);
    EXPECT_EQ(lobby->GetPage<MainPageBattle>(), battle);
}

}  // namespace
