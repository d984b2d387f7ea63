// Social stores.
#include "service/SocialStores.h"

namespace service {

// Gathers the shared stores over one database and offers the few actions that cross them. The
// database, accounts, inDate source, state and seed are held by reference and must outlive this
// object. The inbox is built after the connections because it receives them.
SocialStores::SocialStores(SqliteDatabase& db_, AccountStore& accounts_, InDateSource& inDates_,
                           ServiceStateStore& state_, const ServiceSeed& seed_, Clock clock_)
    : db(db_),
      accounts(accounts_),
      inDates(inDates_),
      state(state_),
      seed(seed_),
      clock(std::move(clock_)),
      connections(db_),
      inbox(db_, connections),
      friends(db_),
      messages(db_),
      directory(db_),
      chat(db_),
      reports(db_) {}

std::string SocialStores::NicknameOf(const std::string& inDate) {
    auto account = accounts.Find(AccountStore::Key::InDate, inDate);
    return account && account->nickname ? *account->nickname : std::string();
}

void SocialStores::PurgeAccount(const std::string& inDate) {
    // Joins a transaction already open, otherwise opens its own, so a failure in one store undoes
    // the deletions in the others too.
    db.WriteTransaction([&] {
        connections.DeleteAccount(inDate);
        inbox.DeleteAccount(inDate);
        friends.DeleteAccount(inDate);
        messages.DeleteAccount(inDate);
        directory.DeleteAccount(inDate);
        chat.DeleteAccount(inDate);
    });
}

}  // namespace service
