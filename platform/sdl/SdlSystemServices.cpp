#include "platform/sdl/SdlSystemServices.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform::sdl {

void SdlSystemServices::SetClipboardText(std::string_view text) {
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    engine::LogWarning(std::string("could not set the clipboard: ") + SDL_GetError());
  }
}

std::string SdlSystemServices::ClipboardText() {
  char* text = SDL_GetClipboardText();
  std::string result = text != nullptr ? text : "";
  SDL_free(text);
  return result;
}

bool SdlSystemServices::OpenUrl(std::string_view url) {
  if (!CheckWebAddress(url)) return false;
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    engine::LogWarning("could not open " + std::string(url) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SdlSystemServices::SetKeepScreenAwake(bool awake) {
  awake_ = awake;
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace platform::sdl
