# The content set: missions and events. Run through scripts/gen-content.py, in file-name order, in one namespace.
def triplet(*entries):
    return {"reward_categorys": [e[0] for e in entries], "reward_ids": [e[1] for e in entries],
            "reward_counts": [e[2] for e in entries]}


MISSIONS = [
    (9001, "Daily", "Attendance", 0, 1, False, [("Currency", GEM, 10)], "Log in today"),
    (9002, "Daily", "Stage_Clear", 0, 3, False, [("Currency", GOLD, 1000)], "Clear 3 stages"),
    (9003, "Daily", "Summon_Hero", 0, 20, False, [("Currency", EXP_HERO, 200)], "Summon 20 heroes"),
    (9004, "Daily", "Ad_Watch", 0, 1, True, [("Currency", GEM, 20)], "Watch an advertisement"),
    (9005, "Daily", "Mission_Clear_Daily", 0, 4, False, [("Currency", PP, 100)], "Clear every daily mission"),
    (9101, "Weekly", "Stage_Clear", 0, 20, False, [("Currency", GEM, 50)], "Clear 20 stages"),
    (9102, "Weekly", "Box_Open", 0, 5, False, [("Randombox", 7002, 1)], "Open 5 boxes"),
    (9103, "Weekly", "Mission_Clear_Weekly", 0, 2, False, [("Currency", PP, 300)], "Clear every weekly mission"),
    (9201, "Repeat", "Summon_Hero", 0, 100, False, [("Currency", GOLD, 2000)], "Summon 100 heroes"),
    (9202, "Repeat", "Merchant_Use", 0, 10, False, [("Currency", GEM, 10)], "Trade with the merchant 10 times"),
]
table("Mission", [dict({"mission_id": mid, "category": cat, "mission_type": mtype, "mission_type_id": tid,
                        "mission_value": val, "ads_check": ads, "mission_desc": text(f"Mission/Desc/{mid}", desc),
                        "sort_index": n}, **triplet(*rewards))
                  for n, (mid, cat, mtype, tid, val, ads, rewards, desc) in enumerate(MISSIONS, start=1)])
GUIDE = [
    ("Stage_Clear", 1, 1, "Clear the first stage", ["Guide/Bubble/1a", "Guide/Bubble/1b"]),
    ("Summon_Hero", 0, 3, "Summon three heroes", ["Guide/Bubble/2a"]),
    ("Hero_Lv_Up", 0, 1, "Level up a hero", ["Guide/Bubble/3a"]),
    ("Box_Open", 0, 1, "Open a random box", ["Guide/Bubble/4a"]),
    ("Stage_Clear", 3, 1, "Clear stage 3", ["Guide/Bubble/5a"]),
    ("Spirit_Get", 0, 1, "Meet your spirit", ["Guide/Bubble/6a"]),
]
for n, (_, _, _, desc, bubbles) in enumerate(GUIDE, start=1):
    for b in bubbles:
        text(b, f"{desc}!")
table("GuideMission", [dict({"guidemission_id": 9500 + n, "mission_type": mtype, "mission_type_id": tid,
                             "mission_value": val, "count_check": True,
                             "guidemission_desc": text(f"GuideMission/Desc/{9500 + n}", desc), "step": n,
                             "bubble_texts": bubbles}, **triplet(("Currency", GEM, 10 * n)))
                       for n, (mtype, tid, val, desc, bubbles) in enumerate(GUIDE, start=1)])
table("NewbieAttendance", [dict({"newbieattendance_id": day, "date": day},
                                **triplet(("Currency", GEM if day % 2 else GOLD, 30 if day % 2 else 2000)))
                           for day in range(1, 8)])
newbie = []
for day in range(1, 8):
    for k, (mtype, val, desc) in enumerate([("Stage_Clear", 2 * day, "Clear {} stages"),
                                            ("Summon_Hero", 10 * day, "Summon {} heroes")], start=1):
        nid = 9600 + day * 10 + k
        newbie.append(dict({"newbiemission_id": nid, "date": day, "newbiemission_type": mtype,
                            "newbiemission_type_id": 0, "newbiemission_value": val, "count_check": True,
                            "newbiemission_desc": text(f"NewbieMission/Desc/{nid}", desc.format(val)),
                            "ads_check": False, "sort_index": k},
                           **triplet(("Currency", ITEM_ID["Token_Mission_Beginner"], 10))))
table("NewbieMission", newbie)
table("NewbieMissionAccum", [dict({"newbiemissionaccum_id": n, "newbiemission_clear_count": count},
                                  **triplet(("Currency", GEM, 100 * n)))
                             for n, count in enumerate([4, 8, 14], start=1)])
table("Attendance", [dict({"attendance_id": day, "date": day},
                          **triplet(("Randombox", 7002, 1) if day % 7 == 0 else ("Currency", GOLD, 500 * day)))
                     for day in range(1, 29)])
