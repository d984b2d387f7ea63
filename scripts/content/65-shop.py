# The content set: shop, season pass, club and daily offers. Run through scripts/gen-content.py, in file-name order, in one namespace.
ALWAYS = ("2024-01-01 00:00:00", "2035-01-01 00:00:00")


def shop(sid, category, sub, renew, limit, cost, products, names, descs, start_end=("", ""), label="None", sort=0,
         label_val=0):
    """One shop row; names and descs are the product's name and description in every language."""
    cost_category, cost_id, cost_count = cost
    return {
        "shop_id": sid, "category": category, "category_sub": sub, "sort_index": sort or sid % 100,
        "purchase_renew_type": renew, "purchase_limit_count": limit, "cost_category": cost_category,
        "cost_id": cost_id, "cost_count": cost_count, "product_categorys": [p[0] for p in products],
        "product_ids": [p[1] for p in products], "product_counts": [p[2] for p in products],
        "unlock_mission_type": "None", "unlock_mission_id": 0, "unlock_mission_value": 0, "unlock_time_limt": 0,
        "purchase_start": start_end[0], "purchase_end": start_end[1], "product_label_type": label,
        "product_label_val": label_val, "product_name": text5(f"Shop/Name/{sid}", names),
        "product_desc1": text5(f"Shop/Desc/{sid}", descs), "res_name": f"Shop_{sid}",
        "recommend_popup": False, "recommend_mission_type": "None", "recommend_time_limit": 0,
        "purchase_limit_time": 0,
    }


# The club runs for seven days of minutes from its purchase and mails one reward a day; the free pass row
# on sale marks the running season (every player holds it; it is not sold in the shop's lists).
CLUB_MINUTES = 7 * 24 * 60
CLUB28_MINUTES = 28 * 24 * 60
GEM_CASH = ITEM_ID["Gem_Cash"]
PASS = ("Season Pass", "시즌 패스", "シーズンパス", "賽季通行證", "Passe da Temporada")
SHOP_ROWS = [
    shop(8000, "Special", "Pass", "Onetime", 1, ("Free", 0, 0), [("SeasonPass", 0, 0)], PASS,
         ("The free track of this season's pass.", "이번 시즌 패스의 무료 보상 트랙입니다.",
          "今シーズンのパスの無料トラック。", "本賽季通行證的免費獎勵路線。", "A trilha gratuita do passe desta temporada."),
         ALWAYS),
    shop(8001, "Special", "Pass", "Onetime", 1, ("Cash", 0, 0), [("SeasonPass", 1, 1)],
         ("Gold Pass", "골드 패스", "ゴールドパス", "黃金通行證", "Passe Dourado"),
         ("Opens the Gold track of this season's pass.", "이번 시즌 패스의 골드 트랙을 엽니다.",
          "今シーズンのパスのゴールドトラックを開放する。", "開啟本賽季通行證的黃金路線。",
          "Libera a trilha dourada do passe desta temporada."), ALWAYS),
    shop(8010, "Special", "Pass", "Onetime", 1, ("Cash", 0, 0), [("SeasonPass", 0, 2)],
         ("Diamond Pass", "다이아 패스", "ダイヤパス", "鑽石通行證", "Passe Diamante"),
         ("Opens the Diamond track of this season's pass.", "이번 시즌 패스의 다이아 트랙을 엽니다.",
          "今シーズンのパスのダイヤトラックを開放する。", "開啟本賽季通行證的鑽石路線。",
          "Libera a trilha diamante do passe desta temporada."), ALWAYS),
    shop(8002, "Special", "AdsFree", "Onetime", 1, ("Cash", 0, 0), [("AdsFree", 0, 0)],
         ("No Ads", "광고 제거", "広告削除", "移除廣告", "Sem Anúncios"),
         ("Skip every advertisement for good and still get its reward.", "모든 광고를 영구히 건너뛰고 보상은 그대로 받습니다.",
          "すべての広告を永久にスキップし、報酬はそのまま受け取れる。", "永久跳過所有廣告，仍可獲得獎勵。",
          "Pule todos os anúncios para sempre e ganhe as recompensas mesmo assim.")),
    shop(8011, "Special", "Super", "Onetime", 1, ("Cash", 0, 0),
         [("Currency", GEM_CASH, 1000), ("Hero", 1020, 1), ("Randombox", 7003, 2)],
         ("Super Package", "슈퍼 패키지", "スーパーパッケージ", "超級禮包", "Pacote Super"),
         ("A hero of the highest tier, a pile of gems and two golden boxes.", "최고 등급 영웅과 보석 더미, 황금 상자 2개.",
          "最高ティアの英雄、大量のジェム、ゴールドボックス2個。", "最高階英雄、大量寶石與兩個黃金寶箱。",
          "Um herói do nível mais alto, muitas gemas e duas caixas de ouro."), label="Value", label_val=500),
    shop(8012, "Special", "Booster", "Weekly", 1, ("Cash", 0, 0),
         [("Currency", ITEM_ID["Hero_RatingUp_Summon_4"], 3), ("Currency", ITEM_ID["Life_Recovery"], 3)],
         ("Battle Booster", "전투 부스터", "バトルブースター", "戰鬥加速包", "Reforço de Batalha"),
         ("Summoning charms and life potions for the hardest battles.", "가장 어려운 전투를 위한 소환 부적과 생명의 물약.",
          "手強いバトルのための召喚の護符と命のポーション。", "為最艱難的戰鬥準備的召喚護符與生命藥水。",
          "Amuletos de invocação e poções da vida para as batalhas mais difíceis.")),
    shop(8008, "Package", "Club", "Purchase", CLUB_MINUTES, ("Cash", 0, 0), [("Currency", GEM_CASH, 100)],
         ("Seven-Day Club", "7일 클럽", "7日間クラブ", "七日俱樂部", "Clube de Sete Dias"),
         ("Gems now and a reward in the mailbox every day for seven days.", "지금 보석을 받고, 7일 동안 매일 우편함으로 보상을 받습니다.",
          "今すぐジェムを受け取り、7日間毎日メールボックスに報酬が届く。", "立即獲得寶石，七天內每天都有獎勵寄到信箱。",
          "Gemas agora e uma recompensa na caixa de correio todos os dias por sete dias.")),
    shop(8019, "Package", "Club", "Purchase", CLUB28_MINUTES, ("Cash", 0, 0), [("Currency", GEM_CASH, 300)],
         ("28-Day Club", "28일 클럽", "28日間クラブ", "二十八日俱樂部", "Clube de 28 Dias"),
         ("Gems now and a reward in the mailbox every day for 28 days.", "지금 보석을 받고, 28일 동안 매일 우편함으로 보상을 받습니다.",
          "今すぐジェムを受け取り、28日間毎日メールボックスに報酬が届く。", "立即獲得寶石，二十八天內每天都有獎勵寄到信箱。",
          "Gemas agora e uma recompensa na caixa de correio todos os dias por 28 dias.")),
    shop(8013, "Package", "Series", "None", 0, ("Cash", 0, 0), [("Currency", GEM_CASH, 500)],
         ("Gem Bank", "보석 저금통", "ジェムバンク", "寶石存錢筒", "Cofre de Gemas"),
         ("Collect the gems saved up by clearing stages.", "스테이지를 클리어하며 모은 보석을 받습니다.",
          "ステージクリアで貯まったジェムを受け取る。", "領取通關關卡時累積的寶石。",
          "Receba as gemas guardadas ao vencer fases.")),
    shop(8014, "Package", "Series", "None", 0, ("Cash", 0, 0), [("Currency", GOLD, 50000)],
         ("Gold Bank", "골드 저금통", "ゴールドバンク", "金幣存錢筒", "Cofre de Ouro"),
         ("Collect the gold saved up by clearing stages.", "스테이지를 클리어하며 모은 골드를 받습니다.",
          "ステージクリアで貯まったゴールドを受け取る。", "領取通關關卡時累積的金幣。",
          "Receba o ouro guardado ao vencer fases.")),
    shop(8015, "Package", "Hero", "Onetime", 1, ("Cash", 0, 0), [("Hero", 1017, 1), ("Currency", EXP_HERO, 5000)],
         ("Yara's Package", "야라 패키지", "ヤラのパッケージ", "雅菈禮包", "Pacote da Yara"),
         ("The ranger Yara and hero EXP to train her.", "궁수 야라와 그녀를 키울 영웅 경험치.",
          "射手ヤラと、彼女を育てる英雄経験値。", "射手雅菈，以及培養她的英雄經驗值。",
          "A arqueira Yara e EXP de herói para treiná-la.")),
    shop(8016, "Package", "Spirit", "Onetime", 1, ("Cash", 0, 0),
         [("Spirit", 4002, 1), ("Currency", ITEM_ID["EXP_Spirit"], 2000)],
         ("Ifrit's Package", "이프리트 패키지", "イフリートのパッケージ", "伊夫利特禮包", "Pacote do Ifrit"),
         ("The fire spirit Ifrit and spirit EXP.", "불의 정령 이프리트와 정령 경험치.",
          "炎の精霊イフリートと精霊経験値。", "火之精靈伊夫利特與精靈經驗值。", "O espírito do fogo Ifrit e EXP de espírito.")),
    shop(8017, "Package", "Weekly", "Weekly", 1, ("Currency", GEM, 300),
         [("Randombox", 7003, 1), ("Currency", ITEM_ID["Ticket_Stage"], 20)],
         ("Weekly Package", "주간 패키지", "週間パッケージ", "每週禮包", "Pacote Semanal"),
         ("A golden box and stage tickets, once a week.", "일주일에 한 번, 황금 상자와 스테이지 입장권.",
          "週に一度、ゴールドボックスとステージチケット。", "每週一次，黃金寶箱與關卡入場券。",
          "Uma caixa de ouro e ingressos de fase, uma vez por semana.")),
    shop(8009, "Package", "Daily", "Daily", 1, ("Free", 0, 0), [("Currency", GOLD, 1000)],
         ("Daily Gift", "일일 선물", "デイリーギフト", "每日禮物", "Presente Diário"),
         ("A free gift every day.", "매일 받을 수 있는 무료 선물입니다.", "毎日もらえる無料ギフト。", "每天都能領取的免費禮物。",
          "Um presente grátis todos os dias."), label="New"),
    shop(8018, "Package", "Daily", "Daily", 1, ("Ads", 0, 0), [("Currency", GEM, 20)],
         ("Gems for a Video", "영상 보고 보석 받기", "動画でジェム", "看影片領寶石", "Gemas por Vídeo"),
         ("Watch a video to get gems.", "영상을 보면 보석을 받습니다.", "動画を見るとジェムがもらえる。", "觀看影片即可獲得寶石。",
          "Assista a um vídeo para ganhar gemas.")),
    shop(8007, "Daily", "AccountDaily", "Daily", 1, ("Currency", GEM, 40), [("Hero", 1006, 1)],
         ("Kael Copy", "카엘 1명", "ケイル1体", "凱爾一名", "Cópia do Kael"),
         ("A copy of the ranger Kael.", "궁수 카엘 1명입니다.", "射手ケイル1体。", "一名射手凱爾。", "Uma cópia do arqueiro Kael.")),
    shop(8003, "Item", "Gem", "None", 0, ("Cash", 0, 0), [("Currency", GEM_CASH, 300)],
         ("Gem Pouch", "보석 주머니", "ジェムの袋", "寶石袋", "Bolsa de Gemas"),
         ("300 gems.", "보석 300개.", "ジェム300個。", "300顆寶石。", "300 gemas.")),
    shop(8020, "Item", "Gem", "None", 0, ("Cash", 0, 0), [("Currency", GEM_CASH, 1800)],
         ("Gem Chest", "보석 상자", "ジェムの宝箱", "寶石箱", "Baú de Gemas"),
         ("1,800 gems.", "보석 1,800개.", "ジェム1,800個。", "1,800顆寶石。", "1.800 gemas."), label="Value", label_val=20),
    shop(8004, "Item", "Gold", "Daily", 5, ("Currency", GEM, 50), [("Currency", GOLD, 10000)],
         ("Gold Sack", "골드 자루", "ゴールドの袋", "金幣袋", "Saco de Ouro"),
         ("10,000 gold.", "골드 10,000.", "ゴールド10,000。", "10,000金幣。", "10.000 de ouro.")),
    shop(8005, "Item", "Ticket", "Daily", 3, ("Currency", GEM, 30), [("Currency", ITEM_ID["Ticket_Stage"], 5)],
         ("Stage Tickets", "스테이지 입장권", "ステージチケット", "關卡入場券", "Ingressos de Fase"),
         ("Five stage tickets.", "스테이지 입장권 5장.", "ステージチケット5枚。", "5張關卡入場券。", "Cinco ingressos de fase.")),
    shop(8021, "Item", "Ticket", "Daily", 1, ("Currency", GEM, 50),
         [("Currency", ITEM_ID["Ticket_Gold"], 1), ("Currency", ITEM_ID["Ticket_EXP_Hero"], 1),
          ("Currency", ITEM_ID["Ticket_Artifact"], 1)],
         ("Dungeon Tickets", "던전 입장권", "ダンジョンチケット", "地城入場券", "Ingressos de Masmorra"),
         ("One ticket for each dungeon.", "던전마다 입장권 1장씩.", "各ダンジョンのチケット1枚ずつ。", "每座地城各一張入場券。",
          "Um ingresso para cada masmorra.")),
    shop(8006, "Item", "RandomBox", "None", 0, ("Currency", GEM, 100), [("Randombox", 7002, 1)],
         ("Silver Box", "은빛 상자", "シルバーボックス", "白銀寶箱", "Caixa de Prata"),
         ("A box that opens in one hour.", "1시간 뒤에 열리는 상자입니다.", "1時間後に開く箱。", "一小時後開啟的寶箱。",
          "Uma caixa que abre em uma hora.")),
    shop(8022, "Item", "RandomBox", "None", 0, ("Currency", GEM, 300), [("Randombox", 7003, 1)],
         ("Golden Box", "황금 상자", "ゴールドボックス", "黃金寶箱", "Caixa de Ouro"),
         ("A box that opens in four hours.", "4시간 뒤에 열리는 상자입니다.", "4時間後に開く箱。", "四小時後開啟的寶箱。",
          "Uma caixa que abre em quatro horas.")),
    shop(8023, "Item", "Item", "Daily", 3, ("Currency", GOLD, 5000), [("Currency", ITEM_ID["Hero_RatingUp_Under_2"], 1)],
         ("Grade Scroll I", "등급 주문서 I", "グレードの書 I", "階級卷軸 I", "Pergaminho de Grau I"),
         ("Raises a hero of grade 2 or lower by one grade in battle.", "전투에서 2등급 이하 영웅의 등급을 1 올립니다.",
          "バトルでグレード2以下の英雄のグレードを1上げる。", "在戰鬥中將2階以下英雄的階級提升1階。",
          "Na batalha, sobe em um grau um herói de grau 2 ou menor.")),
]
table("Shop", SHOP_ROWS)
SUB_CATEGORY_TITLES = {
    "Pass": ("Season Pass", "시즌 패스", "シーズンパス", "賽季通行證", "Passe da Temporada"),
    "AdsFree": ("No Ads", "광고 제거", "広告削除", "移除廣告", "Sem Anúncios"),
    "Club": ("Club", "클럽", "クラブ", "俱樂部", "Clube"),
    "Super": ("Super Package", "슈퍼 패키지", "スーパーパッケージ", "超級禮包", "Pacote Super"),
    "Booster": ("Boosters", "부스터", "ブースター", "加速包", "Reforços"),
    "Series": ("Banks", "저금통", "バンク", "存錢筒", "Cofres"),
    "Hero": ("Hero Packages", "영웅 패키지", "英雄パッケージ", "英雄禮包", "Pacotes de Herói"),
    "Item": ("Battle Items", "전투 아이템", "バトルアイテム", "戰鬥道具", "Itens de Batalha"),
    "Gem": ("Gems", "보석", "ジェム", "寶石", "Gemas"),
    "Gold": ("Gold", "골드", "ゴールド", "金幣", "Ouro"),
    "Ticket": ("Tickets", "입장권", "チケット", "入場券", "Ingressos"),
    "RandomBox": ("Random Boxes", "랜덤 상자", "ランダムボックス", "隨機寶箱", "Caixas Surpresa"),
    "Daily": ("Daily Deals", "일일 특가", "デイリー特価", "每日特惠", "Ofertas do Dia"),
    "Weekly": ("Weekly Deals", "주간 특가", "週間特価", "每週特惠", "Ofertas da Semana"),
    "Spirit": ("Spirit Packages", "정령 패키지", "精霊パッケージ", "精靈禮包", "Pacotes de Espírito"),
    "AccountDaily": ("Today's Offers", "오늘의 상품", "本日の商品", "今日商品", "Ofertas de Hoje"),
}
for sub, words in SUB_CATEGORY_TITLES.items():
    text5(f"Shop/SubCategory/{sub}", words)

# A season of 30 steps on each track, and one repeatable reward after the last.
PASS_STEPS = 30
PASS_SHOPS = {"Normal": 8000, "Gold": 8001, "Dia": 8010}


def pass_reward(track, step):
    if step % 10 == 0:
        return ("Randombox", 7003 if track != "Normal" else 7002, 1)
    if track == "Normal":
        return ("Currency", GOLD, 500 * step)
    if track == "Gold":
        return ("Currency", GEM, 10 * step)
    return ("Currency", ITEM_ID["EXP_Hero"], 200 * step) if step % 2 else ("Currency", GEM, 20 * step)


pass_rows = []
for n, track in enumerate(["Normal", "Gold", "Dia"], start=1):
    for step in range(1, PASS_STEPS + 1):
        category, rid, count = pass_reward(track, step)
        pass_rows.append({"shoppass_id": 100 * n + step, "pass_type": track, "shop_id": PASS_SHOPS[track],
                          "step": step, "reward_category": category, "reward_id": rid, "reward_count": count,
                          "required_pp_count": 100})
pass_rows.append({"shoppass_id": 400 + 1, "pass_type": "Repeat", "shop_id": 8000, "step": 1,
                  "reward_category": "Currency", "reward_id": GEM, "reward_count": 20, "required_pp_count": 500})
table("ShopPass", pass_rows)
table("ShopClub", [{"shopclub_id": (1 if club == "Day7" else 100) + step - 1, "club_type": club, "shop_id": sid,
                    "step": step, "reward_categorys": ["Currency"], "reward_ids": [GEM],
                    "reward_counts": [50 if club == "Day7" else 40], "mission_type": "Attendance", "mission_id": 0,
                    "mission_count": step}
                   for club, sid, days in (("Day7", 8008, 7), ("Day28", 8019, 28)) for step in range(1, days + 1)])
# Daily offers: one row per account level; the first row of each slot count also prices the slots.
DAILY_STOCK = [("Currency", GOLD, 5000, "Currency", GEM, 20), ("Currency", EXP_HERO, 500, "Currency", GOLD, 2000),
               ("Hero", 1001, 1, "Currency", GEM, 40), ("Randombox", 7001, 1, "Currency", GEM, 10),
               ("Currency", ITEM_ID["Ticket_Stage"], 5, "Currency", GOLD, 3000),
               ("Currency", ITEM_ID["EXP_Spirit"], 300, "Currency", GOLD, 2500)]


def daily_slots(level):
    return 3 if level < 5 else 4 if level < 15 else 5 if level < 30 else 6


table("ShopDaily", [{"shopdaily_id": lv, "account_lv": lv, "slot_count": daily_slots(lv),
                     "product_categorys": [s[0] for s in DAILY_STOCK[:daily_slots(lv)]],
                     "product_ids": [s[1] for s in DAILY_STOCK[:daily_slots(lv)]],
                     "product_counts": [s[2] * (1 + lv // 10) if s[0] == "Currency" else s[2]
                                        for s in DAILY_STOCK[:daily_slots(lv)]],
                     "cost_types": [s[3] for s in DAILY_STOCK[:daily_slots(lv)]],
                     "cost_ids": [s[4] for s in DAILY_STOCK[:daily_slots(lv)]],
                     "cost_counts": [s[5] for s in DAILY_STOCK[:daily_slots(lv)]]}
                    for lv in range(1, ACCOUNT_MAX + 1)])
