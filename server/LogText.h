#pragma once

#include <string>
#include <string_view>

namespace server {

// The text with each control character (C0, DEL, and C1 in UTF-8) written as \xHH for each of its
// bytes, so that a request's path or a library's message cannot forge a line of the log. The game's
// own log does the same (engine/Log.h); the server links none of the game.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace server
