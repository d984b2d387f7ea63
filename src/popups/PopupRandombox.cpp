// The random-box preview.
#include "popups/PopupRandombox.h"

#include <algorithm>
#include <climits>

#include "base/ExtensionMethods.h"
#include "base/Util.h"
#include "core/CoreLinks.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "data/player/RandomBoxData.h"
#include "data/tables/Item.h"
#include "engine/Templates.h"
#include "engine/ui/LayoutElement.h"

namespace {

// Previews what one box may hold and starts its waiting on a click. SetData gathers the content
// rows of the box, reduces them to one lowest-to-highest range per kind of reward, and shows or
// hides a line for each. It also keeps the slot index that ClickOpen later hands to RandomBoxData,
// so SetData has to run before a click. RegisterTemplate builds the widgets and links them to the
// fields that SetData writes.
constexpr engine::Vector2 kFrame{920.0f, 1300.0f};
// Line height and spacing also set where the waiting time stands below the stack, so changing
// either moves both.
constexpr float kLineHeight = 70.0f;
constexpr float kLineSpace = 14.0f;

// No range hides the whole line and leaves its old text in place; the label is written only when
// there is something to show.
void Show(const engine::ObjectRef<engine::GameObject>& line, const engine::ObjectRef<engine::Text>& text,
          const std::optional<std::string>& range) {
    if (engine::GameObject* object = line.get())
        object->SetActive(range.has_value());
    if (engine::Text* label = text.get(); label && range)
        label->SetText(*range);
}

}  // namespace

// Looks for the position in the first row only, then reads the counts at that same position in
// each row. The rows of one box must therefore list their items in the same order. Two rows with
// minimums 10 and 20 and maximums 15 and 40 at that position give the range 10 to 40.
std::optional<std::string> PopupRandombox::RangeAt(const std::vector<const RandomboxContainInfo*>& contents,
                                                   int itemId, ItemCategory category) {
    if (contents.empty())
        return std::nullopt;
    const RandomboxContainInfo& first = *contents.front();
    int position = -1;
    // The loop ends at the first match, so a later duplicate of the item or category in the row is
    // ignored.
    for (size_t j = 0; j < first.item_ids.size() && position < 0; ++j) {
        // A non-zero id decides alone and the category is then ignored; an id of 0 switches to
        // matching by category.
        const bool byId = itemId != 0 && first.item_ids[j] == itemId;
        const bool byCategory =
            itemId == 0 && j < first.item_category.size() && first.item_category[j] == category;
        if (byId || byCategory)
            position = static_cast<int>(j);
    }
    if (position < 0)
        return std::nullopt;
    // These start values double as markers: if no row has a count at the position they stay
    // unchanged, and the result is none instead of a meaningless range.
    int low = INT_MAX;
    int high = INT_MIN;
    const auto at = static_cast<size_t>(position);
    for (const RandomboxContainInfo* row : contents) {
        // A row whose list is too short for the position is passed over, for the minimum and the
        // maximum separately.
        if (at < row->item_counts_min.size())
            low = std::min(low, row->item_counts_min[at]);
        if (at < row->item_counts_max.size())
            high = std::max(high, row->item_counts_max[at]);
    }
    if (low == INT_MAX || high == INT_MIN)
        return std::nullopt;
    return ExtensionMethods::ToRangeText(low, high);
}

void PopupRandombox::SetData(const RandomboxInfo& box, int idx) {
    FeaturePopup::UpdatePopup();
    boxId = box.randombox_id;
    slotIdx = idx;
    if (engine::Text* name = nameText.get())
        name->SetText(TextManager::Get(box.randombox_name));
    if (engine::Image* image = boxImage.get())
        image->SetSprite("Graphic/Randombox/" + box.randombox_Icon);
    DataManager* store = DataManager::Current();
    // Holds pointers into the table's own rows, used only during this call.
    std::vector<const RandomboxContainInfo*> contents;
    if (const RandomboxContain* table = store ? store->GetChart<RandomboxContain>() : nullptr) {
        for (const RandomboxContainInfo& row : table->rows) {
            if (row.randombox_id == box.randombox_id)
                contents.push_back(&row);
        }
    }
    int fewest = 0;
    int most = 0;
    for (size_t i = 0; i < contents.size(); ++i) {
        // The first row seeds both ends, so the initial 0 does not count as a lowest value: rows
        // with 3 and 5 heroes give 3 to 5, not 0 to 5.
        fewest = i == 0 ? contents[i]->hero_count : std::min(fewest, contents[i]->hero_count);
        most = i == 0 ? contents[i]->hero_count : std::max(most, contents[i]->hero_count);
    }
    Show(rewardObjHero, rewardTextHero, ExtensionMethods::ToRangeText(fewest, most));
    const Item* items = store ? store->GetChart<Item>() : nullptr;
    // Gold and gem are matched by the id of the first Item row of their type. A missing table or
    // row gives none, which hides the line.
    auto itemRange = [&](ItemType type) -> std::optional<std::string> {
        const ItemInfo* item = items ? items->GetFirst(type) : nullptr;
        return item ? RangeAt(contents, item->item_id, ItemCategory::Currency) : std::nullopt;
    };
    Show(rewardObjGold, rewardTextGold, itemRange(ItemType::Gold));
    Show(rewardObjGem, rewardTextGem, itemRange(ItemType::Gem));
    // Id 0 asks for a match by category, so the range is that of the first spirit entry, whichever
    // spirit it is.
    Show(rewardObjSpirit, rewardTextSpirit, RangeAt(contents, 0, ItemCategory::Spirit));
    // Written once from the box's full duration; it does not count down while the preview is open.
    if (engine::Text* remain = remainTimeText.get())
        remain->SetText(Util::GetTimeDaySecString(box.unlock_time));
    SetDesc("");
    CoreLinks& links = CoreLinks::Current();
    // Filling the preview is what moves the guide on, not the click on the open button, and only
    // while its current mission is opening a box.
    if (links.HasGuide() && links.GuideMissionType() == MissionType::Box_Open)
        links.GuideNextStep();
}

// slotIdx is read after Close, so closing must leave this object alive until the method ends. The
// battle page is refreshed last, after OpenBox has run, and also when there is no data store.
void PopupRandombox::ClickOpen() {
    Close();
    DataManager* store = DataManager::Current();
    if (RandomBoxData* boxes = store ? store->GetTable<RandomBoxData>() : nullptr)
        boxes->OpenBox(slotIdx);
    CoreLinks::Current().RefreshBattlePage();
}

void PopupRandombox::RegisterTemplate() {
    using namespace ui_widgets;
    engine::Templates::Register(std::string(PopupManager::POPUP_PATH) + "PopupRandombox", [](engine::
                                                                                                 GameObject*
                                                                                                     parent) {
        auto [popup, frame] =
            BuildWith<PopupRandombox>(parent, "PopupRandombox", "Popup/Randombox/Title", kFrame);
        // Heights are counted from the panel's centre: top is 650, the upper edge, and -top the
        // lower one. The open button at 230 - top thus stands 230 above the bottom.
        const float top = kFrame.y / 2.0f;
        popup->descText->gameObject()->SetActive(false);
        popup->nameText =
            Text("BoxName", frame.panel, {0.0f, top - 200.0f}, {840.0f, 70.0f}, "", 48, kAccent);
        popup->boxImage = Picture("BoxImage", frame.panel, {0.0f, top - 390.0f}, {280.0f, 280.0f}, "");
        // Ties each line's name and label to the addresses of the popup's two fields for it, so
        // one loop can build the lines and fill the references. The array order is the order on
        // screen.
        struct Line {
            const char* name;
            const char* labelKey;
            engine::ObjectRef<engine::GameObject>* object;
            engine::ObjectRef<engine::Text>* text;
        };
        const Line lines[] = {
            {"RewardHero", "Popup/Randombox/Hero", &popup->rewardObjHero, &popup->rewardTextHero},
            {"RewardSpirit", "Popup/Randombox/Spirit", &popup->rewardObjSpirit, &popup->rewardTextSpirit},
            {"RewardGold", "Popup/Randombox/Gold", &popup->rewardObjGold, &popup->rewardTextGold},
            {"RewardGem", "Popup/Randombox/Gem", &popup->rewardObjGem, &popup->rewardTextGem},
        };
        // The lines stack from the top; a hidden one leaves no gap.
        engine::GameObject* stack = Box("RewardLines", frame.panel, {0.0f, top - 560.0f}, {760.0f, 0.0f});
        // With the pivot on the top edge, the stack's y position marks where the first line
        // begins, whatever height the stack takes.
        stack->rectTransform()->SetPivot({0.5f, 1.0f});
        StackRows(stack, kLineSpace);
        for (const Line& line : lines) {
            engine::Image* back = Panel(line.name, stack, {0.0f, 0.0f}, {760.0f, kLineHeight}, kPanelLight);
            back->SetRaycastTarget(false);
            back->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kLineHeight);
            Text("Label", back->gameObject(), {-160.0f, 0.0f}, {400.0f, kLineHeight},
                 TextManager::Get(line.labelKey), 34, kMuted, engine::TextAnchor::MiddleLeft);
            *line.text = Text("Range", back->gameObject(), {190.0f, 0.0f}, {340.0f, kLineHeight}, "", 36,
                              engine::Color::White(), engine::TextAnchor::MiddleRight);
            *line.object = back->gameObject();
        }
        // Room is kept for four full lines: 650 - 560 - 4 * 84 - 40 = -286. Hidden lines do not
        // pull the time upwards, and the 4 has to follow the number of entries in the array above.
        const float remainY = top - 560.0f - 4.0f * (kLineHeight + kLineSpace) - 40.0f;
        Text("RemainLabel", frame.panel, {-160.0f, remainY}, {400.0f, 60.0f},
             TextManager::Get("Popup/Randombox/OpenTime"), 32, kMuted, engine::TextAnchor::MiddleRight);
        popup->remainTimeText = Text("RemainTime", frame.panel, {220.0f, remainY}, {300.0f, 60.0f}, "", 36,
                                     kAccent, engine::TextAnchor::MiddleLeft);
        Button(
            kOpenButton, frame.panel, {0.0f, 230.0f - top}, {520.0f, 110.0f},
            TextManager::Get("Popup/Randombox/Start"), [popup] { popup->ClickOpen(); }, kGood, 40);
        popup->fontUpdateTexts.push_back(popup->nameText);
        return frame.root;
    });
}
