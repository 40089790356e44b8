#include "platform/sdl/TtfLibrary.h"

#include <SDL_ttf.h>

#include <mutex>

namespace platform::sdl {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
int holders = 0;

}  // namespace

TtfLibrary::TtfLibrary() {
  std::lock_guard guard(Lock());
  if (holders == 0 && TTF_Init() != 0) {
    error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return;
  }
  ++holders;
  ok_ = true;
}

TtfLibrary::~TtfLibrary() {
  if (!ok_) return;
  std::lock_guard guard(Lock());
  if (--holders == 0) TTF_Quit();
}

}  // namespace platform::sdl
