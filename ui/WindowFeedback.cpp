#include "ui/WindowFeedback.h"

#include "engine/Ref.h"
#include "ui/WindowManager.h"

WindowFeedback& WindowFeedback::Shared() {
  static WindowFeedback feedback;
  return feedback;
}

void WindowFeedback::Prompt(const std::string& content) {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->Prompt(content);
}

void WindowFeedback::Error(const std::string& content) {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->Error(content);
}

void WindowFeedback::Dialog(const std::string& content) {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->Dialog(content);
}

void WindowFeedback::MainRefresh() {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->MainRefresh();
}
