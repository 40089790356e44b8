#include "ui/startup/StartupStatus.h"

#include "engine/Log.h"

namespace {

std::string& Failure() {
  static std::string failure;
  return failure;
}

}  // namespace

const std::string& StartupFailure() {
  return Failure();
}

void ReportStartupFailure(const std::string& reason) {
  engine::LogError("start-up stopped: " + reason);
  if (Failure().empty()) Failure() = reason;
}

void ClearStartupFailure() {
  Failure().clear();
}
