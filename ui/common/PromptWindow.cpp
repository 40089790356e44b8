/*
 * Puts messages on screen as toasts and reuses the toast objects. Show takes an idle toast from
 * the queue or creates one. A finished toast emits PromptItemRecycle, and the handler hides it and
 * queues it for a later Show.
 */
#include "ui/common/PromptWindow.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "foundation/EventText.h"

void PromptWindow::Init() {
  _promptItems.clear();
  _content = FindChild("Content");
  for (const std::string& problem : engine::CheckLayout(ItemTemplate))
    ReportMissing("toast template: " + problem);
  // On a repeated Init the earlier listener would otherwise stay registered beside the new one.
  if (_recycleListener)
    EventManager::Instance().RemoveListener(EventText::PromptItemRecycle, _recycleListener);
  // The captured Ref is tested before the call, so an event that finds it empty is ignored.
  _recycleListener = [self = engine::RefTo(this)](std::string_view eventName, const std::any& udata) {
    if (self) self->PromptItemRecycle(eventName, udata);
  };
  EventManager::Instance().AddListener(EventText::PromptItemRecycle, _recycleListener);
}

void PromptWindow::Show(const std::string& content, PromptType promptType) {
  engine::Ref<PromptItem> item = TakeIdleItem();
  if (!item) item = CreateItem();
  if (item) item->Show(content, promptType);
}

void PromptWindow::PromptItemRecycle(std::string_view, const std::any& udata) {
  const auto* item = std::any_cast<engine::Ref<PromptItem>>(&udata);
  // A hidden toast is already waiting in the queue; taking it twice would hand it out twice.
  if (!item || !*item || !(*item)->owner().activeSelf()) return;
  (*item)->owner().SetActive(false);
  _promptItems.push_back(*item);
}

void PromptWindow::OnDestroy() {
  if (!_recycleListener) return;
  // Existing can come back empty, and then there is no manager to unregister from.
  if (engine::Ref<EventManager> events = EventManager::Existing())
    events->RemoveListener(EventText::PromptItemRecycle, _recycleListener);
}

engine::Ref<PromptItem> PromptWindow::TakeIdleItem() {
  // Queued Refs that have become empty are dropped along the way; a null result tells Show to
  // create a toast.
  while (!_promptItems.empty()) {
    engine::Ref<PromptItem> item = _promptItems.front();
    _promptItems.pop_front();
    if (item) return item;
  }
  return nullptr;
}

engine::Ref<PromptItem> PromptWindow::CreateItem() {
  if (!_content) return nullptr;
  engine::Ref<engine::GameObject> object = engine::Instantiate(ItemTemplate, _content);
  engine::Ref<PromptItem> item = object ? object->GetComponent<PromptItem>() : nullptr;
  // An instance without a PromptItem is destroyed so that it does not stay under _content, and
  // Show then skips the message.
  if (!item) {
    engine::LogError(std::string(ItemTemplate) + ": cannot make a toast from it");
    if (object) engine::Destroy(object);
    return nullptr;
  }
  item->Init();
  return item;
}
