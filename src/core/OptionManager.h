// The player's options (music, effects, notifications, reminders, automatic spirit skill), one stored
// setting per option under the option's name, with defaults stored once on a fresh install.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "base/EnumNames.h"
#include "engine/Singleton.h"

class OptionManager : public engine::Singleton<OptionManager> {
public:
    KESTRAVA_NESTED_ENUM(Type, NONE = 0, LOW_SPEC = 1, CAM_SHAKE = 2, SHOW_DAMAGE = 3, SHOW_REWARD = 4,
                         BGM = 5, EFFECT = 6, DAY_PUSH = 7, NIGHT_PUSH = 8, CAM_ZOOM = 11, HIDE_CHAT = 12,
                         AUTO_SPIRIT = 13, ALERT_TICKET = 14, ALERT_ROULETTE = 15, ALERT_RANDOMBOX = 16,
                         MAX = 17)

    // The default of one option: a positive floatVal marks a numeric option stored as a float,
    // otherwise a switch stored as the int 1 or 0.
    struct DefaultSetting {
        Type type = Type::NONE;
        bool boolVal = false;
        float floatVal = 0.0f;
    };

    bool isInit = false;
    // 1.0 on and 0.0 off for switches, the number for numeric options.
    std::map<Type, float> options;
    std::vector<DefaultSetting> defaultSettings;

    // Stores each absent default once, then takes every defaulted option's stored value into memory.
    void Init();
    // True only when the option's value in memory is exactly 1.
    bool Get(Type type);
    // Stores 1 or 0 under the option's name and, when the option is held in memory, sets it there.
    void Set(Type type, bool on);

    // The defaults of content/config/options.json; a missing or broken file gives none (logged).
    static std::vector<DefaultSetting> LoadDefaults(const std::filesystem::path& file);
    // Registers the template "Prefabs/OptionManager": an OptionManager with the default file's defaults.
    static void RegisterTemplate();

protected:
    void Awake() override;
};
