// The hero row view.
#include "core/HeroListItem.h"

#include <algorithm>

#include "base/ExtensionMethods.h"
#include "base/TextTable.h"
#include "core/GameLookups.h"
#include "data/DataManager.h"
#include "data/player/HeroData.h"
#include "data/tables/Hero.h"
#include "data/tables/HeroLv.h"

namespace {

// Builds hero records and draws them in a list row. SetData stores the record, takes the look
// flags from the owning list and then picks the empty, not-owned or owned look; ShowOwned fills in
// the last of these, with CardProgress supplying the bar, its text and the level-up mark. Show
// tolerates an unset object, so a row layout may leave parts out.
void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get())
        o->SetActive(shown);
}

}  // namespace

HeroList::Data HeroList::Make(int heroId) {
    DataManager* store = DataManager::Current();
    // The player's table is preferred; the chart alone is used only when that table cannot be
    // reached.
    const HeroData* heroes = store != nullptr ? store->GetTable<HeroData>() : nullptr;
    if (heroes != nullptr)
        return heroes->GetHeroData(heroId);
    // This fallback carries just the id and the chart row. Its info may be null, which SetData
    // draws as an empty row.
    Data data;
    data.id = heroId;
    const Hero* rows = store != nullptr ? store->GetChart<Hero>() : nullptr;
    data.info = rows != nullptr ? rows->Get(heroId) : nullptr;
    return data;
}

std::string HeroListItem::HeroSprite(const HeroInfo& info, bool body) {
    return (body ? "Graphic/Hero/Body/" : "Graphic/Hero/Head/") + info.res_name;
}

HeroListItem::Progress HeroListItem::CardProgress(const HeroListData& data) {
    Progress progress;
    DataManager* store = DataManager::Current();
    const HeroLv* levels = store != nullptr ? store->GetChart<HeroLv>() : nullptr;
    // The highest herolv_id in the table is the level cap, so the rows need not be sorted.
    int top = 0;
    if (levels != nullptr) {
        for (const HeroLevelInfo& row : levels->rows)
            top = std::max(top, row.herolv_id);
    }
    // Testing info and levels here is what allows both to be dereferenced further down.
    if (data.level >= top || data.info == nullptr || levels == nullptr) {
        progress.fill = 1;
        progress.text = "MAX";
        return progress;
    }
    int needed = 0;
    for (const CostItem::Data& cost : levels->GetLevelupCosts(data.id, data.level, data.info->tier)) {
        if (cost.category == ItemCategory::Hero) {
            // Only the first cost of the Hero category counts as the card price; costs of other
            // categories are passed over.
            needed = cost.amount;
            break;
        }
    }
    // A row without a card price fills the bar rather than dividing by it.
    progress.fill = needed > 0 ? static_cast<float>(data.count) / static_cast<float>(needed) : 1.0f;
    progress.text = std::to_string(data.count) + "/" + std::to_string(needed);
    // With 15 cards of 20 the fill is 0.75, the text "15/20" and the mark off; at 20 the mark
    // turns on.
    progress.levelup = data.count >= needed;
    return progress;
}

void HeroListItem::SetData(Record record) {
    // The base class takes the record first, because the parameter is moved from here and the code
    // below reads the stored data instead.
    ListItem::SetData(std::move(record));
    // The cast gives null when the owner is missing or is another kind of list, and the row then
    // keeps its own flags.
    if (const auto* list = dynamic_cast<const HeroList*>(FindList()); list && list->hasRowFlags) {
        isLargeFrame = list->rowLargeFrame;
        isBodyImage = list->rowBodyImage;
    }
    // An inactive row has its record and flags updated but draws nothing in this call.
    if (!gameObject() || !gameObject()->activeInHierarchy())
        return;
    const HeroListData* d = data.get();
    if (d == nullptr || d->info == nullptr) {
        Show(noneObj, true);
        Show(hasObj, false);
        Show(noHasObj, false);
        return;
    }
    // A known hero at level zero or below counts as not owned and shows only its picture.
    if (d->level <= 0) {
        Show(newObj, false);
        Show(noneObj, false);
        Show(hasObj, false);
        Show(noHasObj, true);
        if (engine::Image* image = noHasHeroImage.get())
            image->SetSprite(HeroSprite(*d->info, isBodyImage));
        return;
    }
    ShowOwned(*d);
}

void HeroListItem::ShowOwned(const HeroListData& d) {
    Show(hasObj, true);
    Show(noneObj, false);
    Show(noHasObj, false);
    if (engine::Text* name = nameText.get())
        name->SetText(TextTable::Get(d.info->hero_name));
    if (engine::Image* image = characterImage.get())
        image->SetSprite(HeroSprite(*d.info, isBodyImage));
    if (engine::Image* frame = frameImage.get()) {
        frame->SetSprite(isLargeFrame ? GameLookups::GetHeroTierLargeFrameSprite(d.info->tier)
                                      : GameLookups::GetHeroTierSmallFrameSprite(d.info->tier));
    }
    if (engine::Image* icon = classIcon.get())
        icon->SetSprite(GameLookups::GetCharacterClassSprite(d.info->hero_class));
    if (engine::Image* icon = attributeIcon.get())
        icon->SetSprite(GameLookups::GetCharacterAttributeSprite(d.info->attribute));
    if (engine::Text* level = levelText.get())
        level->SetText(ExtensionMethods::ToLevelString(d.level));
    // The progress text and level-up mark are refreshed only when the row has a bar image.
    if (engine::Image* bar = expBarImage.get()) {
        const Progress progress = CardProgress(d);
        bar->SetFillAmount(progress.fill);
        if (engine::Text* text = expText.get())
            text->SetText(progress.text);
        Show(enableLevelupObj, progress.levelup);
    }
    Show(newObj, d.isNew);
    Show(equippedObj, d.isEquip);
}
