#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <system_error>

namespace platform::sdl {
namespace {

constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";
constexpr const char* kInstallHint =
    "no Simplified Chinese font found: install fonts-wqy-microhei or point GAME_FONT at a .ttf/.ttc file";

std::filesystem::path& Override() {
  static std::filesystem::path file;
  return file;
}

FontLocation FromExplicitFile(const std::filesystem::path& file, const char* origin) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return {.file = file,
            .faceIndex = 0,
            .error = std::string(origin) + " names " + file.string() + ", which is not a font file"};
  }
  return {.file = file, .faceIndex = 0, .error = {}};
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig always answers with some font; only one that draws Chinese is any use to us.
bool CoversChinese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (FcChar32 sample : {0x4E2Du, 0x6587u, 0x91D1u}) {  // 中 文 金
    if (!FcCharSetHasChar(chars, sample)) return false;
  }
  return true;
}

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// A configuration of our own, dropped after the one question, so nothing of fontconfig's stays.
FontLocation FromFontconfig() {
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return {.file = {}, .faceIndex = 0, .error = "fontconfig could not be initialised"};
  Pattern query(FcPatternCreate());
  FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kPreferredFamily));
  FcPatternAddString(query.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddInteger(query.get(), FC_SPACING, FC_PROPORTIONAL);
  FcConfigSubstitute(config.get(), query.get(), FcMatchPattern);
  FcDefaultSubstitute(query.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config.get(), query.get(), &result));
  if (!match || !CoversChinese(match.get())) return {.file = {}, .faceIndex = 0, .error = kInstallHint};
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return {.file = {}, .faceIndex = 0, .error = kInstallHint};
  }
  int index = 0;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return {.file = reinterpret_cast<const char*>(file), .faceIndex = index, .error = {}};
}

}  // namespace

void SetFontOverride(std::filesystem::path file) {
  Override() = std::move(file);
}

FontLocation LocateCjkFont() {
  if (!Override().empty()) return FromExplicitFile(Override(), "the font setting");
  if (const char* env = std::getenv("GAME_FONT"); env != nullptr && *env != '\0') {
    return FromExplicitFile(env, "GAME_FONT");
  }
  return FromFontconfig();
}

}  // namespace platform::sdl
