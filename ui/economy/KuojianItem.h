#pragma once

#include <any>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/economy/SearchBuildType.h"

// One building of the expansion window: its name and price, and the troop it lets the player
// recruit. On the buildable tab a tap asks whether to build it.
class KuojianItem : public UiComponent {
 public:
  void Init();
  void Show(int buildId, SearchBuildType searchBuildType);
  void KuojianItemClick();
  void Yes(const std::any& obj);

  int buildId() const { return _buildId; }

 private:
  int _buildId = 0;
  SearchBuildType _searchBuildType = SearchBuildType::Build;
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<engine::Text> _roleName;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _jinqian;
  engine::Ref<engine::GameObject> _icon;
};
