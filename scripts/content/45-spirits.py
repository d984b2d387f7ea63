# The content set: spirits. Run through scripts/gen-content.py, in file-name order, in one namespace.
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
