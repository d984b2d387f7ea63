// The unit enumerations the hero, enemy and attack tables carry: attribute, class and attack grade.
#pragma once

#include "base/EnumNames.h"

KESTRAVA_ENUM(CharacterAttribute, None = 0, White = 1, Black = 2, Blue = 3, Red = 4, Yellow = 5, Max = 6)
KESTRAVA_ENUM(CharacterClass, None = 0, Tanker = 1, Melee = 2, Ranger = 3, Support = 4, Max = 5)
KESTRAVA_ENUM(AttackGrade, None = 0, Normal = 1, Skill = 2)
