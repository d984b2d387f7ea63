# The content set: the battle map of every stage and dungeon round. Run through scripts/gen-content.py, in
# file-name order, in one namespace (after the stages are described).
BATTLE_MAP = "battle_default"
for name in ("Battle", "DungeonGold", "DungeonBreak", "DungeonRuin"):
    for row in tables[name]:
        row.setdefault("res_background", BATTLE_MAP)
