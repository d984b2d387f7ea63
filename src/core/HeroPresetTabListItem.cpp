// The preset tab view.
#include "core/HeroPresetTabListItem.h"

#include <string>

// Stores the tab's record through the base class and writes one label into both text widgets; an
// empty record leaves the old label standing.
void HeroPresetTabListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const HeroPresetTabListData* tab = data.get();
    if (tab == nullptr)
        return;
    const std::string label = tab->chargeItem ? "+" : std::to_string(tab->idx + 1);
    for (engine::Text* text : {idxText.get(), idxTextFocus.get()}) {
        if (text != nullptr)
            text->SetText(label);
    }
}
