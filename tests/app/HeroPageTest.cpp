// The hero page as a player uses it after the first start: the heroes tab with its count, card progress,
// new marks, presets bought with gems and the sort overlay; the spirits tab levelling and equipping a
// spirit with its slots and skills; the smelt panel fusing, re-rolling with a locked line and breaking
// artifacts into powder. What was changed is there again after a restart. Each screen is written as a
// screenshot when a screenshot folder is given.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/RunningGame.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/PopupReward.h"
#include "data/player/ArtifactData.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/SpiritData.h"
#include "data/tables/Hero.h"
#include "data/tables/HeroLv.h"
#include "engine/Input.h"
#include "lobby/LobbyNames.h"
#include "lobby/MainPageHero.h"
#include "popups/PopupArtifactInfo.h"
#include "popups/PopupHeroInfo.h"
#include "popups/PopupSpiritArtifactSetting.h"
#include "support/Screenshots.h"

namespace {

constexpr const char* kWebTime = "Fri, 15 May 2026 12:00:00 GMT";

class HeroPageTest : public app_test::RunningGame {
protected:
    MainManager& Lobby() { return *MainManager::Instance(); }
    MainPageHero& Page() { return *Lobby().GetPage<MainPageHero>(); }
    PopupManager& Popups() { return *PopupManager::Instance(); }
    template <typename T>
    T* Table() {
        return Store().GetTable<T>();
    }
    int Balance(ItemType type) { return Table<CoinData>()->GetValue(type); }

    void Shot(const std::string& name) {
        EXPECT_THAT(testing_support::PanelsDrawn(*run->world), testing::IsEmpty()) << name;
        if (std::getenv("KESTRAVA_SCREENSHOTS") || std::getenv("KESTRAVA_SCREENSHOT_DIR")) {
            EXPECT_TRUE(kit->Screenshot(testing_support::ScreenshotPath("hero-page-" + name + ".png")));
        }
    }
    // Starts the game and opens the hero page on the heroes tab.
    void Open() {
        Start(kWebTime);
        // Events are written so the test can read them.
        for (auto& profile : GameManager::Instance()->serverSettings)
            profile.fbLog = true;
        // The lobby's analytics manager is made on its first use and starts a frame later.
        AnalyticsManager::Instance();
        kit->Frames(30);
        ASSERT_TRUE(kit->Click(lobby_names::kBottomButtons[1]));
        kit->Frames(30);
        ASSERT_EQ(Lobby().CurrentPage(), &Page());
    }
    void Tab(int idx) {
        Click(kit->FindByName(lobby_names::kHeroTabs)->Find(std::to_string(idx)));
        kit->Frames(3);
    }
    void Click(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name();
        kit->ClickAt(kit->CenterOf(*object));
        kit->Frames(2);
    }
    void Click(const char* name) { Click(kit->FindByName(name)); }
    template <typename Row>
    void ClickRow(Row* row) {
        ASSERT_NE(row, nullptr);
        Click(row->gameObject());
    }
    void AnswerMessage(bool yes) {
        ASSERT_TRUE(kit->Click(yes ? "Yes" : "No"));
        kit->Frames(2);
    }
    void CloseTopPopups() {
        for (int i = 0; i < 5 && Popups().GetCurrentPopup(); ++i) {
            Popups().GetCurrentPopup()->Close();
            kit->Frames(30);
        }
    }
    std::vector<std::string> Toasts() { return Popups().currentSimpleMessages(); }
    bool Toasted(const std::string& key) {
        const auto shown = Toasts();
        // A text with a placeholder is matched by what comes before it.
        const std::string full = TextManager::Get(key);
        const std::string text = full.substr(0, full.find('{'));
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::string& t) { return t.rfind(text, 0) == 0; });
    }
    // The analytics events of that name sent so far.
    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> events;
        std::ifstream in(AnalyticsService::EventFile());
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_discarded() && event["event"] == name)
                events.push_back(event);
        }
        return events;
    }
    static std::vector<std::string> Keys(const nlohmann::json& event) {
        std::vector<std::string> keys;
        for (const auto& param : event["params"])
            keys.push_back(param["key"]);
        return keys;
    }
    static std::string Value(const nlohmann::json& event, const std::string& key) {
        for (const auto& param : event["params"]) {
            if (param["key"] == key)
                return param["value"];
        }
        return "<none>";
    }
    // The ids of the shown heroes in table order, owned ones or the others.
    std::vector<std::string> ShownIds(bool owned) {
        std::vector<std::string> ids;
        for (const HeroInfo& row : Store().GetChart<Hero>()->rows) {
            if (row.showing_use && (Table<HeroData>()->GetLevel(row.hero_id) > 0) == owned)
                ids.push_back(std::to_string(row.hero_id));
        }
        return ids;
    }
    static std::vector<std::string> RowIds(HeroList* list) {
        std::vector<std::string> ids;
        for (const auto& data : list->GetDatas())
            ids.push_back(std::to_string(data->id));
        return ids;
    }
    HeroListItem* HasRow(int heroId) {
        for (auto* row : Page().heroHasList->GetList()) {
            if (row->data && row->data->id == heroId)
                return static_cast<HeroListItem*>(row);
        }
        return nullptr;
    }
    ArtifactListItem* SmeltRow(int uid) {
        for (auto* row : Page().artifactSmeltList->GetList()) {
            if (row->data && row->data->uid == uid)
                return static_cast<ArtifactListItem*>(row);
        }
        return nullptr;
    }
};

TEST_F(HeroPageTest, TheHeroesTabShowsThePresetTheGridsTheCountAndTheCardProgress) {
    Open();
    HeroData* heroes = Table<HeroData>();
    // A hero at the top level, one with enough cards, one not owned charged so it is owned but new.
    const std::vector<std::string> owned = ShownIds(true);
    ASSERT_GE(owned.size(), 2u);
    const int topId = std::stoi(owned[0]), cardsId = std::stoi(owned[1]),
              newId = std::stoi(ShownIds(false)[0]);
    int top = 0;
    for (const auto& row : Store().GetChart<HeroLv>()->rows)
        top = std::max(top, row.herolv_id);
    heroes->SetLevel(topId, top);
    heroes->Charge(cardsId, 50);
    heroes->Charge(newId, 1);
    Page().Refresh();
    kit->Frames(2);

    const size_t shown = ShownIds(true).size() + ShownIds(false).size();
    EXPECT_EQ(kit->TextOf(lobby_names::kHeroHasCount),
              std::to_string(owned.size() + 1) + "/" + std::to_string(shown))
        << "owned, '/', shown, no spaces";
    EXPECT_EQ(Page().heroPresetList->GetDatas().size(), 6u);
    EXPECT_EQ(RowIds(Page().heroHasList.get()), ShownIds(true)) << "table order";
    EXPECT_EQ(RowIds(Page().heroNoHasList.get()), ShownIds(false));
    ASSERT_NE(kit->FindByName("HeroListItem_0"), nullptr) << "rows are found by name";

    HeroListItem* topRow = HasRow(topId);
    EXPECT_EQ(topRow->expText->text(), "MAX");
    EXPECT_FLOAT_EQ(topRow->expBarImage->fillAmount(), 1.0f);
    EXPECT_FALSE(topRow->enableLevelupObj->activeSelf());
    EXPECT_TRUE(HasRow(cardsId)->enableLevelupObj->activeSelf()) << "enough cards show the level-up mark";
    EXPECT_EQ(HasRow(topId)->equippedObj->activeSelf(), heroes->IsUse(topId));
    EXPECT_TRUE(HasRow(newId)->newObj->activeSelf());
    Shot("heroes");

    // Tapping the new hero clears its mark at once and opens the hero popup.
    ClickRow(HasRow(newId));
    kit->Frames(20);
    EXPECT_FALSE(HasRow(newId)->newObj->activeSelf());
    auto* popup = Popups().GetCurrentPopup<PopupHeroInfo>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->data.id, newId);
    CloseTopPopups();
    // A not-owned hero opens the popup too.
    ClickRow(Page().heroNoHasList->GetList().front());
    kit->Frames(20);
    ASSERT_NE(Popups().GetCurrentPopup<PopupHeroInfo>(), nullptr);
    EXPECT_EQ(std::to_string(Popups().GetCurrentPopup<PopupHeroInfo>()->data.id), ShownIds(false)[0]);
    CloseTopPopups();

    Stop();
    Start(kWebTime);
    EXPECT_FALSE(Table<HeroData>()->IsNew(newId)) << "the look is saved";
}

TEST_F(HeroPageTest, PresetsAreBoughtWithGemsUpToSixAndAPresetTabShowsItsPreset) {
    Open();
    HeroData* heroes = Table<HeroData>();
    ASSERT_EQ(heroes->GetPresetCount(), 3);
    EXPECT_EQ(Page().presetTabList->GetDatas().size(), 4u) << "three presets and the add tab";
    const CostItem::Data price = heroes->GetPresetChargeCost();
    EXPECT_EQ(price.typeId, static_cast<int>(Store().GetConstValue("hero_preset_add_item_id_4")));
    EXPECT_EQ(price.amount, static_cast<int>(Store().GetConstValue("hero_preset_add_item_count_4")));

    // Without the gems the purchase says why and changes nothing.
    Store().UseCost(CostItem::Data(ItemType::Gem, Balance(ItemType::Gem)));
    auto tabs = Page().presetTabList->GetList();
    ClickRow(tabs.back());
    AnswerMessage(true);
    EXPECT_EQ(heroes->GetPresetCount(), 3);
    EXPECT_FALSE(Toasts().empty());

    Store().ChargeCost(CostItem::Data(ItemType::Gem, 5000), true);
    for (int count = 3; count < 6; ++count) {
        const int gems = Balance(ItemType::Gem);
        const int cost = heroes->GetPresetChargeCost().amount;
        ClickRow(Page().presetTabList->GetList().back());
        AnswerMessage(true);
        EXPECT_EQ(heroes->GetPresetCount(), count + 1);
        EXPECT_EQ(heroes->PresetNumberLast, count) << "the new preset is current";
        EXPECT_EQ(Balance(ItemType::Gem), gems - cost);
        EXPECT_EQ(Page().presetTabList->currentIdx(), count) << "and focused";
        if (count == 4)
            Shot("presets");
    }
    EXPECT_EQ(Page().presetTabList->GetDatas().size(), 6u) << "with six presets there is no add tab";
    EXPECT_FALSE(Page().presetTabList->GetDatas().back()->chargeItem);

    // A preset tab makes its preset current: slots, marks and the spirit follow.
    ClickRow(Page().presetTabList->GetList()[0]);
    EXPECT_EQ(heroes->PresetNumberLast, 0);
    EXPECT_EQ(Page().heroPresetList->GetDatas()[0]->id, heroes->Preset[0][0]);
    EXPECT_TRUE(HasRow(heroes->Preset[0][0])->equippedObj->activeSelf());
    ClickRow(Page().presetTabList->GetList()[5]);
    EXPECT_EQ(Page().heroPresetList->GetDatas()[0]->info, nullptr) << "the bought preset is empty";
    EXPECT_FALSE(HasRow(heroes->Preset[0][0])->equippedObj->activeSelf());

    Stop();
    Start(kWebTime);
    EXPECT_EQ(Table<HeroData>()->GetPresetCount(), 6);
}

TEST_F(HeroPageTest, TheSortOverlaySortsTheOwnedHeroesAndARefreshShowsTableOrderAgain) {
    Open();
    HeroData* heroes = Table<HeroData>();
    for (const std::string& id : ShownIds(false))
        heroes->Charge(std::stoi(id), 1);
    // Every hero at level 1 but the last two, which lead the Level order; the red ones at rising levels.
    std::vector<std::string> owned = ShownIds(true);
    std::vector<std::string> red;
    for (const std::string& id : owned) {
        heroes->SetLevel(std::stoi(id), 1);
        if (Store().GetChart<Hero>()->Get(std::stoi(id))->attribute == CharacterAttribute::Red)
            red.insert(red.begin(), id);
    }
    ASSERT_GE(red.size(), 2u);
    for (size_t i = 0; i < red.size(); ++i)
        heroes->SetLevel(std::stoi(red[i]), 10 + static_cast<int>(red.size() - i));
    Page().Refresh();
    kit->Frames(2);
    std::vector<std::string> byLevel = red;  // highest level first
    for (const std::string& id : owned) {
        if (std::find(red.begin(), red.end(), id) == red.end())
            byLevel.push_back(id);  // equal levels keep table order
    }
    Click(lobby_names::kSortButton);
    kit->Frames(2);
    ASSERT_TRUE(Page().sortListObj->isShown());
    auto options = Page().sortList->GetList();
    ASSERT_EQ(options.size(), 5u);
    Shot("sort");
    // Level, highest first; equal levels keep table order.
    ClickRow(options[0]);
    EXPECT_EQ(RowIds(Page().heroHasList.get()), byLevel);
    // Attribute: the first tap enables all five; only Red left shows the red heroes, highest level first.
    Click(lobby_names::kSortButton);
    options = Page().sortList->GetList();
    // A finger held over a frame, as a player taps: the overlay closes once it is lifted.
    const engine::Vector2 at = kit->CenterOf(*options[3]->gameObject());
    engine::Input::PointerDown(at);
    kit->Frames(1);
    engine::Input::PointerUp(at);
    kit->Frames(2);
    EXPECT_FALSE(Page().sortListObj->isShown()) << "the overlay closes after the touch";
    EXPECT_EQ(options[3]->data->enableAttributes.size(), 5u);
    EXPECT_TRUE(options[0]->data->isUp) << "leaving the Level option reset it";
    for (const char* attribute : {"White", "Black", "Blue", "Yellow"})
        Click(Page().sortItem->attributeObj->Find(attribute));
    EXPECT_EQ(RowIds(Page().heroHasList.get()), red);
    EXPECT_EQ(Page().sortItem->data, options[3]->data);

    Page().Refresh();
    EXPECT_EQ(RowIds(Page().heroHasList.get()), ShownIds(true)) << "table order after a refresh";
    EXPECT_EQ(Page().sortItem->data->type, HeroSortType::Attribute) << "the display keeps the option";
}

TEST_F(HeroPageTest, TheSpiritsTabLevelsUpEquipsAndShowsSlotsAndSkills) {
    Open();
    SpiritData* spirits = Table<SpiritData>();
    HeroData* heroes = Table<HeroData>();
    const int kSylph = spirits->Ids.front();  // the first spirit of the table
    Tab(1);
    EXPECT_EQ(Lobby().costItem1->data->itemType, ItemType::EXP_Spirit);
    // A new player's preset has no spirit: the first one is selected, not owned yet.
    ASSERT_TRUE(Page().currentSpiritData);
    EXPECT_EQ(Page().currentSpiritData->id, kSylph);
    EXPECT_FALSE(Page().spiritLevelupButton->enable());
    Click(lobby_names::kSpiritLevelup);
    EXPECT_TRUE(Toasted("Spirit/Message/NoHas"));
    Popups().CompleteSimpleMessages();
    Shot("spirits-none");

    // Short of everything the level-up names the currency first; with the items only the cards.
    spirits->Charge(kSylph, 0);
    Store().UseCost(CostItem::Data(ItemType::Gold, Balance(ItemType::Gold)));
    Page().ClickSpiritList(std::make_shared<SpiritListData>(spirits->GetSpiritData(kSylph)));
    Click(lobby_names::kSpiritLevelup);
    EXPECT_TRUE(Toasted("Common/Notify/Lack/Curreny")) << testing::PrintToString(Toasts());
    Popups().CompleteSimpleMessages();
    Store().ChargeCost(CostItem::Data(ItemType::Gold, 100000), true);
    Store().ChargeCost(CostItem::Data(ItemType::EXP_Spirit, 10000), true);
    Page().ClickSpiritList(std::make_shared<SpiritListData>(spirits->GetSpiritData(kSylph)));
    Click(lobby_names::kSpiritLevelup);
    EXPECT_TRUE(Toasted("Common/Notify/Lack/ExpSpirit"));
    EXPECT_EQ(spirits->GetLevel(kSylph), 1);

    spirits->Charge(kSylph, 20);
    Page().ClickSpiritList(std::make_shared<SpiritListData>(spirits->GetSpiritData(kSylph)));
    const int level = spirits->GetLevel(kSylph);
    const int gold = Balance(ItemType::Gold);
    Click(lobby_names::kSpiritLevelup);
    EXPECT_EQ(spirits->GetLevel(kSylph), level + 1);
    EXPECT_LT(Balance(ItemType::Gold), gold);
    const auto pets = Events("log_pet");
    ASSERT_FALSE(pets.empty());
    EXPECT_EQ(Keys(pets.back()).back(), "af_level");
    EXPECT_EQ(Value(pets.back(), "idx"), std::to_string(kSylph));
    EXPECT_EQ(Value(pets.back(), "af_level"), std::to_string(level + 1));

    // Equipping the preset's own spirit clears it.
    Page().ClickSpiritList(std::make_shared<SpiritListData>(spirits->GetSpiritData(kSylph)));
    const int preset = heroes->PresetNumberLast;
    if (spirits->GetIdByPreset(preset) == kSylph)
        Page().ClickSpiritEquip();
    Page().ClickSpiritEquip();
    EXPECT_EQ(spirits->GetIdByPreset(preset), kSylph);
    EXPECT_FALSE(Page().spiritEquipButton->enable());
    Page().ClickSpiritEquip();
    EXPECT_EQ(spirits->GetIdByPreset(preset), 0);
    Page().ClickSpiritEquip();

    // An open empty slot opens the artifact settings at that slot.
    spirits->LevelUp(kSylph);
    Page().ClickSpiritList(std::make_shared<SpiritListData>(spirits->GetSpiritData(kSylph)));
    ASSERT_GE(spirits->GetArtifactSlot(kSylph), 1);
    Click(lobby_names::kSpiritArtifact1);
    kit->Frames(20);
    auto* settings = Popups().GetCurrentPopup<PopupSpiritArtifactSetting>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->slotIdx, 0);
    CloseTopPopups();
    EXPECT_NE(Page().currentActiveItem->data->info, nullptr) << "the active skill is shown";
    Shot("spirits");

    Stop();
    Start(kWebTime);
    EXPECT_EQ(Table<SpiritData>()->GetLevel(kSylph), level + 2);
}

TEST_F(HeroPageTest, TheSmeltPanelFusesRerollsWithALockedLineAndBreaksIntoPowder) {
    Open();
    ArtifactData* artifacts = Table<ArtifactData>();
    const int a = artifacts->Charge(5011)->uid;
    const int b = artifacts->Charge(5011)->uid;
    artifacts->Charge(5012);
    artifacts->Charge(5021);
    Tab(1);
    Click(lobby_names::kArtifactSmelt);
    EXPECT_FALSE(Page().IsAvailableSwipe()) << "no swipe while the panel is open";
    EXPECT_EQ(Lobby().costItem1->data->itemType, ItemType::Artifact_Powder);
    EXPECT_EQ(kit->TextOf("ArtifactCount"), std::to_string(artifacts->UniqueIds.size()));

    // Produce: after the first pick the list narrows to that id; picking stops at need; a fuse makes
    // one of the next rating and spends exactly the picked ones.
    Page().ClickArtifactSmeltProduce();
    kit->Frames(2);
    EXPECT_FALSE(Page().artifactProduceWorkButton->enable());
    ClickRow(SmeltRow(a));
    for (const auto& row : Page().artifactSmeltList->GetDatas())
        EXPECT_EQ(row->id, 5011);
    ClickRow(SmeltRow(b));
    EXPECT_EQ(Page().smelt.selection.size(), 2u);
    EXPECT_TRUE(Page().artifactProduceWorkButton->enable());
    EXPECT_EQ(Page().artifactProduceResourceProgressText->text(), "2 / 2");
    Shot("smelt-produce");
    const int rating2Before = artifacts->GetCount(5012);
    Click(lobby_names::kProduceWork);
    kit->Frames(20);
    EXPECT_EQ(artifacts->GetCount(5011), 0);
    EXPECT_EQ(artifacts->GetCount(5012), rating2Before + 1);
    EXPECT_TRUE(Page().smelt.selection.empty());
    ASSERT_NE(Popups().GetCurrentPopup<PopupReward>(), nullptr);
    CloseTopPopups();
    const auto fuses = Events("log_remnant");
    ASSERT_FALSE(fuses.empty());
    const std::vector<std::string> keys = Keys(fuses.back());
    ASSERT_GE(keys.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 9, keys.end()),
              (std::vector<std::string>{"type", "used_type", "former_quan", "used_quan", "keep_quan",
                                        "reward_type", "before_quan", "reward_quan", "after_quan"}));
    EXPECT_EQ(Value(fuses.back(), "type"), "0");
    EXPECT_EQ(Value(fuses.back(), "used_type"), "Artifact_5011");
    EXPECT_EQ(Value(fuses.back(), "reward_quan"), "1");

    // Poten: lock the first line, re-roll for powder; the locked line stays.
    Store().ChargeCost(CostItem::Data(ItemType::Artifact_Powder, 500), true);
    // An artifact with two lines or more, so a line stays unlocked.
    int target = 0;
    for (int i = 0; i < 50 && target == 0; ++i) {
        const ArtifactListData made = *artifacts->Charge(5012);
        if (made.poten->potenGrades.size() >= 2)
            target = made.uid;
        else
            artifacts->Use(made.uid);
    }
    ASSERT_NE(target, 0);
    Page().RefreshArtifactSmelt();
    Page().ClickArtifactSmeltPoten();
    Page().ClickArtifactSmeltListItem(
        std::make_shared<ArtifactListData>(*artifacts->GetArtifactData(target)));
    kit->Frames(2);
    const int lockPrice0 = Page().smelt.currentPotenData->GetPotenResetCostData().amount;
    EXPECT_EQ(lockPrice0, static_cast<int>(Store().GetConstValue("artifactpoten_gacha_price_lock_0")));
    ClickRow(Page().artifactSmeltPotenList->GetList().front());
    EXPECT_TRUE(artifacts->GetArtifactData(target)->poten->potenLocks[0]);
    const ArtifactPotentials before = *artifacts->GetArtifactData(target)->poten;
    const int powder = Balance(ItemType::Artifact_Powder);
    const int price = Page().smelt.currentPotenData->GetPotenResetCostData().amount;
    EXPECT_EQ(price, static_cast<int>(Store().GetConstValue("artifactpoten_gacha_price_lock_1")));
    Shot("smelt-poten");
    Click(lobby_names::kPotenReset);
    EXPECT_EQ(Balance(ItemType::Artifact_Powder), powder - price);
    const ArtifactPotentials after = *artifacts->GetArtifactData(target)->poten;
    EXPECT_EQ(after.potenTypes[0], before.potenTypes[0]);
    EXPECT_EQ(after.potenVals[0], before.potenVals[0]);
    EXPECT_EQ(Value(Events("log_remnant").back(), "type"), "1");

    // Break: everything selected turns into one powder entry.
    Page().ClickArtifactSmeltBreak();
    kit->Frames(2);
    EXPECT_EQ(Page().artifactSmeltBreakResultText->text(), "0");
    int expected = 0;
    for (const auto& artifact : artifacts->GetArtifactDatas()) {
        expected += artifact.GetBreakCostData().amount;
        ClickRow(SmeltRow(artifact.uid));
    }
    EXPECT_EQ(Page().artifactSmeltBreakResultText->text(), std::to_string(expected));
    Shot("smelt-break");
    const int powderBefore = Balance(ItemType::Artifact_Powder);
    const size_t broken = artifacts->UniqueIds.size();
    Click(lobby_names::kBreakWork);
    kit->Frames(20);
    EXPECT_TRUE(artifacts->UniqueIds.empty());
    EXPECT_EQ(Balance(ItemType::Artifact_Powder), powderBefore + expected);
    EXPECT_EQ(Value(Events("log_remnant").back(), "type"), "2");
    EXPECT_GT(broken, 0u);
    CloseTopPopups();

    // Leaving the page closes the panel and selects the heroes tab.
    ASSERT_TRUE(kit->Click(lobby_names::kBottomButtons[2]));
    kit->Frames(30);
    EXPECT_FALSE(Page().artifactSmeltObj->activeSelf());
    EXPECT_EQ(Page().currentTab, 0);

    Stop();
    Start(kWebTime);
    EXPECT_TRUE(Table<ArtifactData>()->UniqueIds.empty());
    EXPECT_EQ(Balance(ItemType::Artifact_Powder), powderBefore + expected);
}

TEST_F(HeroPageTest, ALockAndAReRollSurviveARestart) {
    Open();
    ArtifactData* artifacts = Table<ArtifactData>();
    const int uid = artifacts->Charge(5031)->uid;
    Store().ChargeCost(CostItem::Data(ItemType::Artifact_Powder, 100), true);
    Tab(1);
    Click(lobby_names::kArtifactSmelt);
    Page().ClickArtifactSmeltPoten();
    ClickRow(SmeltRow(uid));
    ClickRow(Page().artifactSmeltPotenList->GetList().front());
    Click(lobby_names::kPotenReset);
    const ArtifactPotentials rolled = *artifacts->GetArtifactData(uid)->poten;
    Stop();
    Start(kWebTime);
    const auto stored = Table<ArtifactData>()->GetArtifactData(uid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->poten->potenLocks, rolled.potenLocks);
    EXPECT_EQ(stored->poten->potenVals, rolled.potenVals);
    EXPECT_EQ(stored->poten->potenTypes, rolled.potenTypes);
}

}  // namespace
