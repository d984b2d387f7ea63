// A unit's buff book: the buffs and debuffs lying on it, their timers, stacking and receipt rules, and
// the summed values the battle rules read.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/tables/BuffType.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Character;
class Effect;

class CharacterBuff {
public:
    // The link between an entry and its aura. An aura that ends by itself (its own duration, its object
    // hidden) lets go of the link, so the book never completes a pooled instance someone else now holds.
    struct Aura {
        engine::ObjectRef<Effect> effect;
    };

    // One entry of the book.
    struct Data {
        int id = 0;
        BuffType type = BuffType::None;
        float val = 0;
        float duration = 0;  // seconds; 0 or less: until removed
        std::shared_ptr<Aura> aura;
        // The kind's aura while it plays on the unit; none when the kind has none or it has ended.
        Effect* effect() const { return aura ? aura->effect.get() : nullptr; }
    };

    explicit CharacterBuff(Character& owner) : character(owner) {}
    CharacterBuff(const CharacterBuff&) = delete;
    CharacterBuff& operator=(const CharacterBuff&) = delete;

    Character& character;
    std::vector<Data> currentBuffs;
    std::vector<Data> currentDebuffs;
    Character* tauntCharacter = nullptr;
    int usedAbsoluteDefenseCount = 0;
    // Writes a log line per received buff.
    bool isDebug = false;
    // The kinds that count as a stun: the battle's list, taken again at each reset and each debuff.
    std::vector<BuffType> stunBuffTypes{BuffType::Sleep, BuffType::Freeze, BuffType::Stun,
                                        BuffType::Petrifaction, BuffType::Polymorph};

    bool HasBuff(BuffType type) const;
    bool HasDebuff(BuffType type) const;
    float GetBuffVal(BuffType type) const;
    float GetDebuffVal(BuffType type) const;
    bool IsStun() const;
    // A fresh id for a new entry; ids only increase, so no two entries of one book share a timer key.
    int GetUniqueRoutinesId() { return ++lastId_; }

    // A buff of a kind already lying on the unit adds into that entry (its timer stays); the kind's
    // immediate action runs on every receipt.
    void ReceiveBuff(BuffType type, float val, float duration);
    // Blocked by Block_Debuff or Invincible, then the resistance roll; debuffs never merge.
    void ReceiveDebuff(BuffType type, float val, float duration, Character* from);
    // Removes the first buff and the first debuff of the kind.
    void RemoveBuff(BuffType type);
    // Removes the entry of that id from whichever list holds it, undoing its kind on a living unit.
    void RemoveBuff(int entryId);
    // Empties both lists without undoing values; completes every aura, stops every timer and clears the
    // taunter.
    void Clear();
    // Removes the first Resurrection buff and returns its value; 0 without one.
    float UseResurrection();
    // Spends one absolute-defence charge; true when the hit is absorbed. The last charge of a player
    // unit comes back whole when the spirit's restoring artifact rolls its rate.
    bool UseAbsoluteDefense();
    // Forgets the spent charges (a unit taken again from its pool).
    void ResetAbsoluteDefense() { usedAbsoluteDefenseCount = 0; }

private:
    Data MakeEntry(BuffType type, float val, float duration);
    // The kind's aura, under the unit and following it, played at the unit for the entry's duration.
    std::shared_ptr<Aura> PlayAura(BuffType type, float duration);
    static void CompleteAura(Data& entry);
    void StartTimer(const Data& entry);
    engine::Routine BuffFinish(int entryId);
    Data* Find(int entryId);
    void ApplyBuffAction(BuffType type, float val, float duration);
    void ApplyDebuffAction(const Data& entry, Character* from);
    void Undo(const Data& entry);
    void RemoveAllOf(std::vector<Data>& list);
    // The kind's name over the unit when the server profile shows buff messages.
    void ShowMessage(BuffType type, engine::Color colour) const;
    bool SpiritRestoresCharges() const;

    std::map<int, engine::RoutineHandle> buffRoutines_;
    int lastId_ = 0;
};
