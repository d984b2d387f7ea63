# The content set: equipment. Run through scripts/gen-content.py, in file-name order, in one namespace.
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
