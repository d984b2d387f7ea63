// The text table of the current language.
#include "core/TextManager.h"
#include "core/CoreLinks.h"

#include <fstream>

#include "base/PrefsKey.h"
#include "core/PopupManager.h"
#include "core/TextSetter.h"
#include "core/TitleManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"

namespace {

// Chooses a language, fills the shared dictionary with that language's column and refreshes the
// views when it changes. Awake picks the locale and loads the built-in table; rows from the server
// come through LoadText or ReLoad and are kept for later switches. Both sources end in Fill, which
// does nothing while IsInit is set, so the flag has to be cleared before texts can be replaced.
// ChangeLocale does that in a routine spread over frames.
constexpr float kLocaleLoadingWait = 2.0f;

std::string TextField(const nlohmann::json& row, const char* name) {
    auto found = row.find(name);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::vector<TextManager::SupportLocale> TextManager::DefaultSupportLocales() {
    using engine::SystemLanguage;
    return {
        {{SystemLanguage::English}, Locale::EN},
        {{SystemLanguage::Korean}, Locale::KOR},
        {{SystemLanguage::Japanese}, Locale::JP},
        {{SystemLanguage::ChineseTraditional, SystemLanguage::ChineseSimplified}, Locale::TW},
    };
}

std::filesystem::path TextManager::BuiltInTextFile() {
    return engine::Paths::ContentDir() / "text" / "text.json";
}

void TextManager::Awake() {
    Singleton::Awake();
    // The flag is shared and static, so it could still be set from an earlier table; Fill would
    // then skip the built-in one.
    SetInit(false);
    locale = PickLocale(engine::Application::systemLanguage());
    LoadBuiltIn();
    if (TitleManager::HasInstance())
        TitleManager::Instance()->SetLocale(locale);
}

Locale TextManager::PickLocale(engine::SystemLanguage deviceLanguage) const {
    // A stored choice wins over the device language and is taken as it is; a number without a case
    // of its own in ColumnOf reads the English column.
    if (engine::Settings::HasKey(PrefsKey::LOCALE))
        return static_cast<Locale>(engine::Settings::GetInt(PrefsKey::LOCALE));
    for (const auto& entry : supportLocales) {
        for (engine::SystemLanguage language : entry.systemLanguage) {
            if (language == deviceLanguage)
                return entry.locale;
        }
    }
    return Locale::EN;
}

void TextManager::LoadBuiltIn() {
    std::ifstream in(BuiltInTextFile());
    // With exceptions turned off, a missing or malformed file gives a discarded value. That is no
    // object, so ResourceLoadText goes on with no rows and the dictionary ends up empty but marked
    // as filled.
    const auto model = nlohmann::json::parse(in, nullptr, false);
    if (model.is_discarded())
        engine::Log::Error("TextManager: the built-in text table {} is unreadable",
                           BuiltInTextFile().string());
    ResourceLoadText(model);
}

void TextManager::ResourceLoadText(const nlohmann::json& model) {
    std::vector<Row> rows;
    const auto list = model.is_object() ? model.find("text") : model.end();
    if (model.is_object() && list != model.end() && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object())
                continue;
            // A missing or non-string column becomes an empty text, so one bad field does not drop
            // the row.
            rows.push_back({TextField(entry, "key"), TextField(entry, "en"), TextField(entry, "kr"),
                            TextField(entry, "jp"), TextField(entry, "tw"), TextField(entry, "pt")});
        }
    }
    Fill(rows);
}

void TextManager::LoadText(std::vector<Row> rows) {
    // The rows are kept even when Fill skips them because a table is already in place; the next
    // language switch then uses them.
    serverRows_ = std::move(rows);
    Fill(serverRows_);
}

void TextManager::ReLoad(std::vector<Row> rows) {
    SetInit(false);
    LoadText(std::move(rows));
}

void TextManager::Fill(const std::vector<Row>& rows) {
    if (IsInit())
        return;
    auto& data = TextData();
    data.clear();
    // An existing key is left alone: of two rows with the same key, the first one's text stays.
    for (const Row& row : rows)
        data.try_emplace(row.key, ColumnOf(row));
    SetInit(true);
}

const std::string& TextManager::ColumnOf(const Row& row) const {
    switch (locale) {
        case Locale::KOR:
            return row.kr;
        case Locale::JP:
            return row.jp;
        case Locale::TW:
            return row.tw;
        case Locale::PT:
            return row.pt;
        default:
            return row.en;
    }
}

void TextManager::ChangeLocale(Locale newLocale) {
    if (newLocale == locale)
        return;
    // Set before the routine starts, because the stored setting, Fill and the fonts all read this
    // member.
    locale = newLocale;
    StartRoutine(ChangeLocaleRoutine());
}

engine::Routine TextManager::ChangeLocaleRoutine() {
    engine::Settings::SetInt(PrefsKey::LOCALE, static_cast<int>(locale));
    if (PopupManager* popups = PopupManager::Instance())
        popups->Loading(kLocaleLoadingWait);
    // The frame in between lets the loading indicator appear before the texts are rebuilt.
    co_await engine::EndOfFrame();

    // Without this, Fill would return at once and the old language's texts would stay.
    SetInit(false);
    if (!serverRows_.empty()) {
        Fill(serverRows_);
    } else {
        // Before the server's table has arrived the built-in one still speaks the new language.
        LoadBuiltIn();
    }
    // Has to follow the refill, as each setter reads its text from the dictionary right away.
    TextSetter::UpdateAllTexts();
    co_await engine::EndOfFrame();

    if (PopupManager* popups = PopupManager::Instance())
        popups->CloseLoading();
    CoreLinks& links = CoreLinks::Current();
    if (links.HasLobby())
        links.RefreshBattlePage();
}

engine::Font TextManager::GetFont(Locale forLocale) const {
    return forLocale == Locale::JP || forLocale == Locale::TW ? fontJP : fontDefault;
}

std::vector<LanguageList::Data> TextManager::GetLanguageDatas() const {
    std::vector<LanguageList::Data> datas;
    for (std::size_t i = 0; i < supportLocales.size(); ++i) {
        LanguageList::Data data;
        data.idx = static_cast<int>(i);
        data.locale = supportLocales[i].locale;
        switch (data.locale) {
            case Locale::EN:
                data.text = "English";
                break;
            case Locale::KOR:
                data.text = "한국어";
                break;
            case Locale::JP:
                data.text = "日本語";
                break;
            case Locale::TW:
                data.text = "漢字";
                break;
            default:
                break;
        }
        datas.push_back(std::move(data));
    }
    return datas;
}

void TextManager::FollowFont(const std::vector<engine::ObjectRef<engine::Text>>& texts, Locale& lastLocale) {
    if (!HasInstance())
        return;
    TextManager* text = Instance();
    if (text->locale == lastLocale)
        return;
    for (const auto& view : texts) {
        if (engine::Text* label = view.get())
            label->SetFont(text->GetFont());
    }
    // Remembering the locale lets repeated calls return early until the language changes again.
    lastLocale = text->locale;
}
