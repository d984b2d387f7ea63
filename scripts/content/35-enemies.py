# The content set: enemies and bosses with their attacks. Run through scripts/gen-content.py, in file-name order, in one namespace.
ENEMIES = [
    # id, names (en, ko, jp, tw, pt), type, class, hp, atk, reach, attribute, spd_move
    (2001, ("Slime", "슬라임", "スライム", "史萊姆", "Gosma"), "Normal", "Tanker", 300, 20, 1, "Blue", 1.0),
    (2002, ("Goblin", "고블린", "ゴブリン", "哥布林", "Goblin"), "Normal", "Melee", 260, 28, 1, "Yellow", 1.0),
    (2003, ("Goblin Archer", "고블린 궁수", "ゴブリンアーチャー", "哥布林弓手", "Goblin Arqueiro"), "Normal", "Ranger",
     200, 30, 3, "Red", 1.0),
    (2004, ("Orc Captain", "오크 대장", "オークキャプテン", "獸人隊長", "Capitão Orc"), "Elite", "Melee", 900, 45, 1,
     "Black", 1.0),
    (2005, ("Ember Drake", "불씨 드레이크", "エンバードレイク", "餘燼飛龍", "Draco de Brasa"), "Boss", "Ranger", 3000, 70,
     3, "Red", 1.0),
    (2006, ("Grey Wolf", "회색 늑대", "灰色オオカミ", "灰狼", "Lobo Cinzento"), "Normal", "Melee", 240, 30, 1, "Yellow",
     1.2),
    (2007, ("Cave Bat", "동굴 박쥐", "洞窟コウモリ", "洞穴蝙蝠", "Morcego da Caverna"), "Normal", "Ranger", 190, 30, 2,
     "Black", 1.2),
    (2008, ("Skeleton", "해골 병사", "スケルトン", "骷髏兵", "Esqueleto"), "Normal", "Melee", 320, 32, 1, "White", 1.0),
    (2009, ("Bog Toad", "늪 두꺼비", "沼ガエル", "沼澤蟾蜍", "Sapo do Pântano"), "Normal", "Tanker", 420, 22, 1, "Blue",
     0.9),
    (2010, ("Cultist", "광신도", "カルト信者", "邪教徒", "Cultista"), "Normal", "Support", 260, 34, 3, "Black", 1.0),
    (2011, ("Stone Golem", "바위 골렘", "ストーンゴーレム", "岩石魔像", "Golem de Pedra"), "Elite", "Tanker", 1300, 38, 1,
     "Yellow", 0.8),
    (2012, ("Frost Wisp", "서리 도깨비불", "フロストウィスプ", "冰霜鬼火", "Fogo-Fátuo Gélido"), "Normal", "Ranger", 230,
     36, 3, "Blue", 1.1),
    (2013, ("Bandit", "도적", "盗賊", "盜賊", "Bandido"), "Normal", "Melee", 300, 36, 1, "Red", 1.1),
    (2014, ("Harpy", "하피", "ハーピー", "鷹身女妖", "Harpia"), "Normal", "Ranger", 250, 38, 3, "White", 1.2),
    (2015, ("Troll", "트롤", "トロール", "巨魔", "Troll"), "Elite", "Tanker", 1500, 42, 1, "Blue", 0.9),
    (2016, ("Dark Knight", "암흑 기사", "暗黒騎士", "黑暗騎士", "Cavaleiro Sombrio"), "Elite", "Melee", 1100, 55, 1,
     "Black", 1.0),
    (2017, ("Flame Shaman", "화염 주술사", "炎のシャーマン", "火焰薩滿", "Xamã das Chamas"), "Elite", "Ranger", 800, 58,
     3, "Red", 1.0),
    (2018, ("Bone Lich", "해골 리치", "ボーンリッチ", "白骨巫妖", "Lich de Ossos"), "Boss", "Ranger", 3400, 74, 3,
     "Black", 0.9),
    (2019, ("Tide Serpent", "파도 뱀", "タイドサーペント", "潮汐巨蛇", "Serpente das Marés"), "Boss", "Melee", 3900, 70,
     1, "Blue", 1.0),
    (2020, ("Storm Roc", "폭풍 로크", "ストームロック", "風暴巨鵬", "Roca da Tempestade"), "Boss", "Ranger", 3600, 80, 3,
     "Yellow", 1.1),
    (2021, ("Ruin Guardian", "유적의 수호자", "遺跡の守護者", "遺跡守衛", "Guardião das Ruínas"), "Boss", "Tanker",
     4200, 62, 1, "White", 0.8),
    (2022, ("Ashen Titan", "잿빛 거인", "灰燼の巨人", "灰燼泰坦", "Titã Cinzento"), "Boss", "Melee", 4600, 84, 1, "Red",
     0.9),
]
FIRST_ENEMIES = range(2001, 2006)
ENEMY_STORIES = {
    "Normal": ("{0} roams the wilds in packs.", "{1}{t} 무리를 지어 황야를 떠돕니다.", "{2}は群れをなして荒野をさまよう。",
               "{3}成群結隊地在荒野中遊蕩。", "{4} vaga pelas terras selvagens em bandos."),
    "Elite": ("{0} leads the monsters into battle.", "{1}{t} 몬스터들을 이끌고 전투에 나섭니다.",
              "{2}は魔物たちを率いて戦いに挑む。", "{3}率領著怪物們投入戰鬥。", "{4} lidera os monstros na batalha."),
    "Boss": ("{0} rules this land. Only the bravest heroes stand a chance.",
             "{1}{t} 이 땅의 지배자입니다. 가장 용감한 영웅만이 맞설 수 있습니다.",
             "{2}はこの地を支配する。最も勇敢な英雄だけが立ち向かえる。",
             "{3}統治著這片土地。唯有最勇敢的英雄才能與之抗衡。",
             "{4} domina esta terra. Só os heróis mais corajosos têm chance."),
}
ENEMY_ATTACKS = {
    "Basic": ("Attack", "공격", "攻撃", "攻擊", "Ataque"),
    "Skill": ("Fury", "분노", "激昂", "狂怒", "Fúria"),
}
enemies, enemy_attacks = [], []
for eid, names, etype, cls, hp, atk, reach, attr, smove in ENEMIES:
    res = names[0].replace(" ", "")
    first = eid in FIRST_ENEMIES
    enemies.append({
        "tier": 1, "attribute": attr, "lv_max": 99, "hp": float(hp), "hp_lv_add": float(hp // 10),
        "atk": float(atk), "atk_lv_add": float(atk // 10), "spd_move": smove, "spd_attack": 1.0,
        "mp_charge": 5.0, "mp_dmg": 0.1, "dodge": 0.0, "resistance": 0.0, "cri": 5.0, "cri_dmg": 50.0,
        "basic_attack_id": eid * 100 + 1, "skill_attack_id": eid * 100 + 2, "res_name": res,
        "res_scale": 1.5 if etype == "Boss" else 1.0, "enemy_id": eid, "enemy_type": etype,
        "enemy_name": text5(f"Enemy/Name/{eid}", names), "enemy_resource": res,
        "enemy_story": text5(f"Enemy/Story/{eid}", tuple(
            line.format(*names, t=korean_topic(names[1])) for line in ENEMY_STORIES[etype])),
        "enemy_class": cls,
    })
    basic_name = text5("EnemyAttack/Name/Basic", ENEMY_ATTACKS["Basic"])
    skill_name = text5("EnemyAttack/Name/Skill", ENEMY_ATTACKS["Skill"])
    enemy_attacks.append(attack_row(eid * 100 + 1, eid, 1, "Normal", "Damage", reach, 100, basic_name,
                                    text5("Attack/Desc/Basic", ATTACK_DESCS["Basic"])))
    shape = "Square" if first else ("Cross" if cls in ("Melee", "Tanker") else "Diamond")
    enemy_attacks.append(attack_row(eid * 100 + 2, eid, 1, "Skill", "Damage", reach + 1, 180, skill_name,
                                    text5("Attack/Desc/Skill/Damage", ATTACK_DESCS["Damage"]), cost_mp=100,
                                    cool=4, shape=shape, passives=(0, 0) if not first else (10, 0)))
table("Enemy", enemies)
table("EnemyAttack", enemy_attacks)
BOSSES = [e[0] for e in ENEMIES if e[2] == "Boss"]
