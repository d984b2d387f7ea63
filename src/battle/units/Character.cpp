// A unit on a battle grid: its record, grade rises, equipment and the states the board reads.
#include "battle/units/Character.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/Rand.h"
#include "battle/units/BattleBoard.h"
#include "battle/units/CharacterMove.h"
#include "battle/units/HPGaugeObject.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "battle/units/PathRequestManager.h"
#include "core/LayoutExtensions.h"
#include "core/SkinExtensions.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/Enemy.h"
#include "data/tables/EnemyRating.h"
#include "data/tables/Hero.h"
#include "data/tables/HeroRating.h"
#include "data/tables/TableLookup.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The table follows resourceSide, not side, so a record can fight for one side on the other side's
// data. Callers get null both when the table is absent and when it has no row for the id, and must
// test for it.
const CharacterInfo* RowOf(const Character::Data& record) {
    if (record.resourceSide == Character::Side::PLAYER) {
        Hero* heroes = TableLookup::Chart<Hero>();
        return heroes ? heroes->Get(record.id) : nullptr;
    }
    Enemy* enemies = TableLookup::Chart<Enemy>();
    return enemies ? enemies->Get(record.id) : nullptr;
}

// Keyed by grade alone: units of the same grade in the same table family share one rating row,
// whatever their id.
const CharacterRatingInfo* RatingOf(const Character::Data& record) {
    if (record.resourceSide == Character::Side::PLAYER) {
        HeroRating* ratings = TableLookup::Chart<HeroRating>();
        return ratings ? ratings->Get(record.grade) : nullptr;
    }
    EnemyRating* ratings = TableLookup::Chart<EnemyRating>();
    return ratings ? ratings->Get(record.grade) : nullptr;
}

// Without a current board the total is 0, so items still give their own base percentage when stats
// are built outside a battle scene.
float SpiritTotal(BuffType type) {
    BattleBoard* board = BattleBoard::Current();
    return board ? board->SpiritBuffTotal(type) : 0.0f;
}

}  // namespace

// Scales the level stats in place, so it must run just once on a freshly built Stat; a second call
// would raise the already raised values. One column, mp_charge_inc, drives both mana charge
// values.
void Character::Stat::ApplyRating(const CharacterRatingInfo& rating) {
    using ExtensionMethods::AddPercent;
    hp = AddPercent(hp, static_cast<float>(rating.hp_inc));
    atk = AddPercent(atk, static_cast<float>(rating.atk_inc));
    moveSpeed = AddPercent(moveSpeed, static_cast<float>(rating.spd_move_inc));
    atkSpeed = AddPercent(atkSpeed, static_cast<float>(rating.spd_attack_inc));
    manaChargeDamage = AddPercent(manaChargeDamage, static_cast<float>(rating.mp_charge_inc));
    manaChargeTime = AddPercent(manaChargeTime, static_cast<float>(rating.mp_charge_inc));
}

// Items apply one after the other, each percentage on the result of the one before. The spirit
// total is added to the percentage of each matching item, so two HP items both receive it. An item
// without a base buff, or with one of another type, leaves the stats unchanged.
void Character::Stat::ApplyEquipment(const std::vector<Equipment::Data>& items) {
    using ExtensionMethods::AddPercent;
    for (const Equipment::Data& item : items) {
        std::optional<BuffInfo> base = item.GetBaseBuff();
        if (!base)
            continue;
        switch (base->buff_type) {
            case BuffType::HP_INC:
                hp = AddPercent(hp, base->buff_val + SpiritTotal(BuffType::Equip_Armor_HP_INC));
                break;
            case BuffType::ATK_INC:
                atk = AddPercent(atk, base->buff_val + SpiritTotal(BuffType::Equip_Sword_ATK_INC));
                break;
            case BuffType::SPD_Attack_INC:
                atkSpeed =
                    AddPercent(atkSpeed, base->buff_val + SpiritTotal(BuffType::Equip_Bow_SPD_Attack_INC));
                break;
            default:
                break;
        }
    }
}

// Both sides start out equal; code that needs them to differ changes resourceSide afterwards. The
// name, tier and scale are looked up for player records only, and a missing hero row leaves them
// at their defaults.
Character::Data::Data(int idValue, int levelValue, int gradeValue, Side sideValue)
    : id(idValue),
      level(levelValue),
      grade(ClampGrade(gradeValue)),
      side(sideValue),
      resourceSide(sideValue) {
    if (sideValue != Side::PLAYER)
        return;
    Hero* heroes = TableLookup::Chart<Hero>();
    if (const HeroInfo* row = heroes ? heroes->Get(idValue) : nullptr) {
        resName = row->res_name;
        tier = row->tier;
        scale = row->res_scale;
    }
}

// Builds a level 1 enemy record. The constructor leaves the look of non-player records alone, so
// the resource name and scale are filled in here from the enemy table.
std::shared_ptr<Character::Data> Character::Data::RoundEnemy(int enemyId, int gradeValue,
                                                             std::vector<Equipment::Data> items) {
    auto record = std::make_shared<Data>(enemyId, 1, gradeValue, Side::ENEMY);
    // The list is taken over as given, without the merging and the slot limit of AddEquipment.
    record->equipments = std::move(items);
    Enemy* enemies = TableLookup::Chart<Enemy>();
    if (const EnemyInfo* row = enemies ? enemies->Get(enemyId) : nullptr) {
        record->resName = row->res_name;
        record->scale = row->res_scale;
    }
    return record;
}

// Starts from the level stats, then applies the grade rating and then the items, and gives nothing
// when either table row is missing. Records on enemy tables use a fixed 100 in place of percent
// and get no stats from their items, which they carry to drop in Character::Dead.
std::optional<Character::Stat> Character::Data::BuildStat() const {
    const CharacterInfo* row = RowOf(*this);
    const CharacterRatingInfo* rating = RatingOf(*this);
    if (!row || !rating)
        return std::nullopt;
    const bool heroTables = resourceSide == Side::PLAYER;
    Stat built(row->GetCharacterStat(level, heroTables ? percent : 100.0f));
    built.ApplyRating(*rating);
    if (heroTables)
        built.ApplyEquipment(equipments);
    return built;
}

// Caps the upper end only; a grade below the maximum, even zero or less, passes through unchanged.
int Character::Data::ClampGrade(int grade) {
    return std::min(grade, MaxGradeLevel);
}

std::string Character::Data::GetPath() const {
    return (resourceSide == Side::PLAYER ? "Player/" : "Enemy/") + resName;
}

// Puts an item on the record, merging it with equal worn ones. It returns false in one case, when
// no worn item is merge-equal and all slots are taken; a full record still accepts an item it can
// merge.
bool Character::Data::AddEquipment(const Equipment::Data& item) {
    auto equalWorn = [this](const Equipment::Data& hand) {
        return std::find_if(equipments.begin(), equipments.end(),
                            [&](const Equipment::Data& worn) { return worn.IsMergeEqual(hand); });
    };
    auto worn = equalWorn(item);
    if (worn == equipments.end()) {
        if (static_cast<int>(equipments.size()) >= MaxEquipCount)
            return false;
        equipments.push_back(item);
        return true;
    }
    Equipment::Data hand = item;
    // A merge can produce an item equal to another worn one, so the search repeats with the
    // result. If the new item merges with the first worn one and the result matches the second,
    // both leave the list and one item goes back in. Each pass removes one entry and the end adds
    // one, so merging never exceeds the slot limit.
    while (worn != equipments.end()) {
        // Copied before the erase, which invalidates the iterator; the next match is therefore
        // searched afresh.
        Equipment::Data merged = *worn;
        equipments.erase(worn);
        merged.Merge(hand);
        hand = merged;
        worn = equalWorn(hand);
    }
    equipments.push_back(hand);
    return true;
}

// References already set are kept, and the mover is claimed only if it has no owner yet.
void Character::Awake() {
    if (!move)
        move = GetComponent<CharacterMove>();
    if (move && !move->character)
        move->character = this;
    if (!hp)
        hp = GetComponent<HPObject>();
}

// Rebuilds the unit from its record. With initialize it also refills HP, reloads passives and
// look, and replaces all running buffs by the standing ones; without it, current HP and running
// buffs stay as they are.
void Character::UpdateData(bool initialize) {
    if (!data_)
        return;
    // Without its rows the record builds no stats and no attacks: the unit keeps what it had, and the
    // rest of the rebuild still runs.
    if (std::optional<Stat> built = data_->BuildStat()) {
        // A new Stat object replaces the old one, so whoever still holds the earlier pointer keeps
        // seeing the earlier values.
        data_->stat = std::make_shared<Stat>(*built);
        if (data_->resourceSide == Side::PLAYER) {
            equipBuffs.clear();
            for (const Equipment::Data& item : data_->equipments) {
                std::vector<BuffInfo> options = item.GetBuffs();
                equipBuffs.insert(equipBuffs.end(), options.begin(), options.end());
            }
        }
        // Has to come before the passives, which are read from the skill row it returns.
        const AttackInfo* skillRow = UpdateAttacks();
        if (initialize) {
            if (skillRow)
                FillPassiveBuffs(*skillRow);
            // Fractions are dropped: 120.9 built HP gives a maximum of 120.
            const int maxHpValue = static_cast<int>(std::floor(built->hp));
            if (hp) {
                hp->Set(maxHpValue, 1.0f);
            } else {
                // A unit without an HP component keeps its own counters, which CurrentHp reads
                // instead.
                maxHp = maxHpValue;
                currentHp = maxHpValue;
            }
            TakeLookFromRow();
        }
        if (move)
            move->SetSpeed(built->moveSpeed);
    }
    if (initialize) {
        // Cleared first, so a repeated rebuild does not stack the standing buffs on their earlier
        // copies. It must follow the block above, which refills the lists they are handed out
        // from.
        buff.Clear();
        ReceiveStandingBuffs();
    }
    ApplyGradeScale();
    ApplyLayout();
    ShowEquipments(true);
}

// Children that no longer exist are skipped; the others are switched and moved within their
// parent, always at local z 0.
void Character::PositionData::Active() const {
    for (const ChildObjectInfo& info : infos) {
        engine::GameObject* child = info.go.get();
        if (!child)
            continue;
        child->SetActive(info.show);
        child->transform()->SetLocalPosition(engine::Vector3(info.pos.x, info.pos.y, 0));
    }
}

// The battle layout wins over both deploy layouts, with or without items. The record is read
// unchecked, so callers must make sure there is one.
void Character::ApplyLayout() {
    if (data_->isBattleDeploy) {
        battlePositionDatas.Active();
    } else if (data_->equipments.empty()) {
        deployNonEquipmentPositionData.Active();
    } else {
        deployEquipmentPositionData.Active();
    }
}

// View i shows item i of the record. With three views and two items the third view is switched
// off; items beyond the last view are worn but not drawn.
void Character::ShowEquipments(bool isShow) {
    for (size_t i = 0; i < equipments.size(); ++i) {
        Equipment* view = equipments[i].get();
        if (!view)
            continue;
        const bool worn = isShow && data_ && i < data_->equipments.size();
        view->gameObject()->SetActive(worn);
        if (worn)
            view->SetData(data_->equipments[i]);
    }
}

// Points both attacks at their table rows for the current level and returns the skill row, or null
// when there is none. Without a character row nothing is touched; if just one attack row is
// missing, that attack keeps its previous info.
const AttackInfo* Character::UpdateAttacks() {
    const CharacterInfo* row = RowOf(*data_);
    if (!row)
        return nullptr;
    const AttackInfo* normalRow = row->NormalAttackInfo(data_->level);
    const AttackInfo* skillRow = row->SkillAttackInfo(data_->level);
    const CharacterRatingInfo* rating = RatingOf(*data_);
    const float randomRange = rating ? rating->dmg_random_inc : 0.0f;
    for (auto [attack, found] : {std::pair{&normalAttack, normalRow}, std::pair{&skillAttack, skillRow}}) {
        attack->owner = this;
        if (!found)
            continue;
        attack->info = found;
        attack->randomRange = randomRange;
        // Only an attack of type Buff with a positive buff id resolves a buff row; attack_val goes
        // into the lookup, and the type, duration and value that come back are stored on the
        // attack.
        if (found->attack_type != AttackType::Buff || found->attack_buff_id <= 0)
            continue;
        ::Buff* buffs = TableLookup::Chart<::Buff>();
        if (std::optional<BuffInfo> given =
                buffs ? buffs->Get(found->attack_buff_id, found->attack_val) : std::nullopt) {
            attack->buffType = given->buff_type;
            attack->buffTime = given->buff_duration;
            attack->buffVal = given->buff_val;
        }
    }
    if (skillRow)
        manaMax = static_cast<int>(std::floor(skillRow->cost_mp));
    return skillRow;
}

// Collects the passives from four id and value pairs on the skill row. The old list is dropped
// even when the buff table is absent, and a pair with an id or value of zero or less counts as an
// empty slot.
void Character::FillPassiveBuffs(const AttackInfo& skillRow) {
    hasBuffs.clear();
    ::Buff* buffs = TableLookup::Chart<::Buff>();
    if (!buffs)
        return;
    const std::pair<int, float> passives[] = {{skillRow.poten01_buff_id, skillRow.poten01_val},
                                              {skillRow.poten02_buff_id, skillRow.poten02_val},
                                              {skillRow.awake01_buff_id, skillRow.awake01_val},
                                              {skillRow.awake02_buff_id, skillRow.awake02_val}};
    for (const auto& [id, value] : passives) {
        if (id <= 0 || value <= 0)
            continue;
        if (std::optional<BuffInfo> passive = buffs->Get(id, value))
            hasBuffs.push_back(*passive);
    }
}

// Copies the row fields later steps rely on: containId names the hero that TransformCharacter
// changes into, and enemyType lets Knockback spare bosses.
void Character::TakeLookFromRow() {
    if (data_->resourceSide == Side::PLAYER) {
        Hero* heroes = TableLookup::Chart<Hero>();
        if (const HeroInfo* row = heroes ? heroes->Get(data_->id) : nullptr)
            data_->containId = row->contain_hero_id;
        return;
    }
    Enemy* enemies = TableLookup::Chart<Enemy>();
    if (const EnemyInfo* row = enemies ? enemies->Get(data_->id) : nullptr)
        data_->enemyType = row->enemy_type;
}

void Character::ReceiveStandingBuffs() {
    BuffTrigger(::BuffTrigger::Always);
    // Options act through the book as any delivered buff does: each rolls its row's rate first.
    const std::vector<BuffInfo> options = equipBuffs;
    // The loop runs over the local copy, so it stays valid even if receiving a buff changes
    // equipBuffs. The null argument means that no unit is named as the giver.
    for (const BuffInfo& option : options)
        ReceiveBuff(option, option.buff_val, nullptr);
}

// Multiplies the board's scale for the grade by the record's own scale, axis by axis. A record
// scale of zero or less leaves the skeleton's size as it is.
void Character::ApplyGradeScale() {
    BattleBoard* board = BattleBoard::Current();
    if (!skeletonAnimation || !board || data_->scale <= 0)
        return;
    const engine::Vector3 gradeScale = board->GetGradeScale(data_->grade);
    skeletonAnimation->transform()->SetLocalScale(engine::Vector3(
        gradeScale.x * data_->scale, gradeScale.y * data_->scale, gradeScale.z * data_->scale));
}

// The speed after buffs: 0 while rooted or without stats. The two reductions are taken one after
// the other, the second from what the first has left, rather than as one sum.
float Character::MoveSpeed() const {
    if (buff.HasDebuff(BuffType::Root) || !data_ || !data_->stat)
        return 0;
    using ExtensionMethods::AddPercent;
    using ExtensionMethods::RemovePercent;
    float speed = AddPercent(data_->stat->moveSpeed, buff.GetBuffVal(BuffType::SPD_Move_INC));
    speed = RemovePercent(speed, buff.GetDebuffVal(BuffType::SPD_Move_DEC));
    speed = RemovePercent(speed, buff.GetDebuffVal(BuffType::Slow));
    // Each kind slows once while the unit holds it, however many entries of it lie on the unit.
    if (buff.HasDebuff(BuffType::Flee))
        speed *= 0.7f;
    // Flee and Charm together multiply: a speed of 2 becomes 2 * 0.7 * 0.7 = 0.98.
    if (buff.HasDebuff(BuffType::Charm))
        speed *= 0.7f;
    return speed;
}

// Unlike MoveSpeed, this sums bonuses and reductions into one percentage first: 30 up, 20 down and
// 15 slow give -5. The result is held at 0.01 or more, so heavy slows never bring it to zero or
// below.
float Character::AttackSpeed() const {
    if (!data_ || !data_->stat)
        return 1.0f;
    const float bonus = buff.GetBuffVal(BuffType::SPD_Attack_INC) -
                        buff.GetDebuffVal(BuffType::SPD_Attack_DEC) - buff.GetDebuffVal(BuffType::Slow);
    return std::max(ExtensionMethods::AddPercent(data_->stat->atkSpeed, bonus), 0.01f);
}

void Character::UpdateMoveSpeed() {
    if (move)
        move->SetSpeed(MoveSpeed());
}

int Character::CurrentHp() const {
    return hp ? hp->currentHP() : currentHp;
}

// The record is shared, not copied, and setting it runs a full rebuild that refills HP and resets
// buffs. A null record detaches the data and leaves the rest, side included, as it was.
void Character::SetData(DataPtr record) {
    data_ = std::move(record);
    if (!data_)
        return;
    side = data_->side;
    UpdateData(true);
}

// position_ is written only for a unit without a transform.
void Character::SetPosition(engine::Vector3 position) {
    if (transform()) {
        transform()->SetPosition(position);
    } else {
        position_ = position;
    }
}

// With a game object, both the scene hierarchy and the unit's own flag must be on; without one the
// flag alone decides.
bool Character::IsShown() const {
    return gameObject() ? gameObject()->activeInHierarchy() && active : active;
}

// A unit that is fading in or out, hidden or in state DEAD does not count as alive whatever its
// HP. Infinite HP counts as alive even at 0.
bool Character::IsAlive() const {
    if (!IsShown() || fadeRoutine.IsRunning() || state == State::DEAD)
        return false;
    return (hp && hp->isInfinite) || CurrentHp() > 0;
}

// Returns early when already idle, so repeated calls do not restart the animation. It also ignores
// hidden units, so a unit must be shown before it can be brought back to idle.
void Character::Idle() {
    if (IsTower() || !IsShown() || state == State::IDLE)
        return;
    state = State::IDLE;
    if (skeletonAnimation) {
        skeletonAnimation->SetTimeScale(1);
        SetAnimation(idleAniKey, true);
    }
}

void Character::Move() {
    if (state == State::MOVE)
        return;
    state = State::MOVE;
    if (skeletonAnimation) {
        skeletonAnimation->SetTimeScale(data_ && data_->stat ? data_->stat->atkSpeed : 1.0f);
        SetAnimation(moveAniKey, true);
    }
}

bool Character::IsDraggable() const {
    return side == Side::PLAYER && !IsTower() && !isBattle;
}

// Raises the unit one step and, when another unit is merged in, takes over its items. Items come
// first because the rebuild in SetData computes stats from them. The board may turn the requested
// grade into another; without a board it is simply one higher, then capped.
void Character::GradeUp(const Data* mergeData, bool useItem) {
    if (!data_)
        return;
    if (mergeData) {
        for (const Equipment::Data& item : mergeData->equipments)
            data_->AddEquipment(item);
    }
    BattleBoard* board = BattleBoard::Current();
    int raised = board ? board->GetGrade(data_->grade + 1, false, useItem) : data_->grade + 1;
    data_->grade = Data::ClampGrade(raised);
    SetData(data_);
}

// A refused item changes nothing. An accepted one triggers the full rebuild, so HP is filled to
// the new maximum and running buffs are reset to the standing ones.
bool Character::AddEquipment(const Equipment::Data& item) {
    if (!data_ || !data_->AddEquipment(item))
        return false;
    ShowEquipments(true);
    UpdateData(true);
    return true;
}

// ---- Life cycle, fight loop, forced moves and presentation ----

namespace {

BattleBoard* Board() {
    return BattleBoard::Current();
}

// No board counts as no fight, which also ends the loop in CharacterUpdate.
bool FightRuns() {
    BattleBoard* board = Board();
    return board && board->isBattle();
}

PathGrid* Field() {
    BattleBoard* board = Board();
    return board ? board->BattleGrid() : nullptr;
}

// An empty stored point matches nothing; the small tolerance absorbs float rounding.
bool SamePoint(const std::optional<engine::Vector3>& stored, engine::Vector3 point) {
    return stored && engine::Vector3::Distance(*stored, point) < 0.00001f;
}

constexpr float resurrectionDelay = 2.0f;
constexpr float grabDuration = 0.25f;

}  // namespace

// Sets both conditions IsShown tests, the object's own active switch and the unit's flag.
void Character::SetShown(bool shown) {
    if (gameObject())
        gameObject()->SetActive(shown);
    active = shown;
}

// Returns an empty handle when the object is missing or inactive. Knockback, GrabTo, Flee and
// Charm test that handle and do the routine's closing work themselves when it did not start.
engine::RoutineHandle Character::Run(engine::Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy())
        return {};
    return StartRoutine(std::move(routine));
}

// One-time wiring. The guard keeps the animation listener from being added again each time Init
// runs.
void Character::Initialize() {
    if (isInitialize)
        return;
    isInitialize = true;
    if (!data_) {
        normalAttack.info = nullptr;
        skillAttack.info = nullptr;
    }
    if (skeletonAnimation) {
        if (side == Side::PLAYER && data_ && data_->resName != "doppleganger")
            ExtensionMethods::ChangeSkin(skeletonAnimation, data_->resName, data_->skinNum);
        if (engine::AnimationState* animation = skeletonAnimation->state()) {
            animationStartListener_ = animation->Start.AddListener(
                [this](engine::TrackEntry* entry) { AnimationState_Start(entry); });
        }
    }
    if (hp) {
        hp->InitCallback();
        // This is how damage leads to death: the HP component reports each change here, and
        // HPCallback calls Dead at zero.
        hp->SetCallback([this](int current, int max) { HPCallback(current, max); });
    }
    if (!move)
        move = GetComponent<CharacterMove>();
    if (move && !move->character)
        move->character = this;
}

// Prepares the unit for a new life, whether deployed, reused or resurrected. It must be shown
// before Idle, which ignores hidden units and here takes a dead one out of state DEAD. The fight
// itself does not start until StartBattle.
void Character::Init() {
    Initialize();
    SetShown(true);
    if (BattleBoard* board = Board())
        buff.stunBuffTypes = board->stunBuffTypes();
    if (hp) {
        hp->Set(1.0f);
    } else {
        currentHp = maxHp;
    }
    if (shadow)
        shadow->gameObject()->SetActive(true);
    CompleteCrowdControl();
    if (transform())
        transform()->SetLocalEulerAngles(engine::Vector3());

    normalAttack.currentCool = 0;
    skillAttack.currentCool = 0;
    path.reset();
    isPathFinding = false;
    // A pooled unit comes back with the searches and charges of its last life otherwise.
    targetNode = nullptr;
    prePaths = {};
    findPathFailCount = 0;
    buff.ResetAbsoluteDefense();
    RestoreDisarmedEquipments();

    // Read before the buffs are cleared further down, so the discount counts the buffs held at
    // this moment. Without a skill the cost is 0, which grants nothing because GetAttackData
    // checks for the skill first.
    skillCost = skillAttack.info ? ExtensionMethods::RemovePercent(skillAttack.info->cost_mp,
                                                                   buff.GetBuffVal(BuffType::MP_Cost_DEC))
                                 : 0.0f;
    SetMana(0);
    if (side == Side::PLAYER) {
        BattleBoard* board = Board();
        const float start = board ? board->GetWorldTreeStat(WorldTreeStatusType::MP_Start_INC) : 0.0f;
        // The bonus is a percentage of the discounted skill cost: a cost of 50 and a bonus of 20
        // start the unit with 50 * 20 * 0.01 = 10 mana.
        SetMana(skillCost * start * 0.01f);
    }

    Idle();
    SetDirection(Direction::Right);
    if (BattleBoard* board = Board())
        SetDepth(board->GetDepth(position()));

    isBattle = false;
    skillCount = 0;
    attackCount = 0;
    buff.Clear();
    // Dropping the standing buffs here would leave every redeployed hero without its passives and item
    // options until its next rebuild: they are handed out again.
    ReceiveStandingBuffs();
}

// Starts the decision loop and the mana tick. Init must have run before, since it resets mana and
// this adds to it.
void Character::StartBattle() {
    BattleBoard* board = Board();
    if (side == Side::PLAYER && board && board->HasSpirit()) {
        const float total = board->SpiritBuffTotal(BuffType::MP_Start_INC);
        // This bonus is a share of manaMax, the floored cost without discount, unlike the one in
        // Init: a maximum of 80 and a total of 25 add 20 mana.
        if (total > 0)
            SetMana(mana + static_cast<float>(manaMax) * total * 0.01f);
    }
    isBattle = true;
    ShowEquipments(false);
    // A loop left from an earlier start would pick attacks beside the new one.
    if (updateRoutine.IsRunning())
        StopRoutine(updateRoutine);
    updateRoutine = Run(CharacterUpdate());
    // A second tick beside a still running one would charge twice per second.
    if (manaRoutine_.IsRunning())
        StopRoutine(manaRoutine_);
    manaRoutine_ = Run(CheckManaChargeTime());
    BuffTrigger(::BuffTrigger::Battle_Start);
}

// Chooses the next attack: the skill if it exists, is off cooldown, is paid for by mana and is not
// silenced, otherwise the normal attack. Silence blocks the skill alone. Null means nothing is
// ready and the caller should wait.
Character::AttackData* Character::GetAttackData() {
    if (!data_)
        return nullptr;
    const AttackInfo* skill = skillAttack.info;
    if (skill && skill->attack_id > 0 && skillAttack.currentCool <= 0 && mana >= skillCost &&
        !buff.HasDebuff(BuffType::Silence)) {
        return &skillAttack;
    }
    if (normalAttack.info && normalAttack.currentCool <= 0)
        return &normalAttack;
    return nullptr;
}

// The unit's decision loop. Each pass picks an attack, then either swings or takes a single step,
// and waits for that to finish before deciding again. It ends when the unit is no longer alive or
// the fight stops, and takes a new StartBattle to resume.
engine::Routine Character::CharacterUpdate() {
    if (isDebug && Board()) {
        Board()->DebugLog("CharacterUpdate : " + name() + " | " + (IsAlive() ? "True" : "False") + " | " +
                          (FightRuns() ? "True" : "False"));
    }
    while (IsAlive() && FightRuns()) {
        if (isDebug && Board())
            Board()->DebugLog(std::string(IsStun() ? "True" : "False") + " | " + EnumNames::ToString(state));
        AttackData* attack = nullptr;
        // Any state other than IDLE and MOVE holds back the next choice until the unit has
        // returned to one of them.
        if (!IsStun() && (state == State::IDLE || state == State::MOVE))
            attack = GetAttackData();
        if (!attack || !attack->info) {
            co_await engine::EndOfFrame();
            continue;
        }
        const int frame = engine::Time::frameCount();
        PathGrid* field = Field();
        Character* taunter = buff.tauntCharacter;
        // A living taunter overrides the normal target choice: the unit attacks it when its cell
        // is in range and walks otherwise. Once it is dead, the pass falls through to the ordinary
        // search.
        if (taunter && taunter->IsAlive()) {
            const bool inReach = field && taunter->node && [&] {
                const std::vector<Node*> cells = field->GetRangeNodes(*this, *attack, Direction::None);
                return std::find(cells.begin(), cells.end(), taunter->node) != cells.end();
            }();
            if (inReach) {
                path.reset();
                attackRoutine = Run(Attack(*attack, taunter->node, Direction::None));
                co_await attackRoutine;
            } else {
                co_await FollowPath(*attack);
            }
        } else {
            const Direction direction = field ? field->HasTarget(*this, *attack) : Direction::None;
            const AttackTargetType target = attack->info->target_type;
            // An attack on allies, or a buff on the unit itself, goes ahead even when no target
            // lies in any direction; other attacks need one or the unit has to walk.
            if (direction != Direction::None || target == AttackTargetType::Ally ||
                (target == AttackTargetType::Self && attack->info->attack_type == AttackType::Buff)) {
                path.reset();
                attackRoutine = Run(Attack(*attack, direction));
                co_await attackRoutine;
            } else if (buff.HasDebuff(BuffType::Root)) {
                co_await engine::EndOfFrame();
            } else {
                co_await FollowPath(*attack);
            }
        }
        // A pass whose swing or step ended at once still waits, so the loop never spins within a frame.
        if (engine::Time::frameCount() == frame)
            co_await engine::EndOfFrame();
    }
}

engine::Routine Character::StepTo(Node* cell) {
    // While a knockback or a grab carries the unit, a step would hand it a cell it never reaches.
    if (move && move->IsLock()) {
        co_await engine::EndOfFrame();
        co_return;
    }
    if (move)
        co_await move->MoveNode(cell);
}

// Makes one move toward a target per call: the first waypoint of a found path, else the fallback
// cell left by a failed search, else a new search. The path is dropped after every step, so the
// next one is planned from the new cell.
engine::Routine Character::FollowPath(const AttackData& attack) {
    if (move && move->IsLock()) {
        co_await engine::EndOfFrame();
        co_return;
    }
    PathGrid* field = Field();
    if (path && !path->lookPoints.empty()) {
        const engine::Vector3 waypoint = path->lookPoints.front();
        // Detects pacing back and forth. After steps to A and then B, prePaths holds B and A; if A
        // comes up again it matches the older entry, and the unit pauses and searches anew.
        // Clearing that entry lets A through if the new search still insists on it.
        if (SamePoint(prePaths[1], waypoint)) {
            co_await engine::Wait(sameWayPointsDelay);
            prePaths[1].reset();
            path.reset();
            FindPath(attack);
            co_await engine::EndOfFrame();
            co_return;
        }
        Node* next = field ? field->NodeFromWorldPoint(waypoint) : nullptr;
        // The field may have changed since the search, so the cell must still be walkable and pass
        // the neighbour test from the unit's present cell; otherwise a new search replaces the
        // path.
        if (next && node && next->isWalkable() && ExtensionMethods::IsSideNode(*node, *next)) {
            prePaths[1] = prePaths[0];
            prePaths[0] = waypoint;
            co_await StepTo(next);
            path.reset();
        } else {
            FindPath(attack);
            co_await engine::EndOfFrame();
        }
        co_return;
    }
    if (targetNode && node && targetNode->isWalkable() && ExtensionMethods::IsSideNode(*node, *targetNode)) {
        co_await StepTo(targetNode);
        // Used for one step only; after it the unit searches for a real path again.
        targetNode = nullptr;
        co_return;
    }
    FindPath(attack);
    co_await engine::EndOfFrame();
}

// Requests a path, one at a time: isPathFinding blocks further requests until OnPathFound or the
// failure exit below clears it. The goal is a cell beside a living taunter, or else an attack
// point for the given attack.
void Character::FindPath(const AttackData& attack) {
    if (isPathFinding || !FightRuns() || !IsAlive())
        return;
    path.reset();
    isPathFinding = true;
    PathGrid* field = Field();
    Node* goal = nullptr;
    Character* taunter = buff.tauntCharacter;
    if (field && taunter && taunter->IsAlive() && taunter->node)
        goal = field->GetEmptyNodeTargetSide(position(), *taunter->node, true);
    else if (field)
        goal = field->GetAttackPoint(this, attack, 0);
    if (!goal || !node) {
        isPathFinding = false;
        // The count wraps to 0 on reaching pathFailMaxCount, so it stays between 0 and one less
        // than that limit.
        findPathFailCount = (findPathFailCount + 1) % pathFailMaxCount;
        return;
    }
    NodePathRequest request;
    request.pathStart = node;
    request.pathEnd = goal;
    // The callback holds a plain pointer to this unit, which must still exist when the answer
    // arrives.
    PathRequestManager::RequestPath(
        request, [this](const PathResult& result) { OnPathFound(result.path, result.success); });
}

// Takes the search result. Success replaces the path and discards the fallback cell; failure drops
// the path and picks the nearest target cell, which FollowPath tries as a single step.
void Character::OnPathFound(const std::vector<engine::Vector3>& waypoints, bool success) {
    isPathFinding = false;
    if (success) {
        findPathFailCount = 0;
        path.emplace(waypoints);
        targetNode = nullptr;
        return;
    }
    path.reset();
    findPathFailCount = (findPathFailCount + 1) % pathFailMaxCount;
    PathGrid* field = Field();
    targetNode = field ? field->GetNearestTargetNode(*this) : nullptr;
}

// The state test keeps further HP reports on a dead unit from running Dead again, and infinite HP
// never leads there.
void Character::HPCallback(int currentHP, int /*maxHP*/) {
    if (state != State::DEAD && currentHP <= 0 && !(hp && hp->isInfinite))
        Dead();
}

bool Character::IsResurrection() const {
    return buff.HasBuff(BuffType::Resurrection);
}

// Ends the unit's life: enemies drop their items, the swing stops and the unit is hidden. The
// board hears of the death only when no Resurrection buff is held; otherwise the unit stays and
// Resurrection takes over.
void Character::Dead() {
    // Items put aside by a disarm belong to the record again before anything reads it.
    RestoreDisarmedEquipments();
    BattleBoard* board = Board();
    if (side == Side::ENEMY && data_ && board) {
        for (const Equipment::Data& item : data_->equipments)
            board->DeployBattleItem(BattleItem::Data(item, true));
    }
    if (attackRoutine.IsRunning())
        StopRoutine(attackRoutine);
    state = State::DEAD;
    SetShown(false);
    if (move)
        move->Dead();
    if (!IsResurrection()) {
        if (board)
            board->DeadCharacter(*this);
        return;
    }
    // Shown again because Run starts nothing on an inactive object. The skeleton is hidden
    // instead, so the unit stays invisible during the delay.
    SetShown(true);
    if (skeletonAnimation)
        skeletonAnimation->SetVisible(false);
    Run(Resurrection());
}

// During the delay the state stays DEAD, so the unit does not count as alive; Init then makes it
// idle and StartBattle restarts its loops.
engine::Routine Character::Resurrection() {
    if (BattleBoard* board = Board())
        board->GetBuffKindEffect(BuffType::Immortality, *this);
    co_await engine::Wait(resurrectionDelay);
    if (skeletonAnimation)
        skeletonAnimation->SetVisible(true);
    // Taken before Init, which clears the buffs this percentage comes from.
    const float percent = buff.UseResurrection();
    Init();
    // A percent that rounds to no HP would leave the unit neither alive nor dead: it rises with 1 HP.
    if (hp) {
        hp->Set(percent * 0.01f);
        if (hp->currentHP() < 1 && hp->maxHP() >= 1)
            hp->Charge(1 - hp->currentHP());
    } else {
        // Init has just filled the HP, so it is set down to the share here: 30 percent of 250
        // gives 75, while 10 percent of 3 rounds to 0 and is lifted to 1.
        currentHp = std::max(
            1, static_cast<int>(engine::Mathf::RoundHalfEven(static_cast<float>(maxHp) * percent * 0.01f)));
    }
    StartBattle();
}

void Character::FadeOut(float duration) {
    if (fadeRoutine.IsRunning())
        StopRoutine(fadeRoutine);
    fadeRoutine = Run(Fade(duration, false));
}

void Character::FadeIn(float duration) {
    if (fadeRoutine.IsRunning())
        StopRoutine(fadeRoutine);
    // Must precede Run, which needs an active object to start the fade.
    SetShown(true);
    fadeRoutine = Run(Fade(duration, true));
}

void Character::SetSkeletonAlpha(float alpha) {
    skeletonColor = engine::Color(1, 1, 1, alpha);
}

// Alpha follows elapsed time: halfway through, it is 0.5 in both directions. A duration of 0 skips
// the loop and goes straight to the end state. A finished fade-in starts the battle, a finished
// fade-out hides the unit.
engine::Routine Character::Fade(float duration, bool fadeIn) {
    float t = 0;
    while (t < duration) {
        SetSkeletonAlpha(fadeIn ? t / duration : 1 - t / duration);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    // Cleared before StartBattle, because IsAlive is false while this handle runs and the new
    // decision loop would end at once.
    fadeRoutine.Reset();
    if (!fadeIn) {
        SetShown(false);
        co_return;
    }
    SetSkeletonAlpha(1);
    StartBattle();
}

// Switches between a hero and the one it contains. With id 5 containing 9, the way in hands the
// board a new record with id 9 and originId 5; the way back edits the current record to id 5,
// containId 9 and originId 0. The way back therefore needs a record made by the way in.
void Character::TransformCharacter(bool isTransform) {
    if (!data_)
        return;
    Hero* heroes = TableLookup::Chart<Hero>();
    DataPtr record;
    if (isTransform) {
        record = std::make_shared<Data>();
        record->originId = data_->id;
        record->id = data_->containId;
        record->containId = 0;
        record->level = data_->level;
        record->grade = data_->grade;
        record->equipments = data_->equipments;
        record->side = data_->side;
        record->resourceSide = data_->resourceSide;
        record->scale = data_->scale;
    } else {
        record = data_;
        const int current = record->id;
        record->id = record->originId;
        record->containId = current;
        record->originId = 0;
    }
    if (const HeroInfo* row = heroes ? heroes->Get(record->id) : nullptr)
        record->resName = row->res_name;
    if (BattleBoard* board = Board())
        board->TransformCharacter(*this, record, side == Side::ENEMY);
    Idle();
}

// Forced moves and crowd control.

void Character::Root() {
    // Written straight to the mover. MoveSpeed also gives 0 while the Root debuff is held, so a
    // refresh meanwhile does not free the unit.
    if (move)
        move->moveSpeed = 0;
}

void Character::Stun() {
    Idle();
}

void Character::StunFinish() {
    Idle();
}

// The old cell is emptied only if it still names this unit; otherwise another unit that has taken
// it over would be wiped from the board.
void Character::Occupy(Node& cell) {
    if (node && node->character() == this)
        node->SetCharacter(nullptr);
    cell.SetCharacter(this);
}

// Pushes the unit away from the source; bosses are immune. Height decides first and the sides
// count only at equal height: a source at (4, 5) pushes a unit at (2, 3) down, not left. A source
// on the very same spot pushes left.
void Character::Knockback(Character* from, float val, float duration) {
    if (data_ && data_->enemyType == EnemyType::Boss)
        return;
    PathGrid* field = Field();
    if (!from || !field)
        return;
    const engine::Vector3 own = position();
    const engine::Vector3 source = from->position();
    Direction away = Direction::Left;
    if (source.y > own.y)
        away = Direction::Down;
    else if (source.y < own.y)
        away = Direction::Up;
    else if (source.x < own.x)
        away = Direction::Right;
    Node* cell = field->GetEmptyNode(own, away, val);
    // From here on every exit has to resume the mover: the blocked case below, the end of Slide,
    // or the fallback when Slide cannot start.
    if (move)
        move->Stop();
    targetNode = nullptr;
    path.reset();
    if (!cell || !cell->isWalkable()) {
        if (move)
            move->Resume();
        return;
    }
    // The cell is claimed before the slide begins, so it is already taken while the unit is still
    // on its way.
    Occupy(*cell);
    if (!Run(Slide(cell->worldPosition, duration, BuffType::None, true)) && move)
        move->Resume();
}

void Character::FinishKnockback() {
    state = State::IDLE;
    Idle();
}

// Pulls the unit to a free cell beside the grabber. If the slide cannot run, the unit is placed
// there at once and the closing steps of Slide are done here: resuming the mover and removing the
// Grab buff.
void Character::GrabTo(Character* from) {
    PathGrid* field = Field();
    if (!from || !from->node || !field)
        return;
    Node* cell = field->GetEmptyNodeTargetSide(position(), *from->node, true);
    if (!cell)
        return;
    // A step under way would carry the unit on toward a cell it no longer holds.
    if (move)
        move->Stop();
    Occupy(*cell);
    if (Run(Slide(cell->worldPosition, grabDuration, BuffType::Grab, true)))
        return;
    SetPosition(cell->worldPosition);
    if (move)
        move->Resume();
    buff.RemoveBuff(BuffType::Grab);
}

engine::Routine Character::Slide(engine::Vector3 to, float duration, BuffType endedBuff, bool resumeMover) {
    const engine::Vector3 from = position();
    float t = 0;
    while (t < duration) {
        SetPosition(engine::Vector3::Lerp(from, to, t / duration));
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    // The loop leaves once the time is up, without drawing the end point, so the exact target is
    // set here. A duration of 0 jumps straight to it.
    SetPosition(to);
    if (resumeMover && move)
        move->Resume();
    if (endedBuff != BuffType::None)
        buff.RemoveBuff(endedBuff);
}

// The speed is refreshed first, so the forced step already runs at the reduced pace. If there is
// no cell or the routine cannot start, the debuff is removed here, since DebuffMove will not run
// to do it.
void Character::Flee(Character* from) {
    UpdateMoveSpeed();
    PathGrid* field = Field();
    Node* cell =
        field && from && node ? field->GetEmptyNodeTargetSide(from->position(), *node, false) : nullptr;
    if (!cell || !Run(DebuffMove(cell, BuffType::Flee)))
        buff.RemoveBuff(BuffType::Flee);
}

// Works as Flee does, except for the last argument of the cell search and the debuff it ends.
void Character::Charm(Character* from) {
    UpdateMoveSpeed();
    PathGrid* field = Field();
    Node* cell =
        field && from && node ? field->GetEmptyNodeTargetSide(from->position(), *node, true) : nullptr;
    if (!cell || !Run(DebuffMove(cell, BuffType::Charm)))
        buff.RemoveBuff(BuffType::Charm);
}

// The debuff lasts as long as one step. It is removed even when StepTo gives up because the mover
// is locked.
engine::Routine Character::DebuffMove(Node* moveNode, BuffType buffType) {
    co_await StepTo(moveNode);
    buff.RemoveBuff(buffType);
}

void Character::CompleteCrowdControl() {
    isCC = false;
    if (move)
        move->CompleteCrowdControl();
}

// Presentation.

void Character::SetDirection(Direction value) {
    // Up and Down leave the facing as it was, since the skeleton is only mirrored sideways.
    if (value == Direction::Right)
        Right();
    else if (value == Direction::Left)
        Left();
}

// Art drawn facing left has to be mirrored to look right, hence the -1 for it. The direction is
// recorded even when there is no skeleton to turn.
void Character::Right() {
    if (skeletonAnimation && skeletonAnimation->skeleton())
        skeletonAnimation->skeleton()->SetScaleX(defaultDirectionLeft ? -1.0f : 1.0f);
    direction_ = Direction::Right;
}

void Character::Left() {
    if (skeletonAnimation && skeletonAnimation->skeleton())
        skeletonAnimation->skeleton()->SetScaleX(defaultDirectionLeft ? 1.0f : -1.0f);
    direction_ = Direction::Left;
}

// Renderers stack in list order above the given depth: at depth 100 they get 101, 102 and so on,
// and the HP bar gets 110. A list of ten or more would reach the bar's order. An empty entry still
// uses up its number.
void Character::SetDepth(int sortingDepth) {
    depth = sortingDepth;
    for (size_t i = 0; i < rendererList.size(); ++i) {
        if (rendererList[i])
            rendererList[i]->SetSortingOrder(sortingDepth + static_cast<int>(i) + 1);
    }
    if (gameObject()) {
        if (auto* bar = gameObject()->GetComponentInChildren<HPGaugeObject>(true))
            bar->SetDepth(sortingDepth + 10);
    }
}

engine::Vector3 Character::GetDamagePosition() const {
    return damagePoint ? damagePoint->position() : position();
}

void Character::SetAnimation(const std::string& aniKey, bool loop) {
    if (skeletonAnimation && skeletonAnimation->state())
        skeletonAnimation->state()->SetAnimation(0, aniKey, loop);
}

// Queues on the same track 0 that SetAnimation replaces, so the added animation follows the
// current one instead of cutting it off.
void Character::AddAnimation(const std::string& aniKey, bool loop, float delay) {
    if (skeletonAnimation && skeletonAnimation->state())
        skeletonAnimation->state()->AddAnimation(0, aniKey, loop, delay);
}

std::shared_ptr<const engine::SkeletonData> Character::GetSkeletonDataAsset() const {
    return skeletonAnimation ? skeletonAnimation->skeletonDataAsset() : nullptr;
}

// Takes the state from the animation that actually starts. When a queued idle or move animation
// gets its turn, the state returns to IDLE or MOVE, which CharacterUpdate needs before it picks
// another attack.
void Character::AnimationState_Start(engine::TrackEntry* entry) {
    if (!entry || !skeletonAnimation)
        return;
    if (entry->animationName() == idleAniKey) {
        skeletonAnimation->SetTimeScale(1);
        state = State::IDLE;
    } else if (entry->animationName() == moveAniKey) {
        skeletonAnimation->SetTimeScale(1);
        state = State::MOVE;
    }
}
