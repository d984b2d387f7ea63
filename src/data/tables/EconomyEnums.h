// The enumerations of the item, shop, mission, world-tree, lock and description tables.
#pragma once

#include "base/EnumNames.h"
#include "base/TimeType.h"

// Gives table columns closed sets of values that a cell may write as member name or number. Names
// are matched exactly: in a MissionCategory cell "Weekly" and "2" both give 2, while "weekly"
// gives 0, so renaming or renumbering a member changes how stored cells read. Unknown text gives
// None where 0 is None, but a real value in WorldTreeStatusType (Hero_RatingUP_Summon),
// ContentsCategory (Stage) and ContentsSubCategory (Main). Numbers don't carry over between
// enumerations: Daily is 1 in MissionCategory, 3 in ShopCategory and 13 in ShopSubCategory, so
// convert by case, never by cast.
KESTRAVA_ENUM(ItemChargeType, None = 0, Account = 1, Server = 2)
KESTRAVA_ENUM(MissionCategory, None = 0, Daily = 1, Weekly = 2, Repeat = 3)
KESTRAVA_ENUM(MissionType, None = 0, Mission_Clear_Daily = 1, Attendance = 2, Dungeon_Clear = 3, Box_Open = 4,
              Spend_Item = 5, Artifact_Produce = 6, Artifact_Poten_Gacha = 7, Artifact_Poten_Disassemble = 8,
              Mission_Clear_Weekly = 9, Account_Lv_Up = 10, Hero_Get_New = 11, Hero_Lv_Up = 12,
              Spirit_Get_New = 13, Spirit_Lv_Up = 14, WorldTree_Lv_Up = 15, Dungeon_Chapter_Clear = 16,
              Guide_Clear = 17, Stage_Clear = 18, Hero = 19, Purchase = 20, Goods = 21, Summon_Hero = 22,
              Camp_Extend = 23, Equip_Use = 24, Smelt_Use = 25, Merchant_Use = 26, Deal_Use = 27,
              Move_Hero = 28, Throw_Hero = 29, Spirit_Skill_Use = 30, Dungeon_Clear_1 = 31,
              Shop_Daily_Use = 32, Setting_Account_Enter = 33, Roulette = 34, Ad_Watch = 35, Spirit_Get = 36,
              Product_TimeOut = 37)
KESTRAVA_ENUM(ShopCategory, None = 0, Special = 1, Package = 2, Daily = 3, Item = 4)
KESTRAVA_ENUM(ShopSubCategory, None = 0, Pass = 1, AdsFree = 2, Club = 3, Super = 4, Booster = 5, Series = 6,
              Hero = 7, Item = 8, Gem = 9, Gold = 10, Ticket = 11, RandomBox = 12, Daily = 13, Weekly = 14,
              Spirit = 15, AccountDaily = 16)
KESTRAVA_ENUM(ShopPeriodType, None = 0, Onetime = 1, Daily = 2, Weekly = 3, Monthly = 4, Purchase = 5)
KESTRAVA_ENUM(ShopLabelType, None = 0, New = 1, Value = 2, Recommend = 3)
KESTRAVA_ENUM(PassType, None = 0, Normal = 1, Gold = 2, Dia = 3, Repeat = 4)
KESTRAVA_ENUM(ClubType, None = 0, Day28 = 1, Day7 = 2)
KESTRAVA_ENUM(WorldTreeCategory, None = 0, Category_1 = 1, Category_2 = 2, Category_3 = 3, Category_4 = 4,
              Max = 5)
KESTRAVA_ENUM(WorldTreeStatusType, Hero_RatingUP_Summon = 0, Hero_RatingUP_Merge = 1,
              Goods_Book_Lv1_Rate_Start = 2, Equip_RatingUP_Smelt = 3, Equip_RatingUP_Merge = 4,
              Smelt_Tier1_Rate_Start = 5, MP_Attacked_INC = 6, MP_Kill_INC = 7, MP_Start_INC = 8,
              Silver_Stage_Start_INC = 9, Silver_Stage_Boss_INC = 10, Merchant_Cost_DEC = 11,
              Equip_RatingUP_Take = 12)
KESTRAVA_ENUM(ContentsCategory, Stage = 0, Dungeon = 1, Growth = 2, Shop = 3, Arena = 4, Mission = 5,
              Attendance = 6, MailBox = 7, Setting = 8, Newbie = 9)
KESTRAVA_ENUM(ContentsSubCategory, Main = 0, Stage = 1, RandomBox = 2, Gold = 3, EXP_Hero = 4, Artifact = 5,
              Hero = 6, Spirit = 7, WordTree = 8, Special = 9, Package = 10, Daily = 11, Item = 12, All = 13,
              Weekly = 14, Repeat = 15, Newbie_Attendance = 16, Newbie_Mission = 17)
KESTRAVA_ENUM(ContentsLockType, None = 0, Account_Level = 1, Guide_Clear = 2, Stage_Clear = 3,
              Dungeon_Gold_Clear = 4, Dungeon_EXP_Hero_Clear = 5, Dungeon_Artifact_Clear = 6, Update = 7)
KESTRAVA_ENUM(ReferenceChartType, None = 0, Artifact = 1, Buff = 2)
KESTRAVA_ENUM(ReferenceColumnType, None = 0, buff_val = 1, buff_duration = 2, buff_rate = 3, buff_val_max = 4,
              buff_target_count = 5, buff_cost = 6, buff_time = 7, cooltime = 8, buff_stack = 9)
