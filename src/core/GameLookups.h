// The game-wide questions every screen asks of the start-up manager: the icon, frame and colour of an
// attribute, class, grade or tier; the outside web pages; whether a shop row is on sale; what opening a
// random box at once costs; whether a condition is met; and where a mission row's go button leads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "data/player/PlayerListRecords.h"
#include "data/tables/BuffType.h"
#include "data/tables/CombatEnums.h"
#include "data/tables/EconomyEnums.h"
#include "data/tables/UnitEnums.h"
#include "engine/Math.h"

struct ShopInfo;
struct NewbieMissionInfo;

class GameLookups {
public:
    KESTRAVA_NESTED_ENUM(URLType, Store = 0, Community = 1, Terms = 2, Privacy = 3)

    static constexpr int rbStep1 = 3600;
    static constexpr int rbStep2 = 7200;

    struct AccountBuffData {
        BuffType type{};
        float val = 0.0f;
    };
    struct EquipmentShowData {
        EquipmentType type{};
        int level = 0;
        std::string sprite;
        engine::Color frameColor;
    };

    // The look tables (sprite names; an empty name is no sprite) and the web addresses: configuration.
    struct Tables {
        std::vector<std::string> characterAttributeSprites;
        std::vector<std::string> characterClassSprites;
        std::vector<engine::Color> characterTierColors;
        std::vector<engine::Color> gradeColors;
        std::vector<std::string> gradeFrames;
        std::vector<std::string> tierFrameSprites;
        std::vector<std::string> heroTierSmallFrameSprites;
        std::vector<std::string> heroTierLargeFrameSprites;
        std::vector<std::string> tooltipTierFrameSprites;
        std::vector<std::string> tooltipTopTierFrameSprites;
        std::vector<std::string> artifactPotenGradeSprites;
        std::vector<std::string> artifactTierFrameSprites;
        std::vector<std::string> artifactTierFrameOverSprites;
        std::vector<AccountBuffData> accountBuffDatas;
        std::vector<EquipmentShowData> equipmentSpriteDatas;
        std::string storeUrl;
        std::string communityUrl, communityUrlKr;
        std::string termsUrl, termsUrlKr;
        std::string privacyUrl, privacyUrlKr;
    };

    // The tables in use (empty until configured).
    static Tables& Current();
    // Reads the tables from a JSON object of the field names above (colours as [r, g, b, a], sprite names
    // as resource names); a missing field stays empty; a broken document or field gives none, with the
    // reason in error.
    static std::optional<Tables> Parse(const nlohmann::json& document, std::string* error = nullptr);
    // content/config/lookups.json into Current(); false (logged, the tables in use kept) when missing or
    // broken.
    static bool LoadConfiguration(const std::filesystem::path& file);
    static std::filesystem::path DefaultConfigurationFile();

    // ---- looks (out of range: no sprite, or white for colours)
    static std::string GetCharacterAttributeSprite(CharacterAttribute attribute);
    static std::string GetCharacterClassSprite(CharacterClass characterClass);
    static engine::Color GetCharacterTierColor(int tier);
    static engine::Color GetGradeColor(int grade);
    static std::string GetGradeFrame(int grade);
    static std::string GetTierFrameSprite(int tier);
    static std::string GetHeroTierSmallFrameSprite(int tier);
    static std::string GetHeroTierLargeFrameSprite(int tier);
    static std::string GetTooltipTierFrameSprite(int tier);
    static std::string GetTooltipTopTierFrameSprite(int tier);
    static std::string GetArtifactTierFrameSprite(int tier);
    static std::string GetArtifactTierFrameOverSprite(int tier);
    static std::string GetArtifactPotenGrade(int grade);
    static float GetBuffVal(BuffType type);
    static const EquipmentShowData* GetEquipmentSprite(EquipmentType type, int level);

    // ---- rules
    // The address of an outside page; the store page only on Android, Korean pages for KOR.
    static std::string URL(URLType type);
    // On sale now by the game clock: [purchase_start, purchase_end), always when both texts are equal.
    static bool IsCurrentDate(const ShopInfo& row);
    // Gems to open a box at once with t seconds left, in three tiers of the Const table's rates.
    static int GetRandomBoxUnlockCost(int remainTime);
    static bool IsClearMission(MissionType type, int id, int count);
    // The go button of a mission row (daily, weekly, repeat) or of a newbie-event mission.
    static void GoMission(const MissionListData& row);
    static void GoMission(const NewbieMissionInfo& row);
    static void GoMission(MissionType type, int typeId);
};
