#include "platform/SystemServices.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {
namespace {

std::unique_ptr<SystemServices>& Installed() {
  static std::unique_ptr<SystemServices> services = std::make_unique<HeadlessSystemServices>();
  return services;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  size_t schemeLength = StartsWithIgnoringCase(url, "https://")  ? 8
                        : StartsWithIgnoringCase(url, "http://") ? 7
                                                                 : 0;
  if (schemeLength == 0) return false;
  std::string_view rest = url.substr(schemeLength);
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  if (host.empty() || host.front() == ':' || host.front() == '@') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

bool CheckWebAddress(std::string_view url) {
  if (IsWebAddress(url)) return true;
  engine::LogWarning("refused to open \"" + std::string(url) +
                     "\": only http and https addresses are opened");
  return false;
}

bool HeadlessSystemServices::OpenUrl(std::string_view url) {
  if (!CheckWebAddress(url)) return false;
  opened_.emplace_back(url);
  engine::Log("would open " + std::string(url) + " in the browser (no display)");
  return true;
}

void SystemServices::Quit() {
  engine::Engine::Current().Quit();
}

SystemServices& Services() {
  return *Installed();
}

void InstallServices(std::unique_ptr<SystemServices> services) {
  Installed() = services ? std::move(services) : std::make_unique<HeadlessSystemServices>();
}

}  // namespace platform
