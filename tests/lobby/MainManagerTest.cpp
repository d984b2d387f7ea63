// The lobby's shell: a page switch takes effect when its slide ends, refreshes reach the page on screen by
// its exact class, leaving the hero page resets it, a quick horizontal swipe changes pages within its
// limits and gates, and the header reads the account's level row.
#include "lobby/MainManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/FakeCoreLinks.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/PlayerData.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "lobby/MainPageArena.h"
#include "lobby/MainPageHero.h"
#include "support/WorldFixture.h"

namespace {

// Turns a page class into one that counts its calls. Each instantiation is a class of its own,
// which matters because the lobby looks pages up by exact class: ArenaPage is found, while its
// base MainPageArena is not.
template <typename Base>
class Counting : public Base {
public:
    // The base still sets itself up, so the page works as usual apart from the count.
    void Init() override {
        Base::Init();
        ++inits;
    }
    // Does not call the base, so a counted refresh leaves the page's contents as they were.
    void Refresh() override { ++refreshes; }
    int inits = 0;
    int refreshes = 0;
};
using ArenaPage = Counting<MainPageArena>;
using PlainPage = Counting<MainPage>;

// Builds a lobby by hand with four pages: plain ones at 0 and 2, the counting arena page at 1 and
// the real hero page at 3. No page is switched to yet, so a test starts with currentIdx at -1.
class MainManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The lobby follows touches only in this state; with DATA left in place the swipe tests
        // would never change a page.
        links.state = BackendState::COMPLETE;
        canvas = ui_build::SceneCanvas(MainManager::kRootName);
        lobby = canvas->AddComponent<MainManager>();
        lobby->cam = canvas->GetComponent<engine::Canvas>();
        lobby->isInit = true;  // the start flow is not under test here
        // Pages and buttons are matched by position, so page i and button i have to be appended in
        // the same pass.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* object = ui_build::Stretched("Page" + std::to_string(i), canvas);
            // Pages start inactive so that a test can tell from activeSelf whether a switch
            // reached them. An ignored tap on page 2 is recognised by that page still being
            // inactive.
            object->SetActive(false);
            // The typed pointers keep the counters and the hero page's tabs within reach, since
            // the lobby's list is filled through the base class. Mind the index: plain[1] is page
            // 2, not page 1.
            MainPage* page = nullptr;
            if (i == 1)
                page = arena = object->AddComponent<ArenaPage>();
            else if (i == 3)
                page = hero = object->AddComponent<MainPageHero>();
            else
                page = plain[i == 0 ? 0 : 1] = object->AddComponent<PlainPage>();
            lobby->mainPages.emplace_back(page);
            engine::GameObject* buttonObject =
                ui_build::Box("Button" + std::to_string(i), canvas, {}, {10, 10});
            auto* button = buttonObject->AddComponent<MainBottomButton>();
            button->frame = buttonObject->AddComponent<engine::Image>();
            lobby->bottomButtons.emplace_back(button);
        }
        // The two colours must differ, because the tests recognise the selected button by its
        // frame colour alone.
        lobby->bottomFrameColorDefault = {0.1f, 0.1f, 0.1f, 1.0f};
        lobby->bottomFrameColorExtend = {0.9f, 0.6f, 0.2f, 1.0f};
    }
    // Switches and waits out the slide.
    void Switch(int idx) {
        lobby->ClickBottomMenu(idx);
        // Twenty frames outlast the slide. With too few, currentIdx would still name the old page
        // and the next switch would be ignored.
        Frames(20);
    }
    engine::Color FrameColor(int idx) { return lobby->bottomButtons[idx]->frame->color(); }

    core_test::FakeCoreLinks links;
    engine::GameObject* canvas = nullptr;
    MainManager* lobby = nullptr;
    PlainPage* plain[2] = {};
    ArenaPage* arena = nullptr;
    MainPageHero* hero = nullptr;
};

// A switch has two halves. The click at once sets up and refreshes the new page and starts the
// slide; currentIdx follows only when the slide is over. Between the two, the lobby treats the old
// page as the one on screen.
TEST_F(MainManagerTest, ThePageOnScreenChangesOnlyWhenTheSlideEnds) {
    EXPECT_EQ(lobby->currentIdx, -1) << "no page is live before the first switch";
    lobby->ClickBottomMenu(1);
    EXPECT_TRUE(lobby->isTweening);
    EXPECT_EQ(lobby->currentIdx, -1);
    EXPECT_EQ(arena->inits, 1);
    EXPECT_EQ(arena->refreshes, 1);
    // The arena page is already sliding in, but the request is matched against currentIdx, still
    // -1, so the count stays at 1.
    lobby->Refresh<ArenaPage>();
    EXPECT_EQ(arena->refreshes, 1) << "until the slide ends the old page is the one on screen";
    lobby->ClickBottomMenu(2);
    EXPECT_FALSE(plain[1]->gameObject()->activeSelf()) << "a tap during a slide is ignored";
    Frames(20);
    EXPECT_FALSE(lobby->isTweening);
    EXPECT_EQ(lobby->currentIdx, 1);
    // The same call now gets through, because the slide has ended and currentIdx is 1.
    lobby->Refresh<ArenaPage>();
    EXPECT_EQ(arena->refreshes, 2);

    Switch(0);
    EXPECT_EQ(lobby->currentIdx, 0);
    EXPECT_FALSE(arena->gameObject()->activeSelf()) << "the page left goes inactive";
    EXPECT_EQ(plain[0]->refreshes, 1);
    Switch(1);
    EXPECT_EQ(arena->inits, 1) << "a page sets itself up once";
    // The three are the first switch, the direct Refresh after its slide, and the return from page
    // 0. The request made during the slide added nothing.
    EXPECT_EQ(arena->refreshes, 3) << "every switch to a page refreshes it";
}

TEST_F(MainManagerTest, TheSelectedButtonTakesTheExtendedLookAndATapOnThePageShownChangesNothing) {
    Switch(2);
    EXPECT_EQ(FrameColor(2), lobby->bottomFrameColorExtend);
    EXPECT_EQ(FrameColor(0), lobby->bottomFrameColorDefault);
    // Choosing the page already shown starts no slide, so the lobby is free for another tap right
    // away.
    lobby->ClickBottomMenu(2);
    EXPECT_FALSE(lobby->isTweening);
    Frames(20);
    EXPECT_EQ(FrameColor(2), lobby->bottomFrameColorExtend);
    // The second tap comes while page 0 is sliding in. If it were only partly ignored, button 1
    // would be extended too, or instead of button 0.
    lobby->ClickBottomMenu(0);
    lobby->ClickBottomMenu(1);  // ignored while sliding: its button keeps its look
    Frames(20);
    EXPECT_EQ(FrameColor(0), lobby->bottomFrameColorExtend);
    EXPECT_EQ(FrameColor(1), lobby->bottomFrameColorDefault);
    EXPECT_EQ(FrameColor(2), lobby->bottomFrameColorDefault);
}

TEST_F(MainManagerTest, PagesAreFoundByTheirExactClass) {
    EXPECT_EQ(lobby->GetPage<ArenaPage>(), arena);
    // ArenaPage derives from MainPageArena, so a lookup by dynamic_cast would find it; the null
    // result shows that only the exact type counts.
    EXPECT_EQ(lobby->GetPage<MainPageArena>(), nullptr) << "a subclass is not its base class";
    EXPECT_EQ(lobby->GetPage<PlainPage>(), plain[0]) << "the first of its class";
    // GoPage returns the page at once but switches like a tap, so the frames below are needed
    // before currentIdx can be checked.
    EXPECT_EQ(lobby->GoPage<ArenaPage>(), arena);
    Frames(20);
    EXPECT_EQ(lobby->currentIdx, 1);
    EXPECT_EQ(lobby->GoPage<MainPageArena>(), nullptr);
    Frames(20);
    EXPECT_EQ(lobby->currentIdx, 1) << "no such page switches nothing";
    // Taken as a baseline because the switch above has already refreshed the page; only the calls
    // from here on matter.
    const int before = arena->refreshes;
    lobby->RefreshAll();
    EXPECT_EQ(arena->refreshes, before + 1);
    // Switching to page 0 does not touch the arena's count, so the following request can be
    // compared with the same baseline.
    Switch(0);
    lobby->Refresh<ArenaPage>();
    EXPECT_EQ(arena->refreshes, before + 1) << "another page on screen is left alone";
}

TEST_F(MainManagerTest, LeavingTheHeroPageTakesItBackToItsHeroesTabAndEnteringDoesNot) {
    Switch(3);
    // Tab 2 is the world tree. While it is open the hero page refuses swipes, so a drag inside the
    // tree isn't taken for a page change.
    hero->GoTab(2);
    EXPECT_FALSE(hero->IsAvailableSwipe()) << "the world tree scrolls by itself";
    Switch(0);
    EXPECT_EQ(hero->currentTab, 0);
    // Set directly while the page is off screen: if entering reset the tab as leaving does, the
    // value after the switch would be 0 instead of 1.
    hero->currentTab = 1;
    Switch(3);
    EXPECT_EQ(hero->currentTab, 1);
}

struct SwipeCase {
    const char* name;
    int startPage;
    float dx;      // reference units, positive to the right
    int frames;    // frames the finger is down
    int expected;  // page after the swipe
};

// Combines the lobby fixture with a parameter, so each swipe runs on a freshly built lobby and no
// case inherits the page of another.
class SwipeTest : public MainManagerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, AQuickLongHorizontalSwipeChangesOnePageWithoutWrapping) {
    const SwipeCase& swipe = GetParam();
    Switch(swipe.startPage);
    // Pointer positions are on the screen while the case gives reference units. Multiplying by the
    // canvas scale makes the 150-unit limit fall at the same place whatever the scale is.
    const float scale = lobby->GetCamera()->scaleFactor();
    const engine::Vector2 from{500.0f, 900.0f};
    const engine::Vector2 to{from.x + swipe.dx * scale, from.y + 300.0f};  // vertical movement is ignored
    engine::Input::PointerDown(from);
    Frames(1);
    // The finger moves in equal steps, one per frame, so the frame count sets the duration as
    // well: 300 units take 60 per frame over 5 frames, but 7.5 over 40.
    for (int i = 1; i <= swipe.frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(swipe.frames);
        engine::Input::PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frames(1);
    }
    engine::Input::PointerUp(to);
    // The first frames let the lobby see the release and start a slide; the next twenty let that
    // slide finish, without which currentIdx would still show the start page.
    Frames(3);
    Frames(20);
    EXPECT_EQ(lobby->currentIdx, swipe.expected) << swipe.name;
}

// Most cases start at page 1, which has a neighbour on both sides, so staying there can only mean
// a rejected swipe. The limit is strict: 150 units are refused and 152 accepted. The slow case
// repeats the accepted 300 units over 40 frames, so time alone rejects it.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTest,
                         ::testing::Values(SwipeCase{"left goes on", 1, -300.0f, 5, 2},
                                           SwipeCase{"right goes back", 1, 300.0f, 5, 0},
                                           SwipeCase{"no wrap past the first", 0, 300.0f, 5, 0},
                                           SwipeCase{"no wrap past the last", 3, -300.0f, 5, 3},
                                           SwipeCase{"exactly the distance is too short", 1, -150.0f, 5, 1},
                                           SwipeCase{"just beyond it counts", 1, -152.0f, 5, 2},
                                           SwipeCase{"too slow", 1, -300.0f, 40, 1}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) {
                             // The framework accepts only letters, digits and underscores in a
                             // parameter's name, so "too slow" becomes "too_slow". Two names that
                             // differ only in punctuation would collide.
                             std::string name = info.param.name;
                             // Taken by reference to change the name in place. The cast to
                             // unsigned char is needed because isalnum is undefined for negative
                             // values.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The state is switched between DATA and COMPLETE while one touch is under way, to show that a
// gated frame leaves isPress as it was in both directions.
TEST_F(MainManagerTest, AGatedFrameNeitherBeginsFollowsNorEndsATouch) {
    Switch(1);
    links.state = BackendState::DATA;
    engine::Input::PointerDown({500.0f, 900.0f});
    Frames(1);
    EXPECT_FALSE(lobby->isPress) << "before the service is ready no touch is followed";
    links.state = BackendState::COMPLETE;
    // The finger went down during a gated frame and is still held; the first open frame picks the
    // touch up without a new press.
    Frames(1);
    EXPECT_TRUE(lobby->isPress);
    links.state = BackendState::DATA;
    // The finger moves 400 pixels to the left and lifts, all in gated frames. The lobby sees
    // neither, so the touch stays open and page 1 stays on screen.
    engine::Input::PointerMove({100.0f, 900.0f});
    Frames(1);
    engine::Input::PointerUp({100.0f, 900.0f});
    Frames(3);
    EXPECT_TRUE(lobby->isPress) << "a gated frame does not end the touch either";
    EXPECT_EQ(lobby->currentIdx, 1);
}

TEST_F(MainManagerTest, TheHeaderReadsTheLevelRowAndShowsMaxWithoutOne) {
    // UpdatePlayer takes no store, so the level rows and the player have to be in the current
    // store before it runs.
    DataManager store;
    // Level 1 needs 40 experience, level 2 has a row with a need of 0, and level 3 has no row.
    ASSERT_TRUE(store.LoadChart(
        "Account", nlohmann::json{{"rows",
                                   {{{"account_lv", {{"S", "1"}}}, {"required_exp", {{"S", "40"}}}},
                                    {{"account_lv", {{"S", "2"}}}, {"required_exp", {{"S", "0"}}}}}}}
                       .dump()));
    ASSERT_TRUE(store.LoadTable("PlayerData", ""));
    PlayerData* player = store.GetTable<PlayerData>();
    player->nickName = "Wren";
    player->exp = 10;
    // Captures this for the canvas, the parent of each label made here.
    auto text = [this](const char* name) {
        return ui_build::Label(ui_build::Box(name, canvas, {}, {10, 10}), "", 10);
    };
    lobby->playerLevelText = text("Level");
    lobby->playerNicknameText = text("Nick");
    lobby->playerExpText = text("Exp");
    lobby->playerExpGauge = ui_build::Panel("Gauge", canvas, engine::Color::White());
    // Experience stays at 10 throughout. At level 1 the gauge shows 10 / 40 = 0.25; a need of 0
    // and a missing row both count as the top level, with a full gauge and no division.
    const struct {
        int level;
        const char* text;
        float fill;
    } cases[] = {{1, "10 / 40", 0.25f}, {2, "MAX", 1.0f}, {3, "MAX", 1.0f}};
    for (const auto& c : cases) {
        player->level = c.level;
        lobby->UpdatePlayer();
        EXPECT_EQ(lobby->playerLevelText->text(), "Lv." + std::to_string(c.level));
        EXPECT_EQ(lobby->playerNicknameText->text(), "Wren");
        EXPECT_EQ(lobby->playerExpText->text(), c.text) << c.level;
        EXPECT_FLOAT_EQ(lobby->playerExpGauge->fillAmount(), c.fill) << c.level;
    }
}

}  // namespace
