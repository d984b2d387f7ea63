// Mail store.
#include "service/MailStore.h"

#include "engine/Log.h"
#include "service/IsoTime.h"

namespace service {
namespace {

using nlohmann::json;

// Keeps administrator mail in SQLite, one row per mail and one receipt row per mail and player.
// Seed fills the mail table with normalised documents, Available lists what a player can still
// take, and Receive writes the receipt that closes a mail to that player. This condition is shared
// by both queries so that they agree on what is open. It expects the mail table as m, the player
// as ?1 and the time as ?2, so each query numbers its own parameters from ?3. With a reservation
// of 1000 and an expiration of 2000, a mail is open from 1000 to 1999.
constexpr const char* kOpenToPlayer =
    " NOT EXISTS (SELECT 1 FROM mail_receipts r WHERE r.mail_in_date = m.in_date AND r.gamer_id = ?1)"
    " AND (m.reservation_ms IS NULL OR m.reservation_ms <= ?2)"
    " AND (m.expiration_ms IS NULL OR m.expiration_ms > ?2)";

// A missing, non-text or empty date gives no value, which Seed stores as NULL and kOpenToPlayer
// reads as no limit on that side.
std::optional<std::int64_t> DateMs(const json& mail, const char* member) {
    auto it = mail.find(member);
    if (it == mail.end() || !it->is_string() || it->get<std::string>().empty())
        return std::nullopt;
    return IsoTime::Parse(it->get<std::string>());
}

// Gives every stored document the same shape, so readers find text members as strings and items as
// an array. The inDate must already be present, since it stands in for an empty sentDate; Seed
// checks it first.
json Normalised(json mail) {
    for (const char* text :
         {"content", "expirationDate", "reservationDate", "nickname", "title", "author", "sentDate"}) {
        if (!mail.contains(text) || !mail[text].is_string())
            mail[text] = "";
    }
    if (mail["sentDate"].get<std::string>().empty())
        mail["sentDate"] = mail["inDate"];
    if (!mail.contains("items") || !mail["items"].is_array())
        mail["items"] = json::array();
    return mail;
}

}  // namespace

// The primary key on mail and player is what holds a player to one receipt per mail.
MailStore::MailStore(SqliteDatabase& db) : db_(db) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS admin_mail(
            in_date TEXT PRIMARY KEY,
            doc TEXT NOT NULL,
            sent_ms INTEGER NOT NULL,
            reservation_ms INTEGER,
            expiration_ms INTEGER);
        CREATE TABLE IF NOT EXISTS mail_receipts(
            mail_in_date TEXT NOT NULL REFERENCES admin_mail(in_date) ON DELETE CASCADE,
            gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
            received_at TEXT NOT NULL,
            PRIMARY KEY(mail_in_date, gamer_id));)sql");
}

void MailStore::Seed(const json& seed) {
    auto mails = seed.find("mails");
    if (mails == seed.end() || !mails->is_array())
        return;
    for (const auto& raw : *mails) {
        // The inDate is the row's key and the fallback for the sent time, so it must be text that
        // parses before anything else is done.
        if (!raw.is_object() || !raw.contains("inDate") || !raw["inDate"].is_string() ||
            !IsoTime::Parse(raw["inDate"].get<std::string>())) {
            engine::Log::Warning("MailStore: a seeded mail without a valid inDate is skipped");
            continue;
        }
        json mail = Normalised(raw);
        std::int64_t sent =
            DateMs(mail, "sentDate").value_or(*IsoTime::Parse(mail["inDate"].get<std::string>()));
        // A mail whose inDate is already stored is ignored as a whole, so changed content under
        // the same inDate does not replace the old row.
        auto insert = db_.Prepare(
            "INSERT OR IGNORE INTO admin_mail(in_date, doc, sent_ms, reservation_ms, expiration_ms) "
            "VALUES(?1, ?2, ?3, ?4, ?5);");
        insert.Bind(1, mail["inDate"].get<std::string>()).Bind(2, mail.dump()).Bind(3, sent);
        if (auto reserved = DateMs(mail, "reservationDate")) {
            insert.Bind(4, *reserved);
        } else {
            insert.BindNull(4);
        }
        if (auto expires = DateMs(mail, "expirationDate")) {
            insert.Bind(5, *expires);
        } else {
            insert.BindNull(5);
        }
        insert.Run();
    }
}

// Mails sent at the same moment are ordered by inDate, which keeps the list stable between calls.
json MailStore::Available(const std::string& gamerId, std::int64_t nowMs, int limit) {
    auto query = db_.Prepare(std::string("SELECT m.doc FROM admin_mail m WHERE") + kOpenToPlayer +
                             " ORDER BY m.sent_ms DESC, m.in_date DESC LIMIT ?3;");
    query.Bind(1, gamerId).Bind(2, nowMs).Bind(3, limit);
    json list = json::array();
    while (query.Step()) {
        // Parsing without exceptions turns an unreadable document into a non-object, which is left
        // out. The limit was applied before that, so the list can be shorter than limit even when
        // more mails are open.
        json mail = json::parse(query.Text(0), nullptr, false);
        if (mail.is_object())
            list.push_back(std::move(mail));
    }
    return list;
}

// No value means the mail is unknown, outside its dates or already received; an empty array means
// it was received but carries no items. Callers need to keep the two apart.
std::optional<json> MailStore::Receive(const std::string& mailInDate, const std::string& gamerId,
                                       std::int64_t nowMs, const std::string& now) {
    auto query = db_.Prepare(std::string("SELECT m.doc FROM admin_mail m WHERE m.in_date = ?3 AND") +
                             kOpenToPlayer + ";");
    query.Bind(1, gamerId).Bind(2, nowMs).Bind(3, mailInDate);
    if (!query.Step())
        return std::nullopt;
    json mail = json::parse(query.Text(0), nullptr, false);
    // The receipt is written before the items are looked at, so a mail with an unreadable document
    // still counts as received.
    db_.Prepare("INSERT INTO mail_receipts(mail_in_date, gamer_id, received_at) VALUES(?1, ?2, ?3);")
        .Bind(1, mailInDate)
        .Bind(2, gamerId)
        .Bind(3, now)
        .Run();
    if (!mail.is_object() || !mail.contains("items") || !mail["items"].is_array())
        return json::array();
    return mail["items"];
}

}  // namespace service
