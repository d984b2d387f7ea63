// The spirit row view.
#include "core/SpiritListItem.h"

#include "base/ExtensionMethods.h"
#include "base/TextTable.h"
#include "core/CoreLinks.h"
#include "data/tables/Spirit.h"

namespace {

// Fills a spirit row in one of three looks: empty, not owned or owned. SetData stores the record,
// adopts the list's display flags, then chooses by whether the spirit's info exists and whether
// its level is above zero. Each branch sets the picture, texts and markers it relies on again, so
// a reused row does not keep the previous spirit's. The helpers skip widgets that are not set.
void SetText(const engine::ObjectRef<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get())
        t->SetText(value);
}

void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get())
        o->SetActive(shown);
}

}  // namespace

// At level 3, 5 of 20 cards give 0.25 and 30 of 20 give 1.5, as nothing is clamped here. A need of
// 0 counts as full, which also avoids dividing by zero.
float SpiritListItem::CardFill(const SpiritListData& d) {
    if (d.level <= 0)
        return 0.0f;
    return d.needCount > 0 ? static_cast<float>(d.count) / static_cast<float>(d.needCount) : 1.0f;
}

void SpiritListItem::ClearTexts() {
    SetText(levelText, "");
    SetText(countText, "");
    if (engine::Image* fill = countProgressImage.get())
        fill->SetFillAmount(0);
}

void SpiritListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    // The flags are taken before the picture path and level text below use them. A row outside a
    // SpiritList, or in one that sets no flags, keeps its own.
    if (const auto* list = dynamic_cast<const SpiritList*>(FindList()); list && list->hasRowFlags) {
        isBodyImage = list->rowBodyImage;
        isOnlyLevelNum = list->rowOnlyLevelNum;
    }
    const SpiritListData* d = data.get();
    // An empty row hides the picture and both markers, so it does not look like a spirit still to
    // be unlocked.
    if (d == nullptr || d->info == nullptr) {
        if (engine::Image* image = spiritImage.get())
            image->gameObject()->SetActive(false);
        SetText(nameText, "");
        ClearTexts();
        Show(noHas, false);
        Show(isEquip, false);
        return;
    }
    if (engine::Image* image = spiritImage.get()) {
        image->gameObject()->SetActive(true);
        image->SetSprite((isBodyImage ? "Graphic/Spirit/Body/" : "Graphic/Spirit/Head/") + d->info->res_name);
    }
    SetText(nameText, TextTable::Get(d->info->spirit_name));
    // Level 0 or below means not owned: picture and name stay, level and card progress are
    // cleared, and the unlock condition is written.
    if (d->level <= 0) {
        ClearTexts();
        Show(noHas, true);
        Show(isEquip, false);
        SetText(unlockConditionText,
                CoreLinks::Current().UnlockCondition(d->info->unlock_mission_type, d->info->unlock_mission_id,
                                                     d->info->unlock_mission_val));
        return;
    }
    SetText(levelText, isOnlyLevelNum ? std::to_string(d->level) : ExtensionMethods::ToLevelString(d->level));
    // The text shows the raw counts, so surplus cards read as "30/20".
    SetText(countText, std::to_string(d->count) + "/" + std::to_string(d->needCount));
    if (engine::Image* fill = countProgressImage.get())
        fill->SetFillAmount(CardFill(*d));
    Show(noHas, false);
    Show(isEquip, d->isEquip);
}
