// The battle's set-up: the battle to play (the game manager's, or the resume record's), the music, the
// preset, the spirit, the map, slots, silver and lives, the first round's board, the Gold dungeon's tower,
// the teleport cells, the start rolls and the board camera's fit; a set-up that cannot go on ends in the
// lobby with the ticket given back.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/EnumNames.h"
#include "base/ExtensionMethods.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopups.h"
#include "battle/flow/Map.h"
#include "battle/flow/StageRounds.h"
#include "battle/flow/Tile.h"
#include "battle/flow/UIManager.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/LayoutExtensions.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/SpiritData.h"
#include "data/player/StageData.h"
#include "data/player/WorldtreeData.h"
#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonRuin.h"
#include "data/tables/Spirit.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"

// ---- Scene start and the resume record ----

void BattleManager::StartScene() {
    // Without a game manager these members keep the values they already have, and the set-up runs
    // on those.
    if (GameManager::HasInstance()) {
        const GameManager* game = GameManager::Instance();
        currentDungeonType = game->CurrentDungeonType;
        currentBattleType = game->CurrentBattleType;
        // Only stages carry a chapter. Every other dungeon type gets 0, and the music, preset, map
        // and row lookups in Initialize then all use that 0.
        currentChapter = game->CurrentDungeonType == DungeonType::Stage ? game->CurrentChapter : 0;
        currentStage = game->CurrentStage;
    }
    UpdateResolution();
    // The battle's type, chapter and stage are set before this starts because a usable resume
    // record overwrites them in Restore. Initialize runs only after that choice is made.
    StartRoutine(CheckLocalData());
}

engine::Routine BattleManager::CheckLocalData() {
    std::optional<std::string> text;
    // The callback writes into a local of this coroutine. The local stays alive while the routine
    // is suspended on the load, so the reference holds until the text has arrived.
    co_await DataHandler::LoadData(LastData::fileName,
                                   [&text](std::optional<std::string> read) { text = std::move(read); });
    // These are the values of a fresh battle. They are set before the record is looked at, so
    // Restore can replace the round, and a missing, empty or unusable file leaves round 1 and no
    // resume.
    currentRound = 1;
    isLoadBattle = false;
    if (text && !text->empty()) {
        LastData::Loaded loaded = LastData::Load(*text);
        if (loaded.record) {
            for (const std::string& line : loaded.dropped)
                engine::Log::Warning("The resume record drops {}", line);
            Restore(*loaded.record);
            // The file goes as soon as its values are in the members, so the next scene start does
            // not resume from the same record again.
            DataHandler::DeleteData(LastData::fileName);
            isLoadBattle = true;
            engine::Log::Info("The battle resumes:\n{}", loaded.record->ToString());
        } else {
            // A record that cannot be used is kept aside, never offered again, and the battle starts fresh.
            engine::Log::Error("The resume record cannot be used ({}); it is moved to {}", loaded.reason,
                               LastData::brokenFileName);
            // If the file cannot be moved aside it is deleted instead, because a file left under
            // its own name would be read again at the next start.
            if (!DataHandler::MoveData(LastData::fileName, LastData::brokenFileName))
                DataHandler::DeleteData(LastData::fileName);
        }
    }
    // Both paths meet here. From now on isLoadBattle alone tells Initialize whether slots, silver
    // and lives come from the record or from the tables.
    StartRoutine(Initialize());
}

// Copies the record into the members and places no unit itself. Silver and lives are final here:
// Initialize skips its own values for them when isLoadBattle is set. The deploy count is still
// capped there, once the map is known.
void BattleManager::Restore(const LastData& record) {
    currentDungeonType = record.dungeonType;
    currentBattleType = record.battleType;
    currentChapter = record.chapter;
    currentStage = record.stage;
    currentRound = record.round;
    lastDataBattle = record.battle;
    lastDataDeploy = record.deploy;
    hasSilver.SetValue(record.silver);
    SetCurrentLife(record.life);
    // A record without a positive deploy count falls back to the number of entries in its battle
    // list, so a count of 0 with 5 entries gives 5 slots.
    currentDeployCount_ =
        record.deployCount > 0 ? record.deployCount : static_cast<int>(record.battle.size());
    winRound = record.winRound;
    loseRound = record.loseRound;
    expDungeonRewards = record.expDungeonRewards;
    retryCount = record.retryCount;
    highRateSummonCount = record.highRateSummonCount;
    costBuff = record.costBuff;
    costRound = record.costRound;
    waitBattleItem = record.waitBattleItem;
    // The battle being played is the record's: the screens that read the game manager show it.
    if (GameManager::HasInstance()) {
        GameManager* game = GameManager::Instance();
        game->CurrentDungeonType = currentDungeonType;
        game->CurrentBattleType = currentBattleType;
        game->CurrentChapter = currentChapter;
        game->CurrentStage = currentStage;
    }
}

// ---- The set-up routine ----

engine::Routine BattleManager::Initialize() {
    // 1. Music.
    const BgmData* music = nullptr;
    // The loop does not stop at a match, so when two entries fit the same dungeon type and chapter
    // the later one is played. Finding none costs only a warning and the set-up goes on.
    for (const BgmData& entry : sceneValues.bgmData) {
        if (entry.dungeonType == currentDungeonType && entry.chapter == currentChapter)
            music = &entry;
    }
    if (music) {
        if (SoundManager::HasInstance())
            SoundManager::Instance()->PlayBGM(music->soundPath);
    } else {
        engine::Log::Warning("BattleManager: no music for {} chapter {}",
                             EnumNames::ToString(currentDungeonType), currentChapter);
    }

    // 2. The preset and 3. the spirit, 4. the world tree.
    StageData* stages = Table<StageData>();
    HeroData* heroes = Table<HeroData>();
    // This is the first of the steps that can end the set-up. Each one calls FailSetUp and then
    // leaves the routine itself, so isInitialized is not set on those paths.
    if (!stages || !heroes) {
        FailSetUp("the player's stage or hero table is not loaded");
        co_return;
    }
    // One preset number selects the heroes, their levels and the world tree rows. InitializeSpirit
    // looks it up again from the same four values, so these must not change in between.
    const int preset = stages->GetPreset(currentDungeonType, currentBattleType, currentChapter, currentStage);
    std::optional<std::vector<int>> ids = heroes->GetPreset(preset);
    if (!ids) {
        FailSetUp(fmt::format("the hero preset {} does not exist", preset));
        co_return;
    }
    heroIds = *ids;
    heroLevels = heroes->GetLevels(preset);
    // The spirit has to be in place before the slot count, the start silver and the free rolls,
    // since all three read its buffs further down.
    InitializeSpirit();
    // The list is emptied first so that a repeated set-up does not add the rows twice. A missing
    // world tree table is no failure; the list just stays empty.
    currentWorldTrees.clear();
    if (const WorldtreeData* tree = Table<WorldtreeData>()) {
        for (const WorldTreeInfo* row : tree->GetCurrentWorldTreeInfos(preset))
            currentWorldTrees.push_back(*row);
    }

    // 5. The map, loaded as its template, and 6. placed under the controller.
    const std::string mapName = StageRounds::MapName(currentDungeonType, currentChapter, currentStage);
    if (!Map::IsMapName(mapName)) {
        FailSetUp(fmt::format("the battle's map name \"{}\" is not a map", mapName));
        co_return;
    }
    const std::string key = std::string(Map::prePath) + mapName;
    engine::TemplateRequest request = engine::Templates::LoadAsync(key);
    co_await request;
    // A failed load gives no asset and so a null object. The check below treats that the same as a
    // template without a Map component or a map lacking one of its two grids.
    engine::GameObject* mapObject = request.asset() ? request.asset()->Instantiate(gameObject()) : nullptr;
    currentMap = mapObject ? mapObject->GetComponent<Map>() : nullptr;
    if (!currentMap || !currentMap->BattleGrid || !currentMap->DeployGrid) {
        // The unusable object is destroyed and currentMap is set back to null, so nothing keeps a
        // pointer into it.
        if (mapObject)
            engine::GameObject::Destroy(mapObject);
        currentMap = nullptr;
        FailSetUp(fmt::format("the map \"{}\" could not be loaded", mapName));
        co_return;
    }
    // The row count must agree because the code below uses sceneValues.deployLineNum, not the
    // map's own number, to show the deploy rows and to count their cells.
    if (currentMap->deployLines != sceneValues.deployLineNum) {
        FailSetUp(fmt::format("the map \"{}\" has {} deploy rows, the battle {}", mapName,
                              currentMap->deployLines, sceneValues.deployLineNum));
        co_return;
    }
    SetGrids(currentMap->BattleGrid, currentMap->DeployGrid);
    // The deploy rows are known from the start, so that a restored battle's waiting items and the
    // doppelganger's placeholder find their cells at its first round.
    battleGrid_->ShowDeploy(sceneValues.deployLineNum);
    deployGrid_->ShowDeploy(benchDeployLines);
    deployGrid_->ClearCharacters();
    deployGrid_->ClearBattleItem();
    battleGrid_->ClearObstacles();
    co_await engine::Wait(0.1f);

    // 7. Deploy slots: a restored battle keeps its count, never more than the deploy cells.
    if (!isLoadBattle) {
        // With a doppelganger buff one slot is held back: a start count of 3 becomes 2. A restored
        // battle does not subtract again, as its count is taken from the record.
        currentDeployCount_ = sceneValues.startDeployCount;
        if (spirit && SpiritBuffTotal(BuffType::Doppelganger) > 0)
            --currentDeployCount_;
    } else {
        // Counts the battle cells in the deploy rows, which is the most units that can stand
        // there. A recorded count of 30 on a map with 24 such cells becomes 24.
        const int cells = static_cast<int>(
            std::count_if(battleGrid_->nodeList().begin(), battleGrid_->nodeList().end(),
                          [this](const Node* cell) { return cell->gridY <= sceneValues.deployLineNum; }));
        currentDeployCount_ = std::min(currentDeployCount_, cells);
    }

    // 8. Start silver, lives and the round's offers.
    const int tree = static_cast<int>(GetWorldTreeStat(WorldTreeStatusType::Silver_Stage_Start_INC));
    // The world tree's silver, cut to a whole number, is part of the start silver in each case
    // below. A dungeon type that is not a battle type gets this amount alone and shows 1 as its
    // last round.
    int startSilver = tree;
    int last = 1;
    if (StageRounds::IsBattleType(currentDungeonType)) {
        // The row is looked up for currentRound, so a restored battle reads the row of the round
        // it resumes at, not that of round 1.
        StageRounds::Found found = StageRounds::Row(currentDungeonType, currentBattleType, currentChapter,
                                                    currentStage, currentRound);
        if (!found) {
            FailSetUp(found.error);
            co_return;
        }
        const StageInfo& row = *found.row;
        last = LastRound();
        switch (currentDungeonType) {
            case DungeonType::Stage: {
                // The spirit's share is rounded down on its own before the sum. With 10 from the
                // tree, 2.7 from the spirit and 20 in the row, the start silver is 10 + 2 + 20 =
                // 32.
                const int spiritSilver =
                    spirit ? static_cast<int>(std::floor(SpiritBuffTotal(BuffType::Silver_Stage_Start_INC)))
                           : 0;
                startSilver = tree + spiritSilver + row.silver_success;
                break;
            }
            case DungeonType::Gold: {
                // The cast is not checked at run time. It relies on StageRounds::Row giving a Gold
                // row for this dungeon type.
                const auto& gold = static_cast<const DungeonGoldInfo&>(row);
                startSilver = gold.start_silver + tree;
                remainTime = gold.limit_time;
                if (UIManager* screen = Screen())
                    screen->UpdateRemainTime(remainTime);
                break;
            }
            case DungeonType::EXP_Hero:
                startSilver = row.silver_success + tree;
                break;
            default:
                // Every remaining battle type is read as a DungeonRuinInfo, again without a
                // run-time check. A new battle type with another row type needs its own case
                // above.
                startSilver = static_cast<const DungeonRuinInfo&>(row).silver_start + tree;
                break;
        }
        // Stages and the hero-experience dungeon have offers; they are written for a restored battle too.
        if (currentDungeonType == DungeonType::Stage || currentDungeonType == DungeonType::EXP_Hero) {
            const auto offers = row.GetRoundBonusType();
            waitRoundTypes.assign(offers.begin(), offers.end());
        }
        if (!isLoadBattle)
            SetCurrentLife(row.life);
    }

    // 9. The battle screen.
    if (UIManager* screen = Screen()) {
        screen->UpdateStageInfo();
        screen->UpdateDeployCount(battleGrid_->DeployCount(), currentDeployCount_);
        screen->ShowRound(currentRound, last);
    }
    // 10. Silver, 11. the first round's board, 12. a pause, 13. the tower.
    if (!isLoadBattle)
        hasSilver.SetValue(startSilver);
    InitCurrentRound();
    co_await engine::Wait(2.0f);
    InitializeGoldTower();
    // Set after the board and the tower are in place, so code that waits for this flag finds both
    // steps done.
    isInitialized = true;

    // 14. The view goes down; a fresh battle then shows its offers (a restored one waits for its fight).
    if (UIManager* screen = Screen()) {
        // The flag is copied into the callback, so the choice made here holds even if isLoadBattle
        // has changed by the time the view is down.
        const bool restored = isLoadBattle;
        screen->ScreenDown([this, restored] {
            if (!restored)
                ShowWaitRoundType();
        });
    }
    // 15 and 16. The free rolls of a fresh battle (a resume must not give them again).
    if (isLoadBattle)
        co_return;
    // The two chances are added and rolled once: 5 from the tree and 3 from the spirit make a
    // single roll at 8, not two rolls. The smelt roll below works the same way and does not depend
    // on this one, so a battle may get both, one or neither.
    const float itemChance = GetWorldTreeStat(WorldTreeStatusType::Goods_Book_Lv1_Rate_Start) +
                             SpiritBuffTotal(BuffType::Goods_Book_Lv1_Rate_Start);
    if (ExtensionMethods::IsSuccess(itemChance)) {
        CostItem::Data item;
        item.category = ItemCategory::Currency;
        item.itemType = ItemType::Hero_RatingUp_Under_2;
        item.amount = 1;
        DeployBattleItem(BattleItem::Data(item));
    }
    const float smeltChance = GetWorldTreeStat(WorldTreeStatusType::Smelt_Tier1_Rate_Start) +
                              SpiritBuffTotal(BuffType::Equip_Smelt_Tier1_Rate_Start);
    if (ExtensionMethods::IsSuccess(smeltChance)) {
        BattlePopups::Offer offer;
        offer.type = RoundBonusType::Smelt;
        offer.tier = 1;
        offer.refreshCount = 0;
        BattlePopups::Current().OpenOffer(offer);
    }
}

// Records the reason, gives the ticket back and leads to the lobby. It cannot stop the routine
// that calls it, so a caller must return right after the call or the set-up would carry on.
void BattleManager::FailSetUp(const std::string& reason) {
    setUpError = reason;
    engine::Log::Error("The battle cannot be set up: {}", reason);
    // The ticket comes back at once, so leaving the box any way loses nothing.
    if (CoinData* coins = Table<CoinData>())
        coins->Charge(StageRounds::TicketOf(currentDungeonType), 1, true);
    // The lambda captures nothing, so the copy held by the message box stays valid after this
    // function has returned.
    auto toLobby = [] {
        if (CustomSceneManager::HasInstance())
            CustomSceneManager::Instance()->GoScene(CustomSceneManager::Scene::Main);
    };
    // The box's answer is ignored, so either one leads to the lobby. Without a popup manager the
    // scene changes at once and the reason is found only in the log and setUpError.
    if (PopupManager::HasInstance()) {
        PopupManager::Instance()->Message(TextManager::Get(loadFailKey), [toLobby](bool) { toLobby(); });
        return;
    }
    toLobby();
}

// ---- The spirit, the tower and the teleport cells ----

void BattleManager::InitializeSpirit() {
    // The previous spirit is handed back and its pointer cleared before another is fetched, so a
    // repeated call does not leave two spirits.
    if (spirit) {
        PutCharacter(*spirit);
        SetSpirit(nullptr);
    }
    int spiritId = 0;
    // Only stages and the Gold dungeon bring a spirit. Other dungeon types, a missing table, a
    // preset without a spirit and a failed fetch all reach the end of the method, where the spirit
    // and its attack display are cleared.
    if (currentDungeonType == DungeonType::Stage || currentDungeonType == DungeonType::Gold) {
        const StageData* stages = Table<StageData>();
        const SpiritData* spirits = Table<SpiritData>();
        if (stages && spirits)
            spiritId = spirits->GetIdByPreset(
                stages->GetPreset(currentDungeonType, currentBattleType, currentChapter, currentStage));
        // A positive id also proves that spirits is not null, because the id is only looked up
        // when both tables are there.
        if (spiritId > 0) {
            SpiritListData record = spirits->GetSpiritData(spiritId);
            Character* unit = record.info ? characterPooler.Get(
                                                "Player/" + record.info->res_name,
                                                spiritParentTransform ? spiritParentTransform : gameObject())
                                          : nullptr;
            // The cast gives null both for no unit and for a unit of another type. In the second
            // case the unit is handed back below, so it is not left standing under the spirit's
            // parent.
            CharacterSpirit* made = dynamic_cast<CharacterSpirit*>(unit);
            if (made) {
                // A unit from the pool may still have the position of its last use, so it is put
                // back on its parent's origin.
                made->transform()->SetLocalPosition(engine::Vector3());
                made->SetData(record);
                SetSpirit(made);
                if (UIManager* screen = Screen())
                    screen->SetSpiritAttack(spirits->GetAttackDataActive(spiritId));
                return;
            }
            if (unit)
                PutCharacter(*unit);
            engine::Log::Error("BattleManager: spirit {} has no spirit template", spiritId);
        }
    }
    SetSpirit(nullptr);
    if (UIManager* screen = Screen())
        screen->SetSpiritAttack(std::nullopt);
}

void BattleManager::InitializeGoldTower() {
    // PlaceTower uses battleGrid_ without a check of its own and relies on this one.
    if (currentDungeonType != DungeonType::Gold || !battleGrid_)
        return;
    PlaceTower();
}

void BattleManager::PlaceTower() {
    const BattleSceneValues::GridPoint at = sceneValues.defenseTowerPosition;
    Node* cell = battleGrid_->GetNode(at.x, at.y);
    if (!cell) {
        engine::Log::Error("BattleManager: the tower's cell {}_{} is not on the map", at.x, at.y);
        return;
    }
    // An earlier tower is handed back first, so placing it again does not leave two on the board.
    if (dungeonDefenseTower)
        PutCharacter(*dungeonDefenseTower);
    if (Character* standing = cell->character()) {
        engine::Log::Warning("BattleManager: the unit on the tower's cell makes way");
        // The cell lets go of the unit before the unit is handed back, so the cell never points to
        // a unit that is no longer on the board.
        cell->SetCharacter(nullptr);
        PutCharacter(*standing);
    }
    engine::GameObject* parent = cell->tile ? cell->tile->gameObject() : gameObject();
    engine::GameObject* object = engine::Templates::Instantiate(goldTowerPath, parent);
    Character* tower = object ? object->GetComponentInChildren<Character>(true) : nullptr;
    // The template must hold a character that counts as a tower. Otherwise the new object is
    // destroyed, and the cell stays empty.
    if (!tower || !tower->IsTower()) {
        if (object)
            engine::GameObject::Destroy(object);
        engine::Log::Error("BattleManager: \"{}\" makes no tower", goldTowerPath);
        return;
    }
    object->SetActive(true);
    dungeonDefenseTower = tower;
    // Two handles are kept: dungeonDefenseTower is the character, which may sit on a child, while
    // towerRef_ refers to the root object that was instantiated.
    towerRef_ = engine::ObjectRef<engine::GameObject>(object);
    tower->side = Character::Side::PLAYER;
    cell->SetCharacter(tower);
    tower->SetPosition(cell->worldPosition);
    ExtensionMethods::BBooing(tower->transform());
    // The health is set before Init. A tower without an HP object gets the same value as its plain
    // maximum instead.
    if (tower->hp)
        tower->hp->Set(sceneValues.towerHp, 1.0f);
    else
        tower->maxHp = sceneValues.towerHp;
    tower->Init();
    tower->SetDepth(GetDepth(*cell));
}

void BattleManager::InitializeTelport() {
    // The two lists run in parallel: the cell at index i in telNodes jumps to the cell at index i
    // in telTargetNodes. Clearing them first means that a battle without the buff, or with an
    // unknown level, has no jumps.
    telNodes.clear();
    telTargetNodes.clear();
    std::optional<BuffInfo> buff = SpiritBuffInfo(BuffType::Teleport_Cost_HP);
    if (!buff || !battleGrid_)
        return;
    // The buff's value, cut to a whole number, is a zero-based index into teleportDatas, so 2
    // picks the third entry.
    const int level = static_cast<int>(buff->buff_val_max);
    if (level < 0 || level >= static_cast<int>(sceneValues.teleportDatas.size())) {
        engine::Log::Warning("BattleManager: no teleport level {}", level);
        return;
    }
    const TeleportData& data = sceneValues.teleportDatas[static_cast<size_t>(level)];
    // Pairs are made only as far as both lists reach: 3 starts and 2 targets give 2 jumps.
    for (size_t i = 0; i < data.from.size() && i < data.to.size(); ++i) {
        Node* from = battleGrid_->GetNode(data.from[i].x, data.from[i].y);
        Node* to = battleGrid_->GetNode(data.to[i].x, data.to[i].y);
        // A cell off the map or a blocked target has no jump.
        if (!from || !to || to->obstacle())
            continue;
        if (from->tile)
            from->tile->Effect(sceneValues.teleportTilePath);
        if (to->tile)
            to->tile->Effect(sceneValues.teleportTilePath);
        // Both cells are added together and only after the checks, so a skipped pair does not
        // shift the indices of the ones that follow.
        telNodes.push_back(from);
        telTargetNodes.push_back(to);
    }
}

// ---- The board camera ----

void BattleManager::UpdateResolution() {
    const engine::Rect area = engine::Screen::safeArea();
    const float aspect = area.height > 0 ? area.width / area.height : 0.0f;
    const float defaultRate = GameManager::HasInstance() ? GameManager::Instance()->defaultRate : 0.5625f;
    const engine::Vector2 widest = sceneValues.maxRateResolution;
    // Without a usable narrowest resolution maxRate equals defaultRate, so t stays 0 and the
    // default sizes apply.
    const float maxRate = widest.y > 0 ? widest.x / widest.y : defaultRate;
    float t = 0.0f;
    // A narrowest screen of the reference aspect itself leaves the default fit.
    if (defaultRate > aspect && defaultRate != maxRate)
        t = (defaultRate - aspect) / (defaultRate - maxRate);
    cameraSize =
        sceneValues.camViewSizeDefault + t * (sceneValues.camViewSizeMax - sceneValues.camViewSizeDefault);
    if (cam)
        cam->SetOrthographicSize(cameraSize);
    // The interface's vertical shift uses the same t as the camera, so the two stay in step on
    // every aspect.
    if (UIManager* screen = Screen())
        screen->UpdateVerticalMove(sceneValues.verticalMoveDefault +
                                   t * (sceneValues.verticalMoveMax - sceneValues.verticalMoveDefault));
}
