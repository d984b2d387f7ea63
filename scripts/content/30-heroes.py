# The content set: heroes and their attacks. Run through scripts/gen-content.py, in file-name order, in one namespace.
HERO_LV_MAX = 10
HEROES = [
    # id, name, tier, attribute, class, default, hp, atk, spd_move, spd_attack, range, skill kind
    (1001, "Levi", 1, "White", "Melee", True, 520, 42, 1.0, 1.0, 1, "Damage"),
    (1002, "Aria", 1, "Red", "Ranger", True, 380, 48, 1.0, 1.1, 3, "Damage"),
    (1003, "Bram", 1, "Blue", "Tanker", True, 760, 30, 0.9, 0.9, 1, "Buff"),
    (1004, "Selene", 2, "Black", "Support", False, 450, 36, 1.0, 1.0, 3, "Heal"),
    (1005, "Torin", 2, "Yellow", "Melee", False, 640, 55, 1.1, 1.0, 1, "Damage"),
    (1006, "Kael", 3, "Red", "Ranger", False, 520, 70, 1.0, 1.2, 4, "Damage"),
    (1007, "Mira", 4, "White", "Support", False, 700, 80, 1.0, 1.1, 3, "Buff"),
]
heroes, attacks, skins = [], [], []


def attack_row(aid, mom, level, grade, kind, reach, val, name, buff_id=0, cost_mp=0.0, cool=0.0):
    return {
        "attack_id": aid, "attack_name": text(f"Attack/Name/{aid}", name), "attack_mom_id": mom,
        "attack_lv": level, "attack_grade": grade, "attack_type": kind, "attack_buff_id": buff_id,
        "search_range_type": "Square", "search_range": reach,
        "target_type": "Ally" if kind in ("Heal", "Buff") else "Enemy",
        "target_priority": "HPLow" if kind == "Heal" else "Near", "target_direct": "All", "target_count": 1,
        "target_range_type": "Square", "target_range": 0 if grade == "Normal" else 1, "attack_val": float(val),
        "attack_splash_rate": 0.0 if grade == "Normal" else 50.0, "attack_hit_count": 1,
        "poten01_buff_id": 10 if grade == "Skill" and level >= 5 else 0,
        "poten01_val": 5.0 if grade == "Skill" and level >= 5 else 0.0,
        "cost_mp": float(cost_mp), "charge_mp": 10.0, "showing_lv_buff": 5, "attack_icon": f"Icon_Attack_{aid}",
        "attack_desc": text(f"Attack/Desc/{aid}", f"{name}."), "cooltime": float(cool),
    }


for hid, name, tier, attr, cls, default, hp, atk, smove, satk, reach, skill in HEROES:
    basic = hid * 100 + 1
    heroes.append({
        "tier": tier, "attribute": attr, "lv_max": HERO_LV_MAX, "hp": float(hp), "hp_lv_add": float(hp // 10),
        "atk": float(atk), "atk_lv_add": float(atk // 10), "spd_move": smove, "spd_attack": satk,
        "mp_charge": 5.0, "mp_dmg": 0.1, "dodge": 5.0, "dodge_lv_add": 0.1, "resistance": 5.0,
        "resistance_lv_add": 0.1, "cri": 10.0, "cri_lv_add": 0.2, "cri_dmg": 50.0, "cri_dmg_lv_add": 1.0,
        "basic_attack_id": basic, "skill_attack_id": hid * 100 + 11, "res_name": name, "res_scale": 1.0,
        "hero_id": hid, "hero_name": text(f"Hero/Name/{hid}", name),
        "hero_resource": name, "hero_desc": text(f"Hero/Desc/{hid}", f"The story of {name}."),
        "hero_class": cls, "default_use": default, "showing_use": True, "contain_hero_id": 0,
    })
    attacks.append(attack_row(basic, hid, 1, "Normal", "Damage", reach, 100, f"{name} Strike"))
    buff = 1 if skill == "Buff" else 0
    for level in range(1, HERO_LV_MAX + 1):
        attacks.append(attack_row(hid * 100 + 10 + level, hid, level, "Skill", skill, reach + 1,
                                  150 + 10 * (level - 1), f"{name} Skill", buff_id=buff, cost_mp=100, cool=3))
    skins.append({
        "heroskin_id": hid * 10 + 1, "heroskin_name": text(f"HeroSkin/Name/{hid * 10 + 1}", f"{name} Festival"),
        "heroskin_desc": text(f"HeroSkin/Desc/{hid * 10 + 1}", f"{name} dressed for the festival."),
        "tier": tier, "hero_id": hid, "skin_num": 1, "res_name": name,
    })
table("Hero", heroes)
table("Attack", attacks)
table("HeroSkin", skins)

hero_lv = []
for level in range(1, HERO_LV_MAX + 1):
    row = {"herolv_id": level}
    for tier in range(1, 5):
        row[f"tier_{tier}_hero_count"] = level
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
