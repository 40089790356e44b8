#pragma once

#include "platform/SystemServices.h"

namespace platform::sdl {

// The desktop's clipboard, browser and screen saver, through SDL (its video part must be up).
class SdlSystemServices : public SystemServices {
 public:
  void SetClipboardText(std::string_view text) override;
  std::string ClipboardText() override;
  bool OpenUrl(std::string_view url) override;
  void SetKeepScreenAwake(bool awake) override;
  bool keepScreenAwake() const override { return awake_; }

 private:
  bool awake_ = false;
};

}  // namespace platform::sdl
