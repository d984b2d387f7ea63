// The lobby's hero page: three tabs, 0 heroes, 1 spirits, 2 world tree, and the artifact smelt panel that
// opens over the spirits tab. The heroes tab shows the preset strip (with the tab that buys another
// preset), the current preset's slots and spirit, the owned and not-owned heroes with their count, and
// the sort control; the spirits tab the spirit list and the selected spirit with its level-up, equip,
// artifact slots and skill slots; the smelt panel browses, fuses, re-rolls and breaks artifacts. No swipe
// starts on the world-tree tab or while the smelt panel is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/SpiritAttackListItem.h"
#include "core/ArtifactListItem.h"
#include "core/ButtonUtil.h"
#include "core/HeroListItem.h"
#include "core/OverlayObject.h"
#include "core/SpiritListItem.h"
#include "core/TabButtons.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "lobby/ArtifactSmelt.h"
#include "core/HeroPresetTabListItem.h"
#include "lobby/HeroSortListItem.h"
#include "lobby/MainPage.h"
#include "lobby/MainPageWorldTree.h"

class MainPageHero : public MainPage {
public:
    static constexpr int kTabCount = 3;
    using HeroRecord = std::shared_ptr<HeroListData>;
    using SpiritRecord = std::shared_ptr<SpiritListData>;
    using ArtifactRecord = ArtifactSmelt::Record;

    // ---- page frame
    engine::ObjectRef<TabButtons> tabButtons;
    int currentTab = 0;
    engine::ObjectRef<engine::GameObject> heroObj, spiritObj;
    engine::ObjectRef<MainPageWorldTree> worldtreeObj;

    // ---- heroes tab
    engine::ObjectRef<SpiritListItem> spiritItem;
    engine::ObjectRef<HeroPresetTabList> presetTabList;
    engine::ObjectRef<HeroList> heroPresetList, heroHasList, heroNoHasList;
    engine::ObjectRef<engine::Text> heroHasCountText;
    HeroRecord currentSelectHero;
    engine::ObjectRef<HeroSortListItem> sortItem;
    engine::ObjectRef<OverlayObject> sortListObj;
    engine::ObjectRef<HeroSortList> sortList;
    std::vector<std::shared_ptr<HeroSortListData>> currentSortDatas;

    // ---- spirits tab
    SpiritRecord currentSpiritData;
    engine::ObjectRef<SpiritList> spiritList;
    engine::ObjectRef<engine::Text> spiritCountText;
    engine::ObjectRef<engine::SkeletonGraphic> currentSpiritSkeleton;
    engine::ObjectRef<engine::Text> spiritNameText, spiritLevelText;
    engine::ObjectRef<ButtonUtil> spiritLevelupButton, spiritEquipButton, spiritArtifactSettingButton,
        spiritSkillSettingButton;
    engine::ObjectRef<ArtifactListItem> currentArtifactItem1, currentArtifactItem2;
    engine::ObjectRef<SpiritAttackListItem> currentActiveItem, currentPassiveItem1, currentPassiveItem2;

    // ---- smelt panel
    engine::ObjectRef<engine::GameObject> artifactSmeltObj;
    engine::ObjectRef<TabButtons> artifactSmeltTabButtons;
    engine::ObjectRef<engine::GameObject> artifactSmeltMainObj, artifactSmeltProduceObj,
        artifactSmeltPotenObj, artifactSmeltBreakObj;
    engine::ObjectRef<ArtifactList> artifactSmeltList;
    engine::ObjectRef<engine::Text> artifactCountText;
    ArtifactSmelt smelt;
    engine::ObjectRef<ArtifactListItem> aritfactProduceResultItem, artifactProduceResourceItem;
    engine::ObjectRef<ButtonUtil> artifactProduceWorkButton;
    engine::ObjectRef<engine::GameObject> artifactProduceGaugeObj;
    engine::ObjectRef<engine::Image> artifactProduceResourceProgressImage;
    engine::ObjectRef<engine::Text> artifactProduceResourceProgressText;
    engine::ObjectRef<engine::Text> artifactProduceArrowText;
    std::vector<std::string> artifactProduceArrorStrs{">", ">>", ">>>"};
    float artifactproduceArrowSpeed = 0.3f;
    engine::ObjectRef<ArtifactPotenList> artifactSmeltPotenList;
    engine::ObjectRef<ButtonUtil> artifactSmeltPotenButton;
    engine::ObjectRef<engine::Text> artifactSmeltBreakCurrentText, artifactSmeltBreakResultText;
    engine::ObjectRef<ButtonUtil> artifactSmeltBreakButton;

    // ---- page operations
    void Init() override;
    void Refresh() override;
    bool IsAvailableSwipe() override;
    // Selects a tab as if tapped.
    void GoTab(int num);
    // The reset when the lobby leaves the page: the smelt panel closed, the heroes tab.
    void Initialize();
    HeroList* GetHeroHasList() const { return heroHasList.get(); }
    void ShowPreset(bool show);
    void UpdateCurrentSpirit() {}

    // ---- heroes tab
    void ClickPresetTab(const std::shared_ptr<HeroPresetTabListData>& data);
    void ClickHeroPresetList(const HeroRecord& data);
    void ClickHeroHasList(const HeroRecord& data);
    void ClickHeroNoHasList(const HeroRecord& data);
    void ClickHeroInfo();
    void ClickHeroUse();
    void ClickHeroUnUse();
    void ClickSortItem();
    void SortHero(const std::shared_ptr<HeroSortListData>& data);
    // The preset purchase after the question: spends the price and adds the preset, or says why not.
    void BuyPreset();

    // ---- spirits tab
    void RefreshSpirit();
    void ClickSpiritList(const SpiritRecord& data);
    void ClickSpiritLevelup();
    void ClickSpiritEquip();
    void ClickSpiritArtifact1() { ClickSpiritArtifact(0); }
    void ClickSpiritArtifact2() { ClickSpiritArtifact(1); }
    void ClickSpiritArtifactSetting();
    void ClickSpiritSkillSetting();
    void ClickSpiritSkill() {}
    void ClickSpiritPassive1() {}
    void ClickSpiritPassive2() {}
    // Why the selected spirit cannot level up whatever it holds (not owned, top level), as a text key.
    std::string SpiritLevelupRefusal() const;

    // ---- smelt panel
    void ClickArtifactSmelt();
    void ClickCloseArtifactSmelt();
    void ClickArtifactSmeltMain() { GoSmeltTab(ArtifactSmeltTab::Main); }
    void ClickArtifactSmeltProduce() { GoSmeltTab(ArtifactSmeltTab::Produce); }
    void ClickArtifactSmeltPoten() { GoSmeltTab(ArtifactSmeltTab::Poten); }
    void ClickArtifactSmeltBreak() { GoSmeltTab(ArtifactSmeltTab::Break); }
    void ClickArtifactSmeltListItem(const ArtifactRecord& data);
    void ClickArtifactProduceResourceItem();
    void ClickArtifactSmeltProduceWork();
    void ClickArtifactSmeltPotenReset();
    void ClickArtifactSmeltBreakWork();
    void ClickArtifactPotenLine(const std::shared_ptr<ArtifactPotenListData>& line);
    void RefreshArtifactSmelt();
    engine::Routine ArrowTextAni();

private:
    void RefreshHero();
    void RefreshPresetTab();
    std::vector<HeroRecord> ShownHeroes() const;
    void ShowSelectedSpirit(const SpiritListData& spirit);
    void ClickSpiritArtifact(int slot);
    void GoSmeltTab(ArtifactSmeltTab tab);
    void RefreshProduce();
    void RefreshPoten();
    void RefreshBreak();
    void ShowSmeltList(const std::vector<ArtifactRecord>& records);

    engine::RoutineHandle arrowRoutine_;
};
