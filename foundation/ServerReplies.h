#pragma once

#include <optional>
#include <string>
#include <string_view>

// Readers of the game server's plain-text replies, apart from the requests that send them, so that
// every reply is read by one rule (numbers by ParseReplyInt) and can be fed anything in a fuzz run. Each
// returns nothing for text that breaks the reply's form; the caller tells the player.

// "/Tavrin/Login": fields separated by '#'; field 0 is not read, fields 1 to 3 are integers (VIP flag,
// account-refused flag, lowest client version accepted) and field 4 is the player-group link. Fewer
// than five fields is no reply; text after a sixth '#' is not read.
struct LoginReply {
  int vip = 0;
  int refused = 0;
  int minVersionCode = 0;
  std::string groupLink;
};
std::optional<LoginReply> ReadLoginReply(std::string_view text);
