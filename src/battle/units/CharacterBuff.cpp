// A unit's buff book: receipt, stacking, timers and removal of buffs and debuffs.
#include "battle/units/CharacterBuff.h"

#include <algorithm>

#include "base/EnumNames.h"
#include "base/Rand.h"
#include "battle/units/BattleBoard.h"
#include "battle/units/Character.h"
#include "battle/units/Effect.h"
#include "battle/units/EffectDamageNum.h"
#include "battle/units/HPObject.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

// Adds up the values of all entries of the kind and returns 0 when there are none, so callers can
// subtract one total from another without checking first. Debuffs lie side by side, so two of 10
// and 15 read as 25.
float Sum(const std::vector<CharacterBuff::Data>& list, BuffType type) {
    float total = 0;
    for (const CharacterBuff::Data& entry : list) {
        if (entry.type == type)
            total += entry.val;
    }
    return total;
}

bool Holds(const std::vector<CharacterBuff::Data>& list, BuffType type) {
    return std::any_of(list.begin(), list.end(),
                       [type](const CharacterBuff::Data& e) { return e.type == type; });
}

}  // namespace

bool CharacterBuff::HasBuff(BuffType type) const {
    return Holds(currentBuffs, type);
}

bool CharacterBuff::HasDebuff(BuffType type) const {
    return Holds(currentDebuffs, type);
}

float CharacterBuff::GetBuffVal(BuffType type) const {
    return Sum(currentBuffs, type);
}

float CharacterBuff::GetDebuffVal(BuffType type) const {
    return Sum(currentDebuffs, type);
}

// Looks through the debuff list alone, comparing each kind with stunBuffTypes, which ReceiveDebuff
// refreshes from the board.
bool CharacterBuff::IsStun() const {
    return std::any_of(currentDebuffs.begin(), currentDebuffs.end(), [this](const Data& entry) {
        return std::find(stunBuffTypes.begin(), stunBuffTypes.end(), entry.type) != stunBuffTypes.end();
    });
}

void CharacterBuff::ReceiveBuff(BuffType type, float val, float duration) {
    if (isDebug)
        engine::Log::Info("ReceiveBuff | {} | {} | {}", EnumNames::ToString(type), val, duration);
    ShowMessage(type, engine::Color(0, 1, 0, 1));
    auto same = std::find_if(currentBuffs.begin(), currentBuffs.end(),
                             [type](const Data& e) { return e.type == type; });
    if (same != currentBuffs.end()) {
        // Only the value grows. A buff of 10 for 5 seconds followed by one of 20 for 8 seconds
        // becomes 30 and still ends when the first timer runs out.
        same->val += val;
    } else {
        Data entry = MakeEntry(type, val, duration);
        // The entry has to be in the list before its timer starts, because the routine finds it
        // there by id and ends when it finds nothing.
        currentBuffs.push_back(entry);
        if (duration > 0)
            StartTimer(entry);
    }
    // Passes the value of this receipt, not the merged sum: after 10 and then 20 the second call
    // adds 20, and the eventual undo of HP_INC takes back the whole 30.
    ApplyBuffAction(type, val, duration);
}

void CharacterBuff::ReceiveDebuff(BuffType type, float val, float duration, Character* from) {
    if (HasBuff(BuffType::Block_Debuff) || HasBuff(BuffType::Invincible))
        return;
    ShowMessage(type, engine::Color(1, 0, 0, 1));
    if (character.data() && character.data()->stat) {
        // The two kinds are netted before they change the stat, so a Resistance_INC of 30 against
        // a Resistance_DEC of 10 goes in as 20 percent.
        const float chance = ExtensionMethods::AddPercent(
            character.data()->stat->resistance,
            GetBuffVal(BuffType::Resistance_INC) - GetDebuffVal(BuffType::Resistance_DEC));
        if (ExtensionMethods::IsSuccess(chance))
            return;
    }
    // Without a board the list taken earlier, or the default one, stays in force.
    if (BattleBoard* board = BattleBoard::Current())
        stunBuffTypes = board->stunBuffTypes();
    // This local copy is what the action below works on, so the action may erase the listed entry
    // without leaving a dangling reference.
    Data entry = MakeEntry(type, val, duration);
    currentDebuffs.push_back(entry);
    ApplyDebuffAction(entry, from);
    // A forced move with nowhere to go ends its debuff at once; no timer then.
    if (duration > 0 && Find(entry.id))
        StartTimer(entry);
}

CharacterBuff::Data CharacterBuff::MakeEntry(BuffType type, float val, float duration) {
    Data entry{GetUniqueRoutinesId(), type, val, duration, nullptr};
    // The aura is already playing before the entry is listed; a kind without an effect leaves the
    // link empty.
    entry.aura = PlayAura(type, duration);
    return entry;
}

std::shared_ptr<CharacterBuff::Aura> CharacterBuff::PlayAura(BuffType type, float duration) {
    BattleBoard* board = BattleBoard::Current();
    Effect* effect = board ? board->GetBuffKindEffect(type, character) : nullptr;
    if (!effect)
        return nullptr;
    auto aura = std::make_shared<Aura>();
    aura->effect = effect;
    // Replaces whatever an earlier holder of the pooled instance left; holds no reference to the book.
    effect->SetCompleteCallback([link = std::weak_ptr<Aura>(aura)] {
        // The lock fails once the entry has let go of the link, so a late completion changes
        // nothing.
        if (std::shared_ptr<Aura> held = link.lock())
            held->effect.reset();
    });
    // The callback is in place before this call, so even an effect that completes at once clears
    // its link.
    effect->Play(character.position(), character.direction(), 1.0f, 1.0f, 0.0f, duration, 0);
    return aura;
}

void CharacterBuff::CompleteAura(Data& entry) {
    if (!entry.aura)
        return;
    Effect* effect = entry.aura->effect.get();
    // The pointer is taken first and the link dropped before Complete, so the callback normally
    // finds nothing left to clear. If another copy of the entry still holds the link, the callback
    // empties it there.
    entry.aura.reset();
    if (effect)
        effect->Complete();
}

void CharacterBuff::ApplyBuffAction(BuffType type, float val, float duration) {
    switch (type) {
        case BuffType::HP_INC:
            character.HPBuff(val);
            break;
        case BuffType::SPD_Move_INC:
            character.UpdateMoveSpeed();
            break;
        case BuffType::Shield:
            character.ChargeShield(val);
            break;
        // Invincible shares the cleansing step: it strips the debuffs already present, while
        // ReceiveDebuff turns away new ones for as long as the entry lies here.
        case BuffType::Invincible:
        case BuffType::Cleansing_Debuff:
            RemoveAllOf(currentDebuffs);
            break;
        case BuffType::Hot:
            character.Heal(val, duration);
            break;
        case BuffType::Equip_Armor_HP_INC:
            character.EquipBuff(EquipmentType::Armor, val);
            break;
        case BuffType::Equip_Sword_ATK_INC:
            character.EquipBuff(EquipmentType::Sword, val);
            break;
        case BuffType::Equip_Bow_SPD_Attack_INC:
            character.EquipBuff(EquipmentType::Bow, val);
            break;
        case BuffType::Duration_Plus:
            // Lengthens the buffs whose timers are running by writing to their entries; BuffFinish
            // reads the duration again each frame. A 5 second buff that has run for 3 and gains 2
            // ends at 7. Debuffs share the timer map but are not found in the buff list, so they
            // keep their length.
            for (const auto& [id, timer] : buffRoutines_) {
                auto timed = std::find_if(currentBuffs.begin(), currentBuffs.end(),
                                          [key = id](const Data& e) { return e.id == key; });
                if (timed != currentBuffs.end() && timer.IsRunning())
                    timed->duration += val;
            }
            break;
        case BuffType::MP_Start:
        case BuffType::Basic_MP_Charge_Per:
        case BuffType::MP_Recover:
            character.ChargeMana(val);
            break;
        default:
            break;
    }
}

void CharacterBuff::ApplyDebuffAction(const Data& entry, Character* from) {
    switch (entry.type) {
        case BuffType::Taunt:
            // The latest taunter replaces an earlier one.
            tauntCharacter = from;
            break;
        case BuffType::Slow:
        case BuffType::SPD_Move_DEC:
            character.UpdateMoveSpeed();
            break;
        case BuffType::Root:
            character.Root();
            break;
        case BuffType::Stun:
            character.Stun();
            break;
        case BuffType::Flee:
            character.Flee(from);
            break;
        case BuffType::Grab:
            character.GrabTo(from);
            break;
        case BuffType::Knockback:
            // Without a source the unit is not pushed, though the entry still lies on it.
            if (from)
                character.Knockback(from, entry.val, entry.duration);
            break;
        case BuffType::Disarmed:
            character.Disarmed();
            break;
        case BuffType::Charm:
            character.Charm(from);
            break;
        case BuffType::Cleansing_Buff:
            // Each buff goes through RemoveBuff, so a living unit has its values undone as well.
            RemoveAllOf(currentBuffs);
            break;
        case BuffType::HP_DEC:
            character.HPDebuff(entry.val);
            break;
        default:
            break;
    }
}

// Takes at most one entry from each list. Three stacked debuffs of a kind therefore need three
// calls, whereas one call clears a merged buff.
void CharacterBuff::RemoveBuff(BuffType type) {
    auto buff = std::find_if(currentBuffs.begin(), currentBuffs.end(),
                             [type](const Data& e) { return e.type == type; });
    if (buff != currentBuffs.end())
        RemoveBuff(buff->id);
    // Searched only after the buff is gone, since that removal may itself change the lists.
    auto debuff = std::find_if(currentDebuffs.begin(), currentDebuffs.end(),
                               [type](const Data& e) { return e.type == type; });
    if (debuff != currentDebuffs.end())
        RemoveBuff(debuff->id);
}

void CharacterBuff::RemoveBuff(int entryId) {
    Data removed;
    bool found = false;
    for (std::vector<Data>* list : {&currentBuffs, &currentDebuffs}) {
        auto at =
            std::find_if(list->begin(), list->end(), [entryId](const Data& e) { return e.id == entryId; });
        if (at != list->end()) {
            // The entry is copied out and erased before anything is undone, so whatever Undo
            // recalculates from the book no longer counts it. A dead unit skips the undo but still
            // loses the aura and the timer.
            removed = *at;
            list->erase(at);
            found = true;
        }
    }
    if (found && character.IsAlive())
        Undo(removed);
    if (found)
        CompleteAura(removed);
    auto timer = buffRoutines_.find(entryId);
    if (timer != buffRoutines_.end()) {
        // The handle is copied because erasing the map element destroys the stored one.
        engine::RoutineHandle handle = timer->second;
        buffRoutines_.erase(timer);
        character.StopRoutine(handle);
    }
}

// Kinds that fall to the default have no reversal here: a shield or a mana charge, for instance,
// is not taken back when its entry goes.
void CharacterBuff::Undo(const Data& entry) {
    switch (entry.type) {
        case BuffType::HP_INC:
            // HP kinds are reversed by the opposite call with the entry's full value, merged
            // additions included.
            character.HPDebuff(entry.val);
            break;
        case BuffType::HP_DEC:
            character.HPBuff(entry.val);
            break;
        case BuffType::SPD_Move_INC:
        case BuffType::Slow:
        case BuffType::SPD_Move_DEC:
        case BuffType::Root:
        case BuffType::Flee:  // their x 0.7 holds only while they lie on the unit
        case BuffType::Charm:
            character.UpdateMoveSpeed();
            break;
        case BuffType::Taunt:
            tauntCharacter = nullptr;
            break;
        case BuffType::Stun:
            character.StunFinish();
            break;
        case BuffType::Knockback:
            character.FinishKnockback();
            break;
        case BuffType::Disarmed:
            character.FinishDisarmed();
            break;
        default:
            break;
    }
}

void CharacterBuff::RemoveAllOf(std::vector<Data>& list) {
    // Takes the front again each time instead of iterating, because RemoveBuff erases from this
    // same list and would invalidate an iterator. Each pass removes one entry, so the loop ends.
    while (!list.empty())
        RemoveBuff(list.front().id);
}

void CharacterBuff::Clear() {
    // Values are not undone, but items set aside by a disarm must not be lost with the entry.
    if (HasDebuff(BuffType::Disarmed))
        character.RestoreDisarmedEquipments();
    for (const auto& [id, timer] : buffRoutines_)
        character.StopRoutine(timer);
    buffRoutines_.clear();
    for (std::vector<Data>* list : {&currentBuffs, &currentDebuffs}) {
        // Clearing the vectors would merely drop the links, so the effects are completed first.
        for (Data& entry : *list)
            CompleteAura(entry);
    }
    currentBuffs.clear();
    currentDebuffs.clear();
    tauntCharacter = nullptr;
}

float CharacterBuff::UseResurrection() {
    auto rise = std::find_if(currentBuffs.begin(), currentBuffs.end(),
                             [](const Data& e) { return e.type == BuffType::Resurrection; });
    if (rise == currentBuffs.end())
        return 0;
    // Read before RemoveBuff erases the entry and invalidates the iterator.
    const float val = rise->val;
    RemoveBuff(rise->id);
    return val;
}

// The entry's value is the number of hits it absorbs, counted against usedAbsoluteDefenseCount.
// With a value of 3, the first two hits leave 3 above 1 and then above 2; the third reaches 3, and
// then either the spirit resets the count or the buff is removed. All three hits return true.
bool CharacterBuff::UseAbsoluteDefense() {
    auto charge = std::find_if(currentBuffs.begin(), currentBuffs.end(), [this](const Data& e) {
        return e.type == BuffType::Absolute_Defense_Val &&
               e.val > static_cast<float>(usedAbsoluteDefenseCount);
    });
    if (charge == currentBuffs.end())
        return false;
    ++usedAbsoluteDefenseCount;
    if (charge->val > static_cast<float>(usedAbsoluteDefenseCount))
        return true;
    if (SpiritRestoresCharges()) {
        usedAbsoluteDefenseCount = 0;
        return true;
    }
    RemoveBuff(BuffType::Absolute_Defense_Val);
    return true;
}

bool CharacterBuff::SpiritRestoresCharges() const {
    BattleBoard* board = BattleBoard::Current();
    if (character.side != Character::Side::PLAYER || !board || !board->HasSpirit())
        return false;
    const std::optional<BuffInfo> restore = board->SpiritBuffInfo(BuffType::Invincible_Restore);
    return restore && ExtensionMethods::IsSuccess(restore->buff_rate);
}

// The pointer leads into a vector and holds only until that list changes, so look the entry up
// again after a wait or a removal.
CharacterBuff::Data* CharacterBuff::Find(int entryId) {
    for (std::vector<Data>* list : {&currentBuffs, &currentDebuffs}) {
        auto at =
            std::find_if(list->begin(), list->end(), [entryId](const Data& e) { return e.id == entryId; });
        if (at != list->end())
            return &*at;
    }
    return nullptr;
}

void CharacterBuff::StartTimer(const Data& entry) {
    engine::RoutineHandle handle = character.StartRoutine(BuffFinish(entry.id));
    // A routine that is not running leaves no handle behind, so the map gets no key that nobody
    // would erase.
    if (handle.IsRunning())
        buffRoutines_[entry.id] = handle;
}

engine::Routine CharacterBuff::BuffFinish(int entryId) {
    float elapsed = 0;
    float tick = 0;
    while (true) {
        Data* entry = Find(entryId);
        // The duration is read from the entry on every pass, which is how Duration_Plus reaches a
        // timer that is already running.
        if (!entry || elapsed >= entry->duration)
            break;
        co_await engine::EndOfFrame();
        elapsed += engine::Time::deltaTime();
        tick += engine::Time::deltaTime();
        // Other code runs during the wait and may have removed the entry or moved it within the
        // vector, so the earlier pointer must not be used here.
        entry = Find(entryId);
        if (!entry)
            co_return;
        if (tick > 1) {
            // Keeps the remainder instead of resetting. With frames of 0.4 seconds the tick
            // reaches 1.2, acts once and carries 0.2 over. At most one tick is worked off per
            // frame.
            tick -= 1;
            if (entry->type == BuffType::Hot)
                character.Heal(entry->val);
            else if (entry->type == BuffType::Dot)
                character.Damage(entry->val);
        }
    }
    // The routine drops its own handle first; otherwise RemoveBuff would find it and stop the very
    // routine that is running.
    buffRoutines_.erase(entryId);
    RemoveBuff(entryId);
}

void CharacterBuff::ShowMessage(BuffType type, engine::Color colour) const {
    const GameManager::ServerInfo* server =
        GameManager::HasInstance() ? GameManager::Instance()->CurrentServer() : nullptr;
    BattleBoard* board = BattleBoard::Current();
    if (!server || !server->buffMessage || !board)
        return;
    if (EffectDamageNum* number = board->GetHPEffect())
        number->SetMessage(EnumNames::ToString(type), character.position(), colour);
}
