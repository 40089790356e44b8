#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// "/Tavrin/Code": "status#content", text after a further '#' not read. A status other than 200 carries a
// message for the player in its content. Status 200's content lists the gifts: entries separated by
// '$', each three integers separated by '&' (kind, id, count; text after a third '&' not read); an
// empty content grants nothing. The server has used the code up by the time it sends its gifts, so an
// entry that is not three integers is set aside in `skipped` and the others still count. A status
// that is not an integer or a missing content field is no reply. Which kinds, ids and counts make
// sense is the caller's to judge.
struct GiftReplyEntry {
  int type = 0;
  int id = 0;
  int count = 0;

  friend bool operator==(const GiftReplyEntry&, const GiftReplyEntry&) = default;
};
struct GiftCodeReply {
  int status = 0;
  std::string content;
  std::vector<GiftReplyEntry> gifts;  // status 200 only
  std::vector<std::string> skipped;   // status 200 only: the entries that are not three integers
};
std::optional<GiftCodeReply> ReadGiftCodeReply(std::string_view text);
