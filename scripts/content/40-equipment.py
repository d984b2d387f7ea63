# The content set: equipment. Run through scripts/gen-content.py, in file-name order, in one namespace.
EQUIP_KINDS = [("Armor", 1, 6), ("Sword", 2, 7), ("Bow", 3, 8)]
EQUIP_WORDS = {
    "Armor": (("Armor", "갑옷", "アーマー", "鎧甲", "Armadura"),
              ("Raises HP by {0}%.", "HP가 {0}% 증가합니다.", "HPが{0}%上昇する。", "HP提升{0}%。",
               "Aumenta o HP em {0}%.")),
    "Sword": (("Sword", "검", "ソード", "長劍", "Espada"),
              ("Raises attack by {0}%.", "공격력이 {0}% 증가합니다.", "攻撃力が{0}%上昇する。", "攻擊力提升{0}%。",
               "Aumenta o ataque em {0}%.")),
    "Bow": (("Bow", "활", "ボウ", "長弓", "Arco"),
            ("Raises attack speed by {0}%.", "공격 속도가 {0}% 증가합니다.", "攻撃速度が{0}%上昇する。",
             "攻擊速度提升{0}%。", "Aumenta a velocidade de ataque em {0}%.")),
}
equips = []
for kind, number, buff in EQUIP_KINDS:
    for tier in range(1, 5):
        eid = 3000 + number * 10 + tier
        equips.append({
            "equip_id": eid, "dungeon_type": "Stage", "equip_type": kind, "tier": tier, "buff_id": buff,
            "buff_val": float(5 * tier),
            "equip_name": text5(f"Equip/Name/{eid}", tuple(f"{w} +{tier}" for w in EQUIP_WORDS[kind][0])),
            "equip_desc": text5(f"Equip/Desc/{kind}", EQUIP_WORDS[kind][1]), "equip_icon": f"Icon_{kind}_{tier}",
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
