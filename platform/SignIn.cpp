#include "platform/SignIn.h"

#include "platform/SignInLocal.h"

namespace platform {
namespace {

std::unique_ptr<SignIn>& Installed() {
  static std::unique_ptr<SignIn> sdk;
  return sdk;
}

}  // namespace

SignIn& SignInSdk() {
  // Made on first use, so that a --data-dir given at start-up is the folder it remembers in.
  if (!Installed()) Installed() = std::make_unique<SignInLocal>(DataFolder(DataFolder::DefaultRoot()));
  return *Installed();
}

void InstallSignIn(std::unique_ptr<SignIn> sdk) {
  Installed() = std::move(sdk);
}

}  // namespace platform
