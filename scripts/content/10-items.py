# The content set: items and currencies. Run through scripts/gen-content.py, in file-name order, in one namespace.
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
