#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/HttpUtils.h"
#include "player/JsonSave.h"
#include "player/Save.h"
#include "player/SaveCatalogue.h"

// The cloud copy of the saved game: uploading the live game ("/Tavrin/CloudSave", signed with MD5 and
// the secret shared with the server) and turning a downloaded copy back into a game to install.
class CloudSave {
 public:
  // Copies each field of the copy from the save; lists and records are shared, not copied.
  static JsonSave SaveToJsonSave(const ::Save& save);
  // Builds, signs and posts the live game; replies go to CloudSaveCallBack. Without an account
  // nothing is sent and the player is told.
  static void Upload();
  static void CloudSaveCallBack(const std::optional<std::string>& err, const std::optional<HttpBody>& body);
  // A new game to install: the copy's fields, speed-up off, empty gear slots null.
  static std::unique_ptr<::Save> JsonSaveToSave(const JsonSave& jsonSave);
  static std::shared_ptr<Player> JsonSaveToSavePlayer(const Player& jsonPlayer);
  static std::shared_ptr<Role> JsonSaveToSaveRole(const Role& role);

  // MD5 (32 uppercase hex digits) of content + money + open id + report + secret.
  static std::string Signature(std::string_view content, std::string_view jinqian, std::string_view openId,
                               std::string_view report, std::string_view secret);
  // What the upload reports about the game's consistency: the empty text when nothing is amiss, else
  // the names of the values out of their range, ';'-separated.
  static std::string TamperReport(const ::Save& save);

  struct Read {
    std::unique_ptr<::Save> save;  // null when the copy is refused
    std::string error;
    // Entries dropped because they name roles or items the tables do not hold, and then the copy
    // as it came, in the saved-game file's form, for keeping beside the file.
    int dropped = 0;
    std::vector<uint8_t> asLoaded;
  };
  // A downloaded copy, checked before anything uses it: the JSON form, then money, counts and levels
  // within their ranges, the player's character one of roles 45-51 and known to the tables, and
  // entries in lists of their own kind. Entries naming roles or items the tables do not hold are
  // dropped with a log line.
  static Read ReadCloudCopy(std::string_view text, const SaveCatalogue& catalogue);

  enum class Loaded {
    Refused,     // nothing changed; the player has been told why
    Installed,   // the copy is the live game and the file
    NotWritten,  // the copy is the live game, but the file could not be written (the player is told)
  };
  // ReadCloudCopy against the loaded tables, then installs the game and writes it. What was dropped
  // on the way in is kept beside the file by the write.
  static Loaded LoadCloudCopy(std::string_view text);
};
