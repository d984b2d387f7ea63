// The battle's round loop: each round's board, the fight start with its snapshot and resume file, the
// end of a fight, the result step (next round, clear, retry, defeat) with rewards and progress, give-up.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/EnumNames.h"
#include "base/ExtensionMethods.h"
#include "base/GridLocation.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopups.h"
#include "battle/flow/Map.h"
#include "battle/flow/Obstacle.h"
#include "battle/flow/StageRounds.h"
#include "battle/flow/Tile.h"
#include "battle/flow/UIManager.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/AnalyticsManager.h"
#include "core/CoreLinks.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/MissionData.h"
#include "data/player/RewardLog.h"
#include "data/player/StageData.h"
#include "data/tables/Battle.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/Equip.h"
#include "data/tables/Hero.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

std::string Text(int value) {
    return std::to_string(value);
}

// The dungeon kind's number in "log_dg_result".
const char* DungeonLogType(DungeonType type) {
    switch (type) {
        case DungeonType::Gold:
            return "0";
        case DungeonType::EXP_Hero:
            return "1";
        default:
            return "2";
    }
}

// Every Gold reward raised by a spirit's percent bonus.
void RaiseGold(std::vector<CostItem::Data>& rewards, float bonus) {
    // Written as a negation so that a NaN bonus is turned away along with 0 and negative ones.
    if (!(bonus > 0))
        return;
    for (CostItem::Data& reward : rewards) {
        // Only the added part is rounded down: 15 percent of 130 is 19.5, so 19 is added and the
        // reward becomes 149.
        if (reward.itemType == ItemType::Gold)
            reward.amount += static_cast<int>(std::floor(bonus * static_cast<float>(reward.amount) * 0.01f));
    }
}

}  // namespace

// ---- Rows and identity ----

const StageInfo* BattleManager::CurrentRow() const {
    StageRounds::Found found =
        StageRounds::Row(currentDungeonType, currentBattleType, currentChapter, currentStage, currentRound);
    // A missing row is logged only for dungeon kinds that are meant to have rows. Callers get null
    // either way and have to test for it.
    if (!found && StageRounds::IsBattleType(currentDungeonType))
        engine::Log::Error("BattleManager: {}", found.error);
    return found.row;
}

int BattleManager::LastRound() const {
    return StageRounds::LastRound(currentDungeonType, currentBattleType, currentChapter, currentStage);
}

int BattleManager::CurrentStageInfoIdx() const {
    if (!StageRounds::IsBattleType(currentDungeonType))
        return 0;
    const int last = LastRound();
    // NextStage raises the round past the last one before it logs a clear. With 10 rounds, round
    // 11 is read as 10 here, so the log still names an existing row.
    const int round = currentRound > last ? last : currentRound;
    return StageRounds::Row(currentDungeonType, currentBattleType, currentChapter, currentStage, round).id;
}

std::string BattleManager::CurrentDungeonStageInfoIdx() const {
    return EnumNames::ToString(currentDungeonType) + "_" + std::to_string(CurrentStageInfoIdx());
}

// The pause after a fight does not count as deploy phase: resultRoutine_ runs until the new board
// is up and the screen change has been started. A shown result or a give-up closes the phase as
// well.
bool BattleManager::IsDeployPhase() const {
    return isInitialized && !isBattle_ && !resultRoutine_.IsRunning() && !shownResult && !isGiveUp;
}

void BattleManager::SetCurrentLife(int lives) {
    // The value is stored as given; callers that subtract lives keep it from going below 0
    // themselves.
    currentLife_ = lives;
    if (UIManager* screen = Screen())
        screen->UpdateRemainLife(currentLife_);
}

bool BattleManager::IsTutorialRunning() {
    if (!CoreLinks::Current().HasGuide())
        return false;
    const MissionData* missions = Table<MissionData>();
    // Without mission data the tutorial counts as not running, so SaveDeploy still writes the
    // resume file.
    return missions && !missions->IsClearGuideAll();
}

void BattleManager::Log(const std::string& eventName,
                        const std::vector<std::pair<std::string, std::string>>& params) {
    // Without an analytics manager the event is dropped, so callers do not have to check for one.
    if (!AnalyticsManager::HasInstance())
        return;
    std::vector<AnalyticsManager::LogParam> sent;
    sent.reserve(params.size());
    for (const auto& [key, value] : params)
        sent.push_back({key, value});
    AnalyticsManager::Instance()->Log(eventName, sent);
}

// Stage battles have log events of their own and are left out. The callers pass "1" for a finished
// dungeon and "3" for a give-up, the latter without rewards.
void BattleManager::LogDungeonResult(const char* result, const RewardLog* rewards) {
    if (currentDungeonType == DungeonType::Stage || !StageRounds::IsBattleType(currentDungeonType))
        return;
    const CoinData* coins = Table<CoinData>();
    // Read at the moment of logging, so a ticket that has to show in the "after" number must be
    // charged before this call, as GiveUp does.
    const int ticket = coins ? coins->GetValue(StageRounds::TicketOf(currentDungeonType)) : 0;
    const int before = GameManager::HasInstance() ? GameManager::Instance()->lastTicket : 0;
    std::vector<std::pair<std::string, std::string>> params{
        {"type", DungeonLogType(currentDungeonType)},
        {"stage", Text(CurrentStageInfoIdx())},
        {"result", result},
        {"speed", ExtensionMethods::ToFloatText(CurrentGameTimeScale())},
        {"bf_ticket", Text(before)},
        {"af_ticket", Text(ticket)}};
    // Without rewards the four reward fields are left out entirely, not sent empty.
    if (rewards) {
        params.emplace_back("reward_type", rewards->types);
        params.emplace_back("before_quan", rewards->before);
        params.emplace_back("reward_quan", rewards->amount);
        params.emplace_back("after_quan", rewards->after);
    }
    Log("log_dg_result", params);
}

// ---- The round's board ----

void BattleManager::InitCurrentRound() {
    // The board is emptied before the saved formation goes back, so leftovers of the last fight
    // cannot hold its cells. The saved state dates from before that fight, which is how fallen
    // heroes return for the next round or the retry.
    if (battleGrid_) {
        battleGrid_->ClearCharacters();
        battleGrid_->ClearObstacles();
    }
    if (deployGrid_) {
        deployGrid_->ClearCharacters();
        deployGrid_->ClearBattleItem();
    }
    UpdateLastDeploy();
    // Waiting items come after the saved bench; placed earlier, they could take a cell that a
    // saved unit or item needs.
    DeployWaitBattleItem();
    if (UIManager* screen = Screen())
        screen->ReadyBattle();
    ReadyBattle();
    // A formation restored without its placeholder (a resume drops it) gets it back.
    UpdateDoppleganger();
    InitializeTelport();
}

void BattleManager::UpdateLastDeploy() {
    // A cell that this map lacks is skipped with a warning and the rest are still placed. If the
    // grid itself is missing, every saved cell takes that path.
    auto place = [this](PathGrid* grid, const DeployMap& cells, const char* name) {
        for (const auto& [key, saved] : cells) {
            Node* cell = grid ? grid->GetNode(key) : nullptr;
            if (!cell) {
                engine::Log::Warning("BattleManager: the saved {} cell {} is not on this map", name, key);
                continue;
            }
            if (saved.character) {
                // A record handed back means the unit was not placed; it is reported and the
                // restore goes on.
                if (Character::DataPtr left = cell->SetCharacterData(saved.character))
                    engine::Log::Warning("BattleManager: the saved unit of {} cell {} found no room", name,
                                         key);
            }
            if (saved.battleItem)
                cell->SetBattleItem(saved.battleItem);
        }
    };
    place(battleGrid_, lastDataBattle, "field");
    place(deployGrid_, lastDataDeploy, "bench");
}

void BattleManager::ReadyBattle() {
    if (battleGrid_)
        battleGrid_->ShowDeploy(sceneValues.deployLineNum);
    if (deployGrid_)
        deployGrid_->ShowDeploy(benchDeployLines);
    SetStageMonster();
}

Character::DataPtr BattleManager::EnemyRecord(const StageInfo::UnitData& unit) {
    if (unit.heroTables) {
        // A hero of the Hero tables fighting on the enemy side: its look and stats are the hero's.
        auto record =
            std::make_shared<Character::Data>(unit.id, unit.level, unit.grade, Character::Side::PLAYER);
        // The side changes only after construction. The constructor is given the player's side
        // along with a Hero id, while the finished unit has to count as an enemy in the side
        // searches on the grid.
        record->side = Character::Side::ENEMY;
        record->resourceSide = Character::Side::PLAYER;
        record->startX = unit.startX;
        record->startY = unit.startY;
        return record;
    }
    std::vector<Equipment::Data> items;
    // Equipment ids without a match are dropped, and the enemy appears with the rest of its items.
    for (int equipId : unit.equipIds) {
        if (std::optional<Equipment::Data> item = Equipment::Data::Find(equipId))
            items.push_back(*item);
    }
    auto record = Character::Data::RoundEnemy(unit.id, unit.grade, std::move(items));
    // RoundEnemy is not given the level, so it has to be set here before the unit is deployed.
    record->level = unit.level;
    record->startX = unit.startX;
    record->startY = unit.startY;
    return record;
}

void BattleManager::SetStageMonster() {
    const StageInfo* row = CurrentRow();
    if (!row || !battleGrid_)
        return;
    Character* first = nullptr;
    for (const StageInfo::UnitData& enemy : row->GetEnemyDatas()) {
        // Enemy rows count from the end of the player's deploy lines: with 4 such lines, a startY
        // of 1 means grid row 5. An enemy whose cell is off the map is skipped.
        Node* cell = battleGrid_->GetNode(enemy.startX, sceneValues.deployLineNum + enemy.startY);
        if (!cell)
            continue;
        Character* unit = DeployCharacter(EnemyRecord(enemy), *cell, true);
        if (unit && !first)
            first = unit;
    }
    const std::string obstacleName = currentMap ? currentMap->obstaclePath : std::string("obstacle");
    // Ids and locations are paired by position, and the shorter list decides. Ids 3, 0, 5 with two
    // locations place only the first: the 0 is an empty entry and the 5 has no location.
    for (size_t i = 0; i < row->obstacle_ids.size() && i < row->obstacle_locations.size(); ++i) {
        if (row->obstacle_ids[i] == 0)
            continue;
        const std::string& location = row->obstacle_locations[i];
        Node* cell = battleGrid_->GetNode(ExtensionMethods::GetX(location),
                                          ExtensionMethods::GetY(location) + sceneValues.deployLineNum);
        // Enemies were placed above, so on a shared cell the enemy stays and the obstacle is left
        // out.
        if (!cell || cell->obstacle() || cell->character())
            continue;
        engine::GameObject* parent = cell->tile ? cell->tile->gameObject() : gameObject();
        Obstacle* obstacle = obstaclePooler.Get(obstacleName, parent);
        if (!obstacle)
            continue;
        obstacle->transform()->SetPosition(cell->worldPosition);
        // The obstacle learns its cell and the cell learns its obstacle; the search for a free
        // cell above depends on the second link.
        obstacle->gridX = cell->gridX;
        obstacle->gridY = cell->gridY;
        cell->SetObstacle(obstacle);
        obstacle->SetResource(row->obstacle_ids[i]);
        obstacle->SetDepth(battleGrid_->GetDepth(cell->worldPosition));
    }
    // The Artifact dungeon's boss is the unit of the first enemy cell in grid order.
    if (currentDungeonType == DungeonType::Artifact) {
        std::vector<Node*> cells = battleGrid_->GetCharacterNodes(Character::Side::ENEMY);
        Character* boss = cells.empty() ? nullptr : cells.front()->character();
        if (boss && boss->data() && boss->hp) {
            // The callback looks the screen up on each hit instead of holding a pointer, so it
            // does not depend on the screen that was open when the round was set up.
            boss->hp->SetCallback([](int current, int max) {
                if (UIManager* screen = Screen())
                    screen->UpdateBossHP(current, max);
            });
            // Current and maximum get the same number, so the bar starts full. The record's stat
            // is preferred, and the HP object's own maximum stands in when there is none.
            const int hp = boss->data()->stat ? static_cast<int>(boss->data()->stat->hp) : boss->hp->maxHP();
            if (UIManager* screen = Screen())
                screen->UpdateBossHP(hp, hp);
        }
    }
    (void)first;
}

void BattleManager::ShowWaitRoundType() {
    // Offers open only while no other scene state is active. If one is, the queue is left as it is
    // for a later call.
    while (CustomSceneManager::CurrentState() == CustomSceneManager::State::None && !waitRoundTypes.empty()) {
        const auto [type, tier] = waitRoundTypes.front();
        // Taken off the queue before opening, so an offer that cannot be shown is dropped and the
        // loop cannot repeat it forever.
        waitRoundTypes.erase(waitRoundTypes.begin());
        BattlePopups::Offer offer;
        offer.type = type;
        offer.tier = tier;
        if (type == RoundBonusType::Merchant) {
            offer.showRefresh = false;
            offer.rollStock = true;
        }
        // A shown offer asks for the next one when it closes; one that cannot be shown lets it open now.
        if (BattlePopups::Current().OpenOffer(offer))
            return;
    }
}

// ---- The fight ----

namespace {

// The distinct units of a side's cells that carry a record, in cell order.
std::vector<Character*> UnitsOf(const PathGrid& grid, Character::Side side) {
    std::vector<Character*> units;
    for (Node* cell : grid.GetCharacterNodes(side)) {
        Character* unit = cell->character();
        if (unit && unit->data() && std::find(units.begin(), units.end(), unit) == units.end())
            units.push_back(unit);
    }
    return units;
}

int HighestEquipmentTier(const Character& unit) {
    int tier = 0;
    for (const Equipment::Data& item : unit.data()->equipments)
        tier = std::max(tier, item.tier);
    // A unit without equipment gives 0 and so ranks below any unit that carries an item of a
    // positive tier.
    return tier;
}

}  // namespace

void BattleManager::RebuildEnemyList() {
    if (battleGrid_)
        others = UnitsOf(*battleGrid_, Character::Side::ENEMY);
}

// More than a test: it refills both unit lists, and StartFight works on what it leaves there. When
// it returns early, the lists keep their former content.
bool BattleManager::CanStartBattle() {
    if (isBattle_ || !battleGrid_)
        return false;
    ours = UnitsOf(*battleGrid_, Character::Side::PLAYER);
    others = UnitsOf(*battleGrid_, Character::Side::ENEMY);
    return !ours.empty() && !others.empty();
}

bool BattleManager::StartBattle() {
    CoreLinks& links = CoreLinks::Current();
    // In this mission the press either moves the guide on or goes to GuideBlock, depending on the
    // step; the checks below still decide whether a fight starts.
    if (links.HasGuide() && links.GuideMissionType() == MissionType::Dungeon_Clear_1) {
        if (links.GuideStep() == 13)
            links.GuideNextStep();
        else
            links.GuideBlock();
    }
    // A second press during a fight, or one after the battle ended, must not overwrite the record.
    if (isBattle_ || shownResult || isGiveUp) {
        ShowToast("Battle/Message/NoHero");
        return false;
    }
    // The save has to come before the fight, because ReplaceDoppelganger changes the field. The
    // stored formation therefore holds the placeholder, not the copy that fights in its place, and
    // a retry can choose a new model.
    SaveDeploy();
    return StartFight();
}

bool BattleManager::StartFight() {
    // CanStartBattle comes last so that the unit lists are rebuilt only when a fight is otherwise
    // allowed.
    if (shownResult || isGiveUp || !CanStartBattle()) {
        ShowToast("Battle/Message/NoHero");
        return false;
    }
    SetBattle(true);
    lastResult = FightResult::None;
    battleGrid_->HideDeploy();
    // Runs before the lists are copied below, so the doppelganger's copy is among the units that
    // are started.
    ReplaceDoppelganger();
    // Copies: a unit that dies at once leaves the lists while they are walked.
    const std::vector<Character*> players = ours;
    const std::vector<Character*> enemies = others;
    for (Character* unit : players) {
        // Units on a teleport node are not started in this loop; the routine that moves them is
        // launched further down, once the spirit has started.
        if (std::find(telNodes.begin(), telNodes.end(), unit->node) == telNodes.end())
            unit->StartBattle();
    }
    for (Character* unit : enemies)
        unit->StartBattle();
    if (UIManager* screen = Screen())
        screen->StartBattle();
    if (spirit) {
        spirit->StartBattle();
        damageBuffPlayerValue = SpiritBuffTotal(BuffType::Place_Few_DMG_INC);
        defenseBuffPlayerValue = SpiritBuffTotal(BuffType::Place_Many_DMG_INC);
        if (!telNodes.empty())
            StartRoutine(TeleportCharacters());
    }
    // Only battles with a time limit have a positive value. A clock left from an earlier fight is
    // stopped first, or two of them would run the time down together.
    if (remainTime > 0) {
        if (remainTimeRoutine_.IsRunning())
            StopRoutine(remainTimeRoutine_);
        remainTimeRoutine_ = StartRoutine(CheckRemainTime());
    }
    InitializeDamageDatas();
    return true;
}

void BattleManager::ReplaceDoppelganger() {
    auto placeholder = std::find_if(ours.begin(), ours.end(), [this](const Character* unit) {
        return unit->data() && unit->data()->resName == DoppleName();
    });
    if (placeholder == ours.end())
        return;
    Node* cell = (*placeholder)->node;
    // Taken off the list before the ranking, so the placeholder can neither fight nor be chosen as
    // its own model.
    ours.erase(placeholder);
    if (!cell)
        return;
    // The cell has to be free before the copy is deployed on it.
    cell->SetEmpty();
    if (ours.empty())
        return;
    // Four stable sorts, the last deciding first: grade, highest equipment tier, level, tier, list order.
    std::vector<Character*> order = ours;
    // Sorts from high to low and leaves equal units in their former order, which lets each later
    // sort refine the earlier ones.
    auto sortBy = [&order](auto key) {
        std::stable_sort(order.begin(), order.end(),
                         [&key](const Character* a, const Character* b) { return key(*a) > key(*b); });
    };
    // Of units with grade 3 level 5, grade 3 level 9 and grade 2 level 20, all equally equipped,
    // the second wins: the final sort puts grade 3 ahead, and the earlier sort by level has
    // already put 9 before 5.
    sortBy([](const Character& unit) { return unit.data()->tier; });
    sortBy([](const Character& unit) { return unit.data()->level; });
    sortBy([](const Character& unit) { return HighestEquipmentTier(unit); });
    sortBy([](const Character& unit) { return unit.data()->grade; });
    const Character::Data& model = *order.front()->data();
    // A new record is built so that changes to the copy do not reach the model. Equipment is not
    // among the fields carried over, although it helps to choose the model.
    auto copy = std::make_shared<Character::Data>(model.id, model.level, model.grade, model.side);
    copy->resourceSide = model.side;
    copy->resName = model.resName;
    copy->tier = model.tier;
    copy->skinNum = model.skinNum;
    copy->scale = model.scale;
    // The same buff total that brings in the placeholder when it is above 0 is handed to the copy
    // here.
    copy->percent = SpiritBuffTotal(BuffType::Doppelganger);
    // Placed on the placeholder's own cell, so a full field cannot refuse it.
    if (Character* unit = DeployCharacter(copy, *cell, false))
        ours.push_back(unit);
}

void BattleManager::SaveDeploy() {
    if (!battleGrid_ || !deployGrid_)
        return;
    // The copies in memory are taken during the tutorial too, because UpdateLastDeploy rebuilds
    // each round from them. Only the resume file is skipped there.
    lastDataBattle = battleGrid_->GetDeployData();
    lastDataDeploy = deployGrid_->GetDeployData();
    if (IsTutorialRunning())
        return;
    const LastData record = MakeLastData();
    DataHandler::SaveData(record.ToJson(), LastData::fileName);
    Log("log_round_setting", {{"stage", Text(CurrentStageInfoIdx())},
                              {"camp", Text(currentDeployCount_)},
                              {"hero", LastData::FormationText(record.battle)}});
}

// Reads the grids as they stand now, not the stored copies, so it must be called before the fight
// moves or removes units. Battle state that should survive a resume has to be added here as well.
LastData BattleManager::MakeLastData() const {
    LastData record;
    record.dungeonType = currentDungeonType;
    record.battleType = currentBattleType;
    record.chapter = currentChapter;
    record.stage = currentStage;
    record.round = currentRound;
    if (battleGrid_)
        record.battle = battleGrid_->GetDeployData();
    if (deployGrid_)
        record.deploy = deployGrid_->GetDeployData();
    record.silver = hasSilver.Value();
    record.life = currentLife_;
    record.deployCount = currentDeployCount_;
    record.winRound = winRound;
    record.loseRound = loseRound;
    record.expDungeonRewards = expDungeonRewards;
    record.retryCount = retryCount;
    record.highRateSummonCount = highRateSummonCount;
    record.costBuff = costBuff;
    record.costRound = costRound;
    record.waitBattleItem = waitBattleItem;
    return record;
}

// ---- The end of a fight ----

void BattleManager::Win() {
    // Win and Lose both start by requiring a running fight and then end it, so whichever comes
    // first decides and a second call does nothing.
    if (!isBattle_)
        return;
    SetBattle(false);
    lastResult = FightResult::Win;
    // Fetched while currentRound is still the round just fought, so the silver belongs to that
    // round.
    const StageInfo* row = CurrentRow();
    switch (currentDungeonType) {
        case DungeonType::Stage:
            if (row) {
                ChargeCoin(row->silver_success);
                // Each won round is recorded by its row id at once; the stage itself is recorded
                // later by NextStage.
                if (StageData* stages = Table<StageData>())
                    stages->ClearStageRound(currentBattleType,
                                            StageRounds::Row(currentDungeonType, currentBattleType,
                                                             currentChapter, currentStage, currentRound)
                                                .id);
            }
            break;
        case DungeonType::Gold:
            if (row)
                ChargeCoin(row->silver_success);
            break;
        case DungeonType::EXP_Hero:
            if (row) {
                ChargeCoin(row->silver_success);
                const std::vector<CostItem::Data> rewards = row->GetRewardDatas();
                // The experience dungeon only collects here; the list is summed up when its last
                // round is over, so a round's rewards stay even if later rounds are lost.
                expDungeonRewards.insert(expDungeonRewards.end(), rewards.begin(), rewards.end());
            }
            ++winRound;
            ShowToast(ExtensionMethods::FormatPlaces(TextManager::Get("DungeonBreak/Result/Round"),
                                                     {Text(winRound), Text(loseRound)}));
            break;
        default:
            break;
    }
    StartResultStep(true);
    // NextStage comes only after the wait in ResultStep, so the id and the lives logged are still
    // those of the round just won.
    Log("log_round_clear", {{"stage", Text(CurrentStageInfoIdx())}, {"count", Text(currentLife_)}});
}

void BattleManager::Lose() {
    if (!isBattle_)
        return;
    SetBattle(false);
    lastResult = FightResult::Lose;
    // A lost round brings silver too, from its own column of the row.
    if (const StageInfo* row = CurrentRow())
        ChargeCoin(row->silver_fail);
    if (currentDungeonType == DungeonType::EXP_Hero) {
        // The experience dungeon never shows a defeat: the lost round counts and the dungeon goes on.
        StartResultStep(true);
        // Raised before NextStage runs, because the result step waits first, so the final tally
        // includes this round.
        ++loseRound;
        ShowToast(ExtensionMethods::FormatPlaces(TextManager::Get("DungeonBreak/Result/Round"),
                                                 {Text(winRound), Text(loseRound)}));
    } else {
        // ResultStep waits before it calls Retry, so the life taken below is already gone when
        // Retry looks. Losing with 1 life leaves 0 and leads to the defeat screen; losing with 2
        // replays the round.
        StartResultStep(false);
    }
    // Lives never drop below 0, so a paid retry always plays.
    SetCurrentLife(std::max(0, currentLife_ - 1));
    Log("log_round_defeat", {{"stage", Text(CurrentStageInfoIdx())}});
}

void BattleManager::StartResultStep(bool isWin) {
    // Two pending result steps would advance the round twice, so the older one is stopped.
    if (resultRoutine_.IsRunning())
        StopRoutine(resultRoutine_);
    resultRoutine_ = StartRoutine(ResultStep(isWin));
}

engine::Routine BattleManager::ResultStep(bool isWin) {
    // Gives the end of the fight time on screen before the board is rebuilt. Win and Lose finish
    // their own bookkeeping during this wait.
    co_await engine::Wait(resultDelay);
    if (isWin)
        NextStage();
    else
        Retry();
    co_await engine::Wait(1.0f);
    // The offers queued by AdvanceRound open from the screen's callback, so they do not appear
    // over the old round.
    if (UIManager* screen = Screen())
        screen->ScreenDown([this] { ShowWaitRoundType(); });
}

// ---- Next round, clear, retry, defeat ----

void BattleManager::ShowResult(bool isWin, const std::vector<CostItem::Data>& rewards) {
    ShownResult result;
    result.isWin = isWin;
    result.life = currentLife_;
    result.rewards = rewards;
    result.retryCount = retryCount;
    // While this is set, no fight can start and the deploy phase is closed; RetryBattle clears it.
    shownResult = result;
    BattlePopups::Current().OpenResult(isWin, currentLife_, rewards, retryCount);
}

void BattleManager::NextStage() {
    // The round is raised first and then compared with the last. With 10 rounds, winning the ninth
    // gives 10 and sets up the last round, while winning the tenth gives 11 and counts as the
    // clear.
    ++currentRound;
    const int last = LastRound();
    StageData* stages = Table<StageData>();
    DataManager* store = DataManager::Current();
    // After a clear, currentRound lies beyond the last round, so the final row is fetched by its
    // own number.
    auto lastRow = [&]() {
        return StageRounds::Row(currentDungeonType, currentBattleType, currentChapter, currentStage, last)
            .row;
    };
    // A cleared battle's file goes before its rewards are paid, so a kill cannot pay the clear twice.
    auto forgetRecord = [] { DataHandler::DeleteData(LastData::fileName); };
    switch (currentDungeonType) {
        case DungeonType::Stage:
            if (currentRound > last) {
                const StageInfo* row = lastRow();
                std::vector<CostItem::Data> rewards =
                    row ? row->GetRewardDatas() : std::vector<CostItem::Data>();
                // The bonus is added before the rewards are shown and paid, so both use the same
                // amounts.
                if (spirit)
                    RaiseGold(rewards, SpiritBuffTotal(BuffType::Stage_Gold_INC));
                forgetRecord();
                ShowResult(true, rewards);
                if (store)
                    store->ChargeCost(rewards, false);
                // The lives left at the end are passed on with the clear.
                if (stages)
                    stages->ClearStage(currentBattleType, currentChapter, currentStage, currentLife_);
                Log("log_stage_clear",
                    {{"stage", Text(CurrentStageInfoIdx())}, {"count", Text(currentLife_)}});
            } else {
                AdvanceRound(true);
                // Paid on entering the last round, so the silver can still be spent before that
                // fight. Fractions are dropped: a total of 2.7 gives 2.
                if (currentRound == last && spirit) {
                    const int boss =
                        static_cast<int>(std::floor(SpiritBuffTotal(BuffType::Silver_Stage_Boss_INC)));
                    if (boss > 0)
                        ChargeCoin(boss);
                }
            }
            break;
        // This dungeon is over after one won fight, so there is no test for further rounds.
        case DungeonType::Gold: {
            const StageInfo* row = CurrentRow();
            std::vector<CostItem::Data> rewards = row ? row->GetRewardDatas() : std::vector<CostItem::Data>();
            if (spirit)
                RaiseGold(rewards, SpiritBuffTotal(BuffType::Dungeon_Gold_INC));
            // The share of health the tower has left; without a tower it is 0, and so are the
            // rewards.
            const float fraction = dungeonDefenseTower && dungeonDefenseTower->GetHp()
                                       ? dungeonDefenseTower->GetHp()->GetPercent()
                                       : 0.0f;
            // The share applies after the spirit's bonus and to every reward. Gold of 200 with a
            // 10 percent bonus becomes 220, and a tower at half health leaves 110.
            for (CostItem::Data& reward : rewards)
                reward.amount = static_cast<int>(std::floor(fraction * static_cast<float>(reward.amount)));
            forgetRecord();
            ShowResult(true, rewards);
            if (stages)
                stages->ClearDungeon(DungeonType::Gold, currentStage, fraction, 0);
            const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
            LogDungeonResult("1", &log);
            break;
        }
        case DungeonType::EXP_Hero:
            if (currentRound > last) {
                const std::vector<CostItem::Data> rewards = ExtensionMethods::Summary(expDungeonRewards);
                forgetRecord();
                // Filled in by hand because ShowResult has no place for the won and lost rounds
                // that this popup needs.
                ShownResult result;
                result.isWin = true;
                result.isExpResult = true;
                result.life = currentLife_;
                result.rewards = rewards;
                result.winRound = winRound;
                result.loseRound = loseRound;
                shownResult = result;
                BattlePopups::Current().OpenExpResult(winRound, loseRound, rewards);
                if (stages)
                    stages->ClearDungeon(DungeonType::EXP_Hero, currentStage, static_cast<float>(winRound),
                                         winRound);
                const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
                LogDungeonResult("1", &log);
            } else {
                // Lost rounds come this way too, since Lose reports them to the result step as
                // wins.
                AdvanceRound(true);
            }
            break;
        case DungeonType::Artifact:
            if (currentRound > last) {
                const StageInfo* row = lastRow();
                const std::vector<CostItem::Data> rewards =
                    row ? row->GetRewardDatas() : std::vector<CostItem::Data>();
                forgetRecord();
                ShowResult(true, rewards);
                if (stages)
                    stages->ClearDungeon(DungeonType::Artifact, currentStage, 0.0f, 0);
                const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
                LogDungeonResult("1", &log);
            } else {
                // This dungeon goes from round to round without bonus offers.
                AdvanceRound(false);
            }
            break;
        default:
            break;
    }
    // Dungeon kinds without rounds are shown as a single round.
    const int shownLast = StageRounds::IsBattleType(currentDungeonType) ? last : 1;
    // After a clear the round stands one past the end; 11 of 10 is set back to 10 before it is
    // shown.
    if (currentRound > shownLast)
        currentRound = shownLast;
    if (UIManager* screen = Screen()) {
        screen->ShowRound(currentRound, shownLast);
        screen->UpdateStageInfo();
    }
    if (currentRound == shownLast) {
        const int boss = static_cast<int>(GetWorldTreeStat(WorldTreeStatusType::Silver_Stage_Boss_INC));
        if (boss > 0)
            ChargeCoin(boss);
    }
    // A deal's enemy buffs burden the new round's enemies, not the ones of the fight just ended.
    RebuildEnemyList();
    // Each pass through here uses up one of the deal's rounds. Retry does not come this way, so
    // repeating a round does not shorten the deal.
    ApplyCostBuff();
}

void BattleManager::AdvanceRound(bool withOffers) {
    // The board comes first, and the extra lives and offers then follow from the new round's row.
    // Without a row the round is still set up, but it brings neither.
    InitCurrentRound();
    const StageInfo* row = CurrentRow();
    if (!row)
        return;
    SetCurrentLife(currentLife_ + row->life);
    if (withOffers) {
        const auto offers = row->GetRoundBonusType();
        // Replaces the queue, so offers left over from the previous round are gone.
        waitRoundTypes.assign(offers.begin(), offers.end());
    }
}

void BattleManager::Retry() {
    // With a life left the same round is set up again and currentRound stays unchanged; without
    // one, the code below ends in the defeat result.
    if (currentLife_ > 0) {
        InitCurrentRound();
        if (currentDungeonType == DungeonType::Gold) {
            // The time limit exists only in the Gold rows, hence the cast; if it fails, the
            // remaining time stays as it was.
            if (const auto* row = dynamic_cast<const DungeonGoldInfo*>(CurrentRow())) {
                remainTime = row->limit_time;
                if (UIManager* screen = Screen())
                    screen->UpdateRemainTime(remainTime);
            }
            // The clock and the tower were both worn down by the lost fight, so a new attempt
            // needs both set up again.
            InitializeGoldTower();
        }
        return;
    }
    // Counts the times the player ran out of lives, not every lost fight, and goes up before the
    // result is shown.
    ++retryCount;
    std::vector<CostItem::Data> rewards;
    switch (currentDungeonType) {
        case DungeonType::Stage:
            Log("log_stage_defeat", {{"stage", Text(CurrentStageInfoIdx())}});
            // A lost stage shows the rewards of the last round completed: defeat in round 6 uses
            // the row of round 5, and defeat in round 1 gives an empty list.
            if (currentRound > 1) {
                StageRounds::Found before = StageRounds::Row(currentDungeonType, currentBattleType,
                                                             currentChapter, currentStage, currentRound - 1);
                if (before)
                    rewards = before.row->GetRewardDatas();
            }
            break;
        case DungeonType::Artifact:
            if (const StageInfo* row = CurrentRow())
                rewards = row->GetRewardDatas();
            break;
        default:
            break;
    }
    ShowResult(false, rewards);
}

void BattleManager::RetryBattle() {
    // Cleared first, because StartFight refuses to run while a result is set.
    shownResult.reset();
    // Retry replays only with a life above 0. Lose stops at 0, so this one life is enough to take
    // that branch.
    SetCurrentLife(currentLife_ + 1);
    Retry();
}

void BattleManager::GiveUp() {
    if (isGiveUp)
        return;
    // Set before anything else, so a second call cannot hand back another ticket.
    isGiveUp = true;
    // A result step still waiting would otherwise go on to NextStage or Retry after the battle was
    // abandoned.
    if (resultRoutine_.IsRunning())
        StopRoutine(resultRoutine_);
    if (remainTimeRoutine_.IsRunning())
        StopRoutine(remainTimeRoutine_);
    // With the flag down, a late Win or Lose returns at once and pays no silver.
    isBattle_ = false;
    TimeScale(1.0f);
    // One ticket of this dungeon kind is given back, before the log below reads the new total.
    if (CoinData* coins = Table<CoinData>())
        coins->Charge(StageRounds::TicketOf(currentDungeonType), 1, true);
    LogDungeonResult("3", nullptr);
    // The resume file goes as well, so a battle whose ticket was returned cannot be continued.
    DataHandler::DeleteData(LastData::fileName);
    if (CustomSceneManager::HasInstance())
        CustomSceneManager::Instance()->GoScene(CustomSceneManager::Scene::Main);
}
