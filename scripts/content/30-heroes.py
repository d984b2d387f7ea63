# The content set: heroes, their attacks, skins, level costs and grades. Run through scripts/gen-content.py, in file-name order, in one namespace.
HERO_LV_MAX = 20
HEROES = [
    # id, names (en, ko, jp, tw), tier, attribute, class, default, hp, atk, spd_move, spd_attack, reach,
    # skill kind, skill shape, passives from level 5 and 10 (Buff ids; 0 none)
    (1001, ("Levi", "레비", "レヴィ", "利維"), 1, "White", "Melee", True, 520, 42, 1.0, 1.0, 1, "Damage", "Square", 10, 0),
    (1002, ("Aria", "아리아", "アリア", "艾莉亞"), 1, "Red", "Ranger", True, 380, 48, 1.0, 1.1, 3, "Damage", "Square", 10, 0),
    (1003, ("Bram", "브람", "ブラム", "布拉姆"), 1, "Blue", "Tanker", True, 760, 30, 0.9, 0.9, 1, "Buff", "Square", 10, 0),
    (1004, ("Selene", "셀레네", "セレネ", "瑟琳"), 2, "Black", "Support", False, 450, 36, 1.0, 1.0, 3, "Heal", "Square", 10, 0),
    (1005, ("Torin", "토린", "トリン", "托林"), 2, "Yellow", "Melee", False, 640, 55, 1.1, 1.0, 1, "Damage", "Square", 10, 0),
    (1006, ("Kael", "카엘", "ケイル", "凱爾"), 3, "Red", "Ranger", False, 520, 70, 1.0, 1.2, 4, "Damage", "Square", 10, 0),
    (1007, ("Mira", "미라", "ミラ", "米菈"), 4, "White", "Support", False, 700, 80, 1.0, 1.1, 3, "Buff", "Square", 10, 0),
    (1008, ("Nessa", "네사", "ネッサ", "奈莎"), 1, "Yellow", "Ranger", True, 400, 44, 1.0, 1.1, 3, "Damage", "Linear", 19, 8),
    (1009, ("Oren", "오렌", "オーレン", "歐倫"), 1, "Black", "Tanker", True, 780, 28, 0.9, 0.9, 1, "Damage", "Cross", 6, 12),
    (1010, ("Pip", "핍", "ピップ", "皮普"), 1, "Blue", "Support", True, 430, 32, 1.0, 1.0, 3, "Heal", "Diamond", 20, 6),
    (1011, ("Rowan", "로완", "ローワン", "羅溫"), 2, "White", "Tanker", False, 820, 34, 0.9, 0.9, 1, "Buff", "Plus", 6, 12),
    (1012, ("Sable", "세이블", "セーブル", "賽柏"), 2, "Red", "Melee", False, 600, 58, 1.1, 1.1, 1, "Damage", "Corn", 7, 19),
    (1013, ("Tamsin", "탬신", "タムシン", "譚欣"), 2, "Blue", "Ranger", False, 430, 52, 1.0, 1.1, 3, "Damage", "Plus", 10, 8),
    (1014, ("Ulric", "울릭", "ウルリク", "烏爾里克"), 2, "Yellow", "Tanker", False, 860, 33, 0.9, 0.9, 1, "Damage", "Square", 6, 7),
    (1015, ("Vera", "베라", "ヴェラ", "薇拉"), 3, "Black", "Melee", False, 680, 72, 1.1, 1.1, 1, "Damage", "Cross", 11, 19),
    (1016, ("Wren", "렌", "レン", "芮恩"), 3, "Blue", "Support", False, 560, 50, 1.0, 1.0, 3, "Heal", "Plus", 20, 6),
    (1017, ("Yara", "야라", "ヤラ", "雅菈"), 3, "Yellow", "Ranger", False, 500, 74, 1.0, 1.2, 4, "Damage", "Diamond", 10, 11),
    (1018, ("Zephyr", "제피르", "ゼファー", "澤菲爾"), 3, "White", "Ranger", False, 510, 71, 1.1, 1.2, 4, "Damage", "Linear", 8, 19),
    (1019, ("Brynn", "브린", "ブリン", "布琳"), 3, "Red", "Tanker", False, 980, 44, 0.9, 1.0, 1, "Buff", "Diamond", 6, 12),
    (1020, ("Corin", "코린", "コリン", "柯林"), 4, "Blue", "Melee", False, 860, 92, 1.1, 1.1, 1, "Damage", "Rectangle", 11, 7),
    (1021, ("Dahlia", "달리아", "ダリア", "達莉亞"), 4, "Black", "Ranger", False, 640, 96, 1.0, 1.2, 4, "Damage", "Corn", 19, 10),
    (1022, ("Elara", "엘라라", "エララ", "艾菈菈"), 4, "Yellow", "Support", False, 760, 70, 1.0, 1.1, 3, "Heal", "Rectangle", 20, 12),
    (1023, ("Fenn", "펜", "フェン", "芬恩"), 4, "Red", "Melee", False, 900, 94, 1.2, 1.1, 1, "Damage", "Plus", 7, 11),
    (1024, ("Galen", "갈렌", "ガレン", "蓋倫"), 4, "Black", "Tanker", False, 1250, 58, 0.9, 1.0, 1, "Buff", "Cross", 6, 12),
]
# The heroes first shipped keep their exact attack rows, so recorded fights of them stay as they were.
FIRST_HEROES = range(1001, 1008)
BASIC_NAMES = {
    "Tanker": ("Shield Bash", "방패 강타", "シールドバッシュ", "盾擊", "Golpe de Escudo"),
    "Melee": ("Slash", "베기", "斬撃", "斬擊", "Corte"),
    "Ranger": ("Quick Shot", "속사", "速射", "速射", "Disparo Rápido"),
    "Support": ("Spark", "불티", "スパーク", "火花", "Faísca"),
}
SKILL_NAMES = {
    ("Damage", "Square"): ("Burst", "폭발", "バースト", "爆裂", "Explosão"),
    ("Damage", "Cross"): ("Cross Cut", "십자 베기", "クロスカット", "十字斬", "Corte Cruzado"),
    ("Damage", "Linear"): ("Piercing Line", "관통선", "貫通ライン", "貫穿線", "Linha Perfurante"),
    ("Damage", "Corn"): ("Fan Blast", "부채꼴 폭풍", "扇状の嵐", "扇形風暴", "Rajada em Leque"),
    ("Damage", "Plus"): ("Star Strike", "별의 일격", "スターストライク", "星辰一擊", "Golpe Estelar"),
    ("Damage", "Diamond"): ("Diamond Nova", "다이아몬드 노바", "ダイヤモンドノヴァ", "菱形新星", "Nova Diamante"),
    ("Damage", "Rectangle"): ("Wide Sweep", "광역 휩쓸기", "ワイドスイープ", "橫掃", "Varredura Ampla"),
    ("Heal", "Square"): ("Healing Light", "치유의 빛", "癒しの光", "治癒之光", "Luz Curativa"),
    ("Heal", "Diamond"): ("Gentle Rain", "온화한 비", "恵みの雨", "甘霖", "Chuva Suave"),
    ("Heal", "Plus"): ("Tide of Life", "생명의 물결", "命の潮", "生命之潮", "Maré da Vida"),
    ("Heal", "Rectangle"): ("Blooming Field", "꽃피는 들판", "花咲く野", "繁花原野", "Campo Florido"),
    ("Buff", "Square"): ("Battle Cry", "전투의 함성", "ウォークライ", "戰吼", "Grito de Guerra"),
    ("Buff", "Plus"): ("Stand Firm", "굳건한 의지", "不動の構え", "堅守陣地", "Firmeza"),
    ("Buff", "Diamond"): ("Ember Shield", "불씨 방패", "残り火の盾", "餘燼之盾", "Escudo de Brasas"),
    ("Buff", "Cross"): ("Iron Wall", "철벽", "鉄壁", "鐵壁", "Muralha de Ferro"),
}
ATTACK_DESCS = {
    "Basic": ("Attacks one enemy.", "적 하나를 공격합니다.", "敵1体を攻撃する。", "攻擊一名敵人。", "Ataca um inimigo."),
    "Damage": ("Deals heavy damage to the enemies in an area.", "범위 안의 적에게 큰 피해를 줍니다.",
               "範囲内の敵に大ダメージを与える。", "對範圍內的敵人造成大量傷害。",
               "Causa muito dano aos inimigos de uma área."),
    "Heal": ("Heals the weakest ally and the allies beside it.", "가장 약한 동료와 그 주변 동료를 치유합니다.",
             "最も弱った味方とその周りの味方を回復する。", "治療最虛弱的同伴及其身旁的同伴。",
             "Cura o aliado mais fraco e os aliados ao seu lado."),
    "Buff": ("Strengthens the allies nearby for a while.", "잠시 동안 주변 동료를 강화합니다.",
             "しばらくの間、周りの味方を強化する。", "在一段時間內強化周圍的同伴。",
             "Fortalece os aliados próximos por um tempo."),
}
SKILL_BUFFS = {"Square": 1, "Plus": 2, "Diamond": 4, "Cross": 4}  # Buff skills: Attack Up, Haste, Shield
heroes, attacks, skins = [], [], []


def attack_row(aid, mom, level, grade, kind, reach, val, name, desc, buff_id=0, cost_mp=0.0, cool=0.0,
               shape="Square", passives=(10, 0)):
    """One attack row; the heroes and enemies first shipped use the default shape and passives."""
    skill = grade == "Skill"
    first_shape = shape == "Square"
    potential, awakening = passives
    return {
        "attack_id": aid, "attack_name": name, "attack_mom_id": mom,
        "attack_lv": level, "attack_grade": grade, "attack_type": kind, "attack_buff_id": buff_id,
        "search_range_type": "Square", "search_range": reach,
        "target_type": "Ally" if kind in ("Heal", "Buff") else "Enemy",
        "target_priority": "HPLow" if kind == "Heal" else "Near", "target_direct": "All", "target_count": 1,
        "target_range_type": shape if skill else "Square",
        "target_range": (1 if first_shape else 2) if skill else 0, "attack_val": float(val),
        "attack_splash_rate": 50.0 if skill else 0.0, "attack_hit_count": 1,
        "poten01_buff_id": potential if skill and level >= 5 else 0,
        "poten01_val": 5.0 if skill and level >= 5 and potential else 0.0,
        "poten02_buff_id": awakening if skill and level >= 10 else 0,
        "poten02_val": 5.0 if skill and level >= 10 and awakening else 0.0,
        "cost_mp": float(cost_mp), "charge_mp": 10.0, "showing_lv_buff": 5, "attack_icon": f"Icon_Attack_{aid}",
        "attack_desc": desc, "cooltime": float(cool),
    }


HERO_NAMES = {}
for hid, names, tier, attr, cls, default, hp, atk, smove, satk, reach, skill, shape, poten, awake in HEROES:
    en = names[0]
    all_names = names + (en,)  # the Portuguese name is the English one
    HERO_NAMES[hid] = all_names
    basic = hid * 100 + 1
    first = hid in FIRST_HEROES
    heroes.append({
        "tier": tier, "attribute": attr, "lv_max": HERO_LV_MAX, "hp": float(hp), "hp_lv_add": float(hp // 10),
        "atk": float(atk), "atk_lv_add": float(atk // 10), "spd_move": smove, "spd_attack": satk,
        "mp_charge": 5.0, "mp_dmg": 0.1, "dodge": 5.0, "dodge_lv_add": 0.1, "resistance": 5.0,
        "resistance_lv_add": 0.1, "cri": 10.0, "cri_lv_add": 0.2, "cri_dmg": 50.0, "cri_dmg_lv_add": 1.0,
        "basic_attack_id": basic, "skill_attack_id": hid * 100 + 11, "res_name": en, "res_scale": 1.0,
        "hero_id": hid, "hero_name": text5(f"Hero/Name/{hid}", all_names),
        "hero_resource": en, "hero_desc": text5(f"Hero/Desc/{hid}", story(all_names, attr, cls)),
        "hero_class": cls, "default_use": default, "showing_use": True, "contain_hero_id": 0,
    })
    basic_name = text5(f"Attack/Name/Basic/{cls}", BASIC_NAMES[cls])
    attacks.append(attack_row(basic, hid, 1, "Normal", "Damage", reach, 100, basic_name,
                              text5("Attack/Desc/Basic", ATTACK_DESCS["Basic"])))
    buff = 1 if first and skill == "Buff" else (SKILL_BUFFS.get(shape, 1) if skill == "Buff" else 0)
    skill_name = text5(f"Attack/Name/Skill/{skill}/{shape}", SKILL_NAMES[(skill, shape)])
    skill_desc = text5(f"Attack/Desc/Skill/{skill}", ATTACK_DESCS[skill])
    for level in range(1, HERO_LV_MAX + 1):
        attacks.append(attack_row(hid * 100 + 10 + level, hid, level, "Skill", skill, reach + 1,
                                  150 + 10 * (level - 1), skill_name, skill_desc, buff_id=buff, cost_mp=100,
                                  cool=3, shape=shape, passives=(poten, awake)))
    skin_id = hid * 10 + 1
    skins.append({
        "heroskin_id": skin_id,
        "heroskin_name": text5(f"HeroSkin/Name/{skin_id}", fill(("Festival {0}", "축제의 {1}", "祭りの{2}",
                                                                 "慶典{3}", "{0} em Festa"), *names)),
        "heroskin_desc": text5(f"HeroSkin/Desc/{skin_id}", fill((
            "{0} dressed for the harvest festival.", "수확 축제를 맞아 한껏 차려입은 {1}.",
            "収穫祭のために着飾った{2}。", "為豐收慶典盛裝打扮的{3}。",
            "O traje de {0} para a festa da colheita."), *names)),
        "tier": tier, "hero_id": hid, "skin_num": 1, "res_name": f"{en}_01",
    })
table("Hero", heroes)
table("Attack", attacks)
table("HeroSkin", skins)

hero_lv = []
for level in range(1, HERO_LV_MAX + 1):
    row = {"herolv_id": level}
    for tier in range(1, 5):
        row[f"tier_{tier}_hero_count"] = (level + 1) // 2
        row[f"tier_{tier}_item_ids"] = ["Gold", "EXP_Hero"]
        row[f"tier_{tier}_item_counts"] = [500 * level * tier, 100 * level * tier]
    hero_lv.append(row)
table("HeroLv", hero_lv)


def rating_rows(key):
    return [{key: g, "hp_inc": 20 * (g - 1), "atk_inc": 20 * (g - 1), "spd_move_inc": 0,
             "spd_attack_inc": 5 * (g - 1), "mp_charge_inc": 5 * (g - 1), "dmg_random_inc": 5.0 + g,
             "ratingup_inc": 10 * g} for g in range(1, 8)]


table("HeroRating", rating_rows("herorating_id"))
table("EnemyRating", rating_rows("enemyrating_id"))
