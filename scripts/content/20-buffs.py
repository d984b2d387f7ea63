# The content set: buffs. Run through scripts/gen-content.py, in file-name order, in one namespace.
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
