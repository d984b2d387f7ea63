// Summoning with battle silver, spending silver, the extra slots' price and a deal's cost buff.
#include <algorithm>

#include "base/ExtensionMethods.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/UIManager.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Random.h"

bool BattleManager::UseCoin(int cost) {
    if (cost < 0 || hasSilver.Value() < cost)
        return false;
    hasSilver.Add(-cost);
    return true;
}

void BattleManager::RandomDeploy() {
    if (!battleGrid_ || !deployGrid_)
        return;
    Node* fieldCell =
        battleGrid_->DeployCount() < currentDeployCount_ ? battleGrid_->GetEmptyDeployNode() : nullptr;
    Node* cell = fieldCell ? fieldCell : deployGrid_->GetEmptyDeployNode();
    if (!cell) {
        ShowToast("Battle/Message/NoDeploySpace");
        return;
    }
    std::vector<size_t> slots;
    for (size_t i = 0; i < heroIds.size(); ++i) {
        if (heroIds[i] != 0)
            slots.push_back(i);
    }
    // A preset without heroes summons nothing and costs nothing.
    if (slots.empty())
        return;
    if (!UseCoin(sceneValues.deployCost)) {
        // The toast names the currency that is short.
        const std::string silver = CostItem::Data(ItemType::Silver, 0).GetName();
        if (PopupManager::HasInstance())
            PopupManager::Instance()->SimpleMessage(
                ExtensionMethods::FormatPlaces(TextManager::Get("Common/Notify/Lack/Curreny"), {silver}));
        return;
    }
    const size_t slot = slots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(slots.size())))];
    const int level = slot < heroLevels.size() ? heroLevels[slot] : 1;
    const int grade = GetGrade(highRateSummonCount > 0 ? 2 : 1, true, false);
    auto record = std::make_shared<Character::Data>(heroIds[slot], std::max(level, 1), grade);
    DeployCharacter(record, *cell, false);
    if (highRateSummonCount > 0)
        --highRateSummonCount;
    if (UIManager* screen = Screen()) {
        screen->UpdateDeployCount(battleGrid_->DeployCount(), currentDeployCount_);
        screen->UpdateHighRateSummonCount(highRateSummonCount);
    }
    PlaySoundEffect("fx_stage_summon");
}

int BattleManager::GetAddDeployCost() const {
    int bought = currentDeployCount_ - sceneValues.startDeployCount;
    if (spirit && SpiritBuffTotal(BuffType::Doppelganger) > 0)
        ++bought;
    if (bought < 0 || sceneValues.addDeployCost.empty())
        return 0;
    const int last = static_cast<int>(sceneValues.addDeployCost.size()) - 1;
    return sceneValues.addDeployCost[static_cast<size_t>(std::min(bought, last))];
}

void BattleManager::CostBuff(const BuffInfo& buff, int rounds) {
    costBuff = buff;
    costRound = rounds;
    ApplyCostBuff();
}

void BattleManager::ApplyCostBuff() {
    if (!costBuff)
        return;
    switch (costBuff->buff_type) {
        case BuffType::Enemy_Tier_Increase_Val:
        case BuffType::Enemy_LevelUp:
            for (Character* unit : others) {
                if (!unit->data())
                    continue;
                if (costBuff->buff_type == BuffType::Enemy_Tier_Increase_Val)
                    unit->data()->grade = Character::Data::ClampGrade(unit->data()->grade + 1);
                else
                    unit->data()->level += 1;
            }
            for (Character* unit : others)
                unit->UpdateData(true);
            break;
        case BuffType::Life_Decrease_Val:
            SetCurrentLife(std::max(0, currentLife() - static_cast<int>(costBuff->buff_val)));
            break;
        default:
            break;
    }
    if (--costRound <= 0)
        costBuff.reset();
}
