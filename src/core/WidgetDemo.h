// The widget demo screen: a balance bar whose currencies show their tooltip on press, a list of hero rows
// with their level-up costs, a reward popup after a fake claim, a sort menu that floats over the list and
// a tile that stretches when dragged. Built from the game's own widgets over the shipped tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/tables/UnitEnums.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ButtonUtil;
class CostItemView;
class CostTooltip;
class DataManager;
class OverlayObject;

// One hero row of the demo list.
struct DemoHero {
    int heroId = 0;
    std::string nameKey;
    int tier = 0;
    CharacterAttribute attribute{};
    CharacterClass heroClass{};
    int level = 1;
    bool operator==(const DemoHero&) const = default;

    // Gold for the next level.
    int LevelUpCost() const { return 100 * level; }
};

class DemoHeroRow : public ListItem<DemoHero> {
public:
    static constexpr const char* kTemplateKey = "Prefabs/List/DemoHeroRow";

    engine::ObjectRef<engine::Image> frame, attributeIcon, classIcon;
    engine::ObjectRef<engine::Text> nameText, levelText;
    engine::ObjectRef<ButtonUtil> levelUpButton;

    void SetData(Record record) override;
    static void RegisterTemplate();
};

class DemoHeroList : public CustomList<DemoHero> {};

class WidgetDemo : public engine::Component {
public:
    static constexpr int kSceneIndex = 0;
    static constexpr const char* kSceneName = "WidgetDemo";

    // Builds the screen in the active scene, with the managers it uses; answers the demo.
    static WidgetDemo* Build();
    // Registers the demo as the first scene, in place of the title.
    static void RegisterAsFirstScene();

    int gold = 1000;
    int gem = 50;
    engine::ObjectRef<DemoHeroList> heroList;
    engine::ObjectRef<CostItemView> goldView, gemView;
    engine::ObjectRef<OverlayObject> sortMenu;
    // The popup layer's currency tooltip, which the balances open.
    engine::ObjectRef<CostTooltip> tooltip;

    // The fake claim: 100 and 50 gold and 20 gems, shown merged in the reward popup and credited on close.
    void Claim();
    // Spends the row's cost when the balance allows it.
    void LevelUp(const std::shared_ptr<DemoHero>& hero);
    void SortByTier();
    void SortByName();
    const std::vector<std::shared_ptr<DemoHero>>& heroes() const { return heroes_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void LoadTables();
    void ReadHeroes();
    void ShowBalances();
    void ShowHeroes();

    std::unique_ptr<DataManager> store_;
    std::vector<std::shared_ptr<DemoHero>> heroes_;
};
