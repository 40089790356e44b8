#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Canvas;
class RectTransform;
class GameObject;

// Marks an object as running engine callbacks, so that DestroyImmediate defers instead of freeing
// code that is still on the stack.
class BusyScope {
 public:
  explicit BusyScope(GameObject& object);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  GameObject& object_;
};

// A node of the object tree: a name, an active flag, a transform (parent, ordered children, local
// position, z rotation, scale) and components. Objects are owned by the engine; game code holds
// Ref<GameObject> handles.
class GameObject final : public Object {
 public:
  // Creates an active object, as the last child of parent or as a root of the loaded scene.
  static Ref<GameObject> Create(std::string name, Ref<GameObject> parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Canvas/Main/Windows/MenuWindow": the names from the root, for messages and the test driver.
  std::string Path() const;

  // Deactivating a parent hides its subtree; each child keeps its own flag.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Ref<GameObject> parent() const { return parent_; }
  GameObject* parentObject() const { return parent_; }
  // Appends this object to parent's children (or makes it a root). With worldPositionStays the
  // world position, rotation and scale are kept (as far as a 2D affine transform allows).
  void SetParent(Ref<GameObject> parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Ref<GameObject> GetChild(int index) const;
  GameObject* ChildAt(int index) const { return children_[static_cast<size_t>(index)].get(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Walks "A/B/C" down the children by name (first match at each step), inactive ones included.
  Ref<GameObject> Find(std::string_view path) const;
  bool IsChildOf(const GameObject& ancestor) const;

  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 position);
  Vector3 position() const { return worldKept_ ? Vector3{world_.tx, world_.ty, worldZ_} : ComputePosition(); }
  void SetPosition(Vector3 position);
  float localRotationZ() const { return rotationZ_; }
  void SetLocalRotationZ(float degrees);
  Vector3 localScale() const { return scale_; }
  void SetLocalScale(Vector3 scale);
  // Local space of this object to world space (screen pixels for canvas objects). Away from widgets
  // the result is kept until the object or an ancestor moves, turns, scales or changes parent.
  Affine2 LocalToWorld() const;

  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    detail::NoteTickOverrides<T>(*component);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return Ref<T>(raw);
  }
  // Adds an already constructed component (the prefab loader creates them by type name).
  Ref<Component> AddComponent(std::unique_ptr<Component> component);

  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) return Ref<T>(match);
    }
    return nullptr;
  }
  // Depth first, this object included; skips inactive objects unless includeInactive.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitComponents(includeInactive, [&found](Component& component) {
      found = dynamic_cast<T*>(&component);
      return found == nullptr;
    });
    return Ref<T>(found);
  }
  template <class T>
  void GetComponentsInChildren(bool includeInactive, std::vector<Ref<T>>& out) const {
    out.clear();
    VisitComponents(includeInactive, [&out](Component& component) {
      if (T* match = dynamic_cast<T*>(&component)) out.emplace_back(match);
      return true;
    });
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> out;
    GetComponentsInChildren(includeInactive, out);
    return out;
  }

  // Engine-side access for back ends and the loader.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  RectTransform* rectTransform() const { return rect_; }
  Canvas* canvas() const { return canvas_; }
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
  bool IsBusy() const { return busy_ > 0; }

 private:
  friend class Engine;
  friend class BusyScope;
  explicit GameObject(std::string name);

  void AttachComponent(std::unique_ptr<Component> component);
  // Calls visit(component) in depth-first order until it returns false.
  template <class Visit>
  bool VisitComponents(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    for (const auto& component : components_) {
      if (!visit(*component)) return false;
    }
    for (const auto& child : children_) {
      if (!child->VisitComponents(includeInactive, visit)) return false;
    }
    return true;
  }
  void RefreshHierarchyActive(bool parentActive, std::vector<Ref<Component>>& awakened, bool& deactivated);
  std::unique_ptr<GameObject> DetachFromParent();
  // Drops the kept world transform of this object and its subtree. A subtree below an object whose
  // transform is not kept keeps none either, so the walk stops there.
  void InvalidateWorld();
  Vector3 ComputePosition() const;

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  int busy_ = 0;  // engine callbacks into this object's components on the stack
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform* rect_ = nullptr;
  Canvas* canvas_ = nullptr;
  Vector3 position_;
  float rotationZ_ = 0;
  Vector3 scale_{1, 1, 1};
  // The world transform and z as last computed. Kept only when neither this object nor an ancestor
  // has a layout rectangle or canvas, so that it depends on nothing but the local values up the chain.
  mutable Affine2 world_;
  mutable float worldZ_ = 0;
  mutable bool worldKept_ = false;
};

template <class T>
Ref<T> Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
