#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/FormFields.h"
#include "server/GameStore.h"

namespace server {

// Unix time in seconds; injectable so tests can move the day.
using Clock = std::function<std::int64_t()>;
Clock SystemClock();

// The calendar day (days since 1970-01-01) at UTC+8, the day the daily limits count by.
std::int64_t ChinaDay(std::int64_t unixSeconds);

// What the game's requests mean. Each handler takes the parsed form and returns the
// reply text (sent with status 200) in the format the game reads; a bad form throws BadRequest.
class GameService {
 public:
  static constexpr int kDailyCloudLoads = 2;

  GameService(GameStore& store, std::string secret, Clock clock);

  std::string VersionCode(const FormFields& form);
  std::string Time(const FormFields& form);
  std::string Login(const FormFields& form);
  std::string EnterGame(const FormFields& form);
  std::string CloudSave(const FormFields& form);
  std::string LoadCloud(const FormFields& form);
  std::string Code(const FormFields& form);

 private:
  GameStore& store_;
  std::string secret_;
  Clock clock_;
};

}  // namespace server
