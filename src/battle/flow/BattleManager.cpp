// The battle scene's controller.
#include "battle/flow/BattleManager.h"

#include "core/PrefsKey.h"
#include "engine/Settings.h"
#include "engine/Time.h"

int BattleManager::currentTimeScaleIdx() const {
    return engine::Settings::GetInt(PrefsKey::LastBattleSpeedIdx, 0);
}

void BattleManager::Pause(bool pause) {
    if (pause) {
        engine::Time::SetTimeScale(0.0f);
        return;
    }
    const int index = currentTimeScaleIdx();
    const bool known = index >= 0 && index < static_cast<int>(gameTimeScales.size());
    engine::Time::SetTimeScale(known ? gameTimeScales[static_cast<size_t>(index)] : 1.0f);
}

bool BattleManager::isPause() const {
    return engine::Time::timeScale() == 0.0f;
}
