// The text table: key look-up, table filling per language column, the language choice and change.
#include "core/TextManager.h"

#include <gtest/gtest.h>

#include "core/CoreLoadHooks.h"
#include "core/CoreWorldTest.h"
#include "core/FakeCoreLinks.h"
#include "core/PopupManager.h"
#include "core/TextSetter.h"
#include "data/DataManager.h"
#include "data/tables/String.h"
#include "engine/Settings.h"

namespace {

// Works on process-wide state: the text dictionary and its init flag are static in TextManager, so
// what one test fills would be seen by the next. The usual path is to set the locale, lower the
// flag, fill through ResourceLoadText or ReLoad, and read back with Get. The locale has to come
// first because a fill copies one language column into the dictionary. Tests of ChangeLocale also
// step frames, since its reload finishes after the call has returned.
class TextManagerTest : public core_test::CoreWorldTest {
protected:
    // Both halves are reset together. A raised flag over an empty dictionary would make the next
    // ResourceLoadText do nothing and leave Get answering bare keys.
    void TearDown() override {
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }

    // Builds the built-in table's form, which names the Korean column "kr", where the server's
    // chart says "ko". The last three columns are fixed fillers: {"Key", "english", "korean"}
    // gives en "english", kr "korean" and jp "jp".
    static nlohmann::json BuiltIn(std::initializer_list<std::array<const char*, 3>> rows) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [key, en, kr] : rows)
            list.push_back({{"key", key}, {"en", en}, {"kr", kr}, {"jp", "jp"}, {"tw", "tw"}, {"pt", "pt"}});
        // A braced list made of pairs that start with a string becomes a JSON object, so this is
        // {"text": [...]} and not a nested array.
        return {{"text", list}};
    }

    TextManager* Manager() { return TextManager::Instance(); }
};

TEST_F(TextManagerTest, GetAnswersTheKeyWhenThereIsNoText) {
    TextManager* text = Manager();
    text->locale = Locale::EN;
    // Creating the manager has already filled the table, so the flag must be lowered or the small
    // table below would be ignored.
    TextManager::SetInit(false);
    text->ResourceLoadText(BuiltIn({{"Common/Ok", "OK", "확인"}, {"Common/Blank", "", ""}}));
    EXPECT_EQ(TextManager::Get(""), "");
    EXPECT_EQ(TextManager::Get("Common/Ok"), "OK");
    EXPECT_EQ(TextManager::Get("No/Such/Key"), "No/Such/Key");
    // An empty text is stored, and the key answers for it.
    EXPECT_TRUE(TextManager::TextData().count("Common/Blank"));
    EXPECT_EQ(TextManager::Get("Common/Blank"), "Common/Blank");
}

TEST_F(TextManagerTest, TheFirstRowOfAKeyWinsAndAFilledTableIsKept) {
    TextManager* text = Manager();
    text->locale = Locale::EN;
    TextManager::SetInit(false);
    text->ResourceLoadText(BuiltIn({{"Key", "first", ""}, {"Key", "second", ""}}));
    EXPECT_EQ(TextManager::Get("Key"), "first");
    // The fill itself raises the flag, and this is what turns the next ResourceLoadText into a
    // no-op.
    EXPECT_TRUE(TextManager::IsInit());
    // While the dictionary is filled a second fill does nothing.
    text->ResourceLoadText(BuiltIn({{"Key", "other", ""}}));
    EXPECT_EQ(TextManager::Get("Key"), "first");
}

TEST_F(TextManagerTest, EachTableNamesTheKoreanColumnItsOwnWay) {
    TextManager* text = Manager();
    text->locale = Locale::KOR;
    TextManager::SetInit(false);
    text->ResourceLoadText(BuiltIn({{"Key", "english", "korean"}}));
    EXPECT_EQ(TextManager::Get("Key"), "korean");

    String table;
    // The fields go in the order key, en, ko, jp, tw, pt. ReLoad replaces a table that is already
    // filled, so the flag needs no lowering here, unlike with ResourceLoadText.
    table.rows.push_back({"Key", "english", "server korean", "jp", "tw", "pt"});
    text->ReLoad(CoreLoadHooks::TextRows(table));
    EXPECT_EQ(TextManager::Get("Key"), "server korean");
}

TEST_F(TextManagerTest, EveryLocaleReadsItsColumnAndFont) {
    struct Case {
        Locale locale;
        const char* text;
        bool japaneseFont;
    };
    // NA and EU have no column of their own and read the English one. JP and TW are the two that
    // switch to fontJP.
    const Case cases[] = {{Locale::EN, "en", false}, {Locale::KOR, "ko", false}, {Locale::JP, "jp", true},
                          {Locale::TW, "tw", true},  {Locale::PT, "pt", false},  {Locale::NA, "en", false},
                          {Locale::EU, "en", false}};
    TextManager* text = Manager();
    String table;
    table.rows.push_back({"Key", "en", "ko", "jp", "tw", "pt"});
    for (const Case& c : cases) {
        // Assigned directly and not through ChangeLocale, which would store the choice and reload
        // over later frames.
        text->locale = c.locale;
        text->ReLoad(CoreLoadHooks::TextRows(table));
        EXPECT_EQ(TextManager::Get("Key"), c.text) << EnumNames::ToString(c.locale);
        // Comparing two booleans also checks the false cases: a locale that wrongly took fontJP
        // would fail here.
        EXPECT_EQ(text->GetFont() == text->fontJP, c.japaneseFont) << EnumNames::ToString(c.locale);
    }
}

TEST_F(TextManagerTest, StoredLocaleBeatsTheDeviceLanguage) {
    TextManager* text = Manager();
    EXPECT_EQ(text->PickLocale(engine::SystemLanguage::Korean), Locale::KOR);
    EXPECT_EQ(text->PickLocale(engine::SystemLanguage::ChineseTraditional), Locale::TW);
    // A device language without a matching locale falls back to English.
    EXPECT_EQ(text->PickLocale(engine::SystemLanguage::Thai), Locale::EN);
    // 2 is the stored number of Locale::JP. The device still says Korean, which gave KOR above, so
    // JP can come from nowhere but the setting.
    engine::Settings::SetInt("LOCALE", 2);
    EXPECT_EQ(text->PickLocale(engine::SystemLanguage::Korean), Locale::JP);
}

TEST_F(TextManagerTest, CreationLoadsTheBuiltInTable) {
    TextManager* text = Manager();
    EXPECT_TRUE(TextManager::IsInit());
    EXPECT_EQ(text->locale, text->PickLocale(engine::Application::systemLanguage()));
    // Get answers a missing key with the key itself, so inequality proves that a text exists
    // without fixing its wording.
    EXPECT_NE(TextManager::Get("Popup/SystemMsg/Game_Exit/Title"), "Popup/SystemMsg/Game_Exit/Title");
}

TEST_F(TextManagerTest, ChangingToTheCurrentLocaleDoesNothing) {
    TextManager* text = Manager();
    text->locale = Locale::EN;
    text->ChangeLocale(Locale::EN);
    // The early return comes before the choice is stored and before the indicator is raised, so
    // asking for the current language leaves no trace in the settings.
    EXPECT_FALSE(engine::Settings::HasKey("LOCALE"));
    EXPECT_FALSE(PopupManager::Instance()->isLoadingShown());
}

TEST_F(TextManagerTest, ChangingLocaleReloadsBehindTheLoadingIndicator) {
    TextManager* text = Manager();
    text->locale = Locale::EN;
    TextManager::SetInit(false);
    text->ResourceLoadText(BuiltIn({{"Key", "english", "korean"}}));
    text->ChangeLocale(Locale::KOR);
    // The choice is stored within the call, while the reload waits for later frames. The default
    // of -1 shows up if nothing was written.
    EXPECT_EQ(engine::Settings::GetInt("LOCALE", -1), static_cast<int>(Locale::KOR));
    EXPECT_TRUE(PopupManager::Instance()->isLoadingShown());
    Frames(3);
    // Without the server's table the built-in one answers in the new language.
    EXPECT_TRUE(TextManager::IsInit());
    // "Key" existed just in the small table given above. The reload drops the old contents before
    // filling, so the key is now unknown and answers for itself.
    EXPECT_EQ(TextManager::Get("Key"), "Key");
    EXPECT_NE(TextManager::Get("Popup/SystemMsg/Game_Exit/Title"), "Popup/SystemMsg/Game_Exit/Title");
    EXPECT_FALSE(PopupManager::Instance()->isLoadingShown());
}

TEST_F(TextManagerTest, ALanguageChangeRefreshesEveryTextOnScreenAndTheBattlePage) {
    DataManager store;
    nlohmann::json row = {{"key", {{"S", "Lobby/Battle"}}}, {"en", {{"S", "Battle"}}},
                          {"ko", {{"S", "전투"}}},          {"jp", {{"S", "バトル"}}},
                          {"tw", {{"S", "戰鬥"}}},          {"pt", {{"S", "Batalha"}}}};
    ASSERT_TRUE(store.LoadChart("String", nlohmann::json{{"rows", {row}}}.dump()));
    TextManager* text = Manager();
    text->locale = Locale::EN;
    text->ReLoad(CoreLoadHooks::TextRows(*store.GetChart<String>()));

    // The label and the key are assigned after AddComponent, when the setter has already been
    // created without them, so UpdateText has to be called by hand to show the first text.
    auto makeSetter = [](const char* name) {
        engine::GameObject* object = engine::GameObject::CreateUI(name);
        auto* label = object->AddComponent<engine::Text>();
        auto* setter = object->AddComponent<TextSetter>();
        setter->text = label;
        setter->key = "Lobby/Battle";
        setter->UpdateText();
        return setter;
    };
    TextSetter* first = makeSetter("first");
    TextSetter* second = makeSetter("second");
    TextSetter* hidden = makeSetter("hidden");
    Frames(1);
    // Hidden after it has shown "Battle", so the old text is still in its label when the language
    // changes.
    hidden->gameObject()->SetActive(false);
    ASSERT_EQ(first->text->text(), "Battle");

    // Stands in for the lobby and counts the refreshes asked of it. It has to be in place, with
    // hasLobby set, before the language change.
    core_test::FakeCoreLinks links;
    links.hasLobby = true;

    text->ChangeLocale(Locale::JP);
    Frames(3);
    EXPECT_EQ(first->text->text(), "バトル");
    EXPECT_EQ(second->text->text(), "バトル");
    EXPECT_EQ(second->text->font(), text->fontJP);
    // One refresh for the whole change, not one for each of the two visible texts.
    EXPECT_EQ(links.battlePageRefreshes, 1);
    // A hidden text reads the new language when it is shown.
    EXPECT_EQ(hidden->text->text(), "Battle");
    // No frame is stepped after this: activating the object is enough to update its text.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->text->text(), "バトル");
}

TEST_F(TextManagerTest, LanguageMenuRowsFollowTheSupportedLocales) {
    const auto rows = Manager()->GetLanguageDatas();
    // The menu is shorter than the list of locales that can read a column: four rows against the
    // seven tried above. A row's idx equals its place, as 3 does for the last.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, "English");
    EXPECT_EQ(rows[1].locale, Locale::KOR);
    EXPECT_EQ(rows[1].text, "한국어");
    EXPECT_EQ(rows[3].idx, 3);
    EXPECT_EQ(rows[3].text, "漢字");
}

}  // namespace
