# The content set: spirits. Run through scripts/gen-content.py, in file-name order, in one namespace.
SPIRITS = [
    # id, names (en, ko, jp, tw, pt), attribute, unlock, unlock id, unlock value, skill (en, ko, jp, tw, pt)
    (1000, ("Lumi", "루미", "ルミ", "露米", "Lumi"), "White", "None", 0, 0,
     ("Starfall", "별똥별", "スターフォール", "星落", "Chuva de Estrelas")),
    (4001, ("Sylph", "실프", "シルフ", "西爾芙", "Sílfide"), "White", "None", 0, 0,
     ("Gale Storm", "질풍", "疾風の嵐", "疾風暴", "Tempestade de Vento")),
    (4002, ("Ifrit", "이프리트", "イフリート", "伊夫利特", "Ifrit"), "Red", "Stage_Clear", 1, 3,
     ("Inferno", "지옥불", "インフェルノ", "煉獄", "Inferno")),
]
SPIRIT_DESC = ("{0}, a spirit of the old forest.", "오래된 숲의 정령, {1}.", "古き森の精霊、{2}。", "古老森林的精靈{3}。",
               "{4}, um espírito da floresta antiga.")
SPIRIT_SKILL_DESC = ("Strikes every enemy on the field.", "전장의 모든 적을 공격합니다.", "戦場のすべての敵を攻撃する。",
                     "攻擊戰場上的所有敵人。", "Atinge todos os inimigos do campo.")
SPIRIT_PASSIVES = [
    ("Silver_Stage_Start_INC", 1, ("Silver Blessing", "은화의 축복", "銀貨の祝福", "銀幣祝福", "Bênção de Prata"),
     ("Start the battle with more silver.", "더 많은 실버를 가지고 전투를 시작합니다.", "より多くのシルバーでバトルを始める。",
      "以更多銀幣開始戰鬥。", "Comece a batalha com mais prata.")),
    ("Equip_Armor_HP_INC", 5, ("Armor Blessing", "갑옷의 축복", "鎧の祝福", "鎧甲祝福", "Bênção da Armadura"),
     ("Armor raises HP even more.", "갑옷의 HP 증가량이 더 커집니다.", "鎧によるHP上昇がさらに大きくなる。",
      "鎧甲提升的HP更多。", "A armadura aumenta ainda mais o HP.")),
]
spirits, spirit_attacks = [], []
for sid, names, attr, lock, lock_id, lock_val, skill in SPIRITS:
    skill_id = sid * 100 + 1
    spirits.append({
        "spirit_id": sid, "unlock_mission_type": lock, "unlock_mission_id": lock_id,
        "unlock_mission_val": lock_val, "attribute": attr, "lv_max": 10, "skill_attack_id": skill_id,
        "res_scale": 1.0, "res_name": names[0], "spirit_name": text5(f"Spirit/Name/{sid}", names),
        "spirit_desc": text5(f"Spirit/Desc/{sid}", fill(SPIRIT_DESC, *names)),
    })
    spirit_attacks.append({
        "spiritattack_id": skill_id, "attack_mom_id": sid, "unlock_spirit_lv": 1, "attack_grade": "Skill",
        "target_type": "Enemy", "target_priority": "All", "target_range_type": "All", "target_range": 0,
        "target_count": 5, "attack_type": "Damage", "buff_type": "None", "attack_time": 0.0,
        "attack_time_lv_plus": 0.0, "attack_val": 200.0, "attack_val_lv_plus": 10.0, "attack_splash_rate": 0.0,
        "attack_hit_count": 1, "cooltime": 20.0, "attack_name": text5(f"SpiritAttack/Name/{skill_id}", skill),
        "attack_desc": text5("SpiritAttack/Desc/Skill", SPIRIT_SKILL_DESC),
        "spiritattack_icon": f"Icon_SpiritAttack_{skill_id}", "slot": 1,
    })
    for slot, (btype, unlock, pnames, pdesc) in enumerate(SPIRIT_PASSIVES, start=1):
        aid = sid * 100 + 10 + slot
        spirit_attacks.append({
            "spiritattack_id": aid, "attack_mom_id": sid, "unlock_spirit_lv": unlock, "attack_grade": "Normal",
            "target_type": "Ally", "target_priority": "All", "target_range_type": "All", "target_count": 0,
            "attack_type": "Buff", "buff_type": btype, "attack_time": 0.0, "attack_time_lv_plus": 0.0,
            "attack_val": 2.0, "attack_val_lv_plus": 1.0, "attack_splash_rate": 0.0, "attack_hit_count": 0,
            "cooltime": 0.0, "attack_name": text5(f"SpiritAttack/Name/Passive/{btype}", pnames),
            "attack_desc": text5(f"SpiritAttack/Desc/Passive/{btype}", pdesc),
            "spiritattack_icon": f"Icon_SpiritAttack_{aid}", "slot": slot,
        })
table("Spirit", spirits)
table("SpiritAttack", spirit_attacks)
table("SpiritLv", [{"spiritlv_id": lv, "cost_spirit_count": lv, "cost_item_id": [GOLD, ITEM_ID["EXP_Spirit"]],
                    "cost_item_count": [1000 * lv, 50 * lv], "artifact_slot_open_num": 1 if lv < 5 else 2}
                   for lv in range(1, 11)])
