// The battle scene's controller.
#include "battle/flow/BattleManager.h"

#include <algorithm>
#include <cmath>

#include "base/ExtensionMethods.h"
#include "base/PrefsKey.h"
#include "base/Rand.h"
#include "battle/flow/Obstacle.h"
#include "battle/flow/Tile.h"
#include "battle/flow/UIManager.h"
#include "battle/units/BattleConfig.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/Effect.h"
#include "battle/units/EffectManager.h"
#include "battle/units/HPGaugeObject.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "battle/units/Projectile.h"
#include "core/CoreLinks.h"
#include "core/LayoutExtensions.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/Hero.h"
#include "data/tables/HeroRating.h"
#include "data/tables/TableLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"

// The body can read sceneValues because its in-class initializer has already filled it from the
// shared values. The obstacle pool is the only pool that gets its path here; the unit and item
// pools get theirs in the class.
BattleManager::BattleManager() : obstaclePooler(Obstacle::prePath) {
    const BattleConfig& config = BattleConfig::Shared();
    characterDefaultSpeed = config.characterDefaultSpeed;
    currentDeployCount_ = sceneValues.deployCount;
    hpLinePool_.lineTemplate = sceneValues.hpLineTemplate;
    hpLinePool_.lineSize = sceneValues.hpLineSize;
}

BattleManager::~BattleManager() = default;

void BattleManager::Awake() {
    engine::Singleton<BattleManager>::Awake();
    // The recorded scale starts from the engine's real one, so later comparisons with it begin
    // from a true value.
    currentTimeScale = engine::Time::timeScale();
}

// Without isSceneController nothing starts by itself; the object then waits for grids and units to
// be handed to it.
void BattleManager::Start() {
    if (isSceneController)
        StartScene();
}

void BattleManager::OnDestroy() {
    isBattle_ = false;
    engine::Singleton<BattleManager>::OnDestroy();
}

// The result is null while no battle screen exists, so callers must test it before use.
UIManager* BattleManager::Screen() {
    return UIManager::HasInstance() ? UIManager::Instance() : nullptr;
}

// ---- Grids and fight ----

void BattleManager::SetGrids(PathGrid* field, PathGrid* bench) {
    // Both members are set before the first tile is made, because GetTile searches them to find
    // the grid object a cell's view belongs under.
    battleGrid_ = field;
    deployGrid_ = bench;
    for (PathGrid* grid : {field, bench}) {
        if (grid)
            MakeTiles(*grid);
    }
}

void BattleManager::MakeTiles(PathGrid& grid) {
    for (Node* cell : grid.nodeList()) {
        // Cells that already have a view keep it, so a second call adds no duplicates. The parity
        // of the coordinates gives a checkerboard: cell (2, 4) sums to 6 and shows its block, cell
        // (3, 4) sums to 7 and does not.
        if (!cell->tile)
            cell->tile = GetTile(*cell, (cell->gridX + cell->gridY) % 2 == 0);
    }
}

// ---- Rolls and bonuses ----

void BattleManager::SetSpirit(CharacterSpirit* battleSpirit) {
    // Null is allowed and means a battle without a spirit; the buff getters below then answer 0 or
    // nothing.
    spirit = battleSpirit;
    if (!spirit)
        return;
    // The callback captures nothing and looks the screen up at each cast, so it holds no pointer
    // that could outlive the screen.
    spirit->skillCool = [] {
        if (UIManager::HasInstance())
            UIManager::Instance()->SkillCool();
    };
}

float BattleManager::SpiritBuffTotal(BuffType type) const {
    return spirit ? spirit->GetBuffs(type) : 0.0f;
}

// The spirit's record is copied into the optional, so the caller holds no pointer into the spirit.
std::optional<BuffInfo> BattleManager::SpiritBuffInfo(BuffType type) const {
    const BuffInfo* info = spirit ? spirit->GetBuffInfo(type) : nullptr;
    return info ? std::optional<BuffInfo>(*info) : std::nullopt;
}

float BattleManager::GetWorldTreeStat(WorldTreeStatusType type) const {
    // World-tree bonuses do not count in the hero-experience dungeon, whatever the rows hold.
    if (currentDungeonType == DungeonType::EXP_Hero)
        return 0;
    for (const WorldTreeInfo& row : currentWorldTrees) {
        // The first row of the type decides and later ones are not added up. A positive flat value
        // wins over the rate: value 3 with rate 5 gives 3, value 0 with rate 5 gives 5.
        if (row.status_type == type)
            return row.status_val > 0 ? row.status_val : row.status_rate;
    }
    return 0;
}

// Adds up one chance from the rating table, the world tree and the spirit, then rolls once, so a
// call raises the grade by one at most. A rating of 10 with a tree bonus of 5 and a spirit bonus
// of 3 rolls at 18. The summon flag picks the summon or the merge bonuses.
int BattleManager::GetGrade(int grade, bool summon, bool useItem) {
    // The top grade has no bonus grade to roll for.
    if (grade >= Character::Data::MaxGradeLevel)
        return Character::Data::MaxGradeLevel;
    // A missing table or row counts as a base of 0; the world-tree and spirit bonuses can still
    // carry the roll.
    HeroRating* ratings = TableLookup::Chart<HeroRating>();
    const HeroRatingInfo* rating = ratings ? ratings->Get(grade) : nullptr;
    float chance = rating ? static_cast<float>(rating->ratingup_inc) : 0.0f;
    chance += GetWorldTreeStat(summon ? WorldTreeStatusType::Hero_RatingUP_Summon
                                      : WorldTreeStatusType::Hero_RatingUP_Merge);
    if (spirit) {
        chance += SpiritBuffTotal(summon ? BuffType::Hero_RatingUP_Summon : BuffType::Hero_RatingUP_Merge);
        // The item bonus comes on top of the summon or merge bonus, and only with a spirit.
        if (useItem)
            chance += SpiritBuffTotal(BuffType::Hero_RatingUp_INC);
    }
    if (!ExtensionMethods::IsSuccess(chance))
        return grade;
    // The grade was below the maximum to get here, so adding one cannot pass it.
    ShowToast(gradeUpToastKey);
    return grade + 1;
}

void BattleManager::ChargeCoin(int amount) {
    // The balance changes even when no battle screen exists to show it.
    hasSilver.Add(amount);
    if (UIManager::HasInstance())
        UIManager::Instance()->ChargeCoinShow(amount);
}

// ---- Units ----

Character* BattleManager::DeployCharacter(Character::DataPtr record, Node& cell, bool isMonster) {
    // The result is null without a record, without a pooled unit, or when a monster's field cell
    // is blocked; callers must expect that.
    if (!record)
        return nullptr;
    Character* unit = characterPooler.Get(record->GetPath(), gameObject());
    if (!unit)
        return nullptr;
    // Only monsters on the field are refused by a cell that is not walkable; player units and
    // bench cells skip this test. It comes before the cell is given the unit, so a refusal leaves
    // the cell as it was and only the unit has to go back.
    if (isMonster && cell.isBattleField && !cell.isWalkable()) {
        PutCharacter(*unit);
        return nullptr;
    }
    cell.SetCharacter(unit);
    unit->SetPosition(cell.worldPosition);
    // This writes into the caller's record: true on a field cell, false on the bench.
    record->isBattleDeploy = cell.isBattleField;
    ExtensionMethods::BBooing(unit->transform());
    unit->SetData(record);
    unit->Init();
    // The unit is known by its cell's ID, the same key the damage meter uses for its rows.
    unit->ID = cell.ID();
    GiveHPBar(*unit);
    unit->SetDepth(GetDepth(cell));
    unit->ShowEquipments(true);
    return unit;
}

void BattleManager::GiveHPBar(Character& unit) {
    if (!unit.hp || !unit.gameObject())
        return;
    // A bar of the unit's template is used as it is; a unit without one gets a placeholder bar.
    HPGaugeObject* bar = nullptr;
    for (HPGaugeObject* gauge : unit.gameObject()->GetComponentsInChildren<HPGaugeObject>(true)) {
        // The mana gauge has the same component type as the HP bar, so only its object name tells
        // them apart. Without this test a unit could have its HP shown on its mana gauge.
        if (gauge->gameObject()->name() != "mana_gauge") {
            bar = gauge;
            break;
        }
    }
    if (!bar)
        bar = HPGaugeObject::Create(unit.gameObject());
    bar->SetSource(unit.hp);
    bar->SetSpriteColor(GetHPSpriteColor(unit.side));
    engine::GameObject* manaObject = unit.gameObject()->Find("mana_gauge");
    HPGaugeObject* mana = manaObject ? manaObject->GetComponent<HPGaugeObject>() : nullptr;
    if (!mana)
        mana = HPGaugeObject::CreateMana(unit.gameObject());
    mana->SetManaSource(&unit);
}

void BattleManager::PutCharacter(Character& unit) {
    // The pointer is cleared before the object is destroyed, so nothing reached from the
    // destruction finds a tower that is going away.
    if (&unit == dungeonDefenseTower) {
        // The tower is made anew at each set-up and retry: it never rests in the pool.
        dungeonDefenseTower = nullptr;
        if (engine::GameObject* tower = towerRef_.get())
            engine::GameObject::Destroy(tower);
        towerRef_ = {};
        return;
    }
    // Only a unit with a scene object can rest in the pool, hidden first; one without is just
    // marked inactive.
    if (unit.gameObject()) {
        unit.gameObject()->SetActive(false);
        characterPooler.Put(&unit);
    } else {
        unit.active = false;
    }
}

// The pointer is only compared, never followed. The others keep their order, and a unit that is
// not in the list changes nothing.
void BattleManager::RemoveFrom(std::vector<Character*>& list, const Character* unit) {
    list.erase(std::remove(list.begin(), list.end(), unit), list.end());
}

void BattleManager::DeadCharacter(Character& unit) {
    if (battleGrid_) {
        // The whole field is searched instead of stopping at the first match, since a unit caught
        // mid-step can hold more than one cell.
        for (Node* cell : battleGrid_->nodeList()) {
            if (cell->character() == &unit)
                cell->SetCharacter(nullptr);
        }
    }
    if (unit.side == Character::Side::PLAYER) {
        // Losing the tower ends the Gold fight however many units are left in ours. The early
        // return matters: the tower is already put away here and must not reach the PutCharacter
        // call at the end.
        if (currentDungeonType == DungeonType::Gold && unit.IsTower()) {
            PutCharacter(unit);
            Lose();
            return;
        }
        RemoveFrom(ours, &unit);
        // The list is checked after the removal, so the death of the last unit ends the fight. The
        // unit goes back to its pool only after Lose or Win has returned.
        if (ours.empty())
            Lose();
    } else {
        RemoveFrom(others, &unit);
        if (others.empty())
            Win();
    }
    PutCharacter(unit);
}

void BattleManager::TransformCharacter(Character& unit, Character::DataPtr record, bool isMonster) {
    if (unit.gameObject())
        unit.gameObject()->SetActive(false);
    else
        unit.active = false;
    // The cell is found from where the unit stands, not from the cells that hold it, so the
    // replacement appears at the spot the old unit had reached.
    Node* cell = battleGrid_ ? battleGrid_->NodeFromWorldPoint(unit.position()) : nullptr;
    if (!cell)
        return;
    // A unit caught mid-step already holds the cell it walks to: the hidden unit may block none.
    for (Node* held : battleGrid_->nodeList()) {
        if (held->character() == &unit)
            held->SetCharacter(nullptr);
    }
    Character* replacement = DeployCharacter(std::move(record), *cell, isMonster);
    // The old unit rests in the pool once the new one is made (so the pool cannot hand it back for it).
    PutCharacter(unit);
    std::vector<Character*>& list = isMonster ? others : ours;
    auto place = std::find(list.begin(), list.end(), &unit);
    // With no replacement the old unit simply leaves the fight list.
    if (!replacement) {
        if (place != list.end())
            list.erase(place);
        return;
    }
    // DeployCharacter has just set the cell's ID; the old unit's ID is put back so that damage and
    // deals keep adding to the same meter row.
    replacement->ID = unit.ID;
    // The replacement takes the old unit's place, so the list keeps its order and length: A, B, C
    // with B turned into D becomes A, D, C. A unit that was not listed is added at the end.
    if (place != list.end())
        *place = replacement;
    else
        list.push_back(replacement);
    replacement->StartBattle();
}

// ---- Battle items, obstacles, cells ----

void BattleManager::DeployBattleItem(const BattleItem::Data& item) {
    // While a fight runs no bench cell is looked for, so an item won then waits in the queue, as
    // it does when the bench is full.
    Node* cell = !isBattle_ && deployGrid_ ? deployGrid_->GetEmptyDeployNode() : nullptr;
    if (cell) {
        DeployBattleItem(item, *cell);
    } else {
        waitBattleItem.push_back(item);
    }
}

void BattleManager::DeployBattleItem(const BattleItem::Data& item, Node& cell) {
    engine::GameObject* parent = cell.tile ? cell.tile->gameObject() : gameObject();
    BattleItem* view = battleItemPooler.Get(BattleItem::poolName, parent);
    // Without a view the item goes to the back of the queue, not lost. This is why a caller that
    // empties the queue has to limit its tries.
    if (!view) {
        engine::Log::Error("BattleManager: no battle-item view; the item waits for the next round");
        waitBattleItem.push_back(item);
        return;
    }
    cell.battleItem = view;
    view->battleItemData = item;
    // The first payload present decides the look: equipment before plain item data, and an item
    // with neither gets the bare Init.
    if (item.equipmentData) {
        view->SetEquipmentData(*item.equipmentData);
    } else if (item.data) {
        view->SetData(*item.data);
    } else {
        view->Init();
    }
    view->transform()->SetLocalPosition(engine::Vector3());
    // On a tile the zero local position is enough; without one the parent is the controller, so
    // the cell's world position has to be set.
    if (!cell.tile)
        view->transform()->SetPosition(cell.worldPosition);
    view->SetDepth(GetDepth(cell));
    ExtensionMethods::BBooing(view->transform());
}

// Only the view is hidden and pooled; the battleItem pointer of the cell it lay on is not cleared
// here.
void BattleManager::PutBattleItem(BattleItem& item) {
    if (!item.gameObject())
        return;
    item.gameObject()->SetActive(false);
    battleItemPooler.Put(&item);
}

bool BattleManager::CheckWaitBattleItem() {
    Node* cell = !waitBattleItem.empty() && deployGrid_ ? deployGrid_->GetEmptyDeployNode() : nullptr;
    if (!cell)
        return false;
    // The item is copied because erasing the front would leave a reference dangling. It leaves the
    // queue before it is placed, as DeployBattleItem may append it again.
    const BattleItem::Data item = waitBattleItem.front();
    waitBattleItem.erase(waitBattleItem.begin());
    DeployBattleItem(item, *cell);
    return true;
}

void BattleManager::DeployWaitBattleItem() {
    // The number of tries is fixed before the loop because a failed placement grows the queue
    // again; looping until it is empty could run forever. With 3 waiting and 2 free cells, two are
    // placed and the third try ends the loop.
    const size_t waiting = waitBattleItem.size();
    DebugLog("DeployWaitBattleItem : " + std::to_string(waiting));
    for (size_t attempt = 0; attempt < waiting; ++attempt) {
        if (!CheckWaitBattleItem())
            break;
    }
}

void BattleManager::PutObstacle(Obstacle& obstacle) {
    if (!obstacle.gameObject())
        return;
    obstacle.gameObject()->SetActive(false);
    obstaclePooler.Put(&obstacle);
}

Tile* BattleManager::GetTile(Node& cell, bool showBlock) {
    // The controller is the parent unless one of the two grids contains the cell and has an
    // object. The new view is only returned; storing it in the cell is the caller's job.
    engine::GameObject* parent = gameObject();
    for (PathGrid* grid : {battleGrid_, deployGrid_}) {
        if (grid && grid->gameObject() && grid->IsContain(&cell))
            parent = grid->gameObject();
    }
    Tile* tile = Tile::Create(cell, parent);
    tile->ShowBlock(showBlock);
    tile->ShowDeploy(cell.isDeployTile);
    return tile;
}

void BattleManager::ParentToTile(Character& unit, Tile& tile) {
    if (unit.gameObject())
        unit.gameObject()->SetParent(tile.gameObject(), true);
}

void BattleManager::ResetTile() {
    for (PathGrid* grid : {battleGrid_, deployGrid_}) {
        if (!grid)
            continue;
        for (Node* cell : grid->nodeList()) {
            if (cell->tile)
                cell->tile->ClearEffect();
        }
    }
}

void BattleManager::ClearTile(const std::vector<std::string>& effectPaths) {
    // Only the named effects stop, unlike in ResetTile; an empty list does nothing.
    for (const std::string& path : effectPaths) {
        for (PathGrid* grid : {battleGrid_, deployGrid_}) {
            if (!grid)
                continue;
            for (Node* cell : grid->nodeList()) {
                if (cell->tile)
                    cell->tile->ClearEffect(path);
            }
        }
    }
}

void BattleManager::ShowTileDeploy(Tile& tile, bool show) {
    tile.ShowDeploy(show);
}

void BattleManager::TileEffect(Tile& tile, const std::string& effectPath) {
    tile.Effect(effectPath);
}

void BattleManager::ShowToast(const std::string& textKey) {
    // Without a popup manager the message is dropped and the caller goes on.
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get(textKey));
}

void BattleManager::PlaySoundEffect(const std::string& name) {
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlayEffect(name);
}

void BattleManager::AdvanceGuide(MissionType mission, int step) {
    CoreLinks& links = CoreLinks::Current();
    if (!links.HasGuide())
        return;
    // The guide moves on only when it is at exactly this mission and step, so units and grids may
    // report an action at any time without skipping a step.
    if (links.GuideMissionType() == mission && links.GuideStep() == step)
        links.GuideNextStep();
}

// ---- Damage meter ----

namespace {

std::string HeroNameOf(const std::string& resName) {
    Hero* heroes = TableLookup::Chart<Hero>();
    if (!heroes)
        return {};
    // The first row with the resource name gives the hero's name; a unit with no such row gets an
    // empty one.
    for (const HeroInfo& row : heroes->rows) {
        if (row.res_name == resName)
            return TextManager::Get(row.hero_name);
    }
    return {};
}

}  // namespace

void BattleManager::InitializeDamageDatas() {
    // The old rows go even when there is no field, so figures of an earlier fight cannot linger.
    damageListDatas.clear();
    if (!battleGrid_)
        return;
    std::vector<Character*> seen;
    for (Node* cell : battleGrid_->GetCharacterNodes(Character::Side::PLAYER)) {
        Character* unit = cell->character();
        // A unit that holds two cells gets one row, under the ID of the first cell found.
        if (!unit || !unit->data() || std::find(seen.begin(), seen.end(), unit) != seen.end())
            continue;
        seen.push_back(unit);
        DamageList::Data row;
        row.id = cell->ID();
        row.resName = unit->data()->resName;
        row.skinIdx = unit->data()->skinNum;
        row.tier = unit->data()->tier;
        row.heroName = HeroNameOf(row.resName);
        // The unit and its row must share this ID, because UpdateDamageData and UpdateDealData
        // find the row by it alone.
        unit->ID = row.id;
        damageListDatas.push_back(row);
    }
    // The dealt list starts over with the taken one, not with the last fight's rows.
    if (UIManager* screen = Screen()) {
        screen->UpdateDamageList(damageListDatas);
        screen->UpdateDealList(damageListDatas);
    }
}

// Amounts add up: 30 and then 20 raise the row by 50. An ID without a row changes nothing, though
// the screen is still refreshed.
void BattleManager::UpdateDamageData(const std::string& id, float damage) {
    for (DamageList::Data& row : damageListDatas) {
        if (row.id == id) {
            row.damage += damage;
            break;
        }
    }
    if (UIManager* screen = Screen())
        screen->UpdateDamageList(damageListDatas);
}

void BattleManager::UpdateDealData(const std::string& id, float deal) {
    for (DamageList::Data& row : damageListDatas) {
        if (row.id == id) {
            row.deal += deal;
            break;
        }
    }
    if (UIManager* screen = Screen())
        screen->UpdateDealList(damageListDatas);
}

// The search starts at 0, so an empty meter gives 0; a caller that divides by the result must
// handle that.
float BattleManager::TopDeal() const {
    float top = 0;
    for (const DamageList::Data& row : damageListDatas)
        top = std::max(top, row.deal);
    return top;
}

float BattleManager::TopDamage() const {
    float top = 0;
    for (const DamageList::Data& row : damageListDatas)
        top = std::max(top, row.damage);
    return top;
}

// ---- Shots and tick lines ----

void BattleManager::ShootEquipmentAddAttack(Character& from, const AttackInfo& info, float value) {
    if (!battleGrid_)
        return;
    Character::AttackData look;
    look.isTargetting = true;
    look.bulletPath = sceneValues.extraAttackBulletPath;
    look.bulletOffset = sceneValues.extraAttackBulletOffset;
    look.hitEffectPath = sceneValues.extraAttackHitEffectPath;
    const Character::AttackData attack(look, &from, info, value);

    // The shots go to the other side of the shooter, whichever side that is.
    const Character::Side targetSide =
        from.side == Character::Side::ENEMY ? Character::Side::PLAYER : Character::Side::ENEMY;
    const engine::Vector3 origin = from.position();
    std::vector<Character*> targets;
    for (Node* cell : battleGrid_->GetCharacterNodes(targetSide)) {
        Character* unit = cell->character();
        // Dead units are left out, and a unit holding two cells is listed once, so it does not
        // take two places among the nearest.
        if (unit && unit->IsAlive() && std::find(targets.begin(), targets.end(), unit) == targets.end())
            targets.push_back(unit);
    }
    // Nearest first; the stable sort keeps units at equal distance in the order of their cells.
    std::stable_sort(targets.begin(), targets.end(), [&](const Character* a, const Character* b) {
        return engine::Vector3::Distance(origin, a->position()) <
               engine::Vector3::Distance(origin, b->position());
    });
    // The template decides how many shots one attack fires, not the attack's own row.
    const int count = sceneValues.extraAttackTargetCount;
    // This must come before the loop, which falls back on targets.front() and so needs at least
    // one target.
    if (targets.empty() || count <= 0)
        return;
    if (static_cast<int>(targets.size()) > count)
        targets.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each target gets one shot and those left over go to the nearest: 3 shots at targets A
        // and B fly to A, B and A.
        Character* target =
            i < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(i)] : targets.front();
        // A shot the pool cannot supply is skipped and the remaining ones still fly.
        if (Projectile* shot = GetProjectile(attack.bulletPath))
            shot->Shoot(origin + attack.bulletOffset, target, attack);
    }
}

// The board does the pooling; this override only counts, and only what was really handed out. The
// effect and number getters below work the same way.
Projectile* BattleManager::GetProjectile(const std::string& path) {
    Projectile* shot = BattleBoard::GetProjectile(path);
    if (shot)
        ++shotsFired;
    return shot;
}

Effect* BattleManager::GetEffect(const std::string& name) {
    Effect* effect = BattleBoard::GetEffect(name);
    if (effect)
        ++effectsPlayed;
    return effect;
}

Effect* BattleManager::GetBuffKindEffect(BuffType type, Character& unit) {
    Effect* effect = BattleBoard::GetBuffKindEffect(type, unit);
    if (effect)
        ++effectsPlayed;
    return effect;
}

EffectDamageNum* BattleManager::GetHPEffect() {
    EffectDamageNum* number = BattleBoard::GetHPEffect();
    if (number)
        ++numbersShown;
    return number;
}

engine::GameObject* BattleManager::GetHPLineObj(engine::GameObject* parent) {
    return hpLinePool_.GetHPLineObj(parent);
}

void BattleManager::PutHPLineObj(engine::GameObject* line) {
    hpLinePool_.PutHPLineObj(line);
}

// ---- What the shots call ----

void BattleManager::DamageUnit(Character& target, const Character::AttackData& attack) {
    target.Damage(attack);
}

void BattleManager::HealUnit(Character& target, const Character::AttackData& attack) {
    target.Heal(attack);
}

void BattleManager::TileEffect(Node& cell, const Character::AttackData& attack) {
    if (attack.tileEffect.empty())
        return;
    // An effect shown through the tile can be stopped by ResetTile and ClearTile. A cell without a
    // tile plays a pooled effect at its world position instead, which those two do not reach.
    if (cell.tile) {
        cell.tile->Effect(attack.tileEffect);
        return;
    }
    if (Effect* effect = GetEffect(attack.tileEffect)) {
        effect->Play(cell.worldPosition, Character::Direction::Right, 1.0f, 1.0f, 0.0f, 0.0f,
                     GetDepth(cell.worldPosition));
    }
}
