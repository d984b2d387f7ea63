# The content set: stages. Run through scripts/gen-content.py, in file-name order, in one namespace.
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
