#include "ui/startup/PlayerIdentity.h"

namespace {

struct Identity {
  std::string openId;
  std::string unionId;
  std::string tapName;
};

Identity& TheIdentity() {
  static Identity identity;
  return identity;
}

}  // namespace

bool InitPlayerState() { return true; }

bool InitForgingTables() { return true; }

void RefreshTapIdentifier(const std::string& openId, const std::string& unionId, const std::string& tapName) {
  TheIdentity() = {openId, unionId, tapName};
}

bool IsVipPlayer() { return false; }
