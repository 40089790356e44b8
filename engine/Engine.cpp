#include "engine/Engine.h"

#include <algorithm>

#include "engine/AwaitedWork.h"
#include "engine/Input.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Prefab.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Ticked components lie all over the heap, and each tick needs its handle slot, the component and
// its object in turn. Each of those is started a few entries ahead, so they arrive while earlier
// entries tick. Inlined on purpose: the compiler may drop a call to a function that only prefetches.
[[gnu::always_inline]] inline void PrefetchAhead(const std::vector<Ref<Component>>& list, size_t i,
                                                 size_t count) {
  constexpr size_t kSlotAhead = 12;
  constexpr size_t kComponentAhead = 8;
  constexpr size_t kOwnerAhead = 4;
  if (i + kSlotAhead < count) list[i + kSlotAhead].PrefetchSlot();
  if (i + kComponentAhead < count) {
    if (const Component* ahead = list[i + kComponentAhead].get()) __builtin_prefetch(ahead);
  }
  if (i + kOwnerAhead < count) {
    if (const Component* ahead = list[i + kOwnerAhead].get()) __builtin_prefetch(&ahead->owner());
  }
}

Engine* currentEngine = nullptr;

void CollectComponents(GameObject& object, std::vector<Ref<Component>>& out) {
  for (const auto& component : object.components()) out.emplace_back(component.get());
  for (int i = 0; i < object.childCount(); ++i) CollectComponents(*object.ChildAt(i), out);
}

bool AnyBusy(const GameObject& object);

}  // namespace

Engine::Engine() : previous_(currentEngine), input_(std::make_unique<Input>()) {
  currentEngine = this;
  Time::Reset();
  detail::ClearMainThreadQueue();
  AwaitedWork::ForgetAll();
}

Engine::~Engine() {
  for (auto& root : roots_) InvalidateSubtree(*root);
  for (auto& root : roots_) graveyard_.push_back(std::move(root));
  roots_.clear();
  FlushDestroys();
  routines_.Clear();
  currentEngine = previous_;
}

Engine& Engine::Current() {
  // The process-wide engine is never destroyed: static objects may still hold handles at exit.
  if (!currentEngine) new Engine();
  return *currentEngine;
}

void Engine::RunFrame(float step) {
  if (awaitWork_) AwaitedWork::WaitForAll();
  Time::Advance(step);
  detail::DrainMainThreadQueue();
  input_->Dispatch();
  TickUpdates(updaters_, false);
  routines_.StepAll();
  TickUpdates(lateUpdaters_, true);
  FlushDestroys();
  LoadPendingScene();
  RefreshLayouts();
}

GameObject* Engine::AddRoot(std::unique_ptr<GameObject> object) {
  object->parent_ = nullptr;
  object->InvalidateWorld();
  roots_.push_back(std::move(object));
  return roots_.back().get();
}

std::unique_ptr<GameObject> Engine::DetachRoot(GameObject& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Engine::InvalidateSubtree(GameObject& object) {
  object.InvalidateHandles();
  for (const auto& component : object.components_) component->InvalidateHandles();
  for (const auto& child : object.children_) InvalidateSubtree(*child);
}

void Engine::CallOnDestroy(GameObject& object) {
  {
    BusyScope busy(object);
    for (const auto& component : object.components_) {
      if (component->awoken_) component->OnDestroy();
    }
  }
  // OnDestroy may re-parent children elsewhere; walk by index over what is left.
  for (size_t i = 0; i < object.children_.size(); ++i) CallOnDestroy(*object.children_[i]);
}

void Engine::RequestDestroy(GameObject& object) {
  if (!object.IsAlive()) return;
  InvalidateSubtree(object);
  std::unique_ptr<GameObject> owned = object.parent_ ? object.DetachFromParent() : DetachRoot(object);
  if (owned) graveyard_.push_back(std::move(owned));
}

void Engine::DestroyImmediately(GameObject& object) {
  if (!object.IsAlive()) return;
  if (AnyBusy(object)) {
    LogWarning("DestroyImmediate: \"" + object.Path() +
               "\" is running code; destroyed at the end of the frame");
    RequestDestroy(object);
    return;
  }
  InvalidateSubtree(object);
  std::unique_ptr<GameObject> owned = object.parent_ ? object.DetachFromParent() : DetachRoot(object);
  if (!owned) return;
  CallOnDestroy(*owned);
  owned.reset();
}

void Engine::FlushDestroys() {
  while (!graveyard_.empty()) {
    flushing_.swap(graveyard_);
    for (auto& object : flushing_) CallOnDestroy(*object);
    flushing_.clear();
  }
}

bool Engine::RequestSceneLoad(std::string path) {
  if (!SceneExists(path)) {
    LogError("LoadScene: no scene \"" + path + "\"");
    return false;
  }
  pendingScene_ = std::move(path);
  return true;
}

void Engine::LoadPendingScene() {
  if (pendingScene_.empty()) return;
  std::string path = std::move(pendingScene_);
  pendingScene_.clear();
  // A scene that fails to load leaves the current one in place.
  BuildScene(path, [this, &path] {
    std::vector<GameObject*> leaving;
    for (const auto& root : roots_) {
      if (!root->dontDestroyOnLoad_) leaving.push_back(root.get());
    }
    for (GameObject* root : leaving) RequestDestroy(*root);
    FlushDestroys();
    activeSceneName_ = path;
  });
}

void Engine::RegisterTicks(Component& component) {
  if (component.overridesUpdate_) updaters_.emplace_back(&component);
  if (component.overridesLateUpdate_) lateUpdaters_.emplace_back(&component);
}

void Engine::Awaken(const std::vector<Ref<Component>>& components) {
  for (const Ref<Component>& ref : components) {
    Component* component = ref.get();
    if (!component || component->awoken_ || !component->owner_->activeInHierarchy_) continue;
    component->awoken_ = true;
    BusyScope busy(*component->owner_);
    component->Awake();
  }
}

void Engine::EndTreeBuild(const std::vector<Ref<GameObject>>& roots) {
  if (building_ > 0) --building_;
  if (building_ > 0) return;
  std::vector<Ref<Component>> components;
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* object = root.get()) CollectComponents(*object, components);
  }
  Awaken(components);
}

void Engine::MarkPersistent(Ref<GameObject> object) {
  GameObject* node = object.get();
  if (!node) return;
  while (node->parent_) node = node->parent_;
  node->dontDestroyOnLoad_ = true;
}

void Engine::TickUpdates(std::vector<Ref<Component>>& list, bool late) {
  bool dead = false;
  // Components added during the pass tick from the next frame.
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    PrefetchAhead(list, i, count);
    Component* component = list[i].get();
    if (!component) {
      dead = true;
      continue;
    }
    if (!component->awoken_ || !component->owner_->activeInHierarchy_) continue;
    BusyScope busy(*component->owner_);
    if (late) {
      component->LateUpdate();
      if (!component->overridesLateUpdate_) list[i] = nullptr;
    } else {
      component->Update();
      if (!component->overridesUpdate_) list[i] = nullptr;
    }
    if (!list[i]) dead = true;
  }
  if (dead) std::erase_if(list, [](const Ref<Component>& ref) { return !ref; });
}

namespace {

bool AnyBusy(const GameObject& object) {
  if (object.IsBusy()) return true;
  for (int i = 0; i < object.childCount(); ++i) {
    if (AnyBusy(*object.ChildAt(i))) return true;
  }
  return false;
}

}  // namespace
}  // namespace engine
