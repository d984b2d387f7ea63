# The content set: artifacts. Run through scripts/gen-content.py, in file-name order, in one namespace.
artifacts = []
for n, (name, condition, btype, buff) in enumerate([
        ("Amber Charm", "Round_Start", "ATK_INC", 1), ("Frost Bell", "Active", "Slow", 5),
        ("Sun Crest", "Normal", "CRI_INC", 10), ("Old Root", "Hp_Under", "Hot", 17)], start=1):
    for rating in range(1, 4):
        aid = 5000 + n * 10 + rating
        artifacts.append({
            "artifact_id": aid, "artifact_sort": n, "rating": rating, "rating_up_cost_artifact": 2,
            "artifactpoten_slot_per": [60.0, 30.0, 10.0], "target_type": "Ally", "target_priority": "All",
            "condition": condition, "condition_val": 30.0 if condition == "Hp_Under" else 0.0, "buff_id": buff,
            "buff_type": btype, "buff_time": 5.0, "buff_val": float(5 * rating), "buff_val_max": 0.0,
            "buff_target_count": 0, "buff_cost": 0, "buff_rate": 100.0, "cooltime": 10.0, "buff_stack": 1,
            "artifact_icon": f"Icon_Artifact_{n}", "artifact_name": text(f"Artifact/Name/{aid}", name),
            "artifact_desc": text(f"Artifact/Desc/{aid}", name + ": {0}% with a {1}% chance."),
            "sringarray_id": 2,
        })
table("Artifact", artifacts)
table("ArtifactPoten", [
    {"artifactpoten_id": 6000 + n, "buff_type": btype, "buff_id": buff, "artifactpoten_sort_rate": 20.0,
     "grade_rate": [50.0, 30.0, 15.0, 5.0], "grade_section_val": [1.0, 3.0, 6.0, 10.0, 15.0],
     "buff_name": text(f"ArtifactPoten/Name/{6000 + n}", btype.replace("_", " ")),
     "artifactpoten_desc": text(f"ArtifactPoten/Desc/{6000 + n}", "Raises a stat by {0}%.")}
    for n, (btype, buff) in enumerate([("ATK_INC", 1), ("SPD_Attack_INC", 2), ("CRI_INC", 10),
                                       ("DMG_INC", 11), ("Dodge_INC", 12)], start=1)])

STATS = ["HP", "ATK", "SPD_Move", "SPD_Attack", "Dodge", "Resistance", "CRI", "CRI_DMG", "MP_Charge", "MP_DMG"]
table("Stat", [{"stat_id": n, "stat_name": text(f"Stat/Name/{n}", s.replace("_", " ")),
                "stat_desc": text(f"Stat/Desc/{n}", s.replace("_", " ") + "."), "stat_type": s,
                "stat_data_type": "Percent" if n > 4 else "Value", "stat_val_def": 0.0, "stat_val_max": 0.0,
                "stat_val_unit": 1.0, "stat_data_round": 1 if n > 2 else 0, "showing_use": True,
                "showing_order": n, "stat_icon": f"Icon_Stat_{s}"} for n, s in enumerate(STATS, start=1)])
