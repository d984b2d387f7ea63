// A chapter of a carousel.
#include "popups/ChapterSelectListItem.h"

#include <algorithm>
#include <string>

#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "data/tables/Battle.h"
#include "engine/Templates.h"

// Shows a chapter's picture, name and lock, and builds the row that holds them. Build creates the
// widgets and stores the references; SetData fills them, using chapter 0 without a lock when there
// is no record. The name is found in two steps: ChapterNameKey takes the key from the chapter's
// first Battle row, or an empty one if store, chart or row is absent, and TextManager turns it
// into text.
std::string ChapterSelectListItem::ChapterNameKey(int chapter) {
    DataManager* store = DataManager::Current();
    const Battle* battles = store ? store->GetChart<Battle>() : nullptr;
    if (!battles)
        return {};
    auto it = std::find_if(battles->rows.begin(), battles->rows.end(),
                           [chapter](const BattleInfo& row) { return row.chapter == chapter; });
    return it != battles->rows.end() ? it->chapter_name : std::string();
}

void ChapterSelectListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const ChapterSelectListData shown = data ? *data : ChapterSelectListData{};
    const std::string sprite = "Graphic/Chapter/Chapter_" + std::to_string(shown.chapter);
    if (engine::Image* image = chapterImage.get())
        image->SetSprite(sprite);
    if (engine::Image* lock = lockImage.get()) {
        // The lock is a darkened copy laid over the picture, so it needs the same sprite.
        lock->SetSprite(sprite);
        lock->gameObject()->SetActive(shown.isLock);
    }
    if (engine::Text* name = chapterNameText.get())
        name->SetText(TextManager::Get(ChapterNameKey(shown.chapter)));
}

engine::GameObject* ChapterSelectListItem::Build(engine::GameObject* parent, engine::Vector2 size) {
    using namespace ui_widgets;
    engine::GameObject* root = RowRoot("ChapterSelectListItem", parent, size, {0.0f, 0.0f, 0.0f, 0.0f});
    // The row's background is left out of raycasts, so it does not take taps itself.
    root->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* row = root->AddComponent<ChapterSelectListItem>();
    // Sizes and offsets follow the height; the width only bounds the name. At 260 high the picture
    // is 345.8 by 187.2, and the name's font size is 34.58 cut to 34.
    const engine::Vector2 picture{size.y * 1.33f, size.y * 0.72f};
    row->chapterImage = Picture("ChapterImage", root, {0.0f, size.y * 0.1f}, picture, "");
    // The locked look: the chapter's picture darkened, with a lock on it.
    engine::Image* lock = Picture("Lock", root, {0.0f, size.y * 0.1f}, picture, "");
    lock->SetColor({0.25f, 0.25f, 0.3f, 1.0f});
    // A child of the lock image, so SetData shows and hides both with one switch.
    Picture("Icon", lock->gameObject(), {0.0f, 0.0f}, {size.y * 0.3f, size.y * 0.3f}, "Graphic/UI/Icon/Lock");
    row->lockImage = lock;
    row->chapterNameText = Text("ChapterName", root, {0.0f, -size.y * 0.39f},
                                {size.x * 0.95f, size.y * 0.19f}, "", static_cast<int>(size.y * 0.133f));
    return root;
}

void ChapterSelectListItem::RegisterTemplate() {
    engine::Templates::Register(kTemplateKey, [](engine::GameObject* parent) {
        return Build(parent, {760.0f, 260.0f});
    });
}
