// Which balance a currency is, or which battle item (values 18 to 26 act on the battle board).
#pragma once

#include "base/EnumNames.h"

KESTRAVA_ENUM(ItemType, None = 0, EXP = 1, EXP_Hero = 2, EXP_Spirit = 3, WorldTree_Point = 4, PP = 5, Gem = 6,
              Gem_Cash = 7, Mileage = 8, Gold = 9, Token_Event = 10, Token_Mission_Beginner = 11,
              Artifact_Powder = 12, Ticket_Stage = 13, Ticket_Gold = 14, Ticket_EXP_Hero = 15,
              Ticket_Artifact = 16, Silver = 17, Hero_RatingUp_Under_2 = 18, Hero_RatingUp_Under_4 = 19,
              Hero_RatingUp_Under_6 = 20, Hero_RatingUp_Summon_2 = 21, Hero_RatingUp_Summon_4 = 22,
              Hero_RatingUp_Summon_6 = 23, Hero_RatingUp_Random = 24, Slot_Expansion = 25, Life_Recovery = 26)
