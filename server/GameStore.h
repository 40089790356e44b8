#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/Sqlite.h"

namespace server {

// The verdicts that apply to every account, from the single config row.
struct ServerConfig {
  int latestVersionCode = 0;
  int minVersionCode = 0;
  std::string groupLink;
};

struct AccountVerdict {
  bool vip = false;
  bool refused = false;
};

// One grant of a gift code: kind (0 VIP, 1 money, 2 item, 3 troop, 4 hero), id, count. The id and
// count are sent as stored: cut to an int here, a count beyond the game's range would arrive as a
// different, well-formed number; sent whole, the game sees it cannot take it.
struct GiftEntry {
  int type = 0;
  std::int64_t id = 0;
  std::int64_t count = 0;
};

struct CodeRedemption {
  enum class Outcome { Granted, UnknownCode, AlreadyUsed };
  Outcome outcome = Outcome::UnknownCode;
  std::vector<GiftEntry> gifts;
};

struct CloudLoad {
  enum class Outcome { NoCopy, LimitReached, Loaded };
  Outcome outcome = Outcome::NoCopy;
  std::string content;
};

// Accounts, cloud copies, gift codes and verdicts in one SQLite file. A file that has
// never been set up gets the schema and the seed in one transaction. Thread-safe.
class GameStore {
 public:
  GameStore(const std::string& path, const std::string& seedSql);

  ServerConfig Config();
  // Creates or refreshes the account and returns its verdicts.
  AccountVerdict Login(std::string_view openId, std::string_view unionId, std::string_view tapName,
                       std::int64_t now);
  bool HasAccount(std::string_view openId);
  // Both return false when the account is unknown.
  bool RecordEntry(std::string_view openId, std::int32_t jinqian, std::string_view tamperReport,
                   std::int64_t now);
  bool StoreCloudCopy(std::string_view openId, std::string_view content, std::int32_t jinqian,
                      std::int64_t now);
  // Hands out the copy and counts the load, unless `day` already has `dailyLimit` loads.
  CloudLoad LoadCloudCopy(std::string_view openId, std::int64_t day, int dailyLimit);
  CodeRedemption RedeemCode(std::string_view openId, std::string_view code, std::int64_t now);

 private:
  void SetUp(const std::string& seedSql);
  bool HasAccountLocked(std::string_view openId);

  std::mutex mutex_;
  SqliteDatabase db_;
};

}  // namespace server
