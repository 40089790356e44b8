#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Device services the game asks for by name: the clipboard, the system browser, keeping the
// screen awake during a battle, quitting. The back end installs the implementation it has; game
// code calls Services() and never sees SDL.
class SystemServices {
 public:
  virtual ~SystemServices() = default;

  virtual void SetClipboardText(std::string_view text) = 0;
  virtual std::string ClipboardText() = 0;
  // Opens an http or https address in the system browser. Any other address is refused and
  // logged; false then, and when the browser could not be started.
  virtual bool OpenUrl(std::string_view url) = 0;
  virtual void SetKeepScreenAwake(bool awake) = 0;
  virtual bool keepScreenAwake() const = 0;
  // Ends the application at the end of the current frame.
  void Quit();
};

// True for "http://host..." and "https://host..." with no spaces or control characters.
bool IsWebAddress(std::string_view url);

// What a run without a display has: an in-process clipboard and a record of the addresses that a
// player would have seen open. Tests read it.
class HeadlessSystemServices : public SystemServices {
 public:
  void SetClipboardText(std::string_view text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }
  bool OpenUrl(std::string_view url) override;
  void SetKeepScreenAwake(bool awake) override { awake_ = awake; }
  bool keepScreenAwake() const override { return awake_; }
  const std::vector<std::string>& openedUrls() const { return opened_; }

 private:
  std::string clipboard_;
  std::vector<std::string> opened_;
  bool awake_ = false;
};

// The installed services (headless until a back end installs its own).
SystemServices& Services();
void InstallServices(std::unique_ptr<SystemServices> services);

// Logs and refuses anything but a web address; shared by every implementation.
bool CheckWebAddress(std::string_view url);

}  // namespace platform
