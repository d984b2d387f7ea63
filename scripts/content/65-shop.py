# The content set: shop. Run through scripts/gen-content.py, in file-name order, in one namespace.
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


# The club runs for seven days of minutes from its purchase and mails one reward a day; the free pass row
# on sale marks the running season (every player holds it; it is not sold in the shop's lists).
CLUB_MINUTES = 7 * 24 * 60

table("Shop", [
    shop(8000, "Special", "Pass", "Onetime", 1, ("Free", 0, 0), [("SeasonPass", 0, 0)], "Season Pass", ALWAYS),
    shop(8001, "Special", "Pass", "Onetime", 1, ("Cash", 0, 0), [("SeasonPass", 1, 1)], "Season Pass", ALWAYS),
    shop(8002, "Special", "AdsFree", "Onetime", 1, ("Cash", 0, 0), [("AdsFree", 1, 1)], "No Ads"),
    shop(8003, "Item", "Gem", "None", 0, ("Cash", 0, 0), [("Currency", ITEM_ID["Gem_Cash"], 300)], "Gem Pouch"),
    shop(8004, "Item", "Gold", "Daily", 5, ("Currency", GEM, 50), [("Currency", GOLD, 10000)], "Gold Sack"),
    shop(8005, "Item", "Ticket", "Daily", 3, ("Currency", GEM, 30), [("Currency", ITEM_ID["Ticket_Stage"], 5)],
         "Stage Tickets"),
    shop(8006, "Item", "RandomBox", "None", 0, ("Currency", GEM, 100), [("Randombox", 7002, 1)], "Silver Box"),
    shop(8007, "Daily", "AccountDaily", "Daily", 1, ("Currency", GEM, 40), [("Hero", 1006, 1)], "Kael Copy"),
    shop(8008, "Package", "Club", "Purchase", CLUB_MINUTES, ("Cash", 0, 0), [("Currency", ITEM_ID["Gem_Cash"], 100)],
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
