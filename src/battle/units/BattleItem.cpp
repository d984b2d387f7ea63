// A battle item: its record (with the pick-up roll of a found equipment item) and its view.
#include "battle/units/BattleItem.h"

#include "base/ExtensionMethods.h"
#include "battle/units/BattleBoard.h"
#include "core/GameLookups.h"
#include "core/TextManager.h"
#include "data/tables/Equip.h"
#include "data/tables/Item.h"
#include "data/tables/TableLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The highest tier a picked-up item may rise from.
constexpr int kPickUpMaxTier = 3;

// Shows or hides one part of a view: its own object, or the component alone when it sits on the view's
// root (hiding that would hide the whole view).
template <typename T>
void ShowPart(const engine::ObjectRef<T>& part, const engine::Component& owner, bool shown) {
    T* component = part.get();
    if (!component)
        return;
    // Switching the object off also hides what hangs under it, which matters for the equipment
    // part with its own frame and icon.
    if (component->gameObject() && component->gameObject() != owner.gameObject())
        component->gameObject()->SetActive(shown);
    else
        component->SetEnabled(shown);
}

bool IsItemCategory(ItemCategory category) {
    return category == ItemCategory::Currency || category == ItemCategory::BattleItem;
}

}  // namespace

// ---- the record

BattleItem::Data::Data(const Equipment::Data& equipment, bool isGet) : equipmentData(equipment) {
    if (isGet)
        PickUp();
}

BattleItem::Data::Data(const CostItem::Data& cost, bool isGet) {
    // The cost's typeId is turned into an equipment record at once, so data stays empty and just
    // one of the two members is set.
    if (cost.category == ItemCategory::BattleEquipment) {
        equipmentData = Equipment::Data::FromEquipId(cost.typeId);
        if (isGet)
            PickUp();
    } else {
        data = cost;
    }
}

void BattleItem::Data::PickUp() {
    // A tier 3 item may still rise to 4; a tier 4 item stays. A record without equipment leaves
    // here too.
    if (!equipmentData || equipmentData->tier > kPickUpMaxTier)
        return;
    BattleBoard* board = BattleBoard::Current();
    // Outside a battle, or in one without a spirit, the item keeps its tier and nothing is rolled.
    if (!board || !board->HasSpirit())
        return;
    // No chance draws no roll, so fights without the bonus keep their course.
    const float chance = board->SpiritBuffTotal(BuffType::Equip_RatingUP_Take);
    // Written as a negation so that a chance that is not a number is turned away along with zero
    // and negative ones.
    if (!(chance > 0) || !ExtensionMethods::IsSuccess(chance))
        return;
    // Without a row of the next tier the item stays as it was found.
    equipmentData->RiseTier();
}

// ---- the view

void BattleItem::Init() {
    // Parts are hidden before anything is shown, so a reused view does not keep pieces of its last
    // item. ShowPart skips the ones this view lacks.
    ShowPart(equipment, *this, false);
    ShowPart(typeText, *this, false);
    ShowPart(iconSprite, *this, false);
    ShowPart(iconImage, *this, false);
    ShowPart(nameText, *this, false);
    ShowPart(descText, *this, false);
}

void BattleItem::SetData(const CostItem::Data& cost) {
    // The copy gives the view a record of its own and leads into the virtual overload, so both
    // calls share one path.
    SetData(std::make_shared<CostItem::Data>(cost));
}

void BattleItem::SetData(Record record) {
    ListItem<CostItem::Data>::SetData(record);
    // Runs before the null check, so an empty record leaves these parts hidden.
    Init();
    if (!record)
        return;
    const CostItem::Data& cost = *record;
    if (IsItemCategory(cost.category)) {
        // Built without isGet, so showing an item does not roll for a higher tier; that belongs to
        // the moment of picking it up.
        battleItemData = Data(cost);
        ShowCost(cost);
    } else if (cost.category == ItemCategory::BattleEquipment) {
        // This path hides the parts again and fills battleItemData itself, so nothing is stored
        // here.
        SetEquipmentData(Equipment::Data::FromEquipId(cost.typeId));
    } else {
        // Costs of other categories are held but not drawn: the parts stay hidden after Init.
        battleItemData = Data(cost);
    }
}

void BattleItem::ShowCost(const CostItem::Data& cost) {
    Item* items = TableLookup::Chart<Item>();
    // The row is looked up before any part is shown, so a missing chart or row leaves the view
    // hidden while battleItemData still holds the cost.
    const ItemInfo* row = items ? items->GetFirst(cost.itemType) : nullptr;
    if (!row) {
        engine::Log::Warning("BattleItem: no Item row of item type {}; the item is not shown",
                             static_cast<int>(cost.itemType));
        return;
    }
    const std::string icon = cost.GetIconPath(false);
    // A view may carry its icon as a UI image or as a world sprite; both are tried and the absent
    // one is skipped.
    if (engine::Image* image = iconImage.get())
        image->SetSprite(icon);
    if (engine::SpriteRenderer* sprite = iconSprite.get())
        sprite->SetSprite(icon);
    ShowPart(iconImage, *this, true);
    ShowPart(iconSprite, *this, true);
    if (engine::Text* name = nameText.get())
        name->SetText(TextManager::Get(row->item_name));
    if (engine::Text* desc = descText.get())
        desc->SetText(TextManager::Get(row->item_desc));
    ShowPart(nameText, *this, true);
    ShowPart(descText, *this, true);
    if (engine::Image* frame = frameImage.get())
        frame->SetSprite(GameLookups::GetTierFrameSprite(row->tier));
}

void BattleItem::SetEquipmentData(const Equipment::Data& item) {
    // Needed here as well, since callers can come straight to this method without passing through
    // SetData.
    Init();
    battleItemData.equipmentData = item;
    // Clearing the cost keeps the rule that a record holds either a cost or an equipment item.
    battleItemData.data.reset();
    ShowPart(equipment, *this, true);
    if (Equipment* view = equipment.get())
        view->SetData(item);
}

// The pointer leads into the view's own record, so it must not be kept past the next change of the
// item.
const Equipment::Data* BattleItem::GetEquipmentData() const {
    return battleItemData.equipmentData ? &*battleItemData.equipmentData : nullptr;
}

bool BattleItem::Merge(const Equipment::Data& other) {
    if (!battleItemData.equipmentData)
        return false;
    // The record's merge is judged by its effect: a held item that goes from tier 2 to 3 counts as
    // merged, one still at tier 2 does not, and then neither the view nor the guide is touched.
    const int before = battleItemData.equipmentData->tier;
    battleItemData.equipmentData->Merge(other);
    if (battleItemData.equipmentData->tier == before)
        return false;
    if (Equipment* view = equipment.get())
        view->SetData(*battleItemData.equipmentData);
    // The tutorial moves on only after a merge that raised the tier, and only while a board is
    // current.
    if (BattleBoard* board = BattleBoard::Current())
        board->AdvanceGuide(MissionType::Dungeon_Clear_1, 5);
    return true;
}

bool BattleItem::Merge(const CostItem::Data& other) {
    if (other.category != ItemCategory::BattleEquipment)
        return false;
    return Merge(Equipment::Data::FromEquipId(other.typeId));
}

void BattleItem::SetDepth(int depth) {
    // All sprites get the same order, the equipment's frame and icon included, so the item sorts
    // as one piece among the cells.
    for (engine::SpriteRenderer* sprite : GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetSortingOrder(depth);
}

void BattleItem::RegisterTemplate() {
    engine::Templates::Register(std::string(prePath) + poolName, [](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create(poolName, parent);
        auto* item = root->AddComponent<BattleItem>();
        // The icon gets a child object of its own, so that hiding it can switch off that child and
        // leave the root active.
        engine::GameObject* icon = engine::GameObject::Create("icon", root);
        item->iconSprite = icon->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* equipmentObject = engine::GameObject::Create("equipment", root);
        auto* view = equipmentObject->AddComponent<Equipment>();
        engine::GameObject* frame = engine::GameObject::Create("frame", equipmentObject);
        view->frameSprite = frame->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* equipmentIcon = engine::GameObject::Create("icon", equipmentObject);
        view->iconSprite = equipmentIcon->AddComponent<engine::SpriteRenderer>();
        item->equipment = view;
        // Must follow the wiring above, because Init reaches the parts through these references.
        // The text and UI image parts are left unset, and the view works without them.
        item->Init();
        return root;
    });
}
