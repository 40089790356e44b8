#pragma once

#include <filesystem>
#include <string>

namespace platform::sdl {

// Where the game's CJK font lives: a file and the face inside it (a .ttc holds several).
struct FontLocation {
  std::filesystem::path file;
  long faceIndex = 0;
  std::string error;  // set when no usable font was found; says what to install or set
  explicit operator bool() const { return error.empty() && !file.empty(); }
};

// The font file set by the game's settings wins, then the environment variable GAME_FONT,
// then fontconfig's match for WenQuanYi Micro Hei (any Simplified Chinese face will do).
FontLocation LocateCjkFont();

// A settings override; an empty path clears it.
void SetFontOverride(std::filesystem::path file);

}  // namespace platform::sdl
