#include "foundation/Param.h"

#include <charconv>

#include "foundation/Settings.h"

const std::string& Param::domain() {
  return GameSettings().Get("domain");
}
const std::string& Param::TapClientId() {
  return GameSettings().Get("tap_client_id");
}
const std::string& Param::TapClientToken() {
  return GameSettings().Get("tap_client_token");
}
const std::string& Param::AdAppId() {
  return GameSettings().Get("ad_app_id");
}
const std::string& Param::AdAppKey() {
  return GameSettings().Get("ad_app_key");
}
const std::string& Param::AdPlacementId() {
  return GameSettings().Get("ad_placement_id");
}
const std::string& Param::GroupLink() {
  return GameSettings().Get("group_link");
}
const std::string& Param::CloudSignText() {
  return GameSettings().Get("cloud_sign_text");
}
std::chrono::seconds Param::HttpTimeout() {
  // The settings accept only a whole number of seconds here.
  const std::string& text = GameSettings().Get("http_timeout");
  int seconds = 60;
  std::from_chars(text.data(), text.data() + text.size(), seconds);
  return std::chrono::seconds(seconds);
}
