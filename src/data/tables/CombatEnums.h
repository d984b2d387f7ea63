// The enumerations of the attack, buff, equipment, enemy, stat and skin tables.
#pragma once

#include "base/EnumNames.h"

// Declares the enumerations the combat tables use, with explicit numbers for their members. Member
// names follow the spelling in the tables, so renaming one breaks the rows that use it. Value 0 is
// what an unset field holds: it is None throughout except in BuffTrigger, where 0 is Always, so a
// buff row without a trigger counts as Always. The content check reports None for an attack's type
// or an enemy's type as a missing value.
KESTRAVA_ENUM(AttackType, None = 0, Damage = 1, Buff = 2, Heal = 3, CharacterTransform = 4)
KESTRAVA_ENUM(AttackTargetType, None = 0, Enemy = 1, Self = 2, Ally = 3, Field = 4)
KESTRAVA_ENUM(AttackPriority, None = 0, Random = 1, All = 2, Near = 3, Far = 4, HPLow = 5, HPHigh = 6,
              ATKHigh = 7, RatingHigh = 8, Selected = 9)
KESTRAVA_ENUM(AttackTargetDirection, None = 0, Front = 1, All = 2)
KESTRAVA_ENUM(AttackCondition, None = 0, Normal = 1, Active = 2, Cri = 3, Round_Start = 4, Die = 5,
              Hp_Under = 6, Skill_Duration = 7, HeroRating = 8)
KESTRAVA_ENUM(BuffEffect, None = 0, Buff = 1, Debuff = 2)
KESTRAVA_ENUM(BuffTrigger, Always = 0, Battle_Start = 1, Skill_Success = 2, DMG_CALC = 3)
KESTRAVA_ENUM(EnemyType, None = 0, Normal = 1, Elite = 2, Boss = 3)
KESTRAVA_ENUM(EquipmentType, None = 0, Armor = 1, Sword = 2, Bow = 3, Random = 4)
// CRl_DMG (a lower-case l) is a member of its own, as the tables spell it.
KESTRAVA_ENUM(StatType, None = 0, HP = 1, ATK = 2, SPD_Move = 3, SPD_Attack = 4, Dodge = 5, Resistance = 6,
              CRI = 7, CRI_DMG = 8, CRl_DMG = 9, MP_Charge = 10, MP_DMG = 11, DMG_Basic = 12, DMG_Skill = 13,
              DMG_Boss = 14, DMG_Random = 15, DMG_Attribute_White = 16, DMG_Attribute_Red = 17,
              DMG_Attribute_Black = 18, DMG_Attribute_Yellow = 19, DMG_Attribute_Blue = 20, ReceiveDMG = 21,
              Bloodsucking = 22, RatingUP = 23, EXP = 24, Gold = 25, Item_Rate = 26, Item = 27)
KESTRAVA_ENUM(StatDataType, None = 0, Value = 1, Percent = 2)
KESTRAVA_ENUM(SkinUnlockType, None = 0, Period = 1)
