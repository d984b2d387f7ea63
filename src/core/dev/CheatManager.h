// The developer console: an in-game panel for developers and testers that grants items, heroes, spirits,
// artifacts, currencies and boxes, moves the game clock on, clears stages, deploys units and equipment
// and changes the round in a battle, steps or skips the tutorial, sends a test notification, unlocks a
// recommended offer and flips the test switches. It exists only in non-release builds: the title creates
// it on a server profile that allows it, and it stays for the whole run on its own canvas above the
// popup layer. Every command is a button or a field of the panel.
#pragma once

#ifdef KESTRAVA_RELEASE
#error "The developer console is not part of a release build"
#endif

#include <optional>
#include <string>
#include <string_view>

#include "core/CostList.h"
#include "core/HeroListItem.h"
#include "data/DataManager.h"
#include "data/tables/CombatEnums.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class CheatManager : public engine::Singleton<CheatManager> {
public:
    // Above the popup layer and the tutorial's finger.
    static constexpr int kCanvasSortingOrder = 1000;
    static constexpr const char* kTimeFormat = "yyyy-MMM-dd HH:mm:ss";

    // The "DEV" button in the corner; shown once the player's data is loaded.
    engine::ObjectRef<engine::GameObject> toggleObj;
    engine::ObjectRef<engine::GameObject> cheatObjs;
    // The scroll view's content: the panel's sections, stacked from the top.
    engine::ObjectRef<engine::GameObject> sectionsObj;
    engine::ObjectRef<engine::Text> timeText;
    engine::ObjectRef<engine::InputField> heroId, heroCount;
    engine::ObjectRef<engine::InputField> productType, costType, typeId, amount;
    engine::ObjectRef<engine::InputField> costAmountField;
    engine::ObjectRef<CostList> costList;
    engine::ObjectRef<engine::InputField> dungeonTypeField, battleTypeField, chapterField, stageField,
        lifeField;
    engine::ObjectRef<HeroList> heroList;
    engine::ObjectRef<engine::InputField> guideInputField;
    engine::ObjectRef<engine::GameObject> guideSkipCheckObj;
    bool isChangeGuide = false;
    engine::ObjectRef<engine::GameObject> rouletteCheckObj;
    engine::ObjectRef<engine::GameObject> spiritCoolIgnoreObj;
    engine::ObjectRef<engine::InputField> alertTitleField, alertDescField, alertTimeField;
    engine::ObjectRef<engine::InputField> unlockShopIdField;

    // A whole decimal integer: blanks around allowed, a sign, inside the int range; else none.
    static std::optional<int> ParseNumber(std::string_view text);

    // Shows or hides the panel, once the player's data is loaded. Showing hides the tutorial's finger,
    // closes every popup and reads the tutorial; hiding after a tutorial change moves the stage road to
    // the tutorial's index, re-reads the tutorial and the locks, and saves.
    void ShowToggle();
    bool isShown() const;
    void InitGuide();

    // ---- grants
    void ClickChargeHero();
    void ClickChargeCostItem();
    void ClickHero();
    void ClickSpirit();
    void ClickArtifact();
    void ClickItem();
    void ClickRandombox();

    // ---- clock
    void ClickAdd1Sec();
    void ClickAdd1Min();
    void ClickAdd1Hour();
    void ClickAdd1Day();

    // ---- stages
    void ClearStage();

    // ---- battle (nothing outside a battle)
    void RandomEquipment();
    void SwordEquipment();
    void BowEquipment();
    void ArmorEquipment();
    void RoundUp();
    void RoundDown();
    void ClickShowHeroList();

    // ---- tutorial
    void ClickSkipGuide();
    void ClickGuideUp();
    void ClickGuideDown();

    // ---- switches, notification, offers
    void ClickRoulette();
    void ClickSpiritCool();
    void ClickAlert();
    void ClickUnlockShopItem();

protected:
    void Awake() override;
    void Update() override;

private:
    void SetListHandlers();
    void AddSeconds(double seconds);
    void DeployEquipment(EquipmentType type);
    void FillCostList(ItemCategory category);
    void ShowCostList(const std::vector<CostItem::Data>& entries);
    void ShowGuideIdx();
    void SaveGuide();
    static void Toast(const std::string& text);
    // Player table T of the live store, or none.
    template <typename T>
    static T* Table() {
        DataManager* store = DataManager::Current();
        return store ? store->GetTable<T>() : nullptr;
    }
    static std::string FieldText(const engine::ObjectRef<engine::InputField>& field);
};
