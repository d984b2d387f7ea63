# The content set: missions, the tutorial, the newbie event and attendance. Run through scripts/gen-content.py, in file-name order, in one namespace.
def triplet(*entries):
    return {"reward_categorys": [e[0] for e in entries], "reward_ids": [e[1] for e in entries],
            "reward_counts": [e[2] for e in entries]}


# What a mission asks, by its type, in every language ({0} is the target value).
MISSION_WORDS = {
    "Attendance": ("Log in today", "오늘 접속하기", "今日ログインする", "今日登入", "Entre no jogo hoje"),
    "Stage_Clear": ("Clear {0} stages", "스테이지 {0}회 클리어", "ステージを{0}回クリア", "通關關卡{0}次",
                    "Vença {0} fases"),
    "Summon_Hero": ("Summon {0} heroes in battle", "전투에서 영웅 {0}회 소환", "バトルで英雄を{0}回召喚",
                    "在戰鬥中召喚英雄{0}次", "Invoque {0} heróis em batalha"),
    "Ad_Watch": ("Watch {0} videos", "영상 {0}회 시청", "動画を{0}回視聴", "觀看影片{0}次", "Assista a {0} vídeos"),
    "Mission_Clear_Daily": ("Complete {0} daily missions", "일일 미션 {0}개 완료", "デイリーミッションを{0}個達成",
                            "完成{0}個每日任務", "Conclua {0} missões diárias"),
    "Mission_Clear_Weekly": ("Complete {0} weekly missions", "주간 미션 {0}개 완료", "週間ミッションを{0}個達成",
                             "完成{0}個每週任務", "Conclua {0} missões semanais"),
    "Box_Open": ("Open {0} random boxes", "랜덤 상자 {0}개 열기", "ランダムボックスを{0}個開ける", "開啟{0}個隨機寶箱",
                 "Abra {0} caixas surpresa"),
    "Merchant_Use": ("Trade with the merchant {0} times", "상인과 {0}회 거래", "商人と{0}回取引", "與商人交易{0}次",
                     "Negocie com o mercador {0} vezes"),
    "Dungeon_Clear": ("Clear dungeons {0} times", "던전 {0}회 클리어", "ダンジョンを{0}回クリア", "通關地城{0}次",
                      "Vença masmorras {0} vezes"),
    "Hero_Lv_Up": ("Level up heroes {0} times", "영웅 레벨 업 {0}회", "英雄を{0}回レベルアップ", "提升英雄等級{0}次",
                   "Suba o nível de heróis {0} vezes"),
    "Roulette": ("Spin the roulette {0} times", "룰렛 {0}회 돌리기", "ルーレットを{0}回回す", "轉動輪盤{0}次",
                 "Gire a roleta {0} vezes"),
    "Smelt_Use": ("Use the forge {0} times", "제련 {0}회 사용", "精錬を{0}回使う", "使用熔煉{0}次",
                  "Use a forja {0} vezes"),
    "Account_Lv_Up": ("Reach account level {0}", "계정 레벨 {0} 달성", "アカウントレベル{0}に到達", "帳號等級達到{0}",
                      "Alcance o nível de conta {0}"),
    "Hero_Get_New": ("Collect {0} different heroes", "서로 다른 영웅 {0}명 모으기", "異なる英雄を{0}人集める",
                     "收集{0}名不同的英雄", "Reúna {0} heróis diferentes"),
    "Spend_Item": ("Spend {0} gems", "보석 {0}개 사용", "ジェムを{0}個使う", "使用{0}顆寶石", "Gaste {0} gemas"),
    "Dungeon_Chapter_Clear": ("Clear chapter {0}", "챕터 {0} 클리어", "チャプター{0}をクリア", "通關第{0}章",
                              "Vença o capítulo {0}"),
    "Spirit_Lv_Up": ("Level up spirits {0} times", "정령 레벨 업 {0}회", "精霊を{0}回レベルアップ", "提升精靈等級{0}次",
                     "Suba o nível de espíritos {0} vezes"),
}


def mission_text(key, mtype, value):
    return text5(key, fill(MISSION_WORDS[mtype], value))


MISSIONS = [
    # id, category, type, type id, target, ads, rewards
    (9001, "Daily", "Attendance", 0, 1, False, [("Currency", GEM, 10)]),
    (9002, "Daily", "Stage_Clear", 0, 3, False, [("Currency", GOLD, 1000)]),
    (9003, "Daily", "Summon_Hero", 0, 20, False, [("Currency", EXP_HERO, 200)]),
    (9004, "Daily", "Ad_Watch", 0, 1, True, [("Currency", GEM, 20)]),
    (9006, "Daily", "Dungeon_Clear", 0, 1, False, [("Currency", PP, 50)]),
    (9007, "Daily", "Roulette", 0, 1, False, [("Currency", GOLD, 500)]),
    (9005, "Daily", "Mission_Clear_Daily", 0, 5, False, [("Currency", PP, 100)]),
    (9101, "Weekly", "Stage_Clear", 0, 20, False, [("Currency", GEM, 50)]),
    (9102, "Weekly", "Box_Open", 0, 5, False, [("Randombox", 7002, 1)]),
    (9104, "Weekly", "Dungeon_Clear", 0, 10, False, [("Currency", ITEM_ID["Artifact_Powder"], 30)]),
    (9105, "Weekly", "Smelt_Use", 0, 15, False, [("Currency", GOLD, 5000)]),
    (9103, "Weekly", "Mission_Clear_Weekly", 0, 4, False, [("Currency", PP, 300)]),
    (9201, "Repeat", "Summon_Hero", 0, 100, False, [("Currency", GOLD, 2000)]),
    (9202, "Repeat", "Merchant_Use", 0, 10, False, [("Currency", GEM, 10)]),
    (9203, "Repeat", "Hero_Lv_Up", 0, 10, False, [("Currency", GEM, 30)]),
    (9204, "Repeat", "Account_Lv_Up", 0, 10, False, [("Randombox", 7003, 1)]),
    (9205, "Repeat", "Hero_Get_New", 0, 12, False, [("Currency", GEM, 200)]),
    (9206, "Repeat", "Spend_Item", GEM, 1000, False, [("Currency", ITEM_ID["Mileage"], 100)]),
    (9207, "Repeat", "Dungeon_Chapter_Clear", 0, 1, False, [("Currency", GEM, 100)]),
    (9208, "Repeat", "Spirit_Lv_Up", 0, 5, False, [("Currency", ITEM_ID["EXP_Spirit"], 500)]),
]
table("Mission", [dict({"mission_id": mid, "category": cat, "mission_type": mtype, "mission_type_id": tid,
                        "mission_value": val, "ads_check": ads,
                        "mission_desc": mission_text(f"Mission/Desc/{mid}", mtype, val), "sort_index": n},
                       **triplet(*rewards))
                  for n, (mid, cat, mtype, tid, val, ads, rewards) in enumerate(MISSIONS, start=1)])

# The tutorial, in order: its first battle, then one feature at a time. A step's bubble is "None" when the
# finger alone leads it.
NO_BUBBLE = "None"
GUIDE = [
    # type, type id, value, steps, banner (en, ko, jp, tw, pt), bubbles by step {step: words}
    ("Dungeon_Clear_1", 0, 1, 15,
     ("Win your first battle", "첫 전투에서 승리하기", "初めてのバトルに勝利する", "贏得第一場戰鬥", "Vença sua primeira batalha"),
     {0: ("Monsters are coming! Summon heroes with silver.", "몬스터가 몰려옵니다! 실버로 영웅을 소환하세요.",
          "モンスターが来る！シルバーで英雄を召喚しよう。", "怪物來襲！用銀幣召喚英雄吧。",
          "Os monstros estão chegando! Invoque heróis com prata."),
      3: ("Drop a hero on the same hero to merge them into a stronger one.",
          "같은 영웅 위에 영웅을 놓으면 더 강한 영웅으로 합쳐집니다.",
          "同じ英雄の上に重ねると、より強い英雄に合成できる。", "將英雄放到相同的英雄上，就能合成更強的英雄。",
          "Solte um herói sobre outro igual para fundi-los em um mais forte."),
      13: ("Your spirit has arrived. Use its skill when the battle gets tough!",
           "정령이 도착했습니다. 전투가 힘들 때 스킬을 사용하세요!", "精霊が来てくれた。苦しいときはスキルを使おう！",
           "精靈來助陣了。戰況艱難時就使用技能吧！", "Seu espírito chegou. Use a habilidade dele quando a luta apertar!")}),
    ("Box_Open", 0, 1, 4,
     ("Open a random box", "랜덤 상자 열기", "ランダムボックスを開ける", "開啟隨機寶箱", "Abra uma caixa surpresa"),
     {0: ("You won a box! Tap it to start opening it.", "상자를 얻었습니다! 눌러서 열기 시작하세요.",
          "ボックスを手に入れた！タップして開け始めよう。", "獲得了寶箱！點擊它開始開啟。",
          "Você ganhou uma caixa! Toque nela para começar a abrir.")}),
    ("Hero_Lv_Up", 0, 1, 5,
     ("Level up a hero", "영웅 레벨 업하기", "英雄をレベルアップする", "提升英雄等級", "Suba o nível de um herói"),
     {0: ("Heroes grow stronger with every level.", "영웅은 레벨이 오를수록 강해집니다.", "英雄はレベルが上がるほど強くなる。",
          "英雄等級越高就越強。", "Os heróis ficam mais fortes a cada nível.")}),
    ("Smelt_Use", 0, 1, 3,
     ("Use the forge in battle", "전투 중 제련 사용하기", "バトル中に精錬を使う", "在戰鬥中使用熔煉",
      "Use a forja na batalha"),
     {1: ("The forge turns your luck into equipment.", "제련으로 장비를 얻을 수 있습니다.", "精錬で装備を手に入れよう。",
          "透過熔煉即可獲得裝備。", "A forja transforma sua sorte em equipamento.")}),
    ("Merchant_Use", 0, 1, 3,
     ("Trade with the merchant", "상인과 거래하기", "商人と取引する", "與商人交易", "Negocie com o mercador"),
     {1: ("The merchant sells useful items for silver.", "상인은 실버를 받고 유용한 아이템을 팝니다.",
          "商人はシルバーで役立つアイテムを売ってくれる。", "商人會以銀幣出售實用的道具。",
          "O mercador vende itens úteis por prata.")}),
    ("Spirit_Lv_Up", 0, 1, 4,
     ("Level up your spirit", "정령 레벨 업하기", "精霊をレベルアップする", "提升精靈等級", "Suba o nível do seu espírito"),
     {0: ("A stronger spirit helps in every battle.", "강한 정령은 모든 전투에서 힘이 됩니다.",
          "強い精霊はどのバトルでも頼りになる。", "強大的精靈在每場戰鬥中都是助力。",
          "Um espírito mais forte ajuda em todas as batalhas.")}),
    ("Artifact_Produce", 0, 1, 6,
     ("Craft an artifact", "유물 제작하기", "アーティファクトを作る", "製作神器", "Crie um artefato"),
     {0: ("Artifacts give your spirit new powers.", "유물은 정령에게 새로운 힘을 줍니다.",
          "アーティファクトは精霊に新たな力を与える。", "神器能賦予精靈新的力量。",
          "Os artefatos dão novos poderes ao seu espírito.")}),
    ("WorldTree_Lv_Up", 0, 1, 4,
     ("Grow the World Tree", "세계수 성장시키기", "世界樹を育てる", "培育世界樹", "Faça a Árvore do Mundo crescer"),
     {0: ("Spend World Tree points on lasting bonuses.", "세계수 포인트로 영구적인 보너스를 얻으세요.",
          "世界樹ポイントで永続ボーナスを手に入れよう。", "使用世界樹點數獲得永久加成。",
          "Use pontos da Árvore do Mundo em bônus permanentes.")}),
    ("Shop_Daily_Use", 0, 1, 3,
     ("Buy a daily offer", "일일 상품 구매하기", "デイリー商品を買う", "購買每日商品", "Compre uma oferta do dia"),
     {0: ("The shop has new offers every day.", "상점에는 매일 새로운 상품이 있습니다.", "ショップには毎日新しい商品が並ぶ。",
          "商店每天都有新商品。", "A loja tem ofertas novas todos os dias.")}),
    ("Setting_Account_Enter", 0, 1, 6,
     ("Check your account", "계정 확인하기", "アカウントを確認する", "查看帳號", "Confira sua conta"),
     {0: ("Link your account to keep your progress safe.", "계정을 연동하면 진행 상황을 안전하게 지킬 수 있습니다.",
          "アカウントを連携して進行状況を守ろう。", "綁定帳號即可安全保存遊戲進度。",
          "Vincule sua conta para manter seu progresso seguro.")}),
]
GUIDE_REWARDS = [[("Currency", GEM, 50)], [("Currency", GOLD, 2000)], [("Currency", EXP_HERO, 500)],
                 [("Currency", GEM, 50)], [("Currency", GOLD, 3000)], [("Currency", ITEM_ID["EXP_Spirit"], 300)],
                 [("Currency", ITEM_ID["Artifact_Powder"], 20)], [("Currency", WT_POINT, 5)],
                 [("Currency", GEM, 100)], [("Randombox", 7003, 1)]]
guide_rows = []
for n, ((mtype, tid, val, steps, banner, bubbles), rewards) in enumerate(zip(GUIDE, GUIDE_REWARDS), start=1):
    gid = 9500 + n
    keys = [text5(f"Guide/Bubble/{gid}/{step}", bubbles[step]) if step in bubbles else NO_BUBBLE
            for step in range(max(bubbles) + 1)]
    guide_rows.append(dict({"guidemission_id": gid, "mission_type": mtype, "mission_type_id": tid,
                            "mission_value": val, "count_check": True,
                            "guidemission_desc": text5(f"GuideMission/Desc/{gid}", banner), "step": steps,
                            "bubble_texts": keys}, **triplet(*rewards)))
table("GuideMission", guide_rows)
GUIDE_INDEX = {row["mission_type"]: i for i, row in enumerate(guide_rows, start=1)}
text5("GuideMission/Skip/Desc_1", ("Skip the tutorial? You still get the rewards below.",
                                   "튜토리얼을 건너뛸까요? 아래 보상은 그대로 받습니다.",
                                   "チュートリアルをスキップしますか？下の報酬は受け取れます。",
                                   "要略過教學嗎？仍可獲得下列獎勵。",
                                   "Pular o tutorial? Você ainda recebe as recompensas abaixo."))

table("NewbieAttendance", [dict({"newbieattendance_id": day, "date": day},
                                **triplet(("Currency", GEM if day % 2 else GOLD, 30 if day % 2 else 2000)))
                           for day in range(1, 8)])
NEWBIE_GOALS = [("Stage_Clear", 2), ("Summon_Hero", 10), ("Hero_Lv_Up", 1)]
newbie = []
for day in range(1, 8):
    for k, (mtype, per_day) in enumerate(NEWBIE_GOALS, start=1):
        nid = 9600 + day * 10 + k
        val = per_day * day
        newbie.append(dict({"newbiemission_id": nid, "date": day, "newbiemission_type": mtype,
                            "newbiemission_type_id": 0, "newbiemission_value": val, "count_check": True,
                            "newbiemission_desc": mission_text(f"NewbieMission/Desc/{nid}", mtype, val),
                            "ads_check": False, "sort_index": k},
                           **triplet(("Currency", ITEM_ID["Token_Mission_Beginner"], 10))))
table("NewbieMission", newbie)
table("NewbieMissionAccum", [dict({"newbiemissionaccum_id": n, "newbiemission_clear_count": count},
                                  **triplet(("Currency", GEM, 100 * n)))
                             for n, count in enumerate([5, 10, 15, 21], start=1)])
table("Attendance", [dict({"attendance_id": day, "date": day},
                          **triplet(("Randombox", 7002, 1) if day % 7 == 0 else ("Currency", GOLD, 500 * day)))
                     for day in range(1, 29)])
