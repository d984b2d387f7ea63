# The content set: world tree, locks, tuning values. Run through scripts/gen-content.py, in file-name order, in one namespace.
world = []
for sub, (status, name) in enumerate([("Hero_RatingUP_Summon", "Summoner's Luck"),
                                      ("Silver_Stage_Start_INC", "Deep Pockets"),
                                      ("MP_Start_INC", "Early Mana")], start=1):
    for lv in range(1, 6):
        wid = 10000 + sub * 100 + lv
        world.append({
            "worldtree_id": wid, "category": "Category_1", "category_sub": sub, "category_sub_lv": lv,
            "unlock_worldtree_id": 10000 + (sub - 1) * 100 + 5 if sub > 1 and lv == 1 else (wid - 1 if lv > 1 else 0),
            "status_type": status, "status_rate": float(lv), "status_val": float(lv),
            "cost_item_id": WT_POINT, "cost_item_count": lv,
            "worldtree_desc": text(f"WorldTree/Desc/{sub}", name + ": +{0}"),
            "worldtree_name": text(f"WorldTree/Name/{sub}", name),
            "worldtree_category_name": text("WorldTree/Category/1", "Roots"),
        })
table("WorldTree", world)
LOCKS = [
    ("Dungeon", "Gold", "Stage_Clear", 3, "Clear stage 3 to open the Gold Mine."),
    ("Dungeon", "EXP_Hero", "Stage_Clear", 6, "Clear stage 6 to open the Training Ground."),
    ("Dungeon", "Artifact", "Stage_Clear", 9, "Clear stage 9 to open the Ancient Ruins."),
    ("Growth", "Spirit", "Guide_Clear", 6, "Finish the tutorial to meet your spirit."),
    ("Growth", "Artifact", "Account_Level", 5, "Reach account level 5."),
    ("Growth", "WordTree", "Account_Level", 3, "Reach account level 3."),
    ("Stage", "RandomBox", "Guide_Clear", 4, "Finish the tutorial step to open boxes."),
    ("Shop", "Daily", "Account_Level", 2, "Reach account level 2."),
    ("Mission", "All", "Guide_Clear", 2, "Continue the tutorial."),
    ("Attendance", "All", "None", 0, ""),
    ("Newbie", "All", "None", 0, ""),
    ("MailBox", "All", "None", 0, ""),
    ("Arena", "All", "Update", 0, "Coming in a later update."),
]
table("ContentsLock", [{"contentslock_id": n, "category": cat, "sub_category": sub, "open_type": otype,
                        "open_val": val, "lock_show": otype != "None", "unlock_popup": otype not in ("None", "Update"),
                        "contentslock_desc": text(f"ContentsLock/Desc/{n}", desc) if desc else None}
                       for n, (cat, sub, otype, val, desc) in enumerate(LOCKS, start=1)])
CONSTS = [
    ("hero_tier2_coefficient", 10), ("hero_tier3_coefficient", 50), ("hero_tier4_coefficient", 200),
    ("hero_preset_add_item_id_2", GEM), ("hero_preset_add_item_count_2", 100),
    ("hero_preset_add_item_id_3", GEM), ("hero_preset_add_item_count_3", 200),
    ("hero_preset_add_item_id_4", GEM), ("hero_preset_add_item_count_4", 300),
    ("newbieattendance_date", 7), ("newbieattendance_reward_item_id", GEM),
    ("newbieattendance_reward_item_count", 300), ("newbie_limit_time", 7),
    ("nickname_change_item_id", GEM), ("nickname_change_item_count", 100),
    ("roulette_ad_daily_limit", 5), ("roulette_ad_reset_Interval", 30), ("playspeed_ad_reset_Interval", 60),
    ("worldtree_cost_reset", 100), ("Friend/Gift_Value", 10), ("Friend/Receive_Value", 5),
    ("unlock_gem_sec_step_1", 0.02), ("unlock_gem_sec_step_2", 0.015), ("unlock_gem_sec_step_3", 0.01),
    ("merchant_reset_silver", 2), ("merchant_da_slot_num", 3), ("merchant_slot3_ad_rate", 30),
    ("shop_daily_reset_ad_limit", 1), ("shop_daily_reset_item_limit", 3),
    ("shop_daily_reset_item_id", GEM), ("shop_daily_reset_item_count", 20),
] + [(f"artifactpoten_gacha_price_lock_{n}", 10 * 2 ** n) for n in range(0, 4)] \
  + [(f"artifact_disassemble_item_count_grade_{g}", 5 * 2 ** (g - 1)) for g in range(1, 6)]
table("Const", [{"const_id": n, "const_type": key, "const_val": float(val)}
                for n, (key, val) in enumerate(CONSTS, start=1)])
ZONES = [("UTC", 0), ("Asia/Seoul", 32400), ("Asia/Tokyo", 32400), ("Asia/Taipei", 28800),
         ("Europe/London", 0), ("Europe/Berlin", 3600), ("America/Sao_Paulo", -10800),
         ("America/New_York", -18000), ("America/Los_Angeles", -28800)]
table("TimeZoneTable", [{"idx": n, "TimeZoneId": zone, "Time": offset} for n, (zone, offset) in enumerate(ZONES, 1)])
table("ForbiddenWordTable", [{"key": str(n), "val": w} for n, w in enumerate(["badword", "cheater", "scam"], 1)])
