# The content set: artifacts, their potentials and the stat list. Run through scripts/gen-content.py, in file-name order, in one namespace.
ARTIFACT_FAMILIES = [
    # names (en, ko, jp, tw, pt), condition, buff type, buff id
    (("Amber Charm", "호박 부적", "琥珀のお守り", "琥珀護符", "Amuleto de Âmbar"), "Round_Start", "ATK_INC", 1),
    (("Frost Bell", "서리 종", "霜の鈴", "霜之鈴", "Sino de Gelo"), "Active", "Slow", 5),
    (("Sun Crest", "태양 문장", "太陽の紋章", "太陽紋章", "Brasão do Sol"), "Normal", "CRI_INC", 10),
    (("Old Root", "오래된 뿌리", "古き根", "古老之根", "Raiz Antiga"), "Hp_Under", "Hot", 17),
]
ARTIFACT_RATINGS = 4
RATING_WORDS = ("", " II", " III", " IV")
ARTIFACT_DESC = ("{0}: {{0}}% with a {{1}}% chance.", "{1}: {{1}}% 확률로 {{0}}%", "{2}：{{1}}%の確率で{{0}}%",
                 "{3}：{{1}}%機率發動{{0}}%", "{4}: {{0}}% com {{1}}% de chance.")
artifacts = []
for n, (names, condition, btype, buff) in enumerate(ARTIFACT_FAMILIES, start=1):
    desc = text5(f"Artifact/Desc/{n}", fill(ARTIFACT_DESC, *names))
    for rating in range(1, ARTIFACT_RATINGS + 1):
        aid = 5000 + n * 10 + rating
        artifacts.append({
            "artifact_id": aid, "artifact_sort": n, "rating": rating, "rating_up_cost_artifact": 2,
            "artifactpoten_slot_per": [60.0, 30.0, 10.0], "target_type": "Ally", "target_priority": "All",
            "condition": condition, "condition_val": 30.0 if condition == "Hp_Under" else 0.0, "buff_id": buff,
            "buff_type": btype, "buff_time": 5.0, "buff_val": float(5 * rating), "buff_val_max": 0.0,
            "buff_target_count": 0, "buff_cost": 0, "buff_rate": 100.0, "cooltime": 10.0, "buff_stack": 1,
            "artifact_icon": f"Icon_Artifact_{n}",
            "artifact_name": text5(f"Artifact/Name/{aid}", tuple(w + RATING_WORDS[rating - 1] for w in names)),
            "artifact_desc": desc, "sringarray_id": 2,
        })
table("Artifact", artifacts)
POTENTIALS = [
    ("ATK_INC", 1, ("Attack", "공격력", "攻撃力", "攻擊力", "Ataque")),
    ("SPD_Attack_INC", 2, ("Attack Speed", "공격 속도", "攻撃速度", "攻擊速度", "Velocidade de Ataque")),
    ("CRI_INC", 10, ("Critical Rate", "치명타 확률", "クリティカル率", "暴擊率", "Taxa Crítica")),
    ("DMG_INC", 11, ("Damage", "피해량", "ダメージ", "傷害", "Dano")),
    ("Dodge_INC", 12, ("Dodge", "회피율", "回避率", "閃避率", "Esquiva")),
]
PT_ARTICLE = {"ATK_INC": "o ", "SPD_Attack_INC": "a ", "CRI_INC": "a ", "DMG_INC": "o ", "Dodge_INC": "a "}
POTENTIAL_DESC = ("Raises {0} by {{0}}%.", "{1}{{k}} {{0}}% 증가합니다.", "{2}が{{0}}%上昇する。", "{3}提升{{0}}%。",
                  "Aumenta {4} em {{0}}%.")
table("ArtifactPoten", [
    {"artifactpoten_id": 6000 + n, "buff_type": btype, "buff_id": buff, "artifactpoten_sort_rate": 20.0,
     "grade_rate": [50.0, 30.0, 15.0, 5.0], "grade_section_val": [1.0, 3.0, 6.0, 10.0, 15.0],
     "buff_name": text5(f"ArtifactPoten/Name/{6000 + n}", names),
     "artifactpoten_desc": text5(f"ArtifactPoten/Desc/{6000 + n}",
                                 tuple(line.replace("{k}", korean_subject(names[1])) for line in
                                       fill(POTENTIAL_DESC, names[0].lower(), *names[1:4], PT_ARTICLE[btype] + names[4].lower())))}
    for n, (btype, buff, names) in enumerate(POTENTIALS, start=1)])

STATS = [
    ("HP", ("HP", "HP", "HP", "HP", "HP")),
    ("ATK", ("Attack", "공격력", "攻撃力", "攻擊力", "Ataque")),
    ("SPD_Move", ("Move Speed", "이동 속도", "移動速度", "移動速度", "Velocidade de Movimento")),
    ("SPD_Attack", ("Attack Speed", "공격 속도", "攻撃速度", "攻擊速度", "Velocidade de Ataque")),
    ("Dodge", ("Dodge", "회피율", "回避率", "閃避率", "Esquiva")),
    ("Resistance", ("Resistance", "저항력", "抵抗力", "抵抗力", "Resistência")),
    ("CRI", ("Critical Rate", "치명타 확률", "クリティカル率", "暴擊率", "Taxa Crítica")),
    ("CRI_DMG", ("Critical Damage", "치명타 피해", "クリティカルダメージ", "暴擊傷害", "Dano Crítico")),
    ("MP_Charge", ("Mana Charge", "마나 충전", "マナチャージ", "魔力充能", "Recarga de Mana")),
    ("MP_DMG", ("Mana from Hits", "피격 마나", "被弾マナ", "受擊魔力", "Mana por Golpe")),
]
STAT_DESC = ("The hero's {0}.", "영웅의 {1}입니다.", "英雄の{2}。", "英雄的{3}。", "{4} do herói.")
table("Stat", [{"stat_id": n, "stat_name": text5(f"Stat/Name/{n}", names),
                "stat_desc": text5(f"Stat/Desc/{n}", fill(STAT_DESC, names[0].lower() if n > 1 else "HP",
                                                          *names[1:])),
                "stat_type": s, "stat_data_type": "Percent" if n > 4 else "Value", "stat_val_def": 0.0,
                "stat_val_max": 0.0, "stat_val_unit": 1.0, "stat_data_round": 1 if n > 2 else 0, "showing_use": True,
                "showing_order": n, "stat_icon": f"Icon_Stat_{s}"} for n, (s, names) in enumerate(STATS, start=1)])
