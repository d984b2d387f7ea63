# The content set: buffs. Run through scripts/gen-content.py, in file-name order, in one namespace.
BUFFS = [
    # id, names (en, ko, jp, tw, pt), type, effect, trigger, rate, duration, val, target, data type
    (1, ("Attack Up", "공격력 증가", "攻撃力アップ", "攻擊力提升", "Ataque Elevado"), "ATK_INC", "Buff", "Always", 100, 5, 0,
     "Ally", "Percent"),
    (2, ("Haste", "신속", "ヘイスト", "迅捷", "Pressa"), "SPD_Attack_INC", "Buff", "Always", 100, 5, 0, "Ally", "Percent"),
    (3, ("Stun", "기절", "スタン", "暈眩", "Atordoamento"), "Stun", "Debuff", "Always", 100, 0, 1, "Enemy", "Value"),
    (4, ("Shield", "보호막", "シールド", "護盾", "Escudo"), "Shield", "Buff", "Always", 100, 0, 0, "Self", "Value"),
    (5, ("Slow", "둔화", "スロウ", "緩速", "Lentidão"), "Slow", "Debuff", "Always", 100, 3, 0, "Enemy", "Percent"),
    (6, ("Sturdy", "강건함", "頑強", "強健", "Robustez"), "HP_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (7, ("Sharp", "예리함", "鋭利", "鋒利", "Afiado"), "ATK_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (8, ("Swift", "민첩함", "俊敏", "敏捷", "Agilidade"), "SPD_Attack_INC", "Buff", "Always", 100, 0, 0, "Self",
     "Percent"),
    (9, ("Poison", "중독", "毒", "中毒", "Veneno"), "Dot", "Debuff", "Always", 100, 3, 0, "Enemy", "Value"),
    (10, ("Keen Eye", "매의 눈", "鷹の目", "鷹眼", "Olho Aguçado"), "CRI_INC", "Buff", "Always", 100, 0, 0, "Self",
     "Percent"),
    (11, ("Fury", "격노", "激怒", "盛怒", "Fúria"), "DMG_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (12, ("Evasion", "회피", "回避", "閃避", "Evasão"), "Dodge_INC", "Buff", "Always", 100, 0, 0, "Self", "Percent"),
    (13, ("Armor Smith", "갑옷 장인", "鎧職人", "護甲工匠", "Armeiro"), "Equip_Armor_HP_INC", "Buff", "Battle_Start", 100,
     0, 0, "Ally", "Percent"),
    (14, ("Silver Purse", "은화 주머니", "銀貨の袋", "銀幣錢袋", "Bolsa de Prata"), "Silver_Stage_Start_INC", "Buff",
     "Battle_Start", 100, 0, 0, "Ally", "Value"),
    (15, ("Lost Life", "생명 감소", "ライフ減少", "生命減少", "Vida Perdida"), "Life_Decrease_Val", "Debuff", "Always",
     100, 0, 0, "Ally", "Value"),
    (16, ("Stronger Foes", "강해진 적", "強化された敵", "更強的敵人", "Inimigos Mais Fortes"), "Enemy_LevelUp", "Debuff",
     "Always", 100, 0, 0, "Enemy", "Value"),
    (17, ("Regeneration", "재생", "再生", "再生", "Regeneração"), "Hot", "Buff", "Always", 100, 5, 0, "Ally", "Percent"),
    (18, ("Invincible", "무적", "無敵", "無敵", "Invencível"), "Invincible", "Buff", "Skill_Success", 100, 2, 0, "Self",
     "Value"),
    (19, ("Critical Edge", "치명의 칼날", "クリティカルエッジ", "致命之刃", "Lâmina Crítica"), "CRI_DMG_INC", "Buff",
     "Always", 100, 0, 0, "Self", "Percent"),
    (20, ("Mana Flow", "마나의 흐름", "マナの流れ", "魔力流動", "Fluxo de Mana"), "MP_Charge_INC", "Buff", "Always", 100,
     0, 0, "Self", "Percent"),
]
BUFF_DESC = ("{0}: {{0}} for {{1}} seconds.", "{1}: {{1}}초 동안 효과 {{0}}", "{2}：{{1}}秒間、効果量{{0}}",
             "{3}：{{1}}秒內效果值{{0}}", "{4}: efeito de {{0}} por {{1}} segundos.")
# A buff that lasts the whole battle (a deal's cost) is described by its value alone.
BUFF_DESC_OWN = {
    15: ("{0}: lose {{0}} lives.", "{1}: 생명 {{0}} 감소", "{2}：ライフが{{0}}減少", "{3}：生命減少{{0}}",
         "{4}: perde {{0}} vidas."),
    16: ("{0}: enemies gain {{0}} levels.", "{1}: 적의 레벨 {{0}} 증가", "{2}：敵のレベルが{{0}}上昇",
         "{3}：敵人等級提升{{0}}", "{4}: os inimigos ganham {{0}} níveis."),
}
# A buff without a duration lasts as long as what carries it (a potential, an item): its value alone.
BUFF_DESC_LASTING = {
    "Percent": ("{0}: +{{0}}%", "{1}: +{{0}}%", "{2}：+{{0}}%", "{3}：+{{0}}%", "{4}: +{{0}}%"),
    "Value": ("{0}: {{0}}", "{1}: {{0}}", "{2}：{{0}}", "{3}：{{0}}", "{4}: {{0}}"),
}


def buff_desc(bid, duration, dtype):
    if bid in BUFF_DESC_OWN:
        return BUFF_DESC_OWN[bid]
    return BUFF_DESC if duration else BUFF_DESC_LASTING[dtype]


buffs = []
for bid, names, btype, effect, trigger, rate, duration, val, target, dtype in BUFFS:
    buffs.append({
        "buff_id": bid, "buff_name": text5(f"Buff/Name/{bid}", names), "buff_type": btype, "buff_effect": effect,
        "buff_trigger": trigger, "buff_rate": float(rate), "buff_duration": float(duration),
        "buff_val": float(val), "buff_target_type": target, "buff_target_priority": "All",
        "buff_data_type": dtype, "buff_val_max": 0.0, "buff_data_round": 0, "buff_icon": f"Icon_Buff_{btype}",
        "buff_desc": text5(f"Buff/Desc/{bid}", fill(buff_desc(bid, duration, dtype), *names)), "sringarray_id": 1,
        "cooltime": 0.0,
    })
table("Buff", buffs)
table("StringArray", [
    {"stringarray_id": 1, "reference_table": "Buff", "reference_column": ["buff_val", "buff_duration"]},
    {"stringarray_id": 2, "reference_table": "Artifact", "reference_column": ["buff_val", "buff_rate"]},
    {"stringarray_id": 3, "reference_table": "Artifact", "reference_column": ["buff_val", "buff_time", "cooltime"]},
])
