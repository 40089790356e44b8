/*
 * Swaps a tab's picture between the selected and the unselected sprite.
 */
#include "ui/common/Nav.h"

void Nav::Init() {
  _image = FindChild<engine::Image>("");
}

void Nav::Select() {
  if (_image) _image->SetSprite(SelectedSprite);
}

void Nav::Inferior() {
  if (_image) _image->SetSprite(InferiorSprite);
}
