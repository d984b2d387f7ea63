// The hero page's spirits tab: the spirit list, the selected spirit's level-up, equip, artifact slots and
// skill slots.
#include <algorithm>

#include "base/ExtensionMethods.h"
#include "core/AnalyticsManager.h"
#include "core/PopupManager.h"
#include "core/SkinExtensions.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/HeroData.h"
#include "data/player/RewardLog.h"
#include "data/player/SpiritData.h"
#include "data/tables/Spirit.h"
#include "engine/Log.h"
#include "engine/render/SkeletonData.h"
#include "lobby/GuideManager.h"
#include "lobby/LobbyFeedback.h"
#include "lobby/LobbyTables.h"
#include "lobby/MainPageHero.h"
#include "popups/PopupSpiritArtifactSetting.h"
#include "popups/PopupSpiritAttackSetting.h"

using lobby_feedback::EnableButton;
using lobby_feedback::IsGuideAt;
using lobby_feedback::Toast;
using lobby_tables::Table;

namespace {

// Shows the spirit list and the selected spirit, and carries out level-up, equip and the opening
// of the setting popups. Everything turns on `currentSpiritData`: a list tap replaces it,
// RefreshSpirit picks a default when it is null, and ShowSelectedSpirit draws from it. A level of
// 0 or less means the spirit is not owned, which turns its buttons off. Level-up runs in a fixed
// order: refusal, cost check, spend, level change, redraw, then the log.
void ShowButton(const engine::ObjectRef<ButtonUtil>& button, bool shown) {
    if (ButtonUtil* b = button.get())
        b->gameObject()->SetActive(shown);
}

// An empty cost list is taken to mean that the spirit's level has no price row, so no separate
// table lookup is needed.
bool HasLevelRow(const SpiritListData& spirit) {
    return !spirit.GetLevelupCosts().empty();
}

// Each cost's log text, balance and amount, joined with ", ".
struct CostTexts {
    // The three strings run in step: the first entry of each belongs to the first cost, the second
    // to the second.
    std::string used, former, amount;
};

// ClickSpiritLevelup calls this before and after the spend with the same costs. Only `former` can
// differ between the two calls, since it reads the live balance.
CostTexts Describe(const std::vector<CostItem::Data>& costs, DataManager& store) {
    CostTexts texts;
    for (const CostItem::Data& cost : costs) {
        texts.used = ExtensionMethods::AddParam(texts.used, cost.GetLog());
        texts.former = ExtensionMethods::AddParam(texts.former, std::to_string(store.GetCost(cost)));
        texts.amount = ExtensionMethods::AddParam(texts.amount, std::to_string(cost.amount));
    }
    return texts;
}

}  // namespace

void MainPageHero::RefreshSpirit() {
    SpiritData* spirits = Table<SpiritData>();
    const HeroData* heroes = Table<HeroData>();
    std::vector<SpiritListData> records = spirits ? spirits->GetSpiritDatas() : std::vector<SpiritListData>{};
    const auto owned =
        std::count_if(records.begin(), records.end(), [](const SpiritListData& s) { return s.level > 0; });
    // Counts owned spirits against all records, so 7 owned out of 20 passes 7 and 20.
    if (engine::Text* count = spiritCountText.get())
        count->SetText(
            ExtensionMethods::ToProgressText(static_cast<int>(owned), static_cast<int>(records.size())));
    SpiritList* list = spiritList.get();
    if (list)
        list->UpdateList(records);
    // The default is chosen only while nothing is selected, so a refresh never overrides the
    // player's pick. The preset's spirit comes first, then the first record.
    if (!currentSpiritData && spirits) {
        const int presetId = heroes ? spirits->GetIdByPreset(heroes->PresetNumberLast) : 0;
        const int wanted = presetId > 0 ? presetId : (records.empty() ? 0 : records.front().id);
        auto found = std::find_if(records.begin(), records.end(),
                                  [wanted](const SpiritListData& s) { return s.id == wanted; });
        // With no records `wanted` is 0 and the search finds nothing, so the selection stays null
        // and the empty state below is drawn.
        if (found != records.end())
            currentSpiritData = std::make_shared<SpiritListData>(*found);
    }
    if (!currentSpiritData) {
        ShowButton(spiritLevelupButton, false);
        ShowButton(spiritEquipButton, false);
        if (engine::SkeletonGraphic* skeleton = currentSpiritSkeleton.get())
            skeleton->gameObject()->SetActive(false);
        if (engine::Text* name = spiritNameText.get())
            name->SetText("");
        if (engine::Text* level = spiritLevelText.get())
            level->SetText("");
        if (list)
            list->Focus(-1);
        EnableButton(spiritArtifactSettingButton.get(), false);
        EnableButton(spiritSkillSettingButton.get(), false);
        return;
    }
    ShowSelectedSpirit(*currentSpiritData);
    if (list) {
        // Rows are matched by id, because the selected record may be a separate copy from the one
        // the row holds.
        for (auto* row : list->GetList()) {
            if (row->data && row->data->id == currentSpiritData->id) {
                list->Focus(row);
                break;
            }
        }
    }
    if (IsGuideAt(MissionType::Spirit_Lv_Up, 2))
        GuideManager::Instance()->NextStep();
}

void MainPageHero::ShowSelectedSpirit(const SpiritListData& spirit) {
    ShowButton(spiritLevelupButton, true);
    ShowButton(spiritEquipButton, true);
    if (engine::SkeletonGraphic* skeleton = currentSpiritSkeleton.get(); skeleton && spirit.info) {
        skeleton->gameObject()->SetActive(true);
        const std::string& res = spirit.info->res_name;
        // A missing skeleton is only logged; the load below still runs with the same name.
        if (!engine::SkeletonData::TryLoad(ExtensionMethods::SpiritSkeletonPath(res)))
            engine::Log::Warning("Spirit {}: no skeleton asset \"{}\"; the placeholder shows", spirit.id,
                                 res);
        ExtensionMethods::LoadSpiritSkeletonData(skeleton, res, spirit.skin);
    }
    if (engine::Text* name = spiritNameText.get())
        name->SetText(spirit.info ? TextManager::Get(spirit.info->spirit_name) : std::string());
    if (engine::Text* level = spiritLevelText.get())
        level->SetText(ExtensionMethods::ToLevelString(spirit.level));
    ButtonUtil* levelup = spiritLevelupButton.get();
    // A spirit that is not owned can still be looked at, but none of its four actions is open and
    // its price is shown as 0.
    if (spirit.level <= 0) {
        EnableButton(levelup, false);
        EnableButton(spiritEquipButton.get(), false);
        EnableButton(spiritArtifactSettingButton.get(), false);
        EnableButton(spiritSkillSettingButton.get(), false);
        if (levelup)
            levelup->SetCost(CostItem::Data(ItemType::EXP_Spirit, 0));
    } else {
        const HeroData* heroes = Table<HeroData>();
        const SpiritData* spirits = Table<SpiritData>();
        // The equip button is turned off for the spirit that the last used preset already carries.
        const bool isPresetSpirit =
            heroes && spirits && spirits->GetIdByPreset(heroes->PresetNumberLast) == spirit.id;
        EnableButton(spiritEquipButton.get(), !isPresetSpirit);
        EnableButton(spiritArtifactSettingButton.get(), true);
        EnableButton(spiritSkillSettingButton.get(), true);
        // Missing info gives a maximum of 0, so an owned spirit without info counts as fully
        // levelled and its button is disabled.
        const int levelMax = spirit.info ? spirit.info->lv_max : 0;
        if (spirit.level < levelMax) {
            const std::vector<CostItem::Data> costs = spirit.GetLevelupCosts();
            // The button has room for one price and shows the first currency cost. The other costs
            // still count, because HasCost below is given the whole list.
            auto currency = std::find_if(costs.begin(), costs.end(), [](const CostItem::Data& c) {
                return c.category == ItemCategory::Currency;
            });
            if (levelup && currency != costs.end())
                levelup->SetCost(*currency);
            DataManager* store = DataManager::Current();
            // A level without a SpiritLv row has no price: it must not level up for free.
            if (costs.empty())
                engine::Log::Error("Spirit {}: no SpiritLv row for level {}", spirit.id, spirit.level);
            EnableButton(levelup, !costs.empty() && store && store->HasCost(costs));
        } else {
            EnableButton(levelup, false);
        }
    }
    // The artifact slots are drawn for unowned spirits too. An absent artifact passes null, which
    // replaces what the previously selected spirit showed there.
    if (ArtifactListItem* slot = currentArtifactItem1.get()) {
        slot->SetData(spirit.artifactData1 ? std::make_shared<ArtifactListData>(*spirit.artifactData1)
                                           : nullptr);
        slot->Focus(false);
    }
    if (ArtifactListItem* slot = currentArtifactItem2.get()) {
        slot->SetData(spirit.artifactData2 ? std::make_shared<ArtifactListData>(*spirit.artifactData2)
                                           : nullptr);
        slot->Focus(false);
    }
    // Only the skill slots need the spirit table, so this return comes after the artifact slots
    // have been drawn.
    const SpiritData* spirits = Table<SpiritData>();
    if (!spirits)
        return;
    const std::pair<SpiritAttackListItem*, SpiritAttackListData> slots[] = {
        {currentActiveItem.get(), spirits->GetAttackDataActive(spirit.id)},
        {currentPassiveItem1.get(), spirits->GetAttackDataPassive1(spirit.id)},
        {currentPassiveItem2.get(), spirits->GetAttackDataPassive2(spirit.id)}};
    for (const auto& [view, record] : slots) {
        if (view)
            view->SetData(std::make_shared<SpiritAttackListData>(record));
    }
}

// The record is stored first so that RefreshSpirit draws it. A null record makes the refresh fall
// back to its default choice.
void MainPageHero::ClickSpiritList(const SpiritRecord& data) {
    currentSpiritData = data;
    RefreshSpirit();
}

// Returns a text key, or an empty string when the level-up may go on. Ownership is tested first,
// so an unowned spirit is never reported as fully levelled. At level 10 of 10 the answer is the
// maximum-level text, and a level without a price row gets the same one.
std::string MainPageHero::SpiritLevelupRefusal() const {
    if (!currentSpiritData || currentSpiritData->level <= 0)
        return "Spirit/Message/NoHas";
    const SpiritListData& spirit = *currentSpiritData;
    const int levelMax = spirit.info ? spirit.info->lv_max : 0;
    if (spirit.level >= levelMax || !HasLevelRow(spirit))
        return "Common/Message/MaxLevel";
    return {};
}

void MainPageHero::ClickSpiritLevelup() {
    if (std::string refusal = SpiritLevelupRefusal(); !refusal.empty()) {
        // The toast cannot tell a missing price row from a reached maximum, so the missing row is
        // written to the log as well.
        if (currentSpiritData && currentSpiritData->level > 0 && !HasLevelRow(*currentSpiritData))
            engine::Log::Error("Spirit {}: level-up refused, no SpiritLv row for level {}",
                               currentSpiritData->id, currentSpiritData->level);
        Toast(refusal);
        return;
    }
    DataManager* store = DataManager::Current();
    SpiritData* spirits = Table<SpiritData>();
    if (!store || !spirits)
        return;
    // Whether the button looks enabled or not, the costs are checked in list order: items, then cards.
    const std::vector<CostItem::Data> costs = currentSpiritData->GetLevelupCosts();
    // Every cost is checked before anything is spent, so the first one lacking decides the toast
    // and the balances stay untouched.
    for (const CostItem::Data& cost : costs) {
        if (!store->HasCost(cost)) {
            if (cost.category == ItemCategory::Spirit)
                Toast("Common/Notify/Lack/ExpSpirit");
            else
                lobby_feedback::ToastLack(cost);
            return;
        }
    }
    // The balances, id and level are taken before the spend, because the log needs the old values
    // after Refresh has run.
    const CostTexts before = Describe(costs, *store);
    const int id = currentSpiritData->id;
    const int levelBefore = currentSpiritData->level;
    // A failed spend shows its own toast.
    if (!store->UseCost(costs))
        return;
    if (IsGuideAt(MissionType::Spirit_Lv_Up, 3))
        GuideManager::Instance()->NextStep();
    // The level rises only once UseCost has succeeded, so a failed spend never gives a level.
    spirits->LevelUp(id);
    Refresh();
    // The same costs are read again for what is left. With a balance of 500 and a cost of 120, the
    // log gets 500 as former, 120 as used and 380 as kept, if nothing else changes the balance.
    const CostTexts after = Describe(costs, *store);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->Log("log_pet", {{"idx", std::to_string(id)},
                                   {"used_type", before.used},
                                   {"former_quan", before.former},
                                   {"used_quan", before.amount},
                                   {"keep_quan", after.former},
                                   {"bf_level", std::to_string(levelBefore)},
                                   {"af_level", std::to_string(spirits->GetLevel(id))}});
    }
}

// Equips to the last used preset. The redraw then finds this spirit on the preset and turns its
// equip button off.
void MainPageHero::ClickSpiritEquip() {
    SpiritData* spirits = Table<SpiritData>();
    const HeroData* heroes = Table<HeroData>();
    if (!currentSpiritData || currentSpiritData->level <= 0 || !spirits || !heroes)
        return;
    spirits->Equip(heroes->PresetNumberLast, currentSpiritData->id);
    RefreshSpirit();
}

void MainPageHero::ClickSpiritArtifact(int slot) {
    if (!currentSpiritData)
        return;
    // Slot 0 is the first artifact; any other number means the second.
    const std::optional<ArtifactListData>& record =
        slot == 0 ? currentSpiritData->artifactData1 : currentSpiritData->artifactData2;
    // Only an unlocked, empty slot opens the popup, and id 0 marks the empty one. A filled slot
    // does nothing here.
    if (!record || record->isLock || record->id != 0 || !PopupManager::HasInstance())
        return;
    const SpiritListData spirit = *currentSpiritData;
    PopupManager::Instance()->Open<PopupSpiritArtifactSetting>(
        [spirit, slot](PopupSpiritArtifactSetting* popup) {
            if (popup)
                popup->SetData(spirit, slot);
        });
}

// Opens the same popup as a tap on an empty slot, but without looking at what the slots hold, and
// starts it on slot 0.
void MainPageHero::ClickSpiritArtifactSetting() {
    if (!currentSpiritData || currentSpiritData->level == 0 || !PopupManager::HasInstance())
        return;
    const SpiritListData spirit = *currentSpiritData;
    PopupManager::Instance()->Open<PopupSpiritArtifactSetting>([spirit](PopupSpiritArtifactSetting* popup) {
        if (popup)
            popup->SetData(spirit, 0);
    });
}

void MainPageHero::ClickSpiritSkillSetting() {
    if (!currentSpiritData || currentSpiritData->level == 0 || !PopupManager::HasInstance())
        return;
    // The callback keeps its own copy, so a later change of selection does not alter what the
    // popup receives.
    const SpiritListData spirit = *currentSpiritData;
    PopupManager::Instance()->Open<PopupSpiritAttackSetting>([spirit](PopupSpiritAttackSetting* popup) {
        if (popup)
            popup->SetData(spirit);
    });
}
