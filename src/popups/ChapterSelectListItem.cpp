// A chapter of a carousel.
#include "popups/ChapterSelectListItem.h"

#include <algorithm>
#include <string>

#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/Battle.h"

void ChapterSelectListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const ChapterSelectListData shown = data ? *data : ChapterSelectListData{};
    const std::string sprite = "Graphic/Chapter/Chapter_" + std::to_string(shown.chapter);
    if (engine::Image* image = chapterImage.get())
        image->SetSprite(sprite);
    if (engine::Image* lock = lockImage.get()) {
        lock->SetSprite(sprite);
        lock->gameObject()->SetActive(shown.isLock);
    }
    DataManager* store = DataManager::Current();
    const Battle* battles = store ? store->GetChart<Battle>() : nullptr;
    std::string nameKey;
    if (battles) {
        auto it = std::find_if(battles->rows.begin(), battles->rows.end(),
                               [&shown](const BattleInfo& row) { return row.chapter == shown.chapter; });
        if (it != battles->rows.end())
            nameKey = it->chapter_name;
    }
    if (engine::Text* name = chapterNameText.get())
        name->SetText(TextManager::Get(nameKey));
}
