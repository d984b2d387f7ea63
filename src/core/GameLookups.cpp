// The game-wide look-ups and the mission shortcuts.
#include "core/GameLookups.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/CoreLinks.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/ClearCondition.h"
#include "data/player/PlayerClock.h"
#include "data/tables/Item.h"
#include "data/tables/Mission.h"
#include "data/tables/NewbieMission.h"
#include "data/tables/ResourceName.h"
#include "data/tables/Shop.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// Answers look-up questions from one process-wide Tables object and sends mission buttons to their
// screens. A JSON file is parsed into a separate Tables, which replaces the shared one only when
// the whole parse succeeds, so a failed load leaves the getters with what they had. The sprite and
// colour getters index that object through one bounds-checked helper and give an empty name or
// white when there is no entry. The box price and the mission check instead ask the current data
// store on each call. Mission navigation holds no state: it picks a route by type and drives
// CoreLinks and the popup layer.
template <typename V>
V At(const std::vector<V>& values, int index, V fallback) {
    // The negative test comes first, so getters may pass -1 on purpose to get the fallback. The
    // result is a copy, so it stays valid after the tables are replaced.
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : fallback;
}

std::string SpriteAt(const std::vector<std::string>& sprites, int index) {
    // The type is spelled out because the "" literal would deduce V as const char* and clash with
    // the vector's std::string.
    return At<std::string>(sprites, index, "");
}

// A broken field throws BadTable with the field named, so the load reports what to mend.
struct BadTable {
    std::string reason;
};

// Absent gives null, present with the wrong type throws, and anything else gives a pointer into
// doc, valid only while doc lives. A JSON null counts as present, so it throws. The message knows
// two kinds: every type other than array is called a text.
const nlohmann::json* Field(const nlohmann::json& doc, const char* key, nlohmann::json::value_t type) {
    if (!doc.contains(key))
        return nullptr;
    // The const operator[] must not be used with a missing key, so the contains test above has to
    // come first.
    const nlohmann::json& field = doc[key];
    if (field.type() != type) {
        throw BadTable{std::string("\"") + key + "\" is not " +
                       (type == nlohmann::json::value_t::array ? "a list" : "a text")};
    }
    return &field;
}

// Names one entry for the error text, counted from zero: key gradeFrames and index 2 give
// "gradeFrames"[2].
std::string Where(const char* key, std::size_t index) {
    return std::string("\"") + key + "\"[" + std::to_string(index) + "]";
}

// Sprite names are keys into the resource catalogue; an empty one is no sprite.
void ReadNames(const nlohmann::json& doc, const char* key, std::vector<std::string>& out) {
    // Entries are appended, so out must arrive empty for positions to match the document. An
    // absent list leaves it untouched.
    const nlohmann::json* list = Field(doc, key, nlohmann::json::value_t::array);
    if (!list)
        return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& v = (*list)[i];
        // A bad entry fails the whole load instead of being skipped, because the getters find a
        // sprite by position and a dropped entry would shift all later ones.
        if (!v.is_string())
            throw BadTable{Where(key, i) + " is not a sprite name"};
        std::string name = v.get<std::string>();
        if (!ResourceName::IsSafe(name))
            throw BadTable{Where(key, i) + " is not a resource name: " + name};
        out.push_back(std::move(name));
    }
}

// Colours are [r, g, b] or [r, g, b, a] in 0..1.
void ReadColors(const nlohmann::json& doc, const char* key, std::vector<engine::Color>& out) {
    const nlohmann::json* list = Field(doc, key, nlohmann::json::value_t::array);
    if (!list)
        return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& v = (*list)[i];
        // The order matters: size and element types are looked at only once v is known to be an
        // array. The unchecked v[0] to v[2] reads below depend on this test.
        const bool shaped =
            v.is_array() && (v.size() == 3 || v.size() == 4) &&
            std::all_of(v.begin(), v.end(), [](const nlohmann::json& c) { return c.is_number(); });
        if (!shaped)
            throw BadTable{Where(key, i) + " is not a colour [r, g, b, a]"};
        // A missing fourth number means opaque: [1, 0.5, 0] is stored as 1, 0.5, 0, 1.
        out.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                       v.size() > 3 ? v[3].get<float>() : 1.0f});
    }
}

// An absent key keeps the value out already has, which is empty for the fresh Tables that Parse
// passes in.
void ReadText(const nlohmann::json& doc, const char* key, std::string& out) {
    if (const nlohmann::json* text = Field(doc, key, nlohmann::json::value_t::string))
        out = text->get<std::string>();
}

// Mission routes can run with no popup manager alive; then there is nothing to close and the route
// goes on.
void CloseAll() {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->CloseAll();
}

// False until a text manager exists, so URL gives the general pages rather than the Korean ones
// that early.
bool IsKorean() {
    return TextManager::HasInstance() && TextManager::Instance()->locale == Locale::KOR;
}

}  // namespace

// Built on the first call and shared from then on. The reference is writable: LoadConfiguration
// replaces the content and GameManager::OnDestroy empties it.
GameLookups::Tables& GameLookups::Current() {
    static Tables tables;
    return tables;
}

// Works on doc alone and never touches Current(), so a caller can check a document without putting
// it in use. Reading stops at the first bad field, so error names one problem at a time.
std::optional<GameLookups::Tables> GameLookups::Parse(const nlohmann::json& doc, std::string* error) {
    if (!doc.is_object()) {
        if (error)
            *error = "the document is not an object of tables";
        return std::nullopt;
    }
    try {
        // A throw from any reader drops this local with whatever it had gathered, so no half-read
        // tables get out.
        Tables t;
        ReadNames(doc, "characterAttributeSprites", t.characterAttributeSprites);
        ReadNames(doc, "characterClassSprites", t.characterClassSprites);
        ReadColors(doc, "characterTierColors", t.characterTierColors);
        ReadColors(doc, "gradeColors", t.gradeColors);
        ReadNames(doc, "gradeFrames", t.gradeFrames);
        ReadNames(doc, "tierFrameSprites", t.tierFrameSprites);
        ReadNames(doc, "heroTierSmallFrameSprites", t.heroTierSmallFrameSprites);
        ReadNames(doc, "heroTierLargeFrameSprites", t.heroTierLargeFrameSprites);
        ReadNames(doc, "tooltipTierFrameSprites", t.tooltipTierFrameSprites);
        ReadNames(doc, "tooltipTopTierFrameSprites", t.tooltipTopTierFrameSprites);
        ReadNames(doc, "artifactPotenGradeSprites", t.artifactPotenGradeSprites);
        ReadNames(doc, "artifactTierFrameSprites", t.artifactTierFrameSprites);
        ReadNames(doc, "artifactTierFrameOverSprites", t.artifactTierFrameOverSprites);
        ReadText(doc, "storeUrl", t.storeUrl);
        ReadText(doc, "communityUrl", t.communityUrl);
        ReadText(doc, "communityUrlKr", t.communityUrlKr);
        ReadText(doc, "termsUrl", t.termsUrl);
        ReadText(doc, "termsUrlKr", t.termsUrlKr);
        ReadText(doc, "privacyUrl", t.privacyUrl);
        ReadText(doc, "privacyUrlKr", t.privacyUrlKr);
        return t;
    } catch (const BadTable& bad) {
        // Callers may pass no error string, so it is tested before each write.
        if (error)
            *error = bad.reason;
        return std::nullopt;
    }
}

// The tables in use stay as they were when the file cannot be used.
bool GameLookups::LoadConfiguration(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("No look-up tables at {}: icons, frames and colours stay empty", file.string());
        return false;
    }
    // The false turns exceptions off; bad JSON then comes back as a discarded value, which must be
    // tested before Parse sees it.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error("Look-up tables at {} are not JSON; the tables in use are kept", file.string());
        return false;
    }
    std::string error;
    std::optional<Tables> tables = Parse(doc, &error);
    if (!tables) {
        engine::Log::Error("Look-up tables at {} are broken ({}); the tables in use are kept", file.string(),
                           error);
        return false;
    }
    // Reached only after every check has passed. The move replaces the vectors, so a pointer kept
    // from GetEquipmentSprite must not be used afterwards.
    Current() = std::move(*tables);
    return true;
}

std::filesystem::path GameLookups::DefaultConfigurationFile() {
    return engine::Paths::ContentDir() / "config" / "lookups.json";
}

// The enum's number is the position in the list, so the order in the configuration has to follow
// the enum.
std::string GameLookups::GetCharacterAttributeSprite(CharacterAttribute attribute) {
    return SpriteAt(Current().characterAttributeSprites, static_cast<int>(attribute));
}
std::string GameLookups::GetCharacterClassSprite(CharacterClass characterClass) {
    return SpriteAt(Current().characterClassSprites, static_cast<int>(characterClass));
}
// The tier is the index itself, so the first colour belongs to tier 0.
engine::Color GameLookups::GetCharacterTierColor(int tier) {
    return At(Current().characterTierColors, tier, engine::Color::White());
}
engine::Color GameLookups::GetGradeColor(int grade) {
    // Two grades share a colour: 1 and 2 read entry 0, 3 and 4 entry 1, 5 and 6 entry 2. Grades
    // below 1 need the explicit -1, because (0 - 1) / 2 truncates to 0 and would pick the first
    // colour.
    return At(Current().gradeColors, grade >= 1 ? (grade - 1) / 2 : -1, engine::Color::White());
}
std::string GameLookups::GetGradeFrame(int grade) {
    // Grades count from 1 here: grade 1 reads entry 0, and grade 0 becomes -1 and gives no sprite.
    return SpriteAt(Current().gradeFrames, grade - 1);
}
std::string GameLookups::GetTierFrameSprite(int tier) {
    return SpriteAt(Current().tierFrameSprites, tier);
}
std::string GameLookups::GetHeroTierSmallFrameSprite(int tier) {
    return SpriteAt(Current().heroTierSmallFrameSprites, tier);
}
std::string GameLookups::GetHeroTierLargeFrameSprite(int tier) {
    return SpriteAt(Current().heroTierLargeFrameSprites, tier);
}
std::string GameLookups::GetTooltipTierFrameSprite(int tier) {
    return SpriteAt(Current().tooltipTierFrameSprites, tier);
}
std::string GameLookups::GetTooltipTopTierFrameSprite(int tier) {
    return SpriteAt(Current().tooltipTopTierFrameSprites, tier);
}
std::string GameLookups::GetArtifactTierFrameSprite(int tier) {
    return SpriteAt(Current().artifactTierFrameSprites, tier);
}
std::string GameLookups::GetArtifactTierFrameOverSprite(int tier) {
    return SpriteAt(Current().artifactTierFrameOverSprites, tier);
}
std::string GameLookups::GetArtifactPotenGrade(int grade) {
    // Unlike GetGradeFrame, the grade is used unshifted, so entry 0 belongs to grade 0.
    return SpriteAt(Current().artifactPotenGradeSprites, grade);
}

// The first entry of the type wins; later ones of the same type are not added up. No entry gives
// 0.
float GameLookups::GetBuffVal(BuffType type) {
    for (const AccountBuffData& buff : Current().accountBuffDatas) {
        if (buff.type == type)
            return buff.val;
    }
    return 0.0f;
}

// Type and level must both match exactly; there is no fall back to a lower level. The pointer
// leads into Current() and lasts until the tables are replaced or cleared, and callers must handle
// null.
const GameLookups::EquipmentShowData* GameLookups::GetEquipmentSprite(EquipmentType type, int level) {
    for (const EquipmentShowData& look : Current().equipmentSpriteDatas) {
        if (look.type == type && look.level == level)
            return &look;
    }
    return nullptr;
}

std::string GameLookups::URL(URLType type) {
    const Tables& t = Current();
    switch (type) {
        case URLType::Store:
#if defined(__ANDROID__)
            return t.storeUrl;
#else
            // The platform is chosen when building, so elsewhere the configured store address is
            // never given out.
            return "";
#endif
        case URLType::Community:
            return IsKorean() ? t.communityUrlKr : t.communityUrl;
        case URLType::Terms:
            return IsKorean() ? t.termsUrlKr : t.termsUrl;
        case URLType::Privacy:
            return IsKorean() ? t.privacyUrlKr : t.privacyUrl;
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "";
}

bool GameLookups::IsCurrentDate(const ShopInfo& row) {
    return row.IsInSaleWindow(PlayerClock::Now());
}

// Each rate applies only to the seconds inside its own tier: the first 3600, the next 7200, then
// the rest. For 9000 seconds the cost is r1 * 3600 + r2 * 5400; for 12600 it is r1 * 3600 + r2 *
// 7200 + r3 * 1800. At exactly 3600 or 10800 the neighbouring formulas agree, so the price does
// not jump. Without a data store the rates, and so the cost, are 0.
int GameLookups::GetRandomBoxUnlockCost(int remainTime) {
    DataManager* store = DataManager::Current();
    const float r1 = store ? store->GetConstValue("unlock_gem_sec_step_1") : 0.0f;
    const float r2 = store ? store->GetConstValue("unlock_gem_sec_step_2") : 0.0f;
    const float r3 = store ? store->GetConstValue("unlock_gem_sec_step_3") : 0.0f;
    const float t = static_cast<float>(remainTime);
    const float step1 = static_cast<float>(rbStep1);
    const float step2 = static_cast<float>(rbStep2);
    float cost = 0.0f;
    if (remainTime <= rbStep1)
        cost = r1 * t;
    else if (remainTime <= rbStep1 + rbStep2)
        cost = r1 * step1 + r2 * (t - step1);
    else
        cost = r1 * step1 + r2 * step2 + r3 * (t - (step1 + step2));
    // Any started gem is charged whole: 2.1 becomes 3, while an exact 2 stays 2.
    return static_cast<int>(std::ceil(cost));
}

bool GameLookups::IsClearMission(MissionType type, int id, int count) {
    DataManager* store = DataManager::Current();
    // The condition check takes the store by reference, so a missing one is answered here, as not
    // met.
    if (!store) {
        engine::Log::Warning("IsClearMission without a data store");
        return false;
    }
    return ClearCondition::IsClearMission(*store, type, id, count);
}

void GameLookups::GoMission(const MissionListData& row) {
    // The type and its id live in the linked table row, which may be absent; without it there is
    // no destination.
    if (!row.info) {
        engine::Log::Warning("GoMission of mission {} without its row", row.id);
        return;
    }
    GoMission(row.info->mission_type, row.info->mission_type_id);
}

void GameLookups::GoMission(const NewbieMissionInfo& row) {
    // Newbie rows keep their type and id under other names; both row kinds end in the same routing
    // below.
    GoMission(row.newbiemission_type, row.newbiemission_type_id);
}

void GameLookups::GoMission(MissionType type, int typeId) {
    CoreLinks& links = CoreLinks::Current();
    const bool lobby = links.HasLobby();
    switch (type) {
        case MissionType::Mission_Clear_Daily:
            // This route neither asks for the lobby nor closes the open popups.
            links.OpenMissionDailyTab();
            break;
        case MissionType::Attendance:
            if (lobby) {
                links.GoBattlePage();
                // Closing comes before opening, since the other order could sweep away the window
                // just opened.
                CloseAll();
                links.OpenAttendance();
            }
            break;
        case MissionType::Dungeon_Clear:
        case MissionType::Dungeon_Chapter_Clear:
            if (lobby) {
                // Type id 1 leads to the battle page and every other id to the dungeon page.
                if (typeId == 1)
                    links.GoBattlePage();
                else
                    links.GoDungeonPage();
                CloseAll();
            }
            break;
        case MissionType::Box_Open:
        case MissionType::Account_Lv_Up:
            if (lobby) {
                links.GoBattlePage();
                CloseAll();
            }
            break;
        case MissionType::Spend_Item: {
            DataManager* store = DataManager::Current();
            const Item* items = store ? store->GetChart<Item>() : nullptr;
            // The store, the chart and the row can each be missing; any gap ends in a null item,
            // which skips the page change.
            const ItemInfo* item = items ? items->Get(typeId) : nullptr;
            // Outside the lobby there is no hero page to show.
            if (item && item->item_type == ItemType::EXP_Hero && lobby)
                links.GoHeroPage(0);
            // Popups close for every item, in the lobby or not, even when no page was changed.
            CloseAll();
            break;
        }
        case MissionType::Artifact_Produce:
        case MissionType::Artifact_Poten_Gacha:
        case MissionType::Artifact_Poten_Disassemble:
            if (lobby) {
                links.GoHeroPage(1);
                links.OpenArtifactSmelt(0);
                // Produce opens 1, Poten_Gacha 2 and the remaining label 3. A new label added to
                // this group would also land on 3 unless the choice is extended.
                links.OpenArtifactSmelt(type == MissionType::Artifact_Produce       ? 1
                                        : type == MissionType::Artifact_Poten_Gacha ? 2
                                                                                    : 3);
                CloseAll();
            }
            break;
        case MissionType::Hero_Get_New:
        case MissionType::Hero_Lv_Up:
            if (lobby) {
                // The argument picks the part of the hero page: 0 for the hero missions, 1 for
                // spirits and artifacts, 2 for the world tree.
                links.GoHeroPage(0);
                CloseAll();
            }
            break;
        case MissionType::Spirit_Get_New:
        case MissionType::Spirit_Lv_Up:
        case MissionType::Spirit_Get:
            if (lobby) {
                links.GoHeroPage(1);
                CloseAll();
            }
            break;
        case MissionType::WorldTree_Lv_Up:
            if (lobby) {
                links.GoHeroPage(2);
                CloseAll();
            }
            break;
        case MissionType::Stage_Clear:
            // Popups close even outside the lobby; only the page change and the battle click need
            // it.
            CloseAll();
            if (lobby) {
                links.GoBattlePage();
                links.ClickBattle();
            }
            break;
        case MissionType::Roulette:
            // Needs no lobby, but the close still has to precede the opening.
            CloseAll();
            links.OpenRoulette();
            break;
        // Types without a route do nothing and log nothing.
        default:
            break;
    }
}
