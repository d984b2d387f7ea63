# The content set: boxes, roulette, account. Run through scripts/gen-content.py, in file-name order, in one namespace.
BOXES = [
    (7001, 0, 1, ("Wooden Box", "나무 상자", "木の箱", "木製寶箱", "Caixa de Madeira"),
     ("Opens at once.", "바로 열립니다.", "すぐに開く。", "可立即開啟。", "Abre na hora."), "Icon_Box_Wood"),
    (7002, 3600, 2, ("Silver Box", "은빛 상자", "シルバーボックス", "白銀寶箱", "Caixa de Prata"),
     ("Opens in one hour.", "1시간 뒤에 열립니다.", "1時間後に開く。", "一小時後開啟。", "Abre em uma hora."),
     "Icon_Box_Silver"),
    (7003, 14400, 3, ("Golden Box", "황금 상자", "ゴールドボックス", "黃金寶箱", "Caixa de Ouro"),
     ("Opens in four hours.", "4시간 뒤에 열립니다.", "4時間後に開く。", "四小時後開啟。", "Abre em quatro horas."),
     "Icon_Box_Gold"),
]
table("Randombox", [{"randombox_id": bid, "unlock_time": unlock, "tier": tier,
                     "randombox_name": text5(f"Randombox/Name/{bid}", names),
                     "randombox_desc": text5(f"Randombox/Desc/{bid}", descs), "randombox_Icon": icon}
                    for bid, unlock, tier, names, descs, icon in BOXES])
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
contains.append({"randomboxcontain_id": 7003 * 10 + 3, "randombox_id": 7003, "item_category": ["Spirit"],
                 "item_ids": [4002], "item_counts_min": [1], "item_counts_max": [1], "hero_count": 0,
                 "hero_rates": [], "randomboxcontain_rate": 5.0})
contains.append({"randomboxcontain_id": 7002 * 10 + 3, "randombox_id": 7002, "item_category": ["Artifact"],
                 "item_ids": [5011], "item_counts_min": [1], "item_counts_max": [1], "hero_count": 0,
                 "hero_rates": [], "randomboxcontain_rate": 10.0})
table("RandomboxContain", contains)
table("Roulette", [{"roulette_id": n, "reward_category": cat, "reward_ids": rid, "reward_count": count,
                    "reward_rate": rate}
                   for n, (cat, rid, count, rate) in enumerate([
                       ("Currency", GOLD, 500, 30.0), ("Currency", GEM, 10, 15.0), ("Currency", GOLD, 1000, 20.0),
                       ("Currency", EXP_HERO, 200, 15.0), ("Randombox", 7001, 1, 10.0), ("Currency", GEM, 50, 4.0),
                       ("Currency", ITEM_ID["Ticket_Stage"], 5, 5.0), ("Randombox", 7002, 1, 1.0)], start=1)])
ACCOUNT_MAX = 50
table("Account", [{"account_lv": lv, "required_exp": 0 if lv == ACCOUNT_MAX else 100 * lv + 10 * lv * lv,
                   "reward_item_id": [GEM, GOLD, ITEM_ID["Ticket_Stage"]] if lv % 5 == 0 else [GEM, GOLD],
                   "reward_item_count": [20 * lv, 500 * lv, 10] if lv % 5 == 0 else [20 * lv, 500 * lv]}
                  for lv in range(1, ACCOUNT_MAX + 1)])
