// One spirit skill slot as a row: the attack's icon, its lock and selection look, and the cooldown that
// the battle screen's skill button shows (the fill and the seconds left fall only while a fight runs).
// A press on the button hands over to the battle, which uses the skill at once or aims it while held.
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
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace SpiritAttackList {
using Data = SpiritAttackListData;
using Slot = SpiritAttackListData::Slot;
}  // namespace SpiritAttackList

class SpiritAttackListItem : public ListItem<SpiritAttackListData>, public engine::IPointerDownHandler {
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
    void SetData(const SpiritAttackListData& record) {
        SetData(std::make_shared<SpiritAttackListData>(record));
    }
    // The selection look: the line fills, then the selection fades in.
    void ShowSelect();
    // Starts the cooldown from the attack's cooltime.
    void Cool();
    // Ends the cooldown at once.
    void CoolDown();
    // The skill button's press: fires the skill unless the battle is not running or the skill cools.
    void PressStart();
    void OnPointerDown(engine::PointerEventData& data) override;
    // Draws a cool-down kept elsewhere (the battle screen's): the share left (0 ready) and its text.
    void DrawCool(float fill, const std::string& text);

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
