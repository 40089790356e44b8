/*
 * Shows and hides a panel that starts hidden and closes from either of two buttons.
 */
#include "ui/common/ItemHelpWindow.h"

void ItemHelpWindow::Init() {
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  Hide();
}

void ItemHelpWindow::Show() {
  SetVisible(true);
}

void ItemHelpWindow::Hide() {
  SetVisible(false);
}
