#include "ui/SaveWindow.h"

#include "player/CloudSave.h"
#include "player/SaveManager.h"
#include "ui/WindowManager.h"

void SaveWindow::Init() {
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { SaveBtn(); });
  BindButton("Content/CloudBtn", [this] { CloudSaveBtn(); });
  Hide();
}

void SaveWindow::Show() {
  SetVisible(true);
}

void SaveWindow::Hide() {
  SetVisible(false);
}

void SaveWindow::SaveBtn() {
  // A failure has been reported by the write itself.
  if (SaveManager::Instance().Save()) WindowManager::Instance().Prompt("保存成功");
}

void SaveWindow::CloudSaveBtn() {
  CloudSave::Upload();
}
