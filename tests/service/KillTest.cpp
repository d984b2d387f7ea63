// A child process writes transactions of eight tables and saves the settings without pause, and is
// killed with SIGKILL at seeded random moments (some from inside a transaction). After every kill the
// database passes its integrity check, holds each transaction whole or not at all and every commit the
// child reported, and the settings file is the one before the last save or the one after it.
#include "ServiceFixture.h"

#include "engine/Paths.h"
#include "engine/Settings.h"
#include "service/SqliteDatabase.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

using nlohmann::json;
using service::LocalService;
using service::TransactionEntry;

namespace {

constexpr int kTables = 8;
constexpr std::int64_t kReady = 0;

std::string TableName(int i) {
    return "KillTable" + std::to_string(i);
}

// How many kills: 50, or the number in KESTRAVA_KILLS (the long run sets 1,000).
int Kills() {
    const char* text = std::getenv("KESTRAVA_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 50;
}

class ServiceKills : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        json tables = json::array();
        for (int i = 0; i < kTables; ++i)
            tables.push_back({{"tableName", TableName(i)}, {"tableExplaination", "kill test"}});
        WriteFile(Content() / "service" / "player_tables.json", json{{"tables", tables}}.dump());
        settingsDir_ = Root() / "device";
        std::filesystem::create_directories(settingsDir_);
    }

    // The value of `n` in every table's row, in table order.
    std::vector<std::int64_t> StoredValues(LocalService& device) {
        std::vector<std::int64_t> values;
        for (int i = 0; i < kTables; ++i) {
            const json rows = Await(device, [&](auto cb) { device.GetMyRows(TableName(i), 1, cb); }).Rows();
            EXPECT_EQ(rows.size(), 1u) << TableName(i);
            values.push_back(rows.empty() ? -1 : std::stoll(rows[0]["n"]["N"].get<std::string>()));
        }
        return values;
    }

    // The settings file's `n`: 0 when the file is missing or has none; -1 when it is not a store.
    std::int64_t StoredSetting() {
        const auto file = settingsDir_ / "settings.json";
        if (!std::filesystem::exists(file))
            return 0;
        std::ifstream in(file);
        const json value = json::parse(in, nullptr, false);
        if (!value.is_object())
            return -1;
        return value.value("n", 0);
    }

    // The child: from `next` on, writes n into every table in one transaction, reports it, saves it as
    // a setting, reports that; killed from inside the transaction at its entry `killAt` when given.
    [[noreturn]] void Child(int report, std::int64_t next, const std::vector<std::string>& rows,
                            const std::string& owner, int killAt) {
        engine::Paths::SetDataDir(settingsDir_);
        engine::Settings::Reload();
        LocalService device(KilledAtWrite(killAt));
        device.Initialize(device.DefaultSettings());
        if (!device.TokenLogin().success)
            _exit(3);
        auto say = [report](std::int64_t message) {
            if (::write(report, &message, sizeof message) != sizeof message)
                _exit(4);
        };
        say(kReady);
        for (std::int64_t n = next;; ++n) {
            std::vector<TransactionEntry> entries;
            for (int i = 0; i < kTables; ++i)
                entries.push_back(
                    TransactionEntry::Update(TableName(i), rows[static_cast<size_t>(i)], owner, {{"n", n}}));
            if (!device.TransactionWrite(entries).success)
                _exit(5);
            say(n);
            engine::Settings::SetInt("n", static_cast<int>(n));
            if (!engine::Settings::Save())
                _exit(6);
            say(-n);
        }
    }

    std::filesystem::path settingsDir_;
};

TEST_F(ServiceKills, EveryKillLeavesTheStoreWholeAndKeepsEveryReportedWrite) {
    std::string owner;
    std::vector<std::string> rows;
    {
        auto& device = SignedIn("a", "dev1");
        owner = device.OwnerInDate();
        std::vector<TransactionEntry> entries;
        for (int i = 0; i < kTables; ++i)
            entries.push_back(TransactionEntry::Insert(TableName(i), {{"n", 0}}));
        const auto put = device.TransactionWrite(entries);
        ASSERT_TRUE(put.success) << put.Describe();
        for (const auto& item : put.json["putItem"])
            rows.push_back(item["inDate"].get<std::string>());
    }
    std::mt19937 roll(20261228);
    std::int64_t committed = 0;  // the last write the child reported, or found afterwards
    std::int64_t saved = 0;      // the last setting the child reported saved
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        TearDownClientsForFork();
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // One kill in four comes from inside a transaction, after a random number of its entries.
        const int killAt = roll() % 4 == 0 ? 1 + static_cast<int>(roll() % kTables) : 0;
        const auto delay = std::chrono::microseconds(roll() % 20000);
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(pipeEnds[0]);
            Child(pipeEnds[1], committed + 1, rows, owner, killAt);
        }
        ::close(pipeEnds[1]);
        std::int64_t message = -1;
        ASSERT_EQ(::read(pipeEnds[0], &message, sizeof message), static_cast<ssize_t>(sizeof message))
            << kill;
        ASSERT_EQ(message, kReady);
        if (killAt == 0) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << " status " << status;
        std::int64_t reported = committed;
        while (::read(pipeEnds[0], &message, sizeof message) == static_cast<ssize_t>(sizeof message)) {
            if (message > 0)
                reported = message;
            else
                saved = -message;
        }
        ::close(pipeEnds[0]);

        {
            service::SqliteDatabase db(Database());
            auto check = db.Prepare("PRAGMA integrity_check;");
            ASSERT_TRUE(check.Step());
            ASSERT_EQ(check.Text(0), "ok") << "kill " << kill;
        }
        auto& device = Device("a");
        ASSERT_TRUE(device.TokenLogin().success) << "kill " << kill;
        const std::vector<std::int64_t> values = StoredValues(device);
        ASSERT_EQ(values, std::vector<std::int64_t>(kTables, values[0]))
            << "kill " << kill << ": a part of a transaction";
        ASSERT_GE(values[0], reported) << "kill " << kill << ": a reported commit was lost";
        ASSERT_LE(values[0], reported + 1) << "kill " << kill;
        // A save starts only after its commit is reported: the file holds the last save reported or
        // the one of the last commit reported.
        const std::int64_t setting = StoredSetting();
        ASSERT_TRUE(setting == saved || setting == reported)
            << "kill " << kill << ": settings hold " << setting << " after the save of " << saved;
        committed = values[0];
        saved = setting;
    }
    EXPECT_GT(committed, 0);
}

}  // namespace
