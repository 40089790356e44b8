#include "server/GameStore.h"

#include <stdexcept>

namespace server {
namespace {

constexpr int kSchemaVersion = 1;

constexpr const char* kSchema = R"sql(
CREATE TABLE server_config (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  latest_version_code INTEGER NOT NULL,
  min_version_code INTEGER NOT NULL,
  -- Sent as the last field of a '#'-separated reply, where a '#' would cut it short.
  group_link TEXT NOT NULL CHECK (instr(group_link, '#') = 0)
);
CREATE TABLE accounts (
  open_id TEXT PRIMARY KEY,
  union_id TEXT NOT NULL,
  tap_name TEXT NOT NULL,
  jinqian INTEGER NOT NULL DEFAULT 0,
  tamper_report TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  last_login_at INTEGER NOT NULL,
  last_entry_at INTEGER
);
CREATE TABLE vip_accounts (open_id TEXT PRIMARY KEY);
CREATE TABLE refused_accounts (open_id TEXT PRIMARY KEY, reason TEXT NOT NULL DEFAULT '');
CREATE TABLE cloud_copies (
  open_id TEXT PRIMARY KEY REFERENCES accounts(open_id),
  content TEXT NOT NULL,
  jinqian INTEGER NOT NULL,
  saved_at INTEGER NOT NULL
);
CREATE TABLE cloud_loads (
  open_id TEXT NOT NULL,
  day INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (open_id, day)
);
CREATE TABLE gift_codes (code TEXT PRIMARY KEY);
CREATE TABLE gift_code_items (
  code TEXT NOT NULL REFERENCES gift_codes(code),
  position INTEGER NOT NULL,
  gift_type INTEGER NOT NULL CHECK (gift_type BETWEEN 0 AND 4),
  gift_id INTEGER NOT NULL,
  gift_count INTEGER NOT NULL,
  PRIMARY KEY (code, position)
);
CREATE TABLE code_redemptions (
  code TEXT NOT NULL REFERENCES gift_codes(code),
  open_id TEXT NOT NULL,
  redeemed_at INTEGER NOT NULL,
  PRIMARY KEY (code, open_id)
);
)sql";

}  // namespace

GameStore::GameStore(const std::string& path, const std::string& seedSql) : db_(path) {
  db_.ExecuteScript("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;");
  SetUp(seedSql);
}

void GameStore::SetUp(const std::string& seedSql) {
  SqliteTransaction transaction(db_);
  auto version = db_.Prepare("PRAGMA user_version");
  version.Step();
  const std::int64_t current = version.ColumnInt(0);
  if (current == kSchemaVersion) return;
  if (current != 0) {
    throw std::runtime_error("database has unknown schema version " + std::to_string(current));
  }
  db_.ExecuteScript(kSchema);
  db_.ExecuteScript(seedSql);
  db_.ExecuteScript("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  auto config = db_.Prepare("SELECT COUNT(*) FROM server_config");
  config.Step();
  if (config.ColumnInt(0) != 1) throw std::runtime_error("the seed must insert the server_config row");
  transaction.Commit();
}

ServerConfig GameStore::Config() {
  std::lock_guard lock(mutex_);
  auto query = db_.Prepare("SELECT latest_version_code, min_version_code, group_link FROM server_config");
  if (!query.Step()) throw std::runtime_error("server_config row is missing");
  return ServerConfig{static_cast<int>(query.ColumnInt(0)), static_cast<int>(query.ColumnInt(1)),
                      query.ColumnText(2)};
}

AccountVerdict GameStore::Login(std::string_view openId, std::string_view unionId, std::string_view tapName,
                                std::int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  db_.Prepare(
         "INSERT INTO accounts (open_id, union_id, tap_name, created_at, last_login_at) VALUES (?1, ?2, ?3, "
         "?4, ?4) "
         "ON CONFLICT (open_id) DO UPDATE SET union_id = ?2, tap_name = ?3, last_login_at = ?4")
      .Bind(1, openId)
      .Bind(2, unionId)
      .Bind(3, tapName)
      .Bind(4, now)
      .Run();
  auto verdict = db_.Prepare(
      "SELECT EXISTS (SELECT 1 FROM vip_accounts WHERE open_id = ?1), "
      "EXISTS (SELECT 1 FROM refused_accounts WHERE open_id = ?1)");
  verdict.Bind(1, openId).Step();
  AccountVerdict result{verdict.ColumnInt(0) != 0, verdict.ColumnInt(1) != 0};
  transaction.Commit();
  return result;
}

bool GameStore::HasAccount(std::string_view openId) {
  std::lock_guard lock(mutex_);
  return HasAccountLocked(openId);
}

bool GameStore::HasAccountLocked(std::string_view openId) {
  auto query = db_.Prepare("SELECT 1 FROM accounts WHERE open_id = ?1");
  return query.Bind(1, openId).Step();
}

bool GameStore::RecordEntry(std::string_view openId, std::int32_t jinqian, std::string_view tamperReport,
                            std::int64_t now) {
  std::lock_guard lock(mutex_);
  db_.Prepare("UPDATE accounts SET jinqian = ?2, tamper_report = ?3, last_entry_at = ?4 WHERE open_id = ?1")
      .Bind(1, openId)
      .Bind(2, jinqian)
      .Bind(3, tamperReport)
      .Bind(4, now)
      .Run();
  return sqlite3_changes(db_.handle()) > 0;
}

bool GameStore::StoreCloudCopy(std::string_view openId, std::string_view content, std::int32_t jinqian,
                               std::int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  if (!HasAccountLocked(openId)) return false;
  db_.Prepare(
         "INSERT INTO cloud_copies (open_id, content, jinqian, saved_at) VALUES (?1, ?2, ?3, ?4) "
         "ON CONFLICT (open_id) DO UPDATE SET content = ?2, jinqian = ?3, saved_at = ?4")
      .Bind(1, openId)
      .Bind(2, content)
      .Bind(3, jinqian)
      .Bind(4, now)
      .Run();
  transaction.Commit();
  return true;
}

CloudLoad GameStore::LoadCloudCopy(std::string_view openId, std::int64_t day, int dailyLimit) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  auto copy = db_.Prepare("SELECT content FROM cloud_copies WHERE open_id = ?1");
  if (!copy.Bind(1, openId).Step()) return CloudLoad{CloudLoad::Outcome::NoCopy, {}};
  auto loads = db_.Prepare("SELECT count FROM cloud_loads WHERE open_id = ?1 AND day = ?2");
  const std::int64_t used = loads.Bind(1, openId).Bind(2, day).Step() ? loads.ColumnInt(0) : 0;
  if (used >= dailyLimit) return CloudLoad{CloudLoad::Outcome::LimitReached, {}};
  db_.Prepare(
         "INSERT INTO cloud_loads (open_id, day, count) VALUES (?1, ?2, 1) "
         "ON CONFLICT (open_id, day) DO UPDATE SET count = count + 1")
      .Bind(1, openId)
      .Bind(2, day)
      .Run();
  CloudLoad result{CloudLoad::Outcome::Loaded, copy.ColumnText(0)};
  transaction.Commit();
  return result;
}

CodeRedemption GameStore::RedeemCode(std::string_view openId, std::string_view code, std::int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  CodeRedemption result;
  auto items = db_.Prepare(
      "SELECT gift_type, gift_id, gift_count FROM gift_code_items WHERE code = ?1 ORDER BY position");
  items.Bind(1, code);
  while (items.Step()) {
    result.gifts.push_back(
        GiftEntry{static_cast<int>(items.ColumnInt(0)), items.ColumnInt(1), items.ColumnInt(2)});
  }
  // A code with nothing to grant is no code at all.
  if (result.gifts.empty()) return CodeRedemption{CodeRedemption::Outcome::UnknownCode, {}};
  db_.Prepare(
         "INSERT INTO code_redemptions (code, open_id, redeemed_at) VALUES (?1, ?2, ?3) ON CONFLICT DO "
         "NOTHING")
      .Bind(1, code)
      .Bind(2, openId)
      .Bind(3, now)
      .Run();
  if (sqlite3_changes(db_.handle()) == 0) return CodeRedemption{CodeRedemption::Outcome::AlreadyUsed, {}};
  transaction.Commit();
  result.outcome = CodeRedemption::Outcome::Granted;
  return result;
}

}  // namespace server
