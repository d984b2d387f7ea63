// A damage meter row.
#include "battle/flow/DamageListItem.h"

#include "base/ExtensionMethods.h"
#include "battle/flow/BattleManager.h"
#include "core/SkinExtensions.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

// Fills one row of the damage meter. The base class takes the record first, then the figure and
// name are refreshed if the resource differs, then each complete pair of text and bar is written.
// A bar shows a share of the battle's top value: 50 against a top of 200 fills it to 0.25.
float DamageListItem::Fill(float value, float top) {
    return top > 0 ? value / top : 0.0f;
}

void DamageListItem::SetData(Record record) {
    ListItem<DamageListData>::SetData(record);
    if (!data)
        return;
    if (data->resName != resName) {
        ExtensionMethods::LoadSkeletonData(skeleton.get(), data->resName, data->skinIdx);
        ++loadCount;
        resName = data->resName;
        if (engine::Text* name = nameText.get())
            name->SetText(data->heroName);
    }
    // With no battle the top counts as 0, so Fill empties both bars while the numbers still show.
    const BattleManager* battle = BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
    if (damageText && damageBar) {
        damageText->SetText(ExtensionMethods::ToCurrency(data->damage, 0));
        damageBar->SetFillAmount(Fill(data->damage, battle ? battle->TopDamage() : 0.0f));
    }
    if (dealText && dealBar) {
        dealText->SetText(ExtensionMethods::ToCurrency(data->deal, 0));
        dealBar->SetFillAmount(Fill(data->deal, battle ? battle->TopDeal() : 0.0f));
    }
}
