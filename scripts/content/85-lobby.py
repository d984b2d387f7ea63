# The content set: the recommended packages of the battle page's strips (a group of three hero packages,
# the two banks, ads-free, a club and the pass bundle), offered after their unlock for a week. Their names
# and descriptions are in texts/lobby.json. Run through scripts/gen-content.py, in file-name order, in one
# namespace.
with open(os.path.join(SOURCES, "texts", "lobby.json"), encoding="utf-8") as lobby_texts:
    LOBBY_WORDS = json.load(lobby_texts)


def lobby_words(key):
    return tuple(LOBBY_WORDS[key][language] for language in LANGUAGES)


def recommended(sid, sub, products, renew="Onetime"):
    row = shop(sid, "Package", sub, renew, 1, ("Cash", 0, 0), products, lobby_words(f"Shop/Name/{sid}"),
               lobby_words(f"Shop/Desc/{sid}"))
    row.update({"sort_index": 0, "recommend_popup": True, "recommend_mission_type": "None",
                "recommend_time_limit": 7 * 24 * 60, "recommend_res": f"Shop_{sid}"})
    return row


SHOP_ROWS = tables["Shop"]
if not any(row.get("recommend_popup") for row in SHOP_ROWS):
    SHOP_ROWS.extend([
        recommended(8101, "Hero", [("Hero", 1004, 10)]),
        recommended(8102, "Hero", [("Hero", 1005, 10)]),
        recommended(8103, "Hero", [("Hero", 1006, 10)]),
        recommended(8104, "Series", [("Currency", GEM, 500)], renew="Daily"),
        recommended(8105, "Series", [("Currency", GOLD, 50000)], renew="Daily"),
        recommended(8106, "AdsFree", [("AdsFree", 30, 1)]),
        recommended(8107, "Club", [("Currency", ITEM_ID["Gem_Cash"], 100)]),
        recommended(8108, "Pass", [("SeasonPass", 1, 1)]),
    ])
