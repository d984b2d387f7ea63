// The hero tooltip.
#include "battle/flow/TooltipHero.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/ExtensionMethods.h"
#include "battle/flow/BattleUiBuild.h"
#include "battle/flow/UIManager.h"
#include "battle/units/Character.h"
#include "battle/units/Equipment.h"
#include "core/BuffList.h"
#include "core/BuffListItem.h"
#include "core/GameLookups.h"
#include "core/HeroListItem.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/HeroData.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/Buff.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/Hero.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Builds the hero card and fills it from a unit on the board. SetData reads the unit's record for
// frames, portrait row, stats and equipment, and the unit's skillAttack for the skill block and
// its buff lines. The helpers above the class methods turn a skill row into a finished description
// and a list of buffs. A tap on an equipment slot goes through ClickEquip to the UIManager, which
// is asked to show that item.
constexpr engine::Vector2 kCard{460.0f, 580.0f};
// Matches the four id and value pairs that SkillBuffLines reads; a fifth pair would need a fifth
// row.
constexpr int kBuffRows = 4;
constexpr engine::Color kStatColour{1.0f, 0.93f, 0.75f, 1.0f};

// Every placeholder of argument 0 ("{0}", "{0:N0}") takes the value's text: the description is filled with
// an already formatted number.
std::string FillArgumentZero(const std::string& text, const std::string& value) {
    // The result is built separately and only the source text is scanned, so braces inside the
    // value are never taken for placeholders.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // The third character must be a closing brace or a colon, so "{01}" is copied unchanged.
        // The length test guards the read of that character when the text ends in "{0".
        if (text.compare(i, 2, "{0") == 0 && i + 2 < text.size() &&
            (text[i + 2] == '}' || text[i + 2] == ':')) {
            // Everything up to the closing brace is replaced, format included: "Hits for {0:N0}%"
            // with the value "150" becomes "Hits for 150%". Without a closing brace the characters
            // are copied one by one.
            const size_t close = text.find('}', i);
            if (close != std::string::npos) {
                out += value;
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The skill's description with its value, or the plain text (logged) when a placeholder has no value.
std::string SkillDescription(const AttackInfo& info) {
    const std::string text = TextManager::Get(info.attack_desc);
    std::string error;
    // This call only checks that the single argument satisfies the text; the text that is shown
    // comes from FillArgumentZero below.
    if (!DescriptionFormat::TryApply(text, {info.attack_val}, error)) {
        engine::Log::Info("skillAttack.info.attack_desc : {} | {}", info.attack_desc, error);
        return text;
    }
    return FillArgumentZero(text, ExtensionMethods::ToCurrency(info.attack_val, 0));
}

// The skill row's potential and awakening buffs, in that order, each when its id and value are set.
std::vector<BuffListData> SkillBuffLines(const AttackInfo& info, int level) {
    const std::array<std::pair<int, float>, 4> pairs{{{info.poten01_buff_id, info.poten01_val},
                                                      {info.poten02_buff_id, info.poten02_val},
                                                      {info.awake01_buff_id, info.awake01_val},
                                                      {info.awake02_buff_id, info.awake02_val}}};
    DataManager* store = DataManager::Current();
    const Buff* buffs = store ? store->GetChart<Buff>() : nullptr;
    std::vector<BuffListData> lines;
    for (const auto& [id, value] : pairs) {
        // A pair counts only when both its id and its value are above zero; without the Buff table
        // the list stays empty.
        if (id <= 0 || value <= 0 || !buffs)
            continue;
        std::optional<BuffInfo> buff = buffs->Get(id, value);
        if (!buff)
            continue;
        BuffListData line;
        // The index is the position among the accepted lines, not among the pairs: if only the
        // second and fourth pairs pass, they get 0 and 1.
        line.idx = static_cast<int>(lines.size());
        line.level = level;
        line.info = *buff;
        lines.push_back(line);
    }
    return lines;
}

// The icon sits 48 to the left of x and the text 12 to the right, so x = -140 puts them at -188
// and -128. Only the text is returned, because the icon does not change afterwards.
engine::Text* StatText(engine::GameObject* card, const std::string& name, const std::string& icon, float x) {
    battle_ui_build::Picture(name + "Icon", card, icon, {x - 48.0f, 118.0f}, {30.0f, 30.0f});
    return battle_ui_build::Text(name, card, {x + 12.0f, 118.0f}, {96.0f, 32.0f}, 20, kStatColour,
                                 engine::TextAnchor::MiddleLeft);
}

}  // namespace

TooltipHero* TooltipHero::Build(engine::GameObject* parent) {
    const battle_ui_build::Card made = battle_ui_build::TooltipCard("heroTooltip", parent, kCard, 80.0f);
    engine::GameObject* card = made.object;
    auto* view = card->AddComponent<TooltipHero>();
    view->tierFrame = made.back;
    view->tierTopFrame = made.top;

    // The row is stretched over the card, so its pictures and texts use the same kind of centre
    // offsets as the rest of the card.
    engine::GameObject* heroRow = ui_build::Stretched("heroItem", card);
    auto* hero = heroRow->AddComponent<HeroListItem>();
    hero->frameImage = battle_ui_build::Picture("Frame", heroRow, GameLookups::GetHeroTierSmallFrameSprite(1),
                                                {-150.0f, 200.0f}, {112.0f, 112.0f});
    hero->characterImage =
        battle_ui_build::Picture("Portrait", heroRow, "", {-150.0f, 200.0f}, {100.0f, 100.0f});
    hero->nameText = battle_ui_build::Text("Name", heroRow, {60.0f, 222.0f}, {280.0f, 40.0f}, 28,
                                           engine::Color::White(), engine::TextAnchor::MiddleLeft);
    hero->levelText = battle_ui_build::Text("Level", heroRow, {60.0f, 182.0f}, {280.0f, 30.0f}, 20,
                                            {1.0f, 0.86f, 0.4f, 1.0f}, engine::TextAnchor::MiddleLeft);
    view->heroItem = hero;
    view->gradeFrame = battle_ui_build::Picture("GradeFrame", card, GameLookups::GetGradeFrame(1),
                                                {-196.0f, 156.0f}, {40.0f, 40.0f});
    view->gradeText =
        battle_ui_build::Text("GradeText", view->gradeFrame->gameObject(), {}, {40.0f, 40.0f}, 24);

    view->atkText = StatText(card, "atkText", "Graphic/Stat/Icon_Stat_ATK", -140.0f);
    view->hpText = StatText(card, "hpText", "Graphic/Stat/Icon_Stat_HP", 10.0f);
    view->spdText = StatText(card, "spdText", "Graphic/Stat/Icon_Stat_SPD_Attack", 160.0f);

    engine::GameObject* skill = ui_build::Box("Skill", card, {0.0f, 38.0f}, {430.0f, 110.0f});
    skill->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.3f});
    view->activeIconImage =
        battle_ui_build::Picture("activeIconImage", skill, "", {-172.0f, 0.0f}, {72.0f, 72.0f});
    view->activeNameText = battle_ui_build::Text("activeNameText", skill, {45.0f, 32.0f}, {330.0f, 32.0f}, 22,
                                                 {1.0f, 0.86f, 0.4f, 1.0f}, engine::TextAnchor::MiddleLeft);
    view->activeDescText =
        battle_ui_build::Text("activeDescText", skill, {45.0f, -14.0f}, {330.0f, 64.0f}, 16,
                              {0.9f, 0.92f, 1.0f, 1.0f}, engine::TextAnchor::UpperLeft);

    view->buffList =
        battle_ui_build::BuffLines("buffList", card, {0.0f, -96.0f}, {430.0f, 32.0f}, kBuffRows, true);

    // The slots and clicks arrays run in parallel: entry i of one belongs to entry i of the other,
    // so a new slot needs an entry in both.
    const std::array<engine::ObjectRef<Equipment>*, 3> slots{&view->equipment1, &view->equipment2,
                                                             &view->equipment3};
    const std::array<void (TooltipHero::*)(), 3> clicks{&TooltipHero::ClckEquip1, &TooltipHero::ClckEquip2,
                                                        &TooltipHero::ClckEquip3};
    for (size_t i = 0; i < slots.size(); ++i) {
        // The slots stand 110 apart around the middle: i = 0, 1 and 2 give x = -110, 0 and 110.
        // Object names count from 1.
        Equipment* slot = battle_ui_build::EquipmentSlot("equipment" + std::to_string(i + 1), card,
                                                         {-110.0f + 110.0f * static_cast<float>(i), -230.0f},
                                                         {84.0f, 84.0f});
        auto click = clicks[i];
        // The view and the method pointer are captured by value, since click ends with each pass
        // of the loop while the handler stays on the button.
        slot->gameObject()->AddComponent<engine::Button>()->onClick().AddListener(
            [view, click] { (view->*click)(); });
        *slots[i] = slot;
    }
    card->SetActive(false);
    return view;
}

// A unit without a record leaves the card as it was, including what an earlier hero put there.
void TooltipHero::SetData(Character& unit) {
    const Character::DataPtr& record = unit.data();
    if (!record)
        return;
    if (engine::Image* frame = gradeFrame.get())
        frame->SetSprite(GameLookups::GetGradeFrame(record->grade));
    if (engine::Text* text = gradeText.get()) {
        text->SetText(std::to_string(record->grade));
        text->SetColor(GameLookups::GetGradeColor(record->grade));
    }
    if (engine::Image* frame = tierFrame.get())
        frame->SetSprite(GameLookups::GetTooltipTierFrameSprite(record->tier));
    if (engine::Image* frame = tierTopFrame.get())
        frame->SetSprite(GameLookups::GetTooltipTopTierFrameSprite(record->tier));

    DataManager* store = DataManager::Current();
    // The portrait row gets a temporary HeroListData. Its level comes from the player's HeroData
    // when that table is available, otherwise from the record; the skin is always the record's.
    // Without the Hero table, info stays null.
    if (HeroListItem* item = heroItem.get()) {
        HeroListData hero;
        hero.id = record->id;
        const Hero* heroes = store ? store->GetChart<Hero>() : nullptr;
        hero.info = heroes ? heroes->Get(record->id) : nullptr;
        const HeroData* owned = store ? store->GetTable<HeroData>() : nullptr;
        hero.level = owned ? owned->GetLevel(record->id) : record->level;
        hero.currentSkinIdx = record->skinNum;
        item->SetData(hero);
    }

    // The record's existing stat is used when there is one, and BuildStat is called only
    // otherwise. If that gives none either, the three stat texts are emptied rather than left with
    // old numbers.
    std::optional<Character::Stat> stat;
    if (record->stat)
        stat = *record->stat;
    else
        stat = record->BuildStat();
    if (engine::Text* text = atkText.get())
        text->SetText(stat ? ExtensionMethods::ToFloatText(stat->atk) : std::string());
    if (engine::Text* text = hpText.get())
        text->SetText(stat ? ExtensionMethods::ToFloatText(stat->hp) : std::string());
    if (engine::Text* text = spdText.get())
        text->SetText(stat ? ExtensionMethods::ToFloatText(stat->atkSpeed) : std::string());

    // A unit without a skill row clears the icon, name, description and buff lines, so nothing of
    // the previous hero's skill remains.
    const AttackInfo* skill = unit.skillAttack.info;
    if (engine::Image* icon = activeIconImage.get())
        icon->SetSprite(skill ? "Graphic/HeroAttack/" + skill->attack_icon : std::string());
    if (engine::Text* text = activeNameText.get())
        text->SetText(skill ? TextManager::Get(skill->attack_name) : std::string());
    if (engine::Text* text = activeDescText.get())
        text->SetText(skill ? SkillDescription(*skill) : std::string());
    if (BuffList* list = buffList.get())
        list->UpdateList(skill ? SkillBuffLines(*skill, record->level) : std::vector<BuffListData>());

    const std::array<Equipment*, 3> slots{equipment1.get(), equipment2.get(), equipment3.get()};
    for (size_t i = 0; i < slots.size(); ++i) {
        Equipment* slot = slots[i];
        if (!slot)
            continue;
        // Slots fill in list order: with two items, slots 0 and 1 are worn and slot 2 is empty.
        // Items past the third have no slot here.
        const bool worn = i < record->equipments.size();
        if (worn)
            slot->SetData(record->equipments[i]);
        else
            slot->SetData(std::nullopt);
        // An empty slot hides its icon and tier number but keeps its frame, drawn as tier 1. This
        // runs after the slot's SetData, so these settings are the last applied.
        if (engine::Image* icon = slot->iconImage.get())
            icon->gameObject()->SetActive(worn);
        if (engine::Text* tier = slot->tierText.get())
            tier->gameObject()->SetActive(worn);
        if (engine::Image* frame = slot->frameImage.get())
            frame->SetSprite(GameLookups::GetTierFrameSprite(worn ? record->equipments[i].tier : 1));
    }
}

void TooltipHero::ClickEquip(const engine::ObjectRef<Equipment>& slot) {
    Equipment* view = slot.get();
    // An empty slot has no data and its tap does nothing. The data is dereferenced and the
    // instance used only after these tests.
    if (!view || !view->GetData() || !UIManager::HasInstance())
        return;
    UIManager::Instance()->ShowTooltip(*view->GetData());
}

// The three click methods take no argument, so that they share one pointer type and fit the clicks
// array in Build; each only names its slot.
void TooltipHero::ClckEquip1() {
    ClickEquip(equipment1);
}

void TooltipHero::ClckEquip2() {
    ClickEquip(equipment2);
}

void TooltipHero::ClckEquip3() {
    ClickEquip(equipment3);
}
