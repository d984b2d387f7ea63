# The content set: enemies. Run through scripts/gen-content.py, in file-name order, in one namespace.
ENEMIES = [
    (2001, "Slime", "Normal", "Tanker", 300, 20, 1, "Blue"),
    (2002, "Goblin", "Normal", "Melee", 260, 28, 1, "Yellow"),
    (2003, "Goblin Archer", "Normal", "Ranger", 200, 30, 3, "Red"),
    (2004, "Orc Captain", "Elite", "Melee", 900, 45, 1, "Black"),
    (2005, "Ember Drake", "Boss", "Ranger", 3000, 70, 3, "Red"),
]
enemies, enemy_attacks = [], []
for eid, name, etype, cls, hp, atk, reach, attr in ENEMIES:
    enemies.append({
        "tier": 1, "attribute": attr, "lv_max": 30, "hp": float(hp), "hp_lv_add": float(hp // 10),
        "atk": float(atk), "atk_lv_add": float(atk // 10), "spd_move": 1.0, "spd_attack": 1.0,
        "mp_charge": 5.0, "mp_dmg": 0.1, "dodge": 0.0, "resistance": 0.0, "cri": 5.0, "cri_dmg": 50.0,
        "basic_attack_id": eid * 100 + 1, "skill_attack_id": eid * 100 + 2, "res_name": name.replace(" ", ""),
        "res_scale": 1.5 if etype == "Boss" else 1.0, "enemy_id": eid, "enemy_type": etype,
        "enemy_name": text(f"Enemy/Name/{eid}", name), "enemy_resource": name.replace(" ", ""),
        "enemy_story": text(f"Enemy/Story/{eid}", f"A {name.lower()} of the wilds."), "enemy_class": cls,
    })
    enemy_attacks.append(attack_row(eid * 100 + 1, eid, 1, "Normal", "Damage", reach, 100, f"{name} Attack"))
    enemy_attacks.append(attack_row(eid * 100 + 2, eid, 1, "Skill", "Damage", reach + 1, 180, f"{name} Fury",
                                    cost_mp=100, cool=4))
table("Enemy", enemies)
table("EnemyAttack", enemy_attacks)
