#pragma once

#include <any>
#include <deque>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "foundation/EventManager.h"
#include "ui/UiComponent.h"
#include "ui/common/PromptItem.h"

// The toast layer. Toasts are made from the template on demand, run on their own, and wait hidden
// in a first-in first-out queue once they have faded; none is ever destroyed. Always active.
class PromptWindow : public UiComponent {
 public:
  static constexpr std::string_view ItemTemplate = "Prefabs/UI/PromptItem";

  void Init();
  void Show(const std::string& content, PromptType promptType);
  void PromptItemRecycle(std::string_view eventName, const std::any& udata);
  void OnDestroy() override;

 private:
  engine::Ref<PromptItem> TakeIdleItem();
  engine::Ref<PromptItem> CreateItem();

  engine::Ref<engine::GameObject> _content;
  std::deque<engine::Ref<PromptItem>> _promptItems;
  EventManager::EventAction _recycleListener;
};
