// The board's touch input.
#include "battle/flow/MergeManager.h"

#include "base/Rand.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/MergeObj.h"
#include "battle/flow/UIManager.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/CoreLinks.h"
#include "core/LayoutExtensions.h"
#include "data/tables/BuffType.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace {

// Carries a touch on the board from press to release. PointerDown picks a cell and StartPress
// records it; Update then follows the finger until distance or time turns the press into a drag.
// StartDrag empties the origin cell into the hand, hovering chooses currentTarget, and PointerUp
// settles the result and calls CleanUp. During a drag the hero or item exists only in
// dragCharacterData or dragItemData, so each way out of a drop must put it on a cell before
// CleanUp clears the hand.
BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

UIManager* Screen() {
    return UIManager::HasInstance() ? UIManager::Instance() : nullptr;
}

engine::Vector2 Pointer() {
    return engine::Input::mousePosition();
}

// Without a guide the answer is false and the mission type is not asked for.
bool GuideMission(MissionType mission) {
    CoreLinks& links = CoreLinks::Current();
    return links.HasGuide() && links.GuideMissionType() == mission;
}

Node* CellOf(PathGrid* grid, engine::Vector3 world) {
    return grid ? grid->NodeFromWorldPoint(world) : nullptr;
}

}  // namespace

Node* MergeManager::CellAt(engine::Vector2 screenPoint) {
    BattleManager* battle = Battle();
    if (!battle || !battle->cam)
        return nullptr;
    const engine::Vector3 world = battle->cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    if (Node* cell = CellOf(battle->BattleGrid(), world))
        return cell;
    return CellOf(battle->DeployGrid(), world);
}

// Recognised by the resource name alone; a missing record or battle gives false.
bool MergeManager::IsDoppleganger(const Character::DataPtr& record) const {
    const BattleManager* battle = Battle();
    return record && battle && record->resName == battle->DoppleName();
}

bool MergeManager::HoldsDoppleganger(const Node* cell) const {
    return cell && cell->character() && IsDoppleganger(cell->character()->data());
}

// ---- Press ----

bool MergeManager::PointerDown() {
    BattleManager* battle = Battle();
    if (!battle || !battle->BattleGrid() || !battle->cam)
        return false;
    const engine::Vector2 pointer = Pointer();
    const engine::Vector3 world = battle->cam->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    Node* cell = CellOf(battle->BattleGrid(), world);
    // A field cell counts when it holds a draggable hero. Otherwise the same point is looked up on
    // the bench, where a hero or a lying item is enough and an empty cell becomes no cell, which
    // lets the screen scroll.
    if (!cell || !cell->character() || !cell->character()->IsDraggable()) {
        cell = CellOf(battle->DeployGrid(), world);
        if (cell && !cell->character() && !cell->battleItem)
            cell = nullptr;
    }
    if (!cell) {
        currentDrag = nullptr;
        return false;
    }
    StartPress(*cell);
    return true;
}

void MergeManager::StartPress(Node& cell) {
    CoreLinks& links = CoreLinks::Current();
    // A refused press leaves isPress false and currentDrag on its earlier cell, so currentDrag
    // alone does not prove that a press is under way.
    if (links.HasGuide() && !links.GuideIsStartDrag(cell.ID()))
        return;
    startPosition = lastPosition = Pointer();
    currentDrag = &cell;
    // A target left from the last drag would make Tap return at once and could receive the next
    // drop.
    currentTarget = nullptr;
    isPress = true;
    if (dragStartTime > 0)
        pressStartTime = engine::Time::realtimeSinceStartup();
}

// ---- While pressed ----

void MergeManager::Update() {
    if (isPress)
        FollowPointer();
}

engine::Transform* MergeManager::PressedTransform() const {
    if (!currentDrag)
        return nullptr;
    // The hero goes before the item here, in StartDrag and in Tap, so what stretches is also what
    // gets lifted or tapped.
    if (Character* unit = currentDrag->character())
        return unit->transform();
    if (currentDrag->battleItem)
        return currentDrag->battleItem->transform();
    return nullptr;
}

void MergeManager::FollowPointer() {
    lastPosition = Pointer();
    // With touchIdx 0 a single finger is enough; with no touch down, neither a drag nor a hover is
    // worked out.
    if (engine::Input::touchCount() <= touchIdx)
        return;
    if (!isDrag) {
        // Both limits must be exceeded. With dragDistance 1, a move from (100, 100) to (101, 100)
        // is still a press and one to (102, 100) is a drag; at rest, the drag starts once more
        // than 0.25 seconds have passed.
        const bool moved = engine::Vector2::Distance(startPosition, lastPosition) > dragDistance;
        const bool held =
            dragStartTime > 0 && engine::Time::realtimeSinceStartup() - pressStartTime > dragStartTime;
        if (!moved && !held) {
            ExtensionMethods::UpdateStretch(PressedTransform(), startPosition, lastPosition);
            return;
        }
        StartDrag();
    }
    PlaceGhost();
    BattleManager* battle = Battle();
    UIManager* screen = Screen();
    // An item or the doppleganger is never over the sell area, so releasing either there is
    // handled as a drop.
    const bool overTrash = dragCharacterData && !IsDoppleganger(dragCharacterData) && screen &&
                           screen->GetTrashRect().Contains(ExtensionMethods::ViewToScreen(lastPosition));
    if (overTrash) {
        screen->SetTrashValue(battle ? battle->GetTrashVal(dragCharacterData->grade) : 0);
        isOverTrash = true;
        // Returns without touching currentTarget, which may still name the last cell passed;
        // PointerUp tests isOverTrash first, so the sale wins over that cell.
        return;
    }
    if (screen)
        screen->SetTrashValue(0);
    CurrentOverTile(CellAt(lastPosition));
    isOverTrash = false;
}

void MergeManager::PlaceGhost() {
    if (MergeObj* ghost = mergeObj.get())
        ghost->SetScreenPosition(ExtensionMethods::ViewToScreen(lastPosition));
}

void MergeManager::StartDrag() {
    // If the cell holds nothing by now, the drag runs with an empty hand and CheckMerge does
    // nothing at its end.
    isDrag = true;
    BattleManager* battle = Battle();
    MergeObj* ghost = mergeObj.get();
    if (currentDrag && currentDrag->character()) {
        Character* unit = currentDrag->character();
        // The record has to be taken before ClearCharacter empties the cell, as the drop, the sale
        // and the ghost all work from it. The other half of the hand is reset so that it never
        // holds a hero and an item at once.
        dragCharacterData = unit->data();
        dragItemData.reset();
        if (ghost) {
            ghost->gameObject()->SetActive(true);
            ghost->SetData(*dragCharacterData);
        }
        // The pool keeps the unit as it rests, not stretched.
        unit->transform()->SetLocalScale(engine::Vector3::One());
        unit->transform()->SetLocalEulerAngles({});
        currentDrag->ClearCharacter();
        if (battle) {
            // Marks the merge partners on both grids, since a hero may be dropped on either.
            for (PathGrid* grid : {battle->BattleGrid(), battle->DeployGrid()}) {
                if (grid)
                    grid->FocusTile(*dragCharacterData, mergeFocusPath);
            }
        }
        // Matches the test in FollowPointer: the sell area is not offered for what it would not
        // accept.
        if (!IsDoppleganger(dragCharacterData)) {
            if (UIManager* screen = Screen())
                screen->ShowTrash(true);
        }
    } else if (currentDrag && currentDrag->battleItem) {
        dragItemData = currentDrag->battleItem->battleItemData;
        dragCharacterData.reset();
        if (ghost) {
            ghost->gameObject()->SetActive(true);
            ghost->SetData(*dragItemData);
        }
        currentDrag->battleItem->transform()->SetLocalScale(engine::Vector3::One());
        currentDrag->battleItem->transform()->SetLocalEulerAngles({});
        currentDrag->ClearBattleItem();
    }
    PlaceGhost();
}

void MergeManager::CurrentOverTile(Node* cell) {
    BattleManager* battle = Battle();
    // The old mark goes first, before the early returns, so no mark stays behind on a cell the
    // finger has left.
    if (battle)
        battle->ClearTile({overTilePath});
    if (!cell || !isDrag)
        return;
    // An unsuitable cell, like no cell at all, leaves currentTarget as it was: passing over a good
    // cell A and letting go over a blocked cell B still drops on A.
    if (dragItemData && !cell->CanDeployBattleItem())
        return;
    if (dragCharacterData && !cell->CanDeployCharacter())
        return;
    // Back over the origin the target is cleared, which makes the release put everything back
    // where it came from.
    currentTarget = cell == currentDrag ? nullptr : cell;
    if (!overTilePath.empty() && cell->tile && battle)
        battle->TileEffect(*cell->tile, overTilePath);
}

// ---- Release ----

void MergeManager::PointerUp() {
    BattleManager* battle = Battle();
    if (!battle || !battle->BattleGrid())
        return;
    // Only a release of a press this board took can tap: a release during a fight, or after a press the
    // tutorial refused, leaves the cell alone.
    const bool pressed = isPress;
    isPress = false;
    // The order matters: a sale also has isDrag set, and a finished drag also has pressed set, so
    // the sale is tested first and the tap last.
    if (isOverTrash && dragCharacterData) {
        isOverTrash = false;
        isDrag = false;
        Sell();
    } else if (isDrag) {
        isDrag = false;
        CheckMerge();
        battle->PlaySoundEffect("fx_stage_put");
    } else if (pressed && currentDrag) {
        Tap();
    }
    isOverTrash = false;
    isDrag = false;
    CleanUp();
}

void MergeManager::Sell() {
    BattleManager* battle = Battle();
    // StartDrag has already taken the hero off its cell, so a sale needs no removal; CleanUp drops
    // the hand's reference afterwards.
    const Character::DataPtr record = dragCharacterData;
    const int value = battle->GetTrashVal(record->grade);
    if (!BattleManager::IsTutorialRunning()) {
        int earned = value;
        // Outside the tutorial, a grade 1 hero may earn one extra silver when the spirit's buff
        // roll succeeds: a sell value of 2 then pays 3. Other grades make no roll.
        if (record->grade == 1 && battle->HasSpirit()) {
            const std::optional<BuffInfo> buff = battle->SpiritBuffInfo(BuffType::Throw_HeroRating1_Silver1);
            if (buff && ExtensionMethods::IsSuccess(buff->buff_rate))
                earned += 1;
        }
        battle->ChargeCoin(earned);
        ReturnEquipment(*record);
    } else if (GuideMission(MissionType::Dungeon_Clear_1) && CoreLinks::Current().GuideStep() == 12) {
        battle->ChargeCoin(value);
        CoreLinks::Current().GuideNextStep();
    } else {
        battle->ChargeCoin(value);
        ReturnEquipment(*record);
    }
    battle->PlaySoundEffect("fx_stage_sell");
}

void MergeManager::ReturnEquipment(const Character::Data& record) {
    BattleManager* battle = Battle();
    // The sold hero's equipment goes back to the battle piece by piece, each as a lying item of
    // its own.
    for (const Equipment::Data& item : record.equipments)
        battle->DeployBattleItem(BattleItem::Data(item, false));
}

void MergeManager::Tap() {
    if (currentTarget)
        return;
    UIManager* screen = Screen();
    // During this guide mission a tap still bounces the figure but opens no tooltip.
    const bool quiet = GuideMission(MissionType::Dungeon_Clear_1);
    if (Character* unit = currentDrag->character()) {
        if (IsDoppleganger(unit->data()))
            return;
        ExtensionMethods::BBooing(unit->transform());
        if (!quiet && screen)
            screen->ShowTooltip(*unit);
        return;
    }
    if (BattleItem* item = currentDrag->battleItem) {
        ExtensionMethods::BBooing(item->transform());
        if (quiet || !screen)
            return;
        // Equipment is shown by its own record, another item by its table row; an item with
        // neither just bounces.
        if (const Equipment::Data* equipment = item->GetEquipmentData())
            screen->ShowTooltip(*equipment);
        else if (item->battleItemData.data)
            screen->ShowTooltip(*item->battleItemData.data);
    }
}

void MergeManager::CheckMerge() {
    if (!currentDrag)
        return;
    if (dragCharacterData)
        DropHero();
    else if (dragItemData)
        DropItem();
}

void MergeManager::DropHero() {
    BattleManager* battle = Battle();
    const Character::DataPtr record = dragCharacterData;
    CoreLinks& links = CoreLinks::Current();
    // Safe to write to, because StartDrag emptied the origin cell and nothing has been put there
    // during the drop so far.
    auto back = [&] { currentDrag->SetCharacterData(record); };
    // The doppleganger may not go to the bench, neither dropped there directly nor, in the next
    // test, swapped there by a bench hero landing on its field cell.
    if (currentTarget && !currentTarget->isBattleField && IsDoppleganger(record)) {
        back();
        return;
    }
    if (!currentDrag->isBattleField && HoldsDoppleganger(currentTarget)) {
        back();
        return;
    }
    // Handles the missing target first, so that the guide check below can use currentTarget
    // without a null test.
    if (links.HasGuide() && !currentTarget) {
        back();
        battle->CheckWaitBattleItem();
        return;
    }
    if (links.HasGuide() && !links.GuideIsFinishDrag(currentTarget->ID())) {
        back();
        return;
    }
    // Asked again although hovering already checked it, since the target is the last good cell
    // passed and may have changed by the release.
    if (currentTarget && currentTarget->CanDeployCharacter()) {
        // The cell returns what it does not keep, for example the hero it held before a swap, and
        // that goes to the origin cell. Null means nothing is left over, and only then does the
        // guide leave step 10.
        Character::DataPtr left = currentTarget->SetCharacterData(record);
        if (!left && GuideMission(MissionType::Dungeon_Clear_1) && links.GuideStep() == 10)
            links.GuideNextStep();
        if (left)
            currentDrag->SetCharacterData(left);
    } else {
        back();
    }
    battle->CheckWaitBattleItem();
}

void MergeManager::DropItem() {
    BattleManager* battle = Battle();
    const BattleItem::Data item = *dragItemData;
    CoreLinks& links = CoreLinks::Current();
    // Unlike a hero, an item without a target is not stopped here; it reaches the last branch,
    // which also puts it back.
    if (links.HasGuide() && currentTarget && !links.GuideIsFinishDrag(currentTarget->ID())) {
        currentDrag->SetBattleItem(item);
        return;
    }
    if (currentTarget && currentTarget->CanDeployBattleItem()) {
        std::optional<BattleItem::Data> left = currentTarget->SetBattleItem(item);
        if (left)
            currentDrag->SetBattleItem(left);
    } else {
        currentDrag->SetBattleItem(item);
    }
    battle->CheckWaitBattleItem();
}

void MergeManager::CleanUp() {
    BattleManager* battle = Battle();
    // Runs after the sale or drop has settled, so this update and the deploy count below see the
    // final board.
    battle->UpdateDoppleganger();
    dragCharacterData.reset();
    dragItemData.reset();
    // Removes the partner marks set by StartDrag along with the hover mark; a plain tap set
    // neither, yet takes the same path.
    battle->ClearTile({mergeFocusPath, overTilePath});
    if (MergeObj* ghost = mergeObj.get())
        ghost->gameObject()->SetActive(false);
    if (UIManager* screen = Screen()) {
        screen->UpdateDeployCount(battle->BattleGrid()->DeployCount(), battle->currentDeployCount());
        screen->ShowTrash(false);
    }
}
