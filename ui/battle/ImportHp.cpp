#include "ui/battle/ImportHp.h"

void ImportHp::Init() {
  _value = FindChild<engine::Image>("Value");
}

void ImportHp::FillAmount(float fill) {
  if (_value) _value->SetFillAmount(fill);
}
