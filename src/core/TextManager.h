// The text table of the current language: text keys resolved to the texts shown to the player, the
// language choice at start and on request, the font of each language and the language menu's rows.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Locale.h"
#include "base/TextTable.h"
#include "core/LanguageList.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/ui/Text.h"

class TextManager : public engine::Singleton<TextManager> {
public:
    // Which device languages map to which locale; also the rows and order of the language menu.
    struct SupportLocale {
        std::vector<engine::SystemLanguage> systemLanguage;
        Locale locale = Locale::EN;
    };
    // One table row's texts by column, whichever table it came from.
    struct Row {
        std::string key;
        std::string en;
        std::string kr;
        std::string jp;
        std::string tw;
        std::string pt;
    };

    std::vector<SupportLocale> supportLocales = DefaultSupportLocales();
    Locale locale = Locale::EN;
    engine::Font fontDefault{""};
    // Serves JP and TW.
    engine::Font fontJP{"Noto Sans CJK JP"};

    // The text of a key: the empty text for an empty key, the key itself when it has no text.
    static std::string Get(std::string_view key) { return TextTable::Get(key); }

    // The dictionary is filled.
    static bool IsInit() { return TextTable::IsInit(); }
    static void SetInit(bool value) { TextTable::SetInit(value); }

    // Key -> text of the current language, shared by every layer.
    static std::unordered_map<std::string, std::string>& TextData() { return TextTable::Data(); }

    // Fills the dictionary from the built-in table {"text": [{"key", "en", "kr", "jp", "tw", "pt"}]}.
    void ResourceLoadText(const nlohmann::json& model);
    // Fills the dictionary from the server's text rows, which a language switch reads again.
    void LoadText(std::vector<Row> rows);
    // Clears IsInit, then LoadText.
    void ReLoad(std::vector<Row> rows);
    // Switches language: stores it, reloads the texts over two frames behind the loading indicator.
    void ChangeLocale(Locale newLocale);

    engine::Font GetFont() const { return GetFont(locale); }
    engine::Font GetFont(Locale forLocale) const;
    // Gives the texts the current language's font when the language differs from lastLocale (then
    // updated); nothing while no text manager exists.
    static void FollowFont(const std::vector<engine::ObjectRef<engine::Text>>& texts, Locale& lastLocale);
    std::vector<LanguageList::Data> GetLanguageDatas() const;

    // The locale the start-up picks: the stored "LOCALE", else the device language's entry, else EN.
    Locale PickLocale(engine::SystemLanguage deviceLanguage) const;
    static std::vector<SupportLocale> DefaultSupportLocales();
    static std::filesystem::path BuiltInTextFile();

protected:
    void Awake() override;

private:
    // Fills the dictionary from rows in table order, the first row of a key winning.
    void Fill(const std::vector<Row>& rows);
    const std::string& ColumnOf(const Row& row) const;
    void LoadBuiltIn();
    engine::Routine ChangeLocaleRoutine();

    // The server's text rows once they have arrived; empty before.
    std::vector<Row> serverRows_;
};
