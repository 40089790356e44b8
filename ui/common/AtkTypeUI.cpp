#include "ui/common/AtkTypeUI.h"

void AtkTypeUI::Init() {
  _quan = FindChild("Quan");
  _jian = FindChild("Jian");
  _dao = FindChild("Dao");
  _gun = FindChild("Gun");
  _anqi = FindChild("Anqi");
  _qimen = FindChild("Qimen");
  _yishu = FindChild("Yishu");
}

void AtkTypeUI::Show(AtkType atkType) {
  HideAll();
  auto badges = Badges();
  auto index = static_cast<size_t>(atkType);
  if (index < badges.size() && *badges[index]) (*badges[index])->SetActive(true);
}

void AtkTypeUI::HideAll() {
  for (engine::Ref<engine::GameObject>* badge : Badges()) {
    if (*badge) (*badge)->SetActive(false);
  }
}

// In AtkType order: 拳掌, 剑, 刀, 棍棒, 暗器, 奇门, 医术.
std::array<engine::Ref<engine::GameObject>*, 7> AtkTypeUI::Badges() {
  return {&_quan, &_jian, &_dao, &_gun, &_anqi, &_qimen, &_yishu};
}
