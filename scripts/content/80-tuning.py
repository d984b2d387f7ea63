# The content set: world tree, locks, tuning values. Run through scripts/gen-content.py, in file-name order, in one namespace.
WORLD_TREE = [
    # category names (en, ko, jp, tw, pt), branches: (status type, names)
    (("Roots", "뿌리", "根", "樹根", "Raízes"), [
        ("Hero_RatingUP_Summon", ("Summoner's Luck", "소환사의 행운", "召喚士の幸運", "召喚師的幸運", "Sorte do Invocador")),
        ("Hero_RatingUP_Merge", ("Perfect Merge", "완벽한 합성", "完璧な合成", "完美合成", "Fusão Perfeita")),
        ("Goods_Book_Lv1_Rate_Start", ("Scholar's Start", "학자의 시작", "学者の出発", "學者的起步", "Início do Sábio")),
    ]),
    (("Trunk", "줄기", "幹", "樹幹", "Tronco"), [
        ("Equip_RatingUP_Smelt", ("Master Smith", "숙련된 대장장이", "熟練の鍛冶師", "熟練鐵匠", "Ferreiro Mestre")),
        ("Equip_RatingUP_Merge", ("Fine Fusion", "정교한 융합", "精巧な融合", "精巧融合", "Fusão Refinada")),
        ("Smelt_Tier1_Rate_Start", ("Early Forge", "이른 제련", "早めの精錬", "提早熔煉", "Forja Antecipada")),
    ]),
    (("Branches", "가지", "枝", "樹枝", "Galhos"), [
        ("MP_Start_INC", ("Early Mana", "이른 마나", "早めのマナ", "提早蓄魔", "Mana Antecipada")),
        ("MP_Attacked_INC", ("Pain into Power", "고통을 힘으로", "痛みを力に", "化痛為力", "Dor em Poder")),
        ("MP_Kill_INC", ("Victor's Mana", "승자의 마나", "勝者のマナ", "勝者之魔力", "Mana do Vencedor")),
    ]),
    (("Crown", "수관", "樹冠", "樹冠", "Copa"), [
        ("Silver_Stage_Start_INC", ("Deep Pockets", "두둑한 주머니", "ふところ豊か", "荷包滿滿", "Bolsos Fundos")),
        ("Silver_Stage_Boss_INC", ("Boss Bounty", "보스 현상금", "ボスの懸賞金", "首領懸賞", "Recompensa do Chefe")),
        ("Merchant_Cost_DEC", ("Haggler", "흥정꾼", "値切り上手", "殺價高手", "Pechincheiro")),
    ]),
]
TREE_LEVELS = 5
TREE_DESC = ("{0}: +{{0}}", "{1}: +{{0}}", "{2}：+{{0}}", "{3}：+{{0}}", "{4}: +{{0}}")
world = []
for category, (category_names, branches) in enumerate(WORLD_TREE, start=1):
    category_key = text5(f"WorldTree/Category/{category}", category_names)
    for sub, (status, names) in enumerate(branches, start=1):
        for lv in range(1, TREE_LEVELS + 1):
            wid = 10000 + category * 1000 + sub * 100 + lv
            if lv > 1:
                prerequisite = wid - 1
            elif sub > 1:
                prerequisite = 10000 + category * 1000 + (sub - 1) * 100 + 3  # level 3 of the branch before
            else:
                prerequisite = 0
            world.append({
                "worldtree_id": wid, "category": f"Category_{category}", "category_sub": sub,
                "category_sub_lv": lv, "unlock_worldtree_id": prerequisite, "status_type": status,
                "status_rate": float(lv * 2), "status_val": float(lv), "cost_item_id": WT_POINT,
                "cost_item_count": lv * category,
                "worldtree_desc": text5(f"WorldTree/Desc/{category}/{sub}", fill(TREE_DESC, *names)),
                "worldtree_name": text5(f"WorldTree/Name/{category}/{sub}", names),
                "worldtree_category_name": category_key,
            })
table("WorldTree", world)
LOCKS = [
    ("Dungeon", "Gold", "Stage_Clear", 3,
     ("Clear stage 3 to open the Gold Mine.", "스테이지 3을 클리어하면 황금 광산이 열립니다.",
      "ステージ3をクリアすると黄金鉱山が開放される。", "通關關卡3即可開啟黃金礦坑。",
      "Vença a fase 3 para abrir a Mina de Ouro.")),
    ("Dungeon", "EXP_Hero", "Stage_Clear", 6,
     ("Clear stage 6 to open the Training Ground.", "스테이지 6을 클리어하면 수련장이 열립니다.",
      "ステージ6をクリアすると修練場が開放される。", "通關關卡6即可開啟修練場。",
      "Vença a fase 6 para abrir o Campo de Treino.")),
    ("Dungeon", "Artifact", "Stage_Clear", 9,
     ("Clear stage 9 to open the Ancient Ruins.", "스테이지 9를 클리어하면 고대 유적이 열립니다.",
      "ステージ9をクリアすると古代遺跡が開放される。", "通關關卡9即可開啟古代遺跡。",
      "Vença a fase 9 para abrir as Ruínas Antigas.")),
    ("Growth", "Spirit", "Guide_Clear", GUIDE_INDEX["Spirit_Lv_Up"] - 1,
     ("Keep following the tutorial to meet your spirit.", "튜토리얼을 계속 진행하면 정령을 만날 수 있습니다.",
      "チュートリアルを進めると精霊に会える。", "繼續進行教學即可與精靈相遇。",
      "Continue o tutorial para conhecer seu espírito.")),
    ("Growth", "Artifact", "Guide_Clear", GUIDE_INDEX["Artifact_Produce"] - 1,
     ("Keep following the tutorial to craft artifacts.", "튜토리얼을 계속 진행하면 유물을 제작할 수 있습니다.",
      "チュートリアルを進めるとアーティファクトを作れる。", "繼續進行教學即可製作神器。",
      "Continue o tutorial para criar artefatos.")),
    ("Growth", "WordTree", "Guide_Clear", GUIDE_INDEX["WorldTree_Lv_Up"] - 1,
     ("Keep following the tutorial to grow the World Tree.", "튜토리얼을 계속 진행하면 세계수를 키울 수 있습니다.",
      "チュートリアルを進めると世界樹を育てられる。", "繼續進行教學即可培育世界樹。",
      "Continue o tutorial para fazer a Árvore do Mundo crescer.")),
    ("Stage", "RandomBox", "Guide_Clear", GUIDE_INDEX["Box_Open"] - 1,
     ("Win your first battle to open boxes.", "첫 전투에서 승리하면 상자를 열 수 있습니다.",
      "初めてのバトルに勝つとボックスを開けられる。", "贏得第一場戰鬥即可開啟寶箱。",
      "Vença sua primeira batalha para abrir caixas.")),
    ("Shop", "Daily", "Guide_Clear", GUIDE_INDEX["Shop_Daily_Use"] - 1,
     ("Keep following the tutorial to open the daily offers.", "튜토리얼을 계속 진행하면 일일 상품이 열립니다.",
      "チュートリアルを進めるとデイリー商品が開放される。", "繼續進行教學即可開啟每日商品。",
      "Continue o tutorial para abrir as ofertas do dia.")),
    ("Mission", "All", "Guide_Clear", 2,
     ("Keep following the tutorial to open missions.", "튜토리얼을 계속 진행하면 미션이 열립니다.",
      "チュートリアルを進めるとミッションが開放される。", "繼續進行教學即可開啟任務。",
      "Continue o tutorial para abrir as missões.")),
    ("Attendance", "All", "None", 0, None),
    ("Newbie", "All", "None", 0, None),
    ("MailBox", "All", "None", 0, None),
    ("Arena", "All", "Update", 0,
     ("Coming in a later update.", "추후 업데이트 예정입니다.", "今後のアップデートで追加予定。", "將於日後的更新中推出。",
      "Chega em uma atualização futura.")),
]
table("ContentsLock", [{"contentslock_id": n, "category": cat, "sub_category": sub, "open_type": otype,
                        "open_val": val, "lock_show": otype != "None", "unlock_popup": otype not in ("None", "Update"),
                        "contentslock_desc": text5(f"ContentsLock/Desc/{n}", desc) if desc else None}
                       for n, (cat, sub, otype, val, desc) in enumerate(LOCKS, start=1)])
CONSTS = [
    ("hero_tier2_coefficient", 10), ("hero_tier3_coefficient", 50), ("hero_tier4_coefficient", 200),
    ("hero_preset_add_item_id_2", GEM), ("hero_preset_add_item_count_2", 100),
    ("hero_preset_add_item_id_3", GEM), ("hero_preset_add_item_count_3", 200),
    ("hero_preset_add_item_id_4", GEM), ("hero_preset_add_item_count_4", 300),
    ("hero_preset_add_item_id_5", GEM), ("hero_preset_add_item_count_5", 400),
    ("hero_preset_add_item_id_6", GEM), ("hero_preset_add_item_count_6", 500),
    ("newbieattendance_date", 7), ("newbieattendance_reward_item_id", GEM),
    ("newbieattendance_reward_item_count", 300), ("newbie_limit_time", 7),
    ("nickname_change_item_id", GEM), ("nickname_change_item_count", 100),
    ("roulette_ad_daily_limit", 5), ("roulette_ad_reset_Interval", 30), ("playspeed_ad_reset_Interval", 60),
    ("worldtree_cost_reset", 100), ("Friend/Gift_Value", 10), ("Friend/Receive_Value", 5),
    ("unlock_gem_sec_step_1", 0.02), ("unlock_gem_sec_step_2", 0.015), ("unlock_gem_sec_step_3", 0.01),
    ("merchant_reset_silver", 2), ("merchant_da_slot_num", 3), ("merchant_slot3_ad_rate", 30),
    ("shop_daily_reset_ad_limit", 1), ("shop_daily_reset_item_limit", 3),
    ("shop_daily_reset_item_id", GEM), ("shop_daily_reset_item_count", 20),
] + [(f"artifactpoten_gacha_price_lock_{n}", 10 * 2 ** n) for n in range(0, 4)] \
  + [(f"artifact_disassemble_item_count_grade_{g}", 5 * 2 ** (g - 1)) for g in range(1, ARTIFACT_RATINGS + 1)]
table("Const", [{"const_id": n, "const_type": key, "const_val": float(val)}
                for n, (key, val) in enumerate(CONSTS, start=1)])
ZONES = [("UTC", 0), ("Asia/Seoul", 32400), ("Asia/Tokyo", 32400), ("Asia/Taipei", 28800),
         ("Europe/London", 0), ("Europe/Berlin", 3600), ("America/Sao_Paulo", -10800),
         ("America/New_York", -18000), ("America/Los_Angeles", -28800)]
table("TimeZoneTable", [{"idx": n, "TimeZoneId": zone, "Time": offset} for n, (zone, offset) in enumerate(ZONES, 1)])
table("ForbiddenWordTable", [{"key": str(n), "val": w} for n, w in enumerate(["badword", "cheater", "scam"], 1)])
