// Names of the keys kept in the device's stored settings; each key equals its name. Options are
// stored under their OptionManager::Type member names.
#pragma once

class PrefsKey {
public:
    static constexpr const char* LOCALE = "LOCALE";
    static constexpr const char* ACCEPT_TERMS = "ACCEPT_TERMS";
    static constexpr const char* ACCEPT_PRIVACY = "ACCEPT_PRIVACY";
    static constexpr const char* LAST_CONNECT_SERVER = "LAST_CONNECT_SERVER";
    // Followed by the reminder's id text ("NOTIFICATION_IDS0").
    static constexpr const char* NOTIFICATION_IDS = "NOTIFICATION_IDS";
    static constexpr const char* LastBattleSpeedIdx = "LastBattleSpeedIdx";
    static constexpr const char* DRAW_ACCOUNT_TIME = "DRAW_ACCOUNT_TIME";
    static constexpr const char* IS_SIGN_OUT = "IS_SIGN_OUT";
    static constexpr const char* RANDOM_FRIEND_REFRESH_TIME = "RANDOM_FRIEND_REFRESH_TIME";
    static constexpr const char* CURRENT_CHAPTER = "CURRENT_CHAPTER";
    // Not a stored setting: the name of the battle resume file in the local file store.
    static constexpr const char* LastBattleData = "LastBattleData";
};
