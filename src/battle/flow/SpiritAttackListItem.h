// One spirit skill slot as a row: the attack's icon, its lock and selection look, and the cooldown that
// the battle screen's skill button shows (the fill and the seconds left fall only while a fight runs).
#pragma once

#include <string>

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/PlayerListRecords.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace SpiritAttackList {
using Data = SpiritAttackListData;
using Slot = SpiritAttackListData::Slot;
}  // namespace SpiritAttackList

class SpiritAttackListItem : public ListItem<SpiritAttackListData> {
public:
    engine::ObjectRef<engine::Image> iconImage;
    engine::ObjectRef<engine::Image> coolImage;
    engine::ObjectRef<engine::Text> coolText;
    float showSelectDuration = 0.2f;
    engine::ObjectRef<engine::Text> nameText;
    engine::ObjectRef<engine::GameObject> lockObj;
    engine::ObjectRef<engine::Image> lineImage;
    engine::ObjectRef<engine::CanvasGroup> selectCanvasGroup;
    engine::Tween tweener;
    // Seconds left of the cooldown.
    float currentCool = 0;

    void SetData(Record record) override;
    // The selection look: the line fills, then the selection fades in.
    void ShowSelect();
    // Starts the cooldown from the attack's cooltime.
    void Cool();
    // Ends the cooldown at once.
    void CoolDown();
    // The skill button's press: fires the skill unless the battle is not running or the skill cools.
    void PressStart();

    // The cooldown text: the seconds rounded half to even to two decimals, written "0.00".
    static std::string CoolText(float seconds);

protected:
    void OnDestroy() override;

private:
    engine::Routine CoolRoutine();
    void ShowCool();
    void ClearCool();
    void KillTween();

    engine::RoutineHandle coolRoutine_;
};

class SpiritAttackItemList : public CustomList<SpiritAttackListData> {};
