#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

// A widget made from its template under a layer; null (and nothing left behind) when the template
// does not make one.
template <class Widget>
engine::Ref<Widget> InstantiateWidget(std::string_view templatePath,
                                      const engine::Ref<engine::GameObject>& layer) {
  if (!layer) return nullptr;
  engine::Ref<engine::GameObject> object = engine::Instantiate(templatePath, layer);
  engine::Ref<Widget> widget = object ? object->GetComponent<Widget>() : nullptr;
  if (!widget && object) engine::Destroy(object);
  return widget;
}

// The FIFO queue of a floating-widget pool: a ring over a vector that only grows, so taking and
// giving back widgets allocates nothing once the pool has reached its largest size. Widgets that
// were destroyed while parked are skipped.
template <class T>
class WidgetQueue {
 public:
  void Enqueue(engine::Ref<T> widget) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = widget;
    ++count_;
  }

  // The oldest parked widget that still exists; null when there is none.
  engine::Ref<T> Dequeue() {
    while (count_ > 0) {
      engine::Ref<T> widget = slots_[head_];
      slots_[head_] = nullptr;
      head_ = (head_ + 1) % slots_.size();
      --count_;
      if (widget) return widget;
    }
    return nullptr;
  }

  void Clear() {
    for (engine::Ref<T>& slot : slots_) slot = nullptr;
    head_ = 0;
    count_ = 0;
  }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  void Grow() {
    std::vector<engine::Ref<T>> grown(slots_.empty() ? 16 : slots_.size() * 2);
    for (size_t i = 0; i < count_; ++i) grown[i] = slots_[(head_ + i) % slots_.size()];
    slots_ = std::move(grown);
    head_ = 0;
  }

  std::vector<engine::Ref<T>> slots_;
  size_t head_ = 0;
  size_t count_ = 0;
};
