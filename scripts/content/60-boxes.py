# The content set: boxes, roulette, account. Run through scripts/gen-content.py, in file-name order, in one namespace.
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
