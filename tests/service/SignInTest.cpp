/*
 * Checks how devices sign in to the service as a guest, by custom name, by federated token or by
 * stored session, and what ends or restores that access. Clients run against a service over a
 * database file, and the tests compare the status, error code and message of the answers with what
 * is left in the database and in the device's state file. Asking for a device by the same name
 * again stands for a restart, since the new client reads the same state file. Time is the
 * fixture's clock, moved by hand to pass token lifetimes and the withdrawal period.
 */
#include "ServiceFixture.h"

#include "engine/Application.h"
#include "engine/World.h"
#include "service/ClientState.h"
#include "service/Crypto.h"
#include "service/SqliteDatabase.h"
#include "service/WithdrawalStore.h"

using service::LocalService;
using service::Result;

namespace {

// The account's identity as the service reports it, so equal values from two clients mean one
// account. The client must be signed in, and a row without the field gives an empty string.
std::string GamerId(LocalService& client) {
    return client.GetUserInfo().json["row"].value("gamerId", "");
}

// Counts through a connection of its own, so it sees what the service has committed to the file. A
// table name cannot be bound as a parameter and is joined into the text, so pass only fixed names.
// Gives -1 if the query yields no row.
std::int64_t Count(const std::filesystem::path& database, const std::string& table) {
    service::SqliteDatabase db(database);
    auto query = db.Prepare("SELECT COUNT(*) FROM " + table + ";");
    return query.Step() ? query.Int(0) : -1;
}

}  // namespace

using SignIn = ServiceFixture;

TEST_F(SignIn, InitialiseChecksTheClientCredentialsAndGatesEveryCall) {
    service::LocalServiceOptions options;
    options.server = Server();
    options.clientStateFile = StateFile("a");
    // Built directly and not through Device, because this test needs a client that has not been
    // initialised yet.
    LocalService client(options);
    EXPECT_EQ(client.GuestLogin().errorCode, service::error::kNotInitialized);
    service::ClientSettings wrong = client.DefaultSettings();
    wrong.signatureKey = "guessed";
    // A refused attempt leaves the client uninitialised but is not final: the right settings
    // succeed on the same object afterwards.
    EXPECT_EQ(client.Initialize(wrong).statusCode, "403");
    EXPECT_FALSE(client.IsInitialized());
    EXPECT_TRUE(client.Initialize(client.DefaultSettings()).success);
    EXPECT_TRUE(client.IsInitialized());
}

// A database held locked by another program (a second copy of the game, a backup tool) fails the guest
// sign-in as a passing failure: the stored identity stays, and the next try signs in to the same account.
TEST_F(SignIn, ALockedDatabaseFailsTheGuestSignInButKeepsTheIdentity) {
    std::string first;
    {
        auto& device = Device("a");
        ASSERT_TRUE(device.GuestLogin().success);
        first = GamerId(device);
    }
    // Nothing is forked here. The call closes the first client, so the next one has to start from
    // the stored identity.
    TearDownClientsForFork();
    const auto stored = service::ClientState(StateFile("a")).Guest();
    ASSERT_TRUE(stored);
    // Made before the lock is taken, so that the lock meets the guest sign-in and not the client's
    // start.
    auto& again = Device("a");
    {
        service::SqliteDatabase other(Database());
        // The exclusive transaction keeps the service's own connection from writing until the
        // ROLLBACK below.
        other.Execute("BEGIN EXCLUSIVE;");
        const Result locked = again.GuestLogin();
        EXPECT_FALSE(locked.success);
        // The code matters as much as the failure. An unknown identity is answered by deleting the
        // guest info, which would give up the account over a lock that soon goes away.
        EXPECT_NE(locked.errorCode, service::error::kIdentityUnknown) << locked.Describe();
        other.Execute("ROLLBACK;");
    }
    const auto kept = service::ClientState(StateFile("a")).Guest();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, stored->id);
    ASSERT_TRUE(again.GuestLogin().success);
    EXPECT_EQ(GamerId(again), first);
}

TEST_F(SignIn, GuestIdentityIsCreatedOnceAndReusedByTheSameDevice) {
    std::string first;
    {
        auto& device = Device("a");
        Result created = device.GuestLogin();
        ASSERT_TRUE(created.success) << created.Describe();
        EXPECT_FALSE(device.OwnerInDate().empty());
        first = GamerId(device);
    }
    auto& again = Device("a");  // the same device after a restart
    ASSERT_TRUE(again.GuestLogin().success);
    EXPECT_EQ(GamerId(again), first);
    // Another device name means another state file, so this client finds no identity and gets an
    // account of its own.
    auto& other = Device("b");
    ASSERT_TRUE(other.GuestLogin().success);
    EXPECT_NE(GamerId(other), first);
}

TEST_F(SignIn, UnknownGuestIdentityAnswersItsOwnCodeAndIsKept) {
    // Plants an identity the service never issued before the client opens, so the sign-in uses it
    // and does not create a new one.
    service::ClientState(StateFile("a")).SetGuest(service::GuestIdentity{"not-known", "secret", true});
    auto& device = Device("a");
    Result refused = device.GuestLogin();
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.errorCode, service::error::kIdentityUnknown);
    ASSERT_TRUE(service::ClientState(StateFile("a")).Guest().has_value());  // a refusal wipes nothing

    // Only this explicit call drops the refused identity. Without it the next guest sign-in would
    // present the same one again.
    EXPECT_TRUE(device.DeleteGuestInfo().success);
    EXPECT_FALSE(service::ClientState(StateFile("a")).Guest().has_value());
    EXPECT_TRUE(device.GuestLogin().success);  // a fresh identity
}

TEST_F(SignIn, ASignInRefusedForMaintenanceKeepsTheNewIdentityForLater) {
    Server()->SetServerStatus(2);
    auto& device = Device("a");
    // The device makes its identity for this first attempt, but the service turns the sign-in away
    // before an account exists for it.
    Result refused = device.GuestLogin();
    EXPECT_EQ(refused.statusCode, "401");
    EXPECT_NE(refused.message.find("bad serverStatus"), std::string::npos);
    // The status can be read without being signed in, so a refused client can still find out why.
    EXPECT_EQ(Await(device, [&](auto cb) { device.GetServerStatus(cb); }).json["serverStatus"], 2);
    Server()->SetServerStatus(0);
    EXPECT_TRUE(device.GuestLogin().success);  // not "identity unknown": it was never accepted before
}

TEST_F(SignIn, TokenSignInResumesTheLastSessionOfTheDevice) {
    std::string owner;
    {
        auto& device = Device("a");
        EXPECT_FALSE(device.TokenLogin().success);  // nothing stored yet
        ASSERT_TRUE(device.GuestLogin().success);
        owner = device.OwnerInDate();
    }
    auto& restarted = Device("a");
    // The new client has made no sign-in of its own. It resumes from what the first client stored
    // on the device.
    Result resumed = restarted.TokenLogin();
    ASSERT_TRUE(resumed.success) << resumed.Describe();
    EXPECT_EQ(restarted.OwnerInDate(), owner);
    EXPECT_FALSE(resumed.json.contains("access_token"));  // tokens never reach the caller
    EXPECT_FALSE(resumed.json.contains("refresh_token"));
}

TEST_F(SignIn, ASignInElsewhereEndsTheOlderSession) {
    auto& phone = SignedIn("phone", "dev1");
    auto& tablet = SignedIn("tablet", "dev1");
    EXPECT_TRUE(tablet.IsAccessTokenAlive().success);

    // The words "bad refreshToken" tell a session replaced by another sign-in from one whose
    // access token merely ran out, which also answers 401.
    Result refresh = phone.RefreshToken();
    EXPECT_EQ(refresh.statusCode, "401");
    EXPECT_NE(refresh.message.find("bad refreshToken"), std::string::npos);
    // The phone's access token has not run out, yet the write is refused as well: a replaced
    // session loses its calls at once, not at expiry.
    Result write = phone.TransactionWrite({service::TransactionEntry::Insert("PlayerData", {{"level", 1}})});
    EXPECT_EQ(write.statusCode, "401");
    EXPECT_EQ(write.errorCode, "BadUnauthorizedException");
    EXPECT_NE(write.message.find("bad refreshToken"), std::string::npos);

    int reported = 0;
    phone.Errors().SetListener([&](const Result& r) { reported += r.statusCode == "401"; });
    // Errors are queued and reach the listener only in Poll. The test asks for at least one, as
    // more than one of the phone's calls was refused.
    phone.Errors().Poll();
    EXPECT_GE(reported, 1);
    EXPECT_EQ(Server()->Handle({"GetMyRows", {{"table", "PlayerData"}}}, "").statusCode, "401");
}

TEST_F(SignIn, ASupersededSessionIsDeletedAndItsDeviceStillHearsOfTheOtherSignIn) {
    auto& phone = SignedIn("phone", "dev1");  // a sign-up and a sign-in
    auto& tablet = SignedIn("tablet", "dev1");
    // The sign-up and both sign-ins leave a single row: a new session deletes the account's
    // earlier one.
    EXPECT_EQ(Count(Database(), "sessions"), 1);

    // While the phone's access token would live, its calls answer as signed in elsewhere.
    EXPECT_NE(phone.IsAccessTokenAlive().message.find("bad refreshToken"), std::string::npos);
    // Seven hours outlast an access token but not a refresh token, as the tablet's renewal below
    // shows.
    now_ += 7LL * 3600 * 1000;
    // Later its token is simply dead, and the renewal the game then asks for is refused the same way.
    Result dead = phone.IsAccessTokenAlive();
    EXPECT_EQ(dead.statusCode, "401");
    Result renewal = phone.RefreshToken();
    EXPECT_EQ(renewal.statusCode, "401");
    EXPECT_NE(renewal.message.find("bad refreshToken"), std::string::npos);
    // The tablet's access token ran out in the same seven hours, so it has to be renewed before
    // the session can be checked as alive.
    ASSERT_TRUE(tablet.RefreshToken().success);
    EXPECT_TRUE(tablet.IsAccessTokenAlive().success);

    // A third sign-in now replaces the tablet's session. The phone's superseded entry has expired
    // and is cleared away, so the count below is one and not two.
    ASSERT_TRUE(SignedIn("laptop", "dev1").IsAccessTokenAlive().success);
    EXPECT_EQ(Count(Database(), "sessions"), 1);
    EXPECT_EQ(Count(Database(), "superseded_access"), 1);  // only the tablet's token, still alive
}

TEST_F(SignIn, SessionsMarkedSupersededByAnOlderServiceAreDeletedAtTheStart) {
    auto& device = SignedIn("a", "dev1");
    const std::string gamerId = GamerId(device);
    TearDownClientsForFork();
    {
        service::SqliteDatabase db(Database());
        // Recreates the older table layout by hand while the clients are closed. The device's real
        // session takes the default 0 and so counts as not superseded.
        db.Execute("ALTER TABLE sessions ADD COLUMN superseded INTEGER NOT NULL DEFAULT 0;");
        db.Prepare(
              "INSERT INTO sessions(access_hash, refresh_hash, gamer_id, access_expires, refresh_expires, "
              "superseded) VALUES(?1, ?2, ?3, ?4, ?4, 1);")
            .Bind(1, service::Crypto::HashHex("old-access"))
            .Bind(2, service::Crypto::HashHex("old-refresh"))
            .Bind(3, gamerId)
            .Bind(4, now_ + 3600 * 1000)
            .Run();
    }
    Result old = Server()->Handle({"GetMyRows", {{"table", "PlayerData"}}}, "old-access");
    EXPECT_EQ(old.statusCode, "401");
    EXPECT_NE(old.message.find("bad refreshToken"), std::string::npos);
    // Two rows went in and one is left: the marked one is gone, and the device's own still serves
    // the token sign-in that follows.
    EXPECT_EQ(Count(Database(), "sessions"), 1);
    EXPECT_TRUE(Device("a").TokenLogin().success);
}

TEST_F(SignIn, AnExpiredAccessTokenIsRenewedByTheRefreshToken) {
    auto& device = SignedIn("a", "dev1");
    now_ += 7LL * 3600 * 1000;
    Result dead = device.IsAccessTokenAlive();
    EXPECT_EQ(dead.statusCode, "401");
    // The message must lack the words used for a replaced session, because here a renewal will
    // work and the game should try it.
    EXPECT_EQ(dead.message.find("bad refreshToken"), std::string::npos);
    ASSERT_TRUE(device.RefreshToken().success);
    EXPECT_TRUE(device.IsAccessTokenAlive().success);
}

TEST_F(SignIn, CustomSignInIsRefusedOutsideDevelopmentMode) {
    developmentMode_ = false;
    auto& device = Device("a");
    EXPECT_EQ(device.CustomSignUp("dev1", "dev1").statusCode, "403");
    // The account does not exist, which in development mode would answer 401. The 403 shows that
    // the mode is checked before the name or password.
    EXPECT_EQ(device.CustomLogin("dev1", "dev1").statusCode, "403");
    EXPECT_TRUE(device.GuestLogin().success);
}

TEST_F(SignIn, CustomPasswordsAreCheckedAndNotStoredInTheClear) {
    auto& device = Device("a");
    ASSERT_TRUE(device.CustomSignUp("dev1", "secret-pw").success);
    // A taken name is refused with 409 whatever password comes with it.
    EXPECT_EQ(device.CustomSignUp("dev1", "other").statusCode, "409");
    EXPECT_EQ(device.CustomLogin("dev1", "wrong").statusCode, "401");
    // An unknown name gets the same status as a wrong password, so the status does not reveal
    // which names exist.
    EXPECT_EQ(device.CustomLogin("nobody", "secret-pw").statusCode, "401");
    EXPECT_TRUE(device.CustomLogin("dev1", "secret-pw").success);
    std::ifstream db(Database(), std::ios::binary);
    // Searches the raw bytes of the file, so the password would be found whichever table or column
    // held it.
    std::string bytes((std::istreambuf_iterator<char>(db)), {});
    EXPECT_EQ(bytes.find("secret-pw"), std::string::npos);
}

TEST_F(SignIn, FederatedTokensLinkAGuestAndSignInElsewhere) {
    auto& guest = Device("a");
    ASSERT_TRUE(guest.GuestLogin().success);
    std::string token = Server()->IssueFederationToken("player@local");
    // A valid token without a linked account answers 204. Once the guest is linked, the same token
    // answers 200.
    EXPECT_EQ(guest.CheckFederationToken(token).statusCode, "204");
    ASSERT_TRUE(guest.ChangeCustomToFederation(token).success);
    auto row = guest.GetUserInfo().json["row"];
    EXPECT_EQ(row["federationId"], "player@local");
    EXPECT_EQ(guest.CheckFederationToken(token).statusCode, "200");

    auto& other = Device("b");
    ASSERT_TRUE(other.FederationLogin(token).success);
    // The second device never saw the guest identity, so the token alone led it to the same
    // account.
    EXPECT_EQ(GamerId(other), row["gamerId"].get<std::string>());
}

TEST_F(SignIn, FederatedTokensAreVerified) {
    auto& device = Device("a");
    auto provider = Server()->IdentityProvider();
    std::string good = Server()->IssueFederationToken("p1", 60);
    std::string tampered = good;
    // The replacement always differs from what was there: an 'A' becomes 'B' and anything else
    // becomes 'A'. The token keeps its length and only its content is wrong.
    tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        provider.Issue("p1", "another app", now_),  // audience
        tampered,                                   // signature
        service::LocalIdentityProvider("other key").Issue("p1", Server()->Config().clientAppId, now_),
        "not.a.token",
        "",
    };
    for (const auto& token : cases)
        EXPECT_EQ(device.FederationLogin(token).statusCode, "401") << token;
    // The token was issued for 60 seconds and the clock moves 61. Its signature and audience are
    // still right, which leaves expiry as the reason for the refusal.
    now_ += 61'000;
    EXPECT_EQ(device.FederationLogin(good).statusCode, "401");  // expired
}

// A withdrawn account is signed out everywhere, hidden and keeps its name; a sign-in within the
// week brings the same account back with its rows, a sign-in after it finds the identity unknown.
class Withdrawal : public ServiceFixture {
protected:
    // Every test of this fixture starts with the account already withdrawn. Device a owned one
    // PlayerData row and the name Keeper, while device b is a signed-in bystander who can look for
    // that name.
    void SetUp() override {
        ServiceFixture::SetUp();
        a_ = &Device("a");
        b_ = &Device("b");
        ASSERT_TRUE(device().GuestLogin().success);
        // Noted before the withdrawal, because the signed-out client can no longer ask for it.
        gamerId = GamerId(device());
        ASSERT_TRUE(device()
                        .TransactionWrite({service::TransactionEntry::Insert("PlayerData", {{"level", 3}})})
                        .success);
        ASSERT_TRUE(device().CreateNickname("Keeper").success);
        ASSERT_TRUE(b_->GuestLogin().success);
        ASSERT_TRUE(Await(device(), [&](auto cb) { device().WithdrawAccount(0, cb); }).success);
    }
    TestClient& device() { return *a_; }
    // Moves the service clock; the other device renews its access token as the game does.
    void Later(std::int64_t ms) {
        now_ += ms;
        // Without the renewal, b's lookups after a long jump would fail for its own dead token and
        // say nothing about the withdrawn account.
        b_->RefreshToken();
    }
    // Asks as the other player and gives the status: "404" while the account is hidden, "200" once
    // it is back.
    std::string FoundByName() {
        auto& other = *b_;
        return Await(other, [&](auto cb) { other.GetUserInfoByNickname("Keeper", cb); }).statusCode;
    }
    // Counts the rows of the account device a is signed in to at that moment, so sign in before
    // calling it.
    size_t Rows() {
        return Await(device(), [&](auto cb) { device().GetMyRows("PlayerData", 10, cb); }).Rows().size();
    }

    std::string gamerId;
    TestClient* a_ = nullptr;
    TestClient* b_ = nullptr;
};

TEST_F(Withdrawal, SignsOutHidesAndKeepsTheNameAndTheDevicesIdentity) {
    EXPECT_TRUE(device().OwnerInDate().empty());
    EXPECT_FALSE(device().TokenLogin().success);
    // The identity stays on the device because it is what a later guest sign-in needs to bring the
    // account back.
    EXPECT_TRUE(service::ClientState(StateFile("a")).Guest().has_value());
    EXPECT_EQ(FoundByName(), "404");
    // Hidden is not free: the lookup finds nobody, yet the name cannot be taken by another player.
    EXPECT_FALSE(b_->CheckNicknameDuplication("Keeper").success);
}

TEST_F(Withdrawal, AGuestSignInWithinTheWeekRestoresTheSameAccount) {
    // One second short of the limit, the last stretch in which the account can still return.
    Later(service::WithdrawalStore::kGraceMs - 1000);
    ASSERT_TRUE(device().GuestLogin().success);
    EXPECT_EQ(GamerId(device()), gamerId);
    EXPECT_EQ(Rows(), 1u);
    EXPECT_EQ(FoundByName(), "200");
}

TEST_F(Withdrawal, AFederatedSignInWithinTheWeekRestoresTheLinkedAccount) {
    // Linked before the withdrawal: sign in again, link, withdraw again.
    ASSERT_TRUE(device().GuestLogin().success);
    const std::string token = Server()->IssueFederationToken("keeper@local");
    ASSERT_TRUE(device().ChangeCustomToFederation(token).success);
    ASSERT_TRUE(Await(device(), [&](auto cb) { device().WithdrawAccount(0, cb); }).success);
    Later(3LL * 24 * 3600 * 1000);
    // A new token for the same player, so the result does not depend on how long the first one
    // lives.
    const std::string later = Server()->IssueFederationToken("keeper@local");
    // This device has no stored identity of the account, so only the federated link can lead back
    // to it.
    auto& second = Device("c");
    EXPECT_EQ(second.CheckFederationToken(later).statusCode, "200");
    ASSERT_TRUE(second.FederationLogin(later).success);
    EXPECT_EQ(GamerId(second), gamerId);
    EXPECT_EQ(FoundByName(), "200");
}

TEST_F(Withdrawal, AfterTheWeekTheAccountIsPurgedAndItsIdentityUnknown) {
    // Exactly the full period: the limit itself already counts as too late.
    Later(service::WithdrawalStore::kGraceMs);
    const Result refused = device().GuestLogin();
    EXPECT_EQ(refused.errorCode, service::error::kIdentityUnknown);
    EXPECT_TRUE(b_->CheckNicknameDuplication("Keeper").success);  // the name is free again
    // The purged identity is still stored on the device and has to be deleted before a guest
    // sign-in can create a new account.
    ASSERT_TRUE(device().DeleteGuestInfo().success);
    ASSERT_TRUE(device().GuestLogin().success);
    EXPECT_NE(GamerId(device()), gamerId);
    EXPECT_EQ(Rows(), 0u);
}

TEST_F(SignIn, LogoutEndsTheSessionButKeepsTheGuestIdentity) {
    auto& device = Device("a");
    ASSERT_TRUE(device.GuestLogin().success);
    std::string id = GamerId(device);
    Await(device, [&](auto cb) { device.Logout(cb); });
    EXPECT_EQ(device.IsAccessTokenAlive().statusCode, "401");
    // The guest identity outlives the logout, so the device returns to its old account and does
    // not start a new one.
    ASSERT_TRUE(device.GuestLogin().success);
    EXPECT_EQ(GamerId(device), id);
}

TEST_F(SignIn, OffTheNetworkOnlyTheDevicesOwnCallsAnswer) {
    engine::World world;
    auto& device = SignedIn("a", "dev1");
    world.application().SetInternetReachability(engine::NetworkReachability::NotReachable);
    // A token check, a sign-in and a lookup all fail with the network code and not with 401, so an
    // outage is not mistaken for a lost session.
    for (const Result& refused : {device.IsAccessTokenAlive(), device.TokenLogin(), device.GetUserInfo()}) {
        EXPECT_FALSE(refused.success);
        EXPECT_EQ(refused.errorCode, service::error::kNetworkUnreachable);
    }
    // A call with a callback still gets its answer while offline, carrying the same error, so the
    // game is not left waiting.
    EXPECT_EQ(Await(device, [&](auto cb) { device.GetMyRows("PlayerData", 10, cb); }).errorCode,
              service::error::kNetworkUnreachable);
    // Deleting the guest info concerns only what the device stores, so it works without a network.
    EXPECT_TRUE(device.DeleteGuestInfo().success);
    // Mobile data counts as reachable just as well, and no new sign-in is made before the next
    // check.
    world.application().SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(device.IsAccessTokenAlive().success);  // the session outlived the outage
}
