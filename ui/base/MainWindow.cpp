#include "ui/base/MainWindow.h"

void MainWindow::Init() {
  BindButton("Main/BtnBox/Join", [this] { Join(); });
  BindButton("Main/BtnBox/Save", [this] { Save(); });
  _joinWindow = FindChild<JoinWindow>("Windows/JoinWindow");
  _saveWindow = FindChild<SaveWindow>("Windows/SaveWindow");
  if (_joinWindow) {
    _joinWindow->Init();
    AdoptMissingChildren(*_joinWindow);
  }
  if (_saveWindow) {
    _saveWindow->Init();
    AdoptMissingChildren(*_saveWindow);
  }
  Hide();
}

void MainWindow::Show() {
  SetVisible(true);
}

// Nothing on the screen to fill yet.
void MainWindow::Refresh() {}

void MainWindow::Hide() {
  SetVisible(false);
}

void MainWindow::Join() {
  if (_joinWindow) _joinWindow->Show();
}

void MainWindow::Save() {
  if (_saveWindow) _saveWindow->Show();
}
