#include "ui/common/GenderTypeUI.h"

void GenderTypeUI::Init() {
  _nan = FindChild("Nan");
  _nv = FindChild("Nv");
  _kui = FindChild("Kui");
}

void GenderTypeUI::Show(Gender genderType) {
  HideAll();
  auto badges = Badges();
  auto index = static_cast<size_t>(genderType);
  if (index < badges.size() && *badges[index]) (*badges[index])->SetActive(true);
}

void GenderTypeUI::HideAll() {
  for (engine::Ref<engine::GameObject>* badge : Badges()) {
    if (*badge) (*badge)->SetActive(false);
  }
}

// In Gender order: 男, 女, 傀儡.
std::array<engine::Ref<engine::GameObject>*, 3> GenderTypeUI::Badges() {
  return {&_nan, &_nv, &_kui};
}
