#include "server/GameService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <limits>

#include "server/CloudSignature.h"

namespace server {
namespace {

constexpr std::int64_t kChinaOffsetSeconds = 8 * 3600;
constexpr std::int64_t kSecondsPerDay = 86400;

// What each field needs: platform account ids and gift codes are short, a player's name a few dozen
// characters, the signature 32 hex digits, the tamper report a few names; the cloud copy is bounded by
// the body limit alone, and its JSON check refuses raw control characters.
constexpr TextRule kAccountId{128};
constexpr TextRule kPlayerName{256};
constexpr TextRule kToken{64};
constexpr TextRule kReport{1024};
constexpr TextRule kGiftCode{64};
constexpr TextRule kCloudCopy{std::numeric_limits<std::size_t>::max(), true};

// "status#message", the refusal form the game shows to the player.
std::string Refusal(int status, std::string_view message) {
  return std::to_string(status) + "#" + std::string(message);
}

std::string UnknownAccount() {
  return Refusal(404, "账号不存在，请重新登录");
}

bool IsJsonObject(const std::string& text) {
  const auto value = nlohmann::json::parse(text, nullptr, false);
  return !value.is_discarded() && value.is_object();
}

std::string FormatGifts(const std::vector<GiftEntry>& gifts) {
  std::string text;
  for (const GiftEntry& gift : gifts) {
    if (!text.empty()) text += '$';
    text += std::to_string(gift.type) + "&" + std::to_string(gift.id) + "&" + std::to_string(gift.count);
  }
  return text;
}

}  // namespace

Clock SystemClock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

std::int64_t ChinaDay(std::int64_t unixSeconds) {
  const std::int64_t local = unixSeconds + kChinaOffsetSeconds;
  // Floor division, so times before 1970 still land on the right day.
  return local / kSecondsPerDay - (local % kSecondsPerDay < 0 ? 1 : 0);
}

GameService::GameService(GameStore& store, std::string secret, Clock clock)
    : store_(store), secret_(std::move(secret)), clock_(std::move(clock)) {}

std::string GameService::VersionCode(const FormFields&) {
  return std::to_string(store_.Config().latestVersionCode);
}

std::string GameService::Time(const FormFields&) {
  return std::to_string(clock_());
}

std::string GameService::Login(const FormFields& form) {
  const std::string& openId = form.NonEmptyText("open_id", kAccountId);
  const std::string& unionId = form.Text("union_id", kAccountId);
  const std::string& tapName = form.Text("tap_name", kPlayerName);
  const AccountVerdict verdict = store_.Login(openId, unionId, tapName, clock_());
  const ServerConfig config = store_.Config();
  return "200#" + std::string(verdict.vip ? "1" : "0") + "#" + (verdict.refused ? "1" : "0") + "#" +
         std::to_string(config.minVersionCode) + "#" + config.groupLink;
}

std::string GameService::EnterGame(const FormFields& form) {
  const std::string& openId = form.NonEmptyText("open_id", kAccountId);
  const std::int32_t jinqian = form.Int("jinqian");
  const std::string& report = form.Text("error", kReport);
  if (!store_.RecordEntry(openId, jinqian, report, clock_())) return UnknownAccount();
  return "Success";
}

std::string GameService::CloudSave(const FormFields& form) {
  const std::string& openId = form.NonEmptyText("open_id", kAccountId);
  const std::int32_t jinqian = form.Int("jinqian");
  // Signed as sent (a number may be written more than one way).
  const std::string& jinqianText = form.Text("jinqian", TextRule{FormFields::kMaxIntLength});
  const std::string& token = form.Text("token", kToken);
  const std::string& report = form.Text("error", kReport);
  const std::string& content = form.Text("content", kCloudCopy);
  const std::string expected = CloudSignature(content, jinqianText, openId, report, secret_);
  if (!CloudSignatureMatches(token, expected)) return Refusal(403, "云存档校验失败，上传未被接受");
  if (!IsJsonObject(content)) return Refusal(400, "云存档数据无效，上传未被接受");
  if (!store_.StoreCloudCopy(openId, content, jinqian, clock_())) return UnknownAccount();
  return "Success";
}

std::string GameService::LoadCloud(const FormFields& form) {
  const std::string& openId = form.NonEmptyText("open_id", kAccountId);
  const std::int32_t updateCode = form.Int("update_code");
  if (updateCode < store_.Config().minVersionCode) return "Update";
  const CloudLoad load = store_.LoadCloudCopy(openId, ChinaDay(clock_()), kDailyCloudLoads);
  switch (load.outcome) {
    case CloudLoad::Outcome::NoCopy:
      return "Null";
    case CloudLoad::Outcome::LimitReached:
      return "Loaded";
    case CloudLoad::Outcome::Loaded:
      break;
  }
  return load.content;
}

std::string GameService::Code(const FormFields& form) {
  const std::string& openId = form.NonEmptyText("open_id", kAccountId);
  const std::string& code = form.Text("code", kGiftCode);
  if (code.empty()) return Refusal(400, "请输入兑换码");
  if (!store_.HasAccount(openId)) return UnknownAccount();
  const CodeRedemption redemption = store_.RedeemCode(openId, code, clock_());
  switch (redemption.outcome) {
    case CodeRedemption::Outcome::UnknownCode:
      return Refusal(404, "兑换码无效");
    case CodeRedemption::Outcome::AlreadyUsed:
      return Refusal(403, "兑换码已使用");
    case CodeRedemption::Outcome::Granted:
      break;
  }
  return "200#" + FormatGifts(redemption.gifts);
}

}  // namespace server
