/*
 * Follows game tables from the content folder to a device's cache. The chart list gives each table
 * a file id, a download by that id answers the rows and writes them to the cache, and
 * GetLocalChart reads them back without another download. Tests ask for the list first, because
 * ids are handed out by the service and change with a table's content. GetLocalChart answers an
 * empty string when it has nothing usable.
 */
#include "ServiceFixture.h"

using nlohmann::json;
using service::LocalService;
using service::Result;

class GameTables : public ServiceFixture {
protected:
    // Table name -> file id (0 when the table has none) as the list reports it.
    std::map<std::string, std::int64_t> FileIds(LocalService& client) {
        Result list = Await(client, [&](auto cb) { client.GetChartList(cb); });
        EXPECT_TRUE(list.success) << list.Describe();
        std::map<std::string, std::int64_t> ids;
        for (const auto& row : list.FlatRows()) {
            ids[row["chartName"]] =
                row["selectedChartFileId"].is_number() ? row["selectedChartFileId"].get<std::int64_t>() : 0;
        }
        return ids;
    }

    // Downloads by file id and waits for the answer. A good download also leaves a cache file as a
    // side effect, which the tests rely on.
    Result Download(LocalService& client, std::int64_t fileId) {
        return Await(client, [&](auto cb) { client.DownloadChartToCache(fileId, cb); });
    }
};

TEST_F(GameTables, DownloadFillsTheCacheByDecimalFileId) {
    auto& device = SignedIn("a", "dev1");
    auto ids = FileIds(device);
    ASSERT_EQ(ids.size(), 2u);
    std::int64_t hero = ids["Hero"];
    ASSERT_GT(hero, 0);
    // Checked before the download, so that the later match can only come from what the download
    // wrote.
    EXPECT_EQ(device.GetLocalChart(std::to_string(hero)), "");

    Result table = Download(device, hero);
    ASSERT_TRUE(table.success) << table.Describe();
    EXPECT_EQ(table.FlatRows()[0]["res_name"], "Levi");
    EXPECT_TRUE(std::filesystem::exists(CacheDir("a") / std::to_string(hero)));
    EXPECT_EQ(device.GetLocalChart(std::to_string(hero)), table.returnValue);
    EXPECT_EQ(FileIds(device)["Hero"], hero);  // unchanged content keeps its id
}

TEST_F(GameTables, ACorruptOrForeignCacheEntryCountsAsNotCached) {
    auto& device = SignedIn("a", "dev1");
    std::int64_t hero = FileIds(device)["Hero"];
    ASSERT_TRUE(Download(device, hero).success);
    // The JSON is cut off in the middle, like a write that was interrupted. The file exists under
    // the right name, so its content has to be checked, not just its presence.
    WriteFile(CacheDir("a") / std::to_string(hero), R"({"rows":[{"hero_id":)");
    EXPECT_EQ(device.GetLocalChart(std::to_string(hero)), "");
    // This file holds well-formed rows, so an empty answer for its path comes from the id being
    // refused and not from bad content. The other ids are likewise not plain decimal digits.
    WriteFile(Root() / "a" / "secret.json", R"({"rows":[]})");
    for (const char* id : {"../secret.json", "", "12a", "-1"})
        EXPECT_EQ(device.GetLocalChart(id), "") << id;
    ASSERT_TRUE(Download(device, hero).success);  // downloading again mends the entry
    EXPECT_NE(device.GetLocalChart(std::to_string(hero)), "");
}

// The files are changed while the server runs, and the next list must already reflect them.
// Changed content gets a higher id and the old id stops working, so a cached copy of the old rows
// can't pass for the new ones. A table that doesn't parse is still listed, but without an id,
// which FileIds reports as 0.
TEST_F(GameTables, ChangedContentGetsANewFileIdAndABrokenTableNone) {
    auto& device = SignedIn("a", "dev1");
    std::int64_t before = FileIds(device)["Hero"];
    WriteFile(Content() / "tables" / "Hero.json", R"({"rows":[{"hero_id":{"S":"2"}}]})");
    WriteFile(Content() / "tables" / "Broken.json", R"({"rows": [)");
    auto ids = FileIds(device);
    EXPECT_GT(ids["Hero"], before);
    EXPECT_EQ(ids["Broken"], 0);
    EXPECT_EQ(Download(device, before).statusCode, "404");  // that version is no longer served
    EXPECT_TRUE(Download(device, ids["Hero"]).success);
    EXPECT_EQ(Download(device, 987654).statusCode, "404");
}

TEST_F(GameTables, ThePlayerTableListNamesTheRegisteredTables) {
    auto& device = SignedIn("a", "dev1");
    Result list = Await(device, [&](auto cb) { device.GetTableList(cb); });
    ASSERT_TRUE(list.success);
    ASSERT_EQ(list.json["tables"].size(), 3u);
    EXPECT_EQ(list.json["tables"][0]["tableName"], "PlayerData");
    // The key is spelled this way in the answer, so it has to be matched letter for letter.
    EXPECT_EQ(list.json["tables"][0]["tableExplaination"], "account");
}
