// The hero page's frame and its heroes tab.
#include "lobby/MainPageHero.h"

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/HeroData.h"
#include "data/player/SpiritData.h"
#include "data/tables/Hero.h"
#include "engine/Log.h"
#include "lobby/GuideManager.h"
#include "lobby/LobbyFeedback.h"
#include "lobby/LobbyTables.h"
#include "lobby/MainManager.h"
#include "popups/PopupEquipHero.h"
#include "popups/PopupHeroInfo.h"

using lobby_tables::Chart;
using lobby_tables::Table;

// Wires the hero page's tabs and lists to their handlers and fills the heroes tab from the
// player's HeroData and the Hero chart. A tab choice stores currentTab and runs Refresh, which
// shows the matching panel and passes on to RefreshHero, RefreshSpirit or the world tree. Taps on
// hero rows meet in currentSelectHero, which ClickHeroInfo, ClickHeroUse and ClickHeroUnUse act
// on; without a selection they return at once. The preset number in HeroData decides the spirit
// shown, so choosing another preset is followed by a full Refresh.
void MainPageHero::Init() {
    if (isInit)
        return;
    MainPage::Init();
    if (TabButtons* tabs = tabButtons.get()) {
        tabs->SetEventCallback([this](int idx) {
            currentTab = idx;
            Refresh();
        });
        // The callback must be set before this call, or the opening selection would not reach it.
        tabs->ClickIdx(currentTab, true);
    }
    if (HeroPresetTabList* list = presetTabList.get())
        list->SetEvent([this](const auto& data) { ClickPresetTab(data); });
    if (HeroList* list = heroPresetList.get())
        list->SetEvent([this](const HeroRecord& data) { ClickHeroPresetList(data); });
    if (HeroList* list = heroHasList.get())
        list->SetEvent([this](const HeroRecord& data) { ClickHeroHasList(data); });
    if (HeroList* list = heroNoHasList.get())
        list->SetEvent([this](const HeroRecord& data) { ClickHeroNoHasList(data); });
    if (HeroSortList* list = sortList.get()) {
        list->UpdateList(currentSortDatas);
        if (HeroSortListItem* display = sortItem.get(); display && !currentSortDatas.empty())
            display->SetData(currentSortDatas.front());
        list->Focus(0);
        list->SetEvent([this](const std::shared_ptr<HeroSortListData>& data) { SortHero(data); });
    }
    if (SpiritList* list = spiritList.get())
        list->SetEvent([this](const SpiritRecord& data) { ClickSpiritList(data); });
    if (ArtifactList* list = artifactSmeltList.get())
        list->SetEvent([this](const ArtifactRecord& data) { ClickArtifactSmeltListItem(data); });
    if (ArtifactPotenList* list = artifactSmeltPotenList.get())
        list->SetEvent([this](const auto& line) { ClickArtifactPotenLine(line); });
}

bool MainPageHero::IsAvailableSwipe() {
    // A panel that is not set counts as closed, so it does not block the swipe.
    const engine::GameObject* panel = artifactSmeltObj.get();
    return currentTab != 2 && !(panel && panel->activeSelf());
}

void MainPageHero::GoTab(int num) {
    if (TabButtons* tabs = tabButtons.get()) {
        tabs->ClickIdx(num, true);
        return;
    }
    // Without tab buttons there is no callback to run, so the same two steps are done here by
    // hand.
    currentTab = num;
    Refresh();
}

void MainPageHero::Initialize() {
    // The panel is closed first because GoTab does not touch it and the heroes tab would otherwise
    // open with it still active.
    ClickCloseArtifactSmelt();
    GoTab(0);
}

void MainPageHero::Refresh() {
    MainPage::Refresh();
    HeroData* heroes = Table<HeroData>();
    const SpiritData* spirits = Table<SpiritData>();
    // The spirit belongs to the last chosen preset. An id of 0, from a missing table or a preset
    // without a spirit, leaves currentSpiritData null. As this runs on each Refresh, the selection
    // returns to the preset's spirit.
    const int spiritId = heroes && spirits ? spirits->GetIdByPreset(heroes->PresetNumberLast) : 0;
    currentSpiritData =
        spiritId > 0 ? std::make_shared<SpiritListData>(spirits->GetSpiritData(spiritId)) : nullptr;
    MainManager* lobby = MainManager::HasInstance() ? MainManager::Instance() : nullptr;
    const bool heroesTab = currentTab == 0;
    const bool spiritsTab = currentTab == 1;
    if (engine::GameObject* panel = heroObj.get())
        panel->SetActive(heroesTab);
    if (engine::GameObject* panel = spiritObj.get())
        panel->SetActive(spiritsTab);
    if (MainPageWorldTree* tree = worldtreeObj.get()) {
        tree->gameObject()->SetActive(currentTab == 2);
        // The tree is refreshed after its object is made active, and not at all while another tab
        // is open.
        if (currentTab == 2)
            tree->Refresh();
    }
    if (spiritsTab) {
        if (lobby)
            lobby->SetMainCost(ItemType::EXP_Spirit);
        RefreshSpirit();
        if (GuideManager::HasInstance())
            GuideManager::Instance()->ArtifactNext(0);
    } else if (heroesTab) {
        if (lobby)
            lobby->SetMainCost(ItemType::EXP_Hero);
        RefreshHero();
    }
    RefreshPresetTab();
}

// Builds new records on each call, in chart order, leaving out rows whose showing_use is off.
// Callers may therefore move them out freely, but must not expect the same pointers as in an
// earlier call.
std::vector<MainPageHero::HeroRecord> MainPageHero::ShownHeroes() const {
    std::vector<HeroRecord> shown;
    const Hero* rows = Chart<Hero>();
    if (!rows)
        return shown;
    for (const HeroInfo& row : rows->rows) {
        if (row.showing_use)
            shown.push_back(std::make_shared<HeroListData>(HeroList::Make(row.hero_id)));
    }
    return shown;
}

void MainPageHero::RefreshHero() {
    if (SpiritListItem* item = spiritItem.get())
        item->SetData(currentSpiritData);
    ShowPreset(true);
    std::vector<HeroRecord> owned, notOwned;
    // A level above 0 means the hero is owned. With 3 owned and 5 not owned, the count text below
    // reads "3/8".
    for (HeroRecord& hero : ShownHeroes())
        (hero->level > 0 ? owned : notOwned).push_back(std::move(hero));
    if (engine::Text* count = heroHasCountText.get())
        count->SetText(std::to_string(owned.size()) + "/" + std::to_string(owned.size() + notOwned.size()));
    if (HeroList* list = heroHasList.get())
        list->UpdateList(owned);
    if (HeroList* list = heroNoHasList.get())
        list->UpdateList(notOwned);
}

void MainPageHero::ShowPreset(bool show) {
    HeroList* list = heroPresetList.get();
    if (!list)
        return;
    list->gameObject()->SetActive(show);
    if (!show)
        return;
    // Stays empty when HeroData is missing, so the update below clears the slots instead of
    // leaving old ones on show.
    std::vector<HeroListData> slots;
    if (HeroData* heroes = Table<HeroData>())
        slots = heroes->GetPresetHeroDatas(-1);
    list->UpdateList(slots);
}

void MainPageHero::RefreshPresetTab() {
    HeroPresetTabList* strip = presetTabList.get();
    const HeroData* heroes = Table<HeroData>();
    if (!strip || !heroes)
        return;
    std::vector<HeroPresetTabListData> tabs;
    const int count = heroes->GetPresetCount();
    for (int i = 0; i < count; ++i)
        tabs.push_back({i, false});
    // The extra tab offers the next preset while the maximum is not reached. With 2 presets and
    // room for more, the strip holds indexes 0 and 1 and a purchase tab with index 2.
    if (count <= HeroData::PresetMaxCount - 1)
        tabs.push_back({count, true});
    strip->UpdateList(tabs);
    strip->Focus(heroes->PresetNumberLast);
}

void MainPageHero::ClickPresetTab(const std::shared_ptr<HeroPresetTabListData>& data) {
    HeroData* heroes = Table<HeroData>();
    if (!data || !heroes)
        return;
    // An ordinary tab switches the preset at once. The full Refresh is needed because the spirit,
    // the slots and the strip's focus all follow PresetNumberLast.
    if (!data->chargeItem) {
        heroes->PresetNumberLast = data->idx;
        Refresh();
        return;
    }
    if (!PopupManager::HasInstance())
        return;
    const std::vector<CostItem::Data> price{heroes->GetPresetChargeCost()};
    // The answer may come after the page is gone, so the callback holds an object reference and
    // tests it before use instead of capturing this.
    engine::ObjectRef<MainPageHero> self = this;
    PopupManager::Instance()->Message(
        TextManager::Get("Ask/AddPreset"), true,
        [self](bool yes) {
            if (yes && self)
                self->BuyPreset();
        },
        &price);
}

void MainPageHero::BuyPreset() {
    HeroData* heroes = Table<HeroData>();
    DataManager* store = DataManager::Current();
    if (!heroes || !store)
        return;
    // The price is read again at the moment of purchase, not carried over from the question.
    const CostItem::Data price = heroes->GetPresetChargeCost();
    // A missing const would make the preset free: refuse it instead.
    if (price.typeId <= 0 || price.amount <= 0) {
        // The log names the const for the preset being bought: with 2 presets the number is 3.
        // When both values are bad, the id is the one named.
        const int n = heroes->GetPresetCount() + 1;
        engine::Log::Error(
            "Preset purchase refused: the const \"hero_preset_add_item_{}_{}\" is missing or not above 0",
            price.typeId <= 0 ? "id" : "count", n);
        lobby_feedback::ToastLack(price);
        return;
    }
    // A failed spend shows its own toast.
    if (!store->UseCost(price))
        return;
    // Reached after the payment has gone through, so a failed spend leaves the preset count as it
    // was.
    heroes->ChargePresetCount();
    RefreshPresetTab();
}

void MainPageHero::ClickHeroPresetList(const HeroRecord& data) {
    // A preset slot can hold a record without hero info; tapping it does nothing and keeps the
    // earlier selection.
    if (!data || !data->info)
        return;
    currentSelectHero = data;
    ClickHeroInfo();
}

void MainPageHero::ClickHeroHasList(const HeroRecord& data) {
    currentSelectHero = data;
    ClickHeroInfo();
}

void MainPageHero::ClickHeroNoHasList(const HeroRecord& data) {
    currentSelectHero = data;
    ClickHeroInfo();
}

void MainPageHero::ClickHeroInfo() {
    if (!currentSelectHero)
        return;
    // Check tells the player data that the hero was looked at; the record's own isNew flag is
    // cleared separately below, since the row draws from the record.
    if (HeroData* heroes = Table<HeroData>())
        heroes->Check(currentSelectHero->id);
    if (currentSelectHero->isNew) {
        currentSelectHero->isNew = false;
        if (HeroList* list = heroHasList.get()) {
            // Just this hero's row is redrawn, without rebuilding the list. A record that has no
            // row there, such as one from another list, is skipped.
            if (auto* row = list->GetItem(currentSelectHero))
                row->SetData(currentSelectHero);
        }
    }
    if (!PopupManager::HasInstance())
        return;
    // The popup gets its own copy, so a later change of currentSelectHero does not alter what it
    // shows.
    HeroListData selected = *currentSelectHero;
    PopupManager::Instance()->Open<PopupHeroInfo>([selected](PopupHeroInfo* popup) {
        if (popup)
            popup->SetData(selected);
    });
}

void MainPageHero::ClickHeroUse() {
    if (!currentSelectHero || !PopupManager::HasInstance())
        return;
    HeroListData selected = *currentSelectHero;
    PopupManager::Instance()->Open<PopupEquipHero>([selected](PopupEquipHero* popup) {
        if (popup)
            popup->SetData(selected);
    });
}

void MainPageHero::ClickHeroUnUse() {
    if (!currentSelectHero)
        return;
    if (HeroData* heroes = Table<HeroData>())
        heroes->UnUse(currentSelectHero->id);
    // Changing HeroData does not redraw the page, so the slots and lists are rebuilt from it here.
    Refresh();
}

void MainPageHero::ClickSortItem() {
    OverlayObject* overlay = sortListObj.get();
    HeroSortListItem* display = sortItem.get();
    // The overlay opens at the position of the sort control, wherever the layout has placed it.
    if (overlay && display)
        overlay->Show(display->transform()->position());
}

// Rebuilds the owned heroes from the chart and player data, then orders them by the chosen entry.
// The not-owned list and the count text stay as they are, because sorting does not change who is
// owned.
void MainPageHero::SortHero(const std::shared_ptr<HeroSortListData>& data) {
    if (!data)
        return;
    std::vector<HeroRecord> owned;
    for (HeroRecord& hero : ShownHeroes()) {
        if (hero->level > 0)
            owned.push_back(std::move(hero));
    }
    if (HeroSortListItem* display = sortItem.get())
        display->SetData(data);
    if (HeroList* list = heroHasList.get())
        list->UpdateList(HeroSort::Sort(std::move(owned), *data));
}
