# The content set: chapters and stages, dungeons and the offers between rounds. Run through scripts/gen-content.py, in file-name order, in one namespace.
CHAPTERS = [
    # names (en, ko, jp, tw, pt), normal enemies, elite, boss
    (("Greenwood Road", "초록숲 길", "緑の森の道", "綠林之路", "Estrada do Bosque Verde"), [2001, 2002, 2003, 2006], 2004,
     2005),
    (("Haunted Hollow", "유령의 골짜기", "亡霊の谷", "幽魂谷", "Vale Assombrado"), [2008, 2007, 2013, 2006], 2011, 2018),
    (("Tidewater Coast", "물결 해안", "潮騒の海岸", "潮汐海岸", "Costa das Marés"), [2009, 2012, 2014, 2003], 2015, 2019),
    (("Thunder Peaks", "천둥 봉우리", "雷鳴の峰", "雷鳴峰", "Picos do Trovão"), [2014, 2013, 2010, 2007], 2016, 2020),
    (("Ashen Citadel", "잿빛 성채", "灰燼の城塞", "灰燼要塞", "Cidadela Cinzenta"), [2010, 2012, 2016, 2008], 2017, 2022),
]
STAGES_PER_CHAPTER = 10
ROUNDS_PER_STAGE = 3
# Enemy cells on the enemy side of the field ("x" column digits, "y" row letters from the middle line up).
ENEMY_CELLS = ["F2", "F4", "F6", "G3", "G5", "E4", "G1", "G7"]
BOSS_CELL = "G4"
HARD_LEVELS = 5
CHAPTER_LEVELS = 3  # the first stage of a chapter stands this many levels above the one before


def equip_tier(chapter, hard):
    return min(4, 1 + (chapter - 1) // 2 + hard)


def round_enemies(chapter, stage, rnd):
    """The enemy ids of one round: more enemies as the stage rises, an elite in the fifth and a boss in the last."""
    _, normals, elite, boss = CHAPTERS[chapter - 1]
    count = min(2 + (stage - 1) // 3 + (rnd - 1), 6)
    ids = [normals[(stage + rnd + i) % len(normals)] for i in range(count)]
    last = rnd == ROUNDS_PER_STAGE
    if last and stage == STAGES_PER_CHAPTER:
        ids = [boss, elite] + ids[:count - 2]
    elif last and (stage % 5 == 0 or (chapter > 1 and stage >= 7)):
        ids = [elite] + ids[:count - 1]
    return ids


def enemy_grade(enemy, chapter, hard):
    kind = ENEMY_KIND[enemy]
    grade = 1 + hard + (1 if kind == "Elite" else 0) + ((chapter + 1) // 2 if kind == "Boss" else 0)
    return min(7, grade)


ENEMY_KIND = {e[0]: e[2] for e in ENEMIES}


def enemy_cells(ids):
    cells, free = [], iter(ENEMY_CELLS)
    for enemy in ids:
        cells.append(BOSS_CELL if ENEMY_KIND[enemy] == "Boss" else next(free))
    return cells


battles = []
battle_id = 1
for battle_type, hard in (("Easy", 0), ("Hard", 1)):
    for chapter in range(1, len(CHAPTERS) + 1):
        chapter_name = text5(f"Battle/Chapter/{chapter}", CHAPTERS[chapter - 1][0])
        for stage in range(1, STAGES_PER_CHAPTER + 1):
            for rnd in range(1, ROUNDS_PER_STAGE + 1):
                level = 1 + (chapter - 1) * CHAPTER_LEVELS + (stage - 1) + (rnd - 1) // 2 + hard * HARD_LEVELS
                last = rnd == ROUNDS_PER_STAGE
                ids = round_enemies(chapter, stage, rnd)
                tier = equip_tier(chapter, hard)
                row = {
                    "dungeon_type": "Stage", "stage": stage, "round": rnd, "life": 3,
                    "smelt_tier": min(4, tier) if rnd == 1 else 0,
                    "deal_tier": min(2, 1 + (chapter - 1) // 3) if (rnd == 2 and hard) else 0,
                    "merchant_tier": min(3, 1 + (chapter - 1) // 2) if rnd == 2 else 0,
                    "silver_success": 3 + rnd, "silver_fail": 2,
                    "enemy_locations": enemy_cells(ids), "enemy_lvs": [level] * len(ids), "enemy_ids": ids,
                    "enemy_tiers": [enemy_grade(e, chapter, hard) for e in ids],
                    "obstacle_locations": ["D3"] if stage == 2 else None, "obstacle_ids": [1] if stage == 2 else None,
                    "battle_id": battle_id, "battle_type": battle_type, "chapter": chapter,
                    "chapter_name": chapter_name,
                }
                if rnd >= 2:
                    row["equip_ids"] = [[3010 + tier, 3020 + tier] for _ in ids]
                    row["reward_equip_rates"] = [[8.0, 4.0] for _ in ids]
                if last:
                    scale = 1 + hard
                    row["reward_item_ids"] = [GOLD, EXP, EXP_HERO]
                    row["reward_item_counts"] = [(200 + 50 * stage + 300 * (chapter - 1)) * scale,
                                                 (10 * chapter + stage) * scale, (30 * chapter + 5 * stage) * scale]
                    boxes = [7001, 7002] if chapter < 3 else [7002, 7003]
                    row["reward_randombox_item_ids"] = boxes if stage % 5 == 0 else [0]
                    row["reward_randombox_item_rates"] = [70.0, 30.0] if stage % 5 == 0 else [100.0]
                battles.append(row)
                battle_id += 1
table("Battle", battles)

DUNGEON_STAGES = 10
table("DungeonGold", [{
    "dungeon_type": "Gold", "stage": stage, "round": 1, "life": 1, "silver_success": 0, "silver_fail": 0,
    "reward_item_ids": [GOLD], "reward_item_counts": [3000 + 2000 * stage],
    "enemy_locations": ENEMY_CELLS[:3 + stage // 3],
    "enemy_lvs": [3 * stage + 2] * (3 + stage // 3),
    "enemy_ids": ([2001, 2002, 2004, 2013, 2011, 2006])[:3 + stage // 3],
    "enemy_tiers": [min(7, 1 + stage // 4)] * (3 + stage // 3), "dungeongold_id": stage,
    "start_silver": 10, "limit_time": 60, "smelt_cost": 5} for stage in range(1, DUNGEON_STAGES + 1)])
BREAK_RIVALS = [1001, 1002, 1003, 1008, 1009, 1010, 1004, 1005, 1011, 1012, 1013, 1014]
table("DungeonBreak", [{
    "dungeon_type": "EXP_Hero", "stage": stage, "round": rnd, "life": 2, "silver_success": 4, "silver_fail": 2,
    "smelt_tier": 1 if rnd == 1 else 0, "reward_item_ids": [EXP_HERO] if rnd == 2 else None,
    "reward_item_counts": [500 * stage] if rnd == 2 else None, "dungeonbreak_id": (stage - 1) * 2 + rnd,
    "hero_locations": ENEMY_CELLS[:2 + stage // 4],
    "hero_ids": [BREAK_RIVALS[(stage + rnd + i) % len(BREAK_RIVALS)] for i in range(2 + stage // 4)],
    "hero_lvs": [min(HERO_LV_MAX, 2 * stage + rnd)] * (2 + stage // 4),
    "hero_ratings": [min(7, 1 + stage // 3)] * (2 + stage // 4)}
    for stage in range(1, DUNGEON_STAGES + 1) for rnd in (1, 2)])
RUIN_BOSS = 2021
ruins = []
for stage in range(1, DUNGEON_STAGES + 1):
    for rnd in range(1, 4):
        ids = [2008, 2014, 2012][: 1 + rnd] if rnd < 3 else [RUIN_BOSS, 2008]
        rating = min(ARTIFACT_RATINGS, 1 + (stage - 1) // 3)
        ruins.append({
            "dungeon_type": "Artifact", "stage": stage, "round": rnd, "life": 2, "silver_success": 4,
            "silver_fail": 2, "merchant_tier": 1 if rnd == 1 else 0, "enemy_locations": enemy_cells(ids),
            "enemy_lvs": [4 * stage + rnd] * len(ids), "enemy_ids": ids,
            "enemy_tiers": [min(7, 1 + stage // 3 + (1 if e == RUIN_BOSS else 0)) for e in ids],
            "reward_item_ids": [5000 + n * 10 + rating for n in range(1, 5)] if rnd == 3 else None,
            "reward_item_counts": [1, 1, 1, 1] if rnd == 3 else None,
            "item_categorys": ["Artifact"] * 4 if rnd == 3 else None,
            "reward_item_rates": [40.0, 30.0, 20.0, 10.0] if rnd == 3 else None,
            "dungeonruin_id": (stage - 1) * 3 + rnd, "smelt_cost": 5, "silver_start": 8})
table("DungeonRuin", ruins)
DUNGEONS = [
    ("Stage", ("Adventure", "모험", "冒険", "冒險", "Aventura"),
     ("Clear the chapters one stage at a time.", "스테이지를 하나씩 클리어하며 챕터를 정복하세요.",
      "ステージを一つずつクリアしてチャプターを制覇しよう。", "逐一通關關卡，征服各個章節。",
      "Vença os capítulos uma fase de cada vez.")),
    ("Gold", ("Gold Mine", "황금 광산", "黄金鉱山", "黃金礦坑", "Mina de Ouro"),
     ("Defend the tower before time runs out and collect gold.", "제한 시간 동안 탑을 지키고 골드를 모으세요.",
      "制限時間までタワーを守ってゴールドを集めよう。", "在時間結束前守住高塔並收集金幣。",
      "Defenda a torre até o tempo acabar e junte ouro.")),
    ("EXP_Hero", ("Training Ground", "수련장", "修練場", "修練場", "Campo de Treino"),
     ("Face rival heroes and earn hero EXP.", "라이벌 영웅과 겨루고 영웅 경험치를 얻으세요.",
      "ライバルの英雄と戦って英雄経験値を手に入れよう。", "與對手英雄交鋒，獲得英雄經驗值。",
      "Enfrente heróis rivais e ganhe EXP de herói.")),
    ("Artifact", ("Ancient Ruins", "고대 유적", "古代遺跡", "古代遺跡", "Ruínas Antigas"),
     ("Defeat the Ruin Guardian and search the ruins for artifacts.", "유적의 수호자를 쓰러뜨리고 유적에서 유물을 찾으세요.",
      "遺跡の守護者を倒し、遺跡でアーティファクトを探そう。", "擊敗遺跡守衛，在遺跡中尋找神器。",
      "Derrote o Guardião das Ruínas e procure artefatos.")),
]
table("DungeonInfor", [
    {"dungeon_id": n, "dungeon_type": kind, "cost_hero_silver": 3, "cost_camp_silver": 5,
     "cost_camp_silver_lv_plus": 2, "cost_equip_silver": 4, "spirit_use": True, "worldtree_use": True,
     "dungeon_name": text5(f"Dungeon/Name/{n}", name), "dungeon_desc_1": text5(f"Dungeon/Desc/{n}", desc)}
    for n, (kind, name, desc) in enumerate(DUNGEONS, start=1)])

# Offers between rounds: every tier gives its own equipment and a battle item.
EQUIP_TIERS = 4
smelts, merchants, deals = [], [], []
for tier in range(1, EQUIP_TIERS + 1):
    for k, (kind, number, _) in enumerate(EQUIP_KINDS):
        smelts.append({"smelt_id": len(smelts) + 1, "smelt_tier": tier, "item_type": "Equip",
                       "item_id": 3000 + number * 10 + tier, "item_count": 1, "item_rate": 30.0})
    smelts.append({"smelt_id": len(smelts) + 1, "smelt_tier": tier, "item_type": "Item",
                   "item_id": ITEM_ID["Life_Recovery" if tier < 3 else "Hero_RatingUp_Random"], "item_count": 1,
                   "item_rate": 10.0})
table("Smelt", smelts)
for tier in range(1, 4):
    stock = [("Equip", 3010 + tier, 1, 3 + tier), ("Equip", 3030 + tier, 1, 3 + tier),
             ("Item", ITEM_ID["Hero_RatingUp_Under_2" if tier == 1 else "Hero_RatingUp_Under_4"], 1, 4 + tier),
             ("Item", ITEM_ID["Life_Recovery"], 1, 6), ("Item", ITEM_ID["Slot_Expansion"], 1, 8 + tier)]
    for kind, item, count, price in stock:
        merchants.append({"merchant_id": len(merchants) + 1, "merchant_tier": tier, "item_type": kind,
                          "item_id": item, "item_count": count, "cost_silver_count": price,
                          "item_rate": 30.0 if kind == "Equip" else 20.0, "item_rate_ad": 0.0})
table("Merchant", merchants)
for tier in range(1, 3):
    offers = [("Equip", 3030 + tier + 1, 16, 1, 2), ("Item", ITEM_ID["Slot_Expansion"], 15, 1, 1),
              ("Item", ITEM_ID["Hero_RatingUp_Summon_2" if tier == 1 else "Hero_RatingUp_Summon_4"], 16, 1, 1)]
    for kind, item, buff, val, rounds in offers:
        deals.append({"deal_id": len(deals) + 1, "deal_tier": tier, "item_type": kind, "item_id": item,
                      "item_count": 1, "cost_buff_id": buff, "cost_buff_val": val * tier, "cost_buff_round": rounds,
                      "item_rate": 40.0 if kind == "Equip" else 30.0})
table("Deal", deals)
