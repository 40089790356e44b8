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
  SaveManager& saves = SaveManager::Instance();
  if (!saves.Save()) return WindowManager::Instance().Error("保存失败：" + saves.LastError());
  WindowManager::Instance().Prompt("保存成功");
}

void SaveWindow::CloudSaveBtn() {
  CloudSave::Upload();
}
