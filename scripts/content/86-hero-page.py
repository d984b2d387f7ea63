# The content set: what the hero page reads beyond the tables above: the price of every preset a player
# can add (the fourth to the sixth, read with 3 to 5 presets) and a SpiritLv row for every level up to the
# highest lv_max of any spirit. Each is added only when the tables above do not hold it yet. Run through
# scripts/gen-content.py, in file-name order, in one namespace.
CONST_ROWS = tables["Const"]
const_keys = {row["const_type"] for row in CONST_ROWS}
for n, price in ((4, 300), (5, 400), (6, 500)):
    for key, value in ((f"hero_preset_add_item_id_{n}", GEM), (f"hero_preset_add_item_count_{n}", price)):
        if key not in const_keys:
            CONST_ROWS.append({"const_id": max(row["const_id"] for row in CONST_ROWS) + 1, "const_type": key,
                               "const_val": float(value)})

SPIRIT_LV_ROWS = tables["SpiritLv"]
spirit_levels = {row["spiritlv_id"] for row in SPIRIT_LV_ROWS}
for lv in range(1, max(row["lv_max"] for row in tables["Spirit"]) + 1):
    if lv not in spirit_levels:
        SPIRIT_LV_ROWS.append({"spiritlv_id": lv, "cost_spirit_count": lv, "cost_item_id": [GOLD, ITEM_ID["EXP_Spirit"]],
                               "cost_item_count": [1000 * lv, 50 * lv], "artifact_slot_open_num": 1 if lv < 5 else 2})
