#!/usr/bin/env python3
"""Writes the game's first data set: every game table under content/tables/ in the game-table format
({"rows": [{column: {"S": text}}]}) and the built-in text table content/text/text.json.

The tables are described here as Python data so the set grows by adding rows, not by changing format.
Run from anywhere: python3 scripts/gen-content.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(ROOT, "content", "tables")
TEXT = os.path.join(ROOT, "content", "text")

texts = {}  # key -> English text, in first-use order


def text(key, english):
    texts.setdefault(key, english)
    return key


def cell(value):
    """The text of one game cell; None means the column is left out of the row."""
    if value is None:
        return None
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return str(int(value)) if value.is_integer() else repr(value)
    if isinstance(value, (list, tuple)):
        if not value:
            return None
        if isinstance(value[0], (list, tuple)):
            return ",".join("[" + ",".join(cell(v) for v in group) + "]" for group in value)
        return ",".join(cell(v) for v in value)
    return str(value)


def rows_of(rows):
    out = []
    for row in rows:
        cells = {}
        for column, value in row.items():
            t = cell(value)
            if t is not None:
                cells[column] = {"S": t}
        out.append(cells)
    return {"rows": out}


tables = {}


def table(name, rows):
    tables[name] = rows


# ---------------------------------------------------------------- items and currencies
CURRENCIES = [
    # item_type, name, count_def, count_max, charge_type, interval, charge_time, charge_count, tier
    ("EXP", "Account EXP", 0, -1, "None", "None", 0, 0, 1),
    ("EXP_Hero", "Hero EXP", 0, -1, "None", "None", 0, 0, 2),
    ("EXP_Spirit", "Spirit EXP", 0, -1, "None", "None", 0, 0, 2),
    ("WorldTree_Point", "World Tree Point", 0, -1, "None", "None", 0, 0, 3),
    ("PP", "Pass Point", 0, -1, "None", "None", 0, 0, 2),
    ("Gem", "Gem", 100, -1, "None", "None", 0, 0, 3),
    ("Gem_Cash", "Paid Gem", 0, -1, "None", "None", 0, 0, 3),
    ("Mileage", "Mileage", 0, -1, "None", "None", 0, 0, 2),
    ("Gold", "Gold", 1000, -1, "None", "None", 0, 0, 1),
    ("Token_Event", "Event Token", 0, -1, "None", "None", 0, 0, 2),
    ("Token_Mission_Beginner", "Beginner Token", 0, -1, "None", "None", 0, 0, 2),
    ("Artifact_Powder", "Artifact Powder", 0, -1, "None", "None", 0, 0, 3),
    ("Ticket_Stage", "Stage Ticket", 30, 30, "Account", "Sec", 600, 1, 1),
    ("Ticket_Gold", "Gold Dungeon Ticket", 3, 3, "Server", "Daily", 0, 3, 2),
    ("Ticket_EXP_Hero", "Hero EXP Dungeon Ticket", 3, 3, "Server", "Daily", 0, 3, 2),
    ("Ticket_Artifact", "Artifact Dungeon Ticket", 3, 3, "Server", "Daily", 0, 3, 2),
    ("Silver", "Silver", 0, -1, "None", "None", 0, 0, 1),
]
BATTLE_ITEMS = [
    "Hero_RatingUp_Under_2", "Hero_RatingUp_Under_4", "Hero_RatingUp_Under_6", "Hero_RatingUp_Summon_2",
    "Hero_RatingUp_Summon_4", "Hero_RatingUp_Summon_6", "Hero_RatingUp_Random", "Slot_Expansion",
    "Life_Recovery",
]
ITEM_ID = {}  # item type name -> item_id (currencies use their balance number)
items = []
for number, (itype, name, cdef, cmax, ctype, interval, ctime, ccount, tier) in enumerate(CURRENCIES, start=1):
    ITEM_ID[itype] = number
    items.append({
        "item_id": number, "item_name": text(f"Item/Name/{number}", name),
        "item_desc": text(f"Item/Desc/{number}", f"{name}."), "tier": tier, "item_category": "Currency",
        "item_type": itype, "link_chart_id": 0, "count_def": cdef, "count_max": cmax, "charge_type": ctype,
        "charge_Interval": interval, "charge_time": ctime, "charge_count": ccount, "showing_order": number,
        "item_icon": f"Icon_Item_{itype}",
    })
for offset, itype in enumerate(BATTLE_ITEMS):
    number = 18 + offset
    ITEM_ID[itype] = number
    items.append({
        "item_id": number, "item_name": text(f"Item/Name/{number}", itype.replace("_", " ")),
        "item_desc": text(f"Item/Desc/{number}", "A battle item."), "tier": 2, "item_category": "BattleItem",
        "item_type": itype, "link_chart_id": 0, "count_def": 0, "count_max": -1, "charge_type": "None",
        "charge_Interval": "None", "showing_order": number, "item_icon": f"Icon_Item_{itype}",
    })
# rows that stand for an entry of another table (link_chart_id): a reward of the Item id gives that entry
for number, category, link, name in ((100, "Randombox", 7002, "Silver Box"), (101, "Hero", 1006, "Kael")):
    items.append({
        "item_id": number, "item_name": text(f"Item/Name/{number}", name),
        "item_desc": text(f"Item/Desc/{number}", f"{name}."), "tier": 2, "item_category": category,
        "item_type": "None", "link_chart_id": link, "count_def": 0, "count_max": -1, "charge_type": "None",
        "charge_Interval": "None", "showing_order": number, "item_icon": f"Icon_Item_{number}",
    })
table("Item", items)
GEM, GOLD, EXP, EXP_HERO, WT_POINT, PP = (ITEM_ID[k] for k in ("Gem", "Gold", "EXP", "EXP_Hero",
                                                                "WorldTree_Point", "PP"))

# ---------------------------------------------------------------- buffs
BUFFS = [
    # id, name, type, effect, trigger, rate, duration, val, target, data type
    (1, "Attack Up", "ATK_INC", "Buff", "Always", 100, 5, 0, "Ally", "Percent"),
    (2, "Haste", "SPD_Attack_INC", "Buff", "Always", 100, 5, 0, "Ally", "Percent"),
    (3, "Stun", "Stun", "Debuff", "Always", 100, 0, 1, "Enemy", "Value"),
    (4, "Shield", "Shield", "Buff", "Always", 100, 0, 0, "Self", "Value"),
    (5, "Slow", "Slow", "Debuff", "Always", 100, 3, 0, "Enemy", "Percent"),
    (6, "Sturdy", "HP_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (7, "Sharp", "ATK_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (8, "Swift", "SPD_Attack_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (9, "Poison", "Dot", "Debuff", "Always", 100, 3, 0, "Enemy", "Value"),
    (10, "Keen Eye", "CRI_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (11, "Fury", "DMG_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (12, "Evasion", "Dodge_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (13, "Armor Smith", "Equip_Armor_HP_INC", "Buff", "Battle_Start", 100, 0, 0, "Ally", "Percent"),
    (14, "Silver Purse", "Silver_Stage_Start_INC", "Buff", "Battle_Start", 100, 0, 0, "Ally", "Value"),
    (15, "Lost Life", "Life_Decrease_Val", "Debuff", "Always", 100, 0, 0, "Ally", "Value"),
    (16, "Stronger Foes", "Enemy_LevelUp", "Debuff", "Always", 100, 0, 0, "Enemy", "Value"),
    (17, "Regeneration", "Hot", "Buff", "Always", 100, 5, 0, "Ally", "Percent"),
    (18, "Invincible", "Invincible", "Buff", "Skill_Success", 100, 2, 0, "Self", "Value"),
    (19, "Critical Edge", "CRI_DMG_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (20, "Mana Flow", "MP_Charge_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
]
buffs = []
for bid, name, btype, effect, trigger, rate, duration, val, target, dtype in BUFFS:
    buffs.append({
        "buff_id": bid, "buff_name": text(f"Buff/Name/{bid}", name), "buff_type": btype, "buff_effect": effect,
        "buff_trigger": trigger, "buff_rate": float(rate), "buff_duration": float(duration),
        "buff_val": float(val), "buff_target_type": target, "buff_target_priority": "All",
        "buff_data_type": dtype, "buff_val_max": 0.0, "buff_data_round": 0, "buff_icon": f"Icon_Buff_{btype}",
        "buff_desc": text(f"Buff/Desc/{bid}", name + ": {0} for {1} seconds."), "sringarray_id": 1,
        "cooltime": 0.0,
    })
table("Buff", buffs)
table("StringArray", [
    {"stringarray_id": 1, "reference_table": "Buff", "reference_column": ["buff_val", "buff_duration"]},
    {"stringarray_id": 2, "reference_table": "Artifact", "reference_column": ["buff_val", "buff_rate"]},
    {"stringarray_id": 3, "reference_table": "Artifact", "reference_column": ["buff_val", "buff_time", "cooltime"]},
])

# ---------------------------------------------------------------- heroes and their attacks
HERO_LV_MAX = 10
HEROES = [
    # id, name, tier, attribute, class, default, hp, atk, spd_move, spd_attack, range, skill kind
    (1001, "Levi", 1, "White", "Melee", True, 520, 42, 1.0, 1.0, 1, "Damage"),
    (1002, "Aria", 1, "Red", "Ranger", True, 380, 48, 1.0, 1.1, 3, "Damage"),
    (1003, "Bram", 1, "Blue", "Tanker", True, 760, 30, 0.9, 0.9, 1, "Buff"),
    (1004, "Selene", 2, "Black", "Support", False, 450, 36, 1.0, 1.0, 3, "Heal"),
    (1005, "Torin", 2, "Yellow", "Melee", False, 640, 55, 1.1, 1.0, 1, "Damage"),
    (1006, "Kael", 3, "Red", "Ranger", False, 520, 70, 1.0, 1.2, 4, "Damage"),
    (1007, "Mira", 4, "White", "Support", False, 700, 80, 1.0, 1.1, 3, "Buff"),
]
heroes, attacks, skins = [], [], []


def attack_row(aid, mom, level, grade, kind, reach, val, name, buff_id=0, cost_mp=0.0, cool=0.0):
    return {
        "attack_id": aid, "attack_name": text(f"Attack/Name/{aid}", name), "attack_mom_id": mom,
        "attack_lv": level, "attack_grade": grade, "attack_type": kind, "attack_buff_id": buff_id,
        "search_range_type": "Square", "search_range": reach,
        "target_type": "Ally" if kind in ("Heal", "Buff") else "Enemy",
        "target_priority": "HPLow" if kind == "Heal" else "Near", "target_direct": "All", "target_count": 1,
        "target_range_type": "Square", "target_range": 0 if grade == "Normal" else 1, "attack_val": float(val),
        "attack_splash_rate": 0.0 if grade == "Normal" else 50.0, "attack_hit_count": 1,
        "poten01_buff_id": 10 if grade == "Skill" and level >= 5 else 0,
        "poten01_val": 5.0 if grade == "Skill" and level >= 5 else 0.0,
        "cost_mp": float(cost_mp), "charge_mp": 10.0, "showing_lv_buff": 5, "attack_icon": f"Icon_Attack_{aid}",
        "attack_desc": text(f"Attack/Desc/{aid}", f"{name}."), "cooltime": float(cool),
    }


for hid, name, tier, attr, cls, default, hp, atk, smove, satk, reach, skill in HEROES:
    basic = hid * 100 + 1
    heroes.append({
        "tier": tier, "attribute": attr, "lv_max": HERO_LV_MAX, "hp": float(hp), "hp_lv_add": float(hp // 10),
        "atk": float(atk), "atk_lv_add": float(atk // 10), "spd_move": smove, "spd_attack": satk,
        "mp_charge": 5.0, "mp_dmg": 0.1, "dodge": 5.0, "dodge_lv_add": 0.1, "resistance": 5.0,
        "resistance_lv_add": 0.1, "cri": 10.0, "cri_lv_add": 0.2, "cri_dmg": 50.0, "cri_dmg_lv_add": 1.0,
        "basic_attack_id": basic, "skill_attack_id": hid * 100 + 11, "res_name": name, "res_scale": 1.0,
        "hero_id": hid, "hero_name": text(f"Hero/Name/{hid}", name),
        "hero_resource": name, "hero_desc": text(f"Hero/Desc/{hid}", f"The story of {name}."),
        "hero_class": cls, "default_use": default, "showing_use": True, "contain_hero_id": 0,
    })
    attacks.append(attack_row(basic, hid, 1, "Normal", "Damage", reach, 100, f"{name} Strike"))
    buff = 1 if skill == "Buff" else 0
    for level in range(1, HERO_LV_MAX + 1):
        attacks.append(attack_row(hid * 100 + 10 + level, hid, level, "Skill", skill, reach + 1,
                                  150 + 10 * (level - 1), f"{name} Skill", buff_id=buff, cost_mp=100, cool=3))
    skins.append({
        "heroskin_id": hid * 10 + 1, "heroskin_name": text(f"HeroSkin/Name/{hid * 10 + 1}", f"{name} Festival"),
        "heroskin_desc": text(f"HeroSkin/Desc/{hid * 10 + 1}", f"{name} dressed for the festival."),
        "tier": tier, "hero_id": hid, "skin_num": 1, "res_name": name,
    })
table("Hero", heroes)
table("Attack", attacks)
table("HeroSkin", skins)

hero_lv = []
for level in range(1, HERO_LV_MAX + 1):
    row = {"herolv_id": level}
    for tier in range(1, 5):
        row[f"tier_{tier}_hero_count"] = level
        row[f"tier_{tier}_item_ids"] = ["Gold", "EXP_Hero"]
        row[f"tier_{tier}_item_counts"] = [500 * level * tier, 100 * level * tier]
    hero_lv.append(row)
table("HeroLv", hero_lv)


def rating_rows(key):
    return [{key: g, "hp_inc": 20 * (g - 1), "atk_inc": 20 * (g - 1), "spd_move_inc": 0,
             "spd_attack_inc": 5 * (g - 1), "mp_charge_inc": 5 * (g - 1), "dmg_random_inc": 5.0 + g,
             "ratingup_inc": 10 * g} for g in range(1, 8)]


table("HeroRating", rating_rows("herorating_id"))
table("EnemyRating", rating_rows("enemyrating_id"))

# ---------------------------------------------------------------- enemies
ENEMIES = [
    (2001, "Slime", "Normal", "Tanker", 300, 20, 1, "Blue"),
    (2002, "Goblin", "Normal", "Melee", 260, 28, 1, "Yellow"),
    (2003, "Goblin Archer", "Normal", "Ranger", 200, 30, 3, "Red"),
    (2004, "Orc Captain", "Elite", "Melee", 900, 45, 1, "Black"),
    (2005, "Ember Drake", "Boss", "Ranger", 3000, 70, 3, "Red"),
]
enemies, enemy_attacks = [], []
for eid, name, etype, cls, hp, atk, reach, attr in ENEMIES:
    enemies.append({
        "tier": 1, "attribute": attr, "lv_max": 30, "hp": float(hp), "hp_lv_add": float(hp // 10),
        "atk": float(atk), "atk_lv_add": float(atk // 10), "spd_move": 1.0, "spd_attack": 1.0,
        "mp_charge": 5.0, "mp_dmg": 0.1, "dodge": 0.0, "resistance": 0.0, "cri": 5.0, "cri_dmg": 50.0,
        "basic_attack_id": eid * 100 + 1, "skill_attack_id": eid * 100 + 2, "res_name": name.replace(" ", ""),
        "res_scale": 1.5 if etype == "Boss" else 1.0, "enemy_id": eid, "enemy_type": etype,
        "enemy_name": text(f"Enemy/Name/{eid}", name), "enemy_resource": name.replace(" ", ""),
        "enemy_story": text(f"Enemy/Story/{eid}", f"A {name.lower()} of the wilds."), "enemy_class": cls,
    })
    enemy_attacks.append(attack_row(eid * 100 + 1, eid, 1, "Normal", "Damage", reach, 100, f"{name} Attack"))
    enemy_attacks.append(attack_row(eid * 100 + 2, eid, 1, "Skill", "Damage", reach + 1, 180, f"{name} Fury",
                                    cost_mp=100, cool=4))
table("Enemy", enemies)
table("EnemyAttack", enemy_attacks)

# ---------------------------------------------------------------- equipment
EQUIP_KINDS = [("Armor", 1, 6), ("Sword", 2, 7), ("Bow", 3, 8)]
equips = []
for kind, number, buff in EQUIP_KINDS:
    for tier in range(1, 5):
        eid = 3000 + number * 10 + tier
        equips.append({
            "equip_id": eid, "dungeon_type": "Stage", "equip_type": kind, "tier": tier, "buff_id": buff,
            "buff_val": float(5 * tier), "equip_name": text(f"Equip/Name/{eid}", f"{kind} +{tier}"),
            "equip_desc": text(f"Equip/Desc/{eid}", "Raises a stat by {0}%."), "equip_icon": f"Icon_{kind}_{tier}",
        })
table("Equip", equips)
options = []
for kind, number, _ in EQUIP_KINDS:
    for slot, (buff, tier_min, rates) in enumerate([(10, 1, [50, 40, 30, 20]), (11, 2, [0, 30, 30, 30]),
                                                     (12, 3, [0, 0, 20, 30]), (19, 1, [30, 30, 20, 20])]):
        options.append({
            "equipoption_id": 3500 + number * 10 + slot, "dungeon_type": "Stage", "equip_type": kind,
            "buff_id": buff, "buff_vals": [2.0, 4.0, 6.0, 8.0, 10.0], "tier_min": tier_min,
            "tier_rates": [float(r) for r in rates],
        })
table("EquipOption", options)

# ---------------------------------------------------------------- spirits
SPIRITS = [(4001, "Sylph", "White", "None", 0, 0), (4002, "Ifrit", "Red", "Stage_Clear", 1, 3)]
spirits, spirit_attacks = [], []
for sid, name, attr, lock, lock_id, lock_val in SPIRITS:
    spirits.append({
        "spirit_id": sid, "unlock_mission_type": lock, "unlock_mission_id": lock_id,
        "unlock_mission_val": lock_val, "attribute": attr, "lv_max": 10, "skill_attack_id": sid * 100 + 1,
        "res_scale": 1.0, "res_name": name, "spirit_name": text(f"Spirit/Name/{sid}", name),
        "spirit_desc": text(f"Spirit/Desc/{sid}", f"{name}, a spirit of the old forest."),
    })
    spirit_attacks.append({
        "spiritattack_id": sid * 100 + 1, "attack_mom_id": sid, "unlock_spirit_lv": 1, "attack_grade": "Skill",
        "target_type": "Enemy", "target_priority": "All", "target_range_type": "All", "target_range": 0,
        "target_count": 5, "attack_type": "Damage", "buff_type": "None", "attack_time": 0.0,
        "attack_time_lv_plus": 0.0, "attack_val": 200.0, "attack_val_lv_plus": 10.0, "attack_splash_rate": 0.0,
        "attack_hit_count": 1, "cooltime": 20.0, "attack_name": text(f"SpiritAttack/Name/{sid * 100 + 1}", f"{name} Storm"),
        "attack_desc": text(f"SpiritAttack/Desc/{sid * 100 + 1}", "Strikes every enemy."),
        "spiritattack_icon": f"Icon_SpiritAttack_{sid * 100 + 1}", "slot": 1,
    })
    for slot, (btype, unlock) in enumerate([("Silver_Stage_Start_INC", 1), ("Equip_Armor_HP_INC", 5)], start=1):
        aid = sid * 100 + 10 + slot
        spirit_attacks.append({
            "spiritattack_id": aid, "attack_mom_id": sid, "unlock_spirit_lv": unlock, "attack_grade": "Normal",
            "target_type": "Ally", "target_priority": "All", "target_range_type": "All", "target_count": 0,
            "attack_type": "Buff", "buff_type": btype, "attack_time": 0.0, "attack_time_lv_plus": 0.0,
            "attack_val": 2.0, "attack_val_lv_plus": 1.0, "attack_splash_rate": 0.0, "attack_hit_count": 0,
            "cooltime": 0.0, "attack_name": text(f"SpiritAttack/Name/{aid}", btype.replace("_", " ")),
            "attack_desc": text(f"SpiritAttack/Desc/{aid}", "A passive bonus for the whole battle."),
            "spiritattack_icon": f"Icon_SpiritAttack_{aid}", "slot": slot,
        })
table("Spirit", spirits)
table("SpiritAttack", spirit_attacks)
table("SpiritLv", [{"spiritlv_id": lv, "cost_spirit_count": lv, "cost_item_id": [GOLD, ITEM_ID["EXP_Spirit"]],
                    "cost_item_count": [1000 * lv, 50 * lv], "artifact_slot_open_num": 1 if lv < 5 else 2}
                   for lv in range(1, 11)])

# ---------------------------------------------------------------- artifacts
artifacts = []
for n, (name, condition, btype, buff) in enumerate([
        ("Amber Charm", "Round_Start", "ATK_INC", 1), ("Frost Bell", "Active", "Slow", 5),
        ("Sun Crest", "Normal", "CRI_INC", 10), ("Old Root", "Hp_Under", "Hot", 17)], start=1):
    for rating in range(1, 4):
        aid = 5000 + n * 10 + rating
        artifacts.append({
            "artifact_id": aid, "artifact_sort": n, "rating": rating, "rating_up_cost_artifact": 2,
            "artifactpoten_slot_per": [60.0, 30.0, 10.0], "target_type": "Ally", "target_priority": "All",
            "condition": condition, "condition_val": 30.0 if condition == "Hp_Under" else 0.0, "buff_id": buff,
            "buff_type": btype, "buff_time": 5.0, "buff_val": float(5 * rating), "buff_val_max": 0.0,
            "buff_target_count": 0, "buff_cost": 0, "buff_rate": 100.0, "cooltime": 10.0, "buff_stack": 1,
            "artifact_icon": f"Icon_Artifact_{n}", "artifact_name": text(f"Artifact/Name/{aid}", name),
            "artifact_desc": text(f"Artifact/Desc/{aid}", name + ": {0}% with a {1}% chance."),
            "sringarray_id": 2,
        })
table("Artifact", artifacts)
table("ArtifactPoten", [
    {"artifactpoten_id": 6000 + n, "buff_type": btype, "buff_id": buff, "artifactpoten_sort_rate": 20.0,
     "grade_rate": [50.0, 30.0, 15.0, 5.0], "grade_section_val": [1.0, 3.0, 6.0, 10.0, 15.0],
     "buff_name": text(f"ArtifactPoten/Name/{6000 + n}", btype.replace("_", " ")),
     "artifactpoten_desc": text(f"ArtifactPoten/Desc/{6000 + n}", "Raises a stat by {0}%.")}
    for n, (btype, buff) in enumerate([("ATK_INC", 1), ("SPD_Attack_INC", 2), ("CRI_INC", 10),
                                       ("DMG_INC", 11), ("Dodge_INC", 12)], start=1)])

STATS = ["HP", "ATK", "SPD_Move", "SPD_Attack", "Dodge", "Resistance", "CRI", "CRI_DMG", "MP_Charge", "MP_DMG"]
table("Stat", [{"stat_id": n, "stat_name": text(f"Stat/Name/{n}", s.replace("_", " ")),
                "stat_desc": text(f"Stat/Desc/{n}", s.replace("_", " ") + "."), "stat_type": s,
                "stat_data_type": "Percent" if n > 4 else "Value", "stat_val_def": 0.0, "stat_val_max": 0.0,
                "stat_val_unit": 1.0, "stat_data_round": 1 if n > 2 else 0, "showing_use": True,
                "showing_order": n, "stat_icon": f"Icon_Stat_{s}"} for n, s in enumerate(STATS, start=1)])

# ---------------------------------------------------------------- stages
ENEMY_CELLS = ["F1", "F3", "F5", "G2", "G4", "H3"]
battles = []
battle_id = 1
for battle_type, hard in (("Easy", 0), ("Hard", 1)):
    for chapter in (1, 2):
        for stage in (1, 2, 3):
            for rnd in (1, 2, 3):
                level = (chapter - 1) * 6 + stage * 2 + rnd + hard * 5
                last = rnd == 3
                if last and stage == 3:
                    ids = [2004, 2005, 2004]
                elif last:
                    ids = [2002, 2004, 2003]
                else:
                    ids = [2001, 2002, 2003][: 2 + (rnd - 1)]
                row = {
                    "dungeon_type": "Stage", "stage": stage, "round": rnd, "life": 3,
                    "smelt_tier": 1 if rnd == 1 else 0, "deal_tier": 1 if (rnd == 2 and hard) else 0,
                    "merchant_tier": 1 if rnd == 2 else 0, "silver_success": 3 + rnd, "silver_fail": 2,
                    "enemy_locations": ENEMY_CELLS[: len(ids)], "enemy_lvs": [level] * len(ids), "enemy_ids": ids,
                    "enemy_tiers": [1 + hard + (1 if i == 1 and last else 0) for i in range(len(ids))],
                    "obstacle_locations": ["D3"] if stage == 2 else None, "obstacle_ids": [1] if stage == 2 else None,
                    "battle_id": battle_id, "battle_type": battle_type, "chapter": chapter,
                    "chapter_name": text(f"Battle/Chapter/{chapter}", f"Chapter {chapter}"),
                }
                if rnd >= 2:
                    row["equip_ids"] = [[3011, 3021] for _ in ids]
                    row["reward_equip_rates"] = [[10.0, 5.0] for _ in ids]
                if last:
                    row["reward_item_ids"] = [GOLD, EXP, EXP_HERO]
                    row["reward_item_counts"] = [300 * chapter * (1 + hard), 20 * chapter, 50 * chapter]
                    row["reward_randombox_item_ids"] = [7001, 7002] if stage == 3 else [0]
                    row["reward_randombox_item_rates"] = [80.0, 20.0] if stage == 3 else [100.0]
                battles.append(row)
                battle_id += 1
table("Battle", battles)

table("DungeonGold", [{
    "dungeon_type": "Gold", "stage": 1, "round": 1, "life": 1, "silver_success": 0, "silver_fail": 0,
    "reward_item_ids": [GOLD], "reward_item_counts": [5000], "enemy_locations": ["F2", "F4", "G3"],
    "enemy_lvs": [5, 5, 6], "enemy_ids": [2001, 2002, 2004], "enemy_tiers": [1, 1, 2], "dungeongold_id": 1,
    "start_silver": 10, "limit_time": 60, "smelt_cost": 5}])
table("DungeonBreak", [{
    "dungeon_type": "EXP_Hero", "stage": 1, "round": rnd, "life": 2, "silver_success": 4, "silver_fail": 2,
    "smelt_tier": 1 if rnd == 1 else 0, "reward_item_ids": [EXP_HERO] if rnd == 2 else None,
    "reward_item_counts": [500] if rnd == 2 else None, "dungeonbreak_id": rnd,
    "hero_locations": ["F2", "F4"], "hero_ids": [1004, 1005], "hero_lvs": [3 * rnd, 3 * rnd], "hero_ratings": [rnd, rnd]}
    for rnd in (1, 2)])
table("DungeonRuin", [{
    "dungeon_type": "Artifact", "stage": 1, "round": rnd, "life": 2, "silver_success": 4, "silver_fail": 2,
    "merchant_tier": 1 if rnd == 1 else 0, "enemy_locations": ["F2", "G3"], "enemy_lvs": [4 * rnd, 4 * rnd],
    "enemy_ids": [2002, 2004], "enemy_tiers": [1, rnd],
    "reward_item_ids": [5011, 5021] if rnd == 2 else None, "reward_item_counts": [1, 1] if rnd == 2 else None,
    "item_categorys": ["Artifact", "Artifact"] if rnd == 2 else None,
    "reward_item_rates": [50.0, 20.0] if rnd == 2 else None, "dungeonruin_id": rnd, "smelt_cost": 5,
    "silver_start": 8} for rnd in (1, 2)])
table("DungeonInfor", [
    {"dungeon_id": n, "dungeon_type": kind, "cost_hero_silver": 3, "cost_camp_silver": 5,
     "cost_camp_silver_lv_plus": 2, "cost_equip_silver": 4, "spirit_use": True, "worldtree_use": True,
     "dungeon_name": text(f"Dungeon/Name/{n}", name), "dungeon_desc_1": text(f"Dungeon/Desc/{n}", desc)}
    for n, (kind, name, desc) in enumerate([
        ("Stage", "Adventure", "Clear the chapters."), ("Gold", "Gold Mine", "Defend the tower and collect gold."),
        ("EXP_Hero", "Training Ground", "Fight heroes for hero experience."),
        ("Artifact", "Ancient Ruins", "Search the ruins for artifacts.")], start=1)])

table("Smelt", [
    {"smelt_id": 1, "smelt_tier": 1, "item_type": "Equip", "item_id": 3011, "item_count": 1, "item_rate": 40.0},
    {"smelt_id": 2, "smelt_tier": 1, "item_type": "Equip", "item_id": 3021, "item_count": 1, "item_rate": 40.0},
    {"smelt_id": 3, "smelt_tier": 1, "item_type": "Item", "item_id": ITEM_ID["Life_Recovery"], "item_count": 1,
     "item_rate": 20.0},
    {"smelt_id": 4, "smelt_tier": 2, "item_type": "Equip", "item_id": 3012, "item_count": 1, "item_rate": 50.0},
    {"smelt_id": 5, "smelt_tier": 2, "item_type": "Item", "item_id": ITEM_ID["Hero_RatingUp_Random"],
     "item_count": 1, "item_rate": 50.0},
])
table("Deal", [
    {"deal_id": 1, "deal_tier": 1, "item_type": "Equip", "item_id": 3032, "item_count": 1, "cost_buff_id": 16,
     "cost_buff_val": 1, "cost_buff_round": 2, "item_rate": 50.0},
    {"deal_id": 2, "deal_tier": 1, "item_type": "Item", "item_id": ITEM_ID["Slot_Expansion"], "item_count": 1,
     "cost_buff_id": 15, "cost_buff_val": 1, "cost_buff_round": 1, "item_rate": 50.0},
])
table("Merchant", [
    {"merchant_id": 1, "merchant_tier": 1, "item_type": "Equip", "item_id": 3011, "item_count": 1,
     "cost_silver_count": 3, "item_rate": 40.0, "item_rate_ad": 0.0},
    {"merchant_id": 2, "merchant_tier": 1, "item_type": "Item", "item_id": ITEM_ID["Hero_RatingUp_Under_2"],
     "item_count": 1, "cost_silver_count": 4, "item_rate": 30.0, "item_rate_ad": 0.0},
    {"merchant_id": 3, "merchant_tier": 1, "item_type": "Item", "item_id": ITEM_ID["Life_Recovery"],
     "item_count": 1, "cost_silver_count": 6, "item_rate": 30.0, "item_rate_ad": 0.0},
])

# ---------------------------------------------------------------- boxes, roulette, account
table("Randombox", [
    {"randombox_id": 7001, "unlock_time": 0, "tier": 1, "randombox_name": text("Randombox/Name/7001", "Wooden Box"),
     "randombox_desc": text("Randombox/Desc/7001", "Opens at once."), "randombox_Icon": "Icon_Box_Wood"},
    {"randombox_id": 7002, "unlock_time": 3600, "tier": 2, "randombox_name": text("Randombox/Name/7002", "Silver Box"),
     "randombox_desc": text("Randombox/Desc/7002", "Opens in one hour."), "randombox_Icon": "Icon_Box_Silver"},
    {"randombox_id": 7003, "unlock_time": 14400, "tier": 3, "randombox_name": text("Randombox/Name/7003", "Golden Box"),
     "randombox_desc": text("Randombox/Desc/7003", "Opens in four hours."), "randombox_Icon": "Icon_Box_Gold"},
])
contains = []
for box, scale in ((7001, 1), (7002, 3), (7003, 8)):
    contains.append({"randomboxcontain_id": box * 10 + 1, "randombox_id": box, "item_category": ["Currency"],
                     "item_ids": [GOLD], "item_counts_min": [100 * scale], "item_counts_max": [200 * scale + 1],
                     "hero_count": 1, "hero_rates": [70.0, 25.0, 4.0, 1.0], "randomboxcontain_rate": 70.0})
    contains.append({"randomboxcontain_id": box * 10 + 2, "randombox_id": box,
                     "item_category": ["Currency", "Currency"], "item_ids": [GEM, EXP_HERO],
                     "item_counts_min": [5 * scale, 50 * scale], "item_counts_max": [10 * scale + 1, 100 * scale + 1],
                     "hero_count": 2 if box == 7003 else 0, "hero_rates": [40.0, 40.0, 15.0, 5.0],
                     "randomboxcontain_rate": 30.0})
table("RandomboxContain", contains)
table("Roulette", [{"roulette_id": n, "reward_category": cat, "reward_ids": rid, "reward_count": count,
                    "reward_rate": rate}
                   for n, (cat, rid, count, rate) in enumerate([
                       ("Currency", GOLD, 500, 30.0), ("Currency", GEM, 10, 15.0), ("Currency", GOLD, 1000, 20.0),
                       ("Currency", EXP_HERO, 200, 15.0), ("Randombox", 7001, 1, 10.0), ("Currency", GEM, 50, 4.0),
                       ("Currency", ITEM_ID["Ticket_Stage"], 5, 5.0), ("Randombox", 7002, 1, 1.0)], start=1)])
ACCOUNT_MAX = 10
table("Account", [{"account_lv": lv, "required_exp": 0 if lv == ACCOUNT_MAX else 100 * lv,
                   "reward_item_id": [GEM, GOLD], "reward_item_count": [20 * lv, 500 * lv]}
                  for lv in range(1, ACCOUNT_MAX + 1)])

# ---------------------------------------------------------------- shop
ALWAYS = ("2024-01-01 00:00:00", "2035-01-01 00:00:00")


def shop(sid, category, sub, renew, limit, cost, products, name, start_end=("", ""), label="None", sort=0):
    cost_category, cost_id, cost_count = cost
    return {
        "shop_id": sid, "category": category, "category_sub": sub, "sort_index": sort or sid % 100,
        "purchase_renew_type": renew, "purchase_limit_count": limit, "cost_category": cost_category,
        "cost_id": cost_id, "cost_count": cost_count, "product_categorys": [p[0] for p in products],
        "product_ids": [p[1] for p in products], "product_counts": [p[2] for p in products],
        "unlock_mission_type": "None", "unlock_mission_id": 0, "unlock_mission_value": 0, "unlock_time_limt": 0,
        "purchase_start": start_end[0], "purchase_end": start_end[1], "product_label_type": label,
        "product_label_val": 0, "product_name": text(f"Shop/Name/{sid}", name),
        "product_desc1": text(f"Shop/Desc/{sid}", f"{name}."), "res_name": f"Shop_{sid}",
        "recommend_popup": False, "recommend_mission_type": "None", "recommend_time_limit": 0,
        "purchase_limit_time": 0,
    }


table("Shop", [
    shop(8001, "Special", "Pass", "Onetime", 1, ("Cash", 0, 0), [("SeasonPass", 1, 1)], "Season Pass", ALWAYS),
    shop(8002, "Special", "AdsFree", "Onetime", 1, ("Cash", 0, 0), [("AdsFree", 1, 1)], "No Ads"),
    shop(8003, "Item", "Gem", "None", 0, ("Cash", 0, 0), [("Currency", ITEM_ID["Gem_Cash"], 300)], "Gem Pouch"),
    shop(8004, "Item", "Gold", "Daily", 5, ("Currency", GEM, 50), [("Currency", GOLD, 10000)], "Gold Sack"),
    shop(8005, "Item", "Ticket", "Daily", 3, ("Currency", GEM, 30), [("Currency", ITEM_ID["Ticket_Stage"], 5)],
         "Stage Tickets"),
    shop(8006, "Item", "RandomBox", "None", 0, ("Currency", GEM, 100), [("Randombox", 7002, 1)], "Silver Box"),
    shop(8007, "Daily", "AccountDaily", "Daily", 1, ("Currency", GEM, 40), [("Hero", 1006, 1)], "Kael Copy"),
    shop(8008, "Package", "Club", "Onetime", 1, ("Cash", 0, 0), [("Currency", ITEM_ID["Gem_Cash"], 100)],
         "Seven-Day Club"),
    shop(8009, "Daily", "Daily", "Daily", 1, ("Free", 0, 0), [("Currency", GOLD, 1000)], "Daily Gift",
         label="New"),
])
table("ShopPass", [{"shoppass_id": 100 * n + step, "pass_type": ptype, "shop_id": 8001, "step": step,
                    "reward_category": "Currency", "reward_id": GEM if ptype == "Gold" else GOLD,
                    "reward_count": 20 * step if ptype == "Gold" else 500 * step, "required_pp_count": 100 * step}
                   for n, ptype in enumerate(["Normal", "Gold"], start=1) for step in range(1, 11)])
table("ShopClub", [{"shopclub_id": step, "club_type": "Day7", "shop_id": 8008, "step": step,
                    "reward_categorys": ["Currency"], "reward_ids": [GEM], "reward_counts": [50],
                    "mission_type": "Attendance", "mission_id": 0, "mission_count": step} for step in range(1, 8)])
table("ShopDaily", [{"shopdaily_id": n, "account_lv": 1, "slot_count": n,
                     "product_categorys": [cat], "product_ids": [pid], "product_counts": [count],
                     "cost_types": ["Currency"], "cost_ids": [cost_id], "cost_counts": [cost]}
                    for n, (cat, pid, count, cost_id, cost) in enumerate([
                        ("Currency", GOLD, 5000, GEM, 20), ("Currency", EXP_HERO, 500, GOLD, 2000),
                        ("Randombox", 7001, 1, GEM, 10)], start=1)])

# ---------------------------------------------------------------- missions and events


def triplet(*entries):
    return {"reward_categorys": [e[0] for e in entries], "reward_ids": [e[1] for e in entries],
            "reward_counts": [e[2] for e in entries]}


MISSIONS = [
    (9001, "Daily", "Attendance", 0, 1, False, [("Currency", GEM, 10)], "Log in today"),
    (9002, "Daily", "Stage_Clear", 0, 3, False, [("Currency", GOLD, 1000)], "Clear 3 stages"),
    (9003, "Daily", "Summon_Hero", 0, 20, False, [("Currency", EXP_HERO, 200)], "Summon 20 heroes"),
    (9004, "Daily", "Ad_Watch", 0, 1, True, [("Currency", GEM, 20)], "Watch an advertisement"),
    (9005, "Daily", "Mission_Clear_Daily", 0, 4, False, [("Currency", PP, 100)], "Clear every daily mission"),
    (9101, "Weekly", "Stage_Clear", 0, 20, False, [("Currency", GEM, 50)], "Clear 20 stages"),
    (9102, "Weekly", "Box_Open", 0, 5, False, [("Randombox", 7002, 1)], "Open 5 boxes"),
    (9103, "Weekly", "Mission_Clear_Weekly", 0, 2, False, [("Currency", PP, 300)], "Clear every weekly mission"),
    (9201, "Repeat", "Summon_Hero", 0, 100, False, [("Currency", GOLD, 2000)], "Summon 100 heroes"),
    (9202, "Repeat", "Merchant_Use", 0, 10, False, [("Currency", GEM, 10)], "Trade with the merchant 10 times"),
]
table("Mission", [dict({"mission_id": mid, "category": cat, "mission_type": mtype, "mission_type_id": tid,
                        "mission_value": val, "ads_check": ads, "mission_desc": text(f"Mission/Desc/{mid}", desc),
                        "sort_index": n}, **triplet(*rewards))
                  for n, (mid, cat, mtype, tid, val, ads, rewards, desc) in enumerate(MISSIONS, start=1)])
GUIDE = [
    ("Stage_Clear", 1, 1, "Clear the first stage", ["Guide/Bubble/1a", "Guide/Bubble/1b"]),
    ("Summon_Hero", 0, 3, "Summon three heroes", ["Guide/Bubble/2a"]),
    ("Hero_Lv_Up", 0, 1, "Level up a hero", ["Guide/Bubble/3a"]),
    ("Box_Open", 0, 1, "Open a random box", ["Guide/Bubble/4a"]),
    ("Stage_Clear", 3, 1, "Clear stage 3", ["Guide/Bubble/5a"]),
    ("Spirit_Get", 0, 1, "Meet your spirit", ["Guide/Bubble/6a"]),
]
for n, (_, _, _, desc, bubbles) in enumerate(GUIDE, start=1):
    for b in bubbles:
        text(b, f"{desc}!")
table("GuideMission", [dict({"guidemission_id": 9500 + n, "mission_type": mtype, "mission_type_id": tid,
                             "mission_value": val, "count_check": True,
                             "guidemission_desc": text(f"GuideMission/Desc/{9500 + n}", desc), "step": n,
                             "bubble_texts": bubbles}, **triplet(("Currency", GEM, 10 * n)))
                       for n, (mtype, tid, val, desc, bubbles) in enumerate(GUIDE, start=1)])
table("NewbieAttendance", [dict({"newbieattendance_id": day, "date": day},
                                **triplet(("Currency", GEM if day % 2 else GOLD, 30 if day % 2 else 2000)))
                           for day in range(1, 8)])
newbie = []
for day in range(1, 8):
    for k, (mtype, val, desc) in enumerate([("Stage_Clear", 2 * day, "Clear {} stages"),
                                            ("Summon_Hero", 10 * day, "Summon {} heroes")], start=1):
        nid = 9600 + day * 10 + k
        newbie.append(dict({"newbiemission_id": nid, "date": day, "newbiemission_type": mtype,
                            "newbiemission_type_id": 0, "newbiemission_value": val, "count_check": True,
                            "newbiemission_desc": text(f"NewbieMission/Desc/{nid}", desc.format(val)),
                            "ads_check": False, "sort_index": k},
                           **triplet(("Currency", ITEM_ID["Token_Mission_Beginner"], 10))))
table("NewbieMission", newbie)
table("NewbieMissionAccum", [dict({"newbiemissionaccum_id": n, "newbiemission_clear_count": count},
                                  **triplet(("Currency", GEM, 100 * n)))
                             for n, count in enumerate([4, 8, 14], start=1)])
table("Attendance", [dict({"attendance_id": day, "date": day},
                          **triplet(("Randombox", 7002, 1) if day % 7 == 0 else ("Currency", GOLD, 500 * day)))
                     for day in range(1, 29)])

# ---------------------------------------------------------------- world tree, locks, tuning values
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

# ---------------------------------------------------------------- the texts the game names itself
UI_TEXTS = {
    "Attendance/Message/AlreadyRewarded": "You have already collected today's reward.",
    "Battle/Message/NeedMoreDeploySpace": "There is no room left to deploy.",
    "Common/Ad": "Ad",
    "Common/Day": "d",
    "Common/Free": "Free",
    "Common/Notify/Lack/Curreny": "You do not have enough {0}.",
    "Common/Reward": "Reward",
    "Kestrava/Title": "Kestrava",
    "MainTitle/AdditionDownload/Desc": "New game data is available. Download it now?",
    "MainTitle/AdditionDownload/Info/Data_Cost": "Mobile data charges may apply.",
    "MainTitle/AdditionDownload/Name": "Data download",
    "MainTitle/AppUpgate/Desc/Recommended_Update": "A new version of the game is available. Please update.",
    "MainTitle/LoginFail/Account/Leave": "This account is being withdrawn. It is deleted in {0}. Restore it?",
    "MainTitle/SeverAccess/Desc/GameData_Check": "Checking the game data...",
    "MainTitle/SeverAccess/Desc/Login_Ing": "Signing in...",
    "MainTitle/SeverAccess/Desc/Server_Connecting": "Connecting to the server...",
    "Notification/Message/Randombox": "Your random box is ready to open!",
    "Notification/Message/Roulette": "The roulette is ready for another spin!",
    "Notification/Message/TicketStage": "Your stage tickets are full!",
    "Popup/Notice/Shop/No_Ads_Retry": "No advertisement is available. Please try again later.",
    "Popup/Notice/TermService/None_Service_Required": "Please accept the terms of service and the privacy policy.",
    "Popup/SystemMsg/AnotherDeviceLogin/Desc": "This account signed in on another device.",
    "Popup/SystemMsg/Game_Exit/Desc": "Do you want to quit the game?",
    "Popup/SystemMsg/Game_Exit/Title": "Quit",
    "Popup/SystemMsg/Network_Error/Btn/Retry": "Retry",
    "Popup/SystemMsg/Network_Error/Desc": "The network connection failed. Please try again.",
    "Popup/SystemMsg/Network_Error/Title": "Network error",
    "Popup/SystemMsg/Server_Maintenance/Desc": "The server is under maintenance.",
    "Popup/SystemMsg/Server_Maintenance/Title": "Maintenance",
    "Popup/SystemMsg/Session_Time_Out/Desc": "The session has expired. Please start the game again.",
    "Popup/Terms/AcceptAll": "Accept all",
    "Popup/Terms/Close": "Close",
    "Popup/Terms/Desc": "To play, please accept the terms of service and the privacy policy.",
    "Popup/Terms/Privacy": "Privacy policy",
    "Popup/Terms/Terms": "Terms of service",
    "Popup/Terms/Title": "Terms and privacy",
    "Randombox/Message/NoEmptySlot": "Every box slot is full.",
    "Shop_Name_Pass_Season001_10012": "Season Pass",
    "Shop_Name_Pass_Season001_10013": "Season Passes",
    "Stage/Notify/Cannot/Merge": "These units cannot be merged.",
    "Warning/BoxFull/AskContinueBattle": "Every box slot is full. A box won now will be lost. Continue?",
    "WorldTree/Message/NotEnoughPoint": "Not enough world tree points.",
}
for key, english in UI_TEXTS.items():
    text(key, english)

table("String", [{"key": k, "en": v, "ko": v, "jp": v, "tw": v, "pt": v} for k, v in texts.items()])


def write_json(path, document):
    """One row per line, so a changed row shows as one changed line."""
    (member, rows), = document.items()
    lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows]
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"%s": [\n' % member + ",\n".join(lines) + "\n]}\n")


def main():
    os.makedirs(TABLES, exist_ok=True)
    os.makedirs(TEXT, exist_ok=True)
    for name, rows in tables.items():
        write_json(os.path.join(TABLES, name + ".json"), rows_of(rows))
    write_json(os.path.join(TEXT, "text.json"),
               {"text": [{"key": k, "en": v, "kr": v, "jp": v, "tw": v, "pt": v} for k, v in texts.items()]})
    print(f"{len(tables)} tables, {len(texts)} texts")


if __name__ == "__main__":
    main()
