#pragma once

#include <optional>
#include <string_view>

// The one way the game reads a number in a game server's plain-text reply (the version code, the
// sign-in fields, the server's clock, a status before '#'): a whole decimal number that fits an
// int, with an optional '-'; spaces, tabs and line ends around it are tolerated, since a reply may
// end with a newline. Anything else ("+21", "2.5", "21abc", an empty field) is not a number.
std::optional<int> ParseReplyInt(std::string_view text);
