#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

BusyScope::BusyScope(GameObject& object) : object_(object) {
  ++object_.busy_;
}
BusyScope::~BusyScope() {
  --object_.busy_;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components, so that a component never outlives the children it may name.
  children_.clear();
  components_.clear();
}

Ref<GameObject> GameObject::Create(std::string name, Ref<GameObject> parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (GameObject* p = parent.get()) {
    raw->parent_ = p;
    raw->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(std::move(object));
  } else {
    Engine::Current().AddRoot(std::move(object));
  }
  return Ref<GameObject>(raw);
}

std::string GameObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<Ref<Component>> awakened;
  bool deactivated = false;
  RefreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true, awakened, deactivated);
  Engine& engine = Engine::Current();
  if (deactivated) engine.routines().StopInactive();
  if (!engine.buildingTree()) engine.Awaken(awakened);
}

void GameObject::RefreshHierarchyActive(bool parentActive, std::vector<Ref<Component>>& awakened,
                                        bool& deactivated) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!now) {
    deactivated = true;
  } else {
    for (const auto& component : components_) {
      if (!component->awoken_) awakened.emplace_back(component.get());
    }
  }
  for (const auto& child : children_) child->RefreshHierarchyActive(now, awakened, deactivated);
}

Ref<GameObject> GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return Ref<GameObject>(children_[static_cast<size_t>(index)].get());
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) {
    const auto& roots = Engine::Current().roots();
    for (size_t i = 0; i < roots.size(); ++i) {
      if (roots[i].get() == this) return static_cast<int>(i);
    }
    return 0;
  }
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  auto begin = siblings.begin();
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
}

void GameObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

Ref<GameObject> GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return Ref<GameObject>(const_cast<GameObject*>(node));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* node = this; node; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  InvalidateWorld();
  return owned;
}

void GameObject::InvalidateWorld() {
  if (!worldKept_) return;
  worldKept_ = false;
  for (const auto& child : children_) child->InvalidateWorld();
}

void GameObject::SetParent(Ref<GameObject> parent, bool worldPositionStays) {
  GameObject* target = parent.get();
  if (!IsAlive() || target == parent_) return;
  if (target && target->IsChildOf(*this)) {
    LogError("SetParent: \"" + Path() + "\" cannot become a child of its own descendant");
    return;
  }
  Affine2 world = LocalToWorld();
  Engine& engine = Engine::Current();
  std::unique_ptr<GameObject> owned = parent_ ? DetachFromParent() : engine.DetachRoot(*this);
  if (target) {
    parent_ = target;
    target->children_.push_back(std::move(owned));
  } else {
    engine.AddRoot(std::move(owned));
  }
  InvalidateWorld();
  if (worldPositionStays) {
    Affine2 parentInverse;
    Affine2 local = world;
    if (parent_ && parent_->LocalToWorld().Invert(parentInverse)) local = parentInverse * world;
    float scaleX = std::sqrt(local.a * local.a + local.b * local.b);
    float det = local.a * local.d - local.b * local.c;
    float rotation = std::atan2(local.b, local.a) * (180.0f / std::numbers::pi_v<float>);
    rotationZ_ = rotation;
    scale_ = {scaleX, scaleX != 0 ? det / scaleX : scale_.y, scale_.z};
    SetLocalPosition({local.tx, local.ty, localPosition().z});
  }
  std::vector<Ref<Component>> awakened;
  bool deactivated = false;
  RefreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true, awakened, deactivated);
  if (deactivated) engine.routines().StopInactive();
  if (!engine.buildingTree()) engine.Awaken(awakened);
}

Vector3 GameObject::localPosition() const {
  if (rect_ && !canvas_) {
    Vector2 p = rect_->LocalPosition();
    return {p.x, p.y, position_.z};
  }
  return position_;
}

void GameObject::SetLocalPosition(Vector3 position) {
  if (rect_ && !canvas_) rect_->SetLocalPosition(position.xy());
  position_ = position;
  InvalidateWorld();
}

void GameObject::SetLocalRotationZ(float degrees) {
  rotationZ_ = degrees;
  InvalidateWorld();
}

void GameObject::SetLocalScale(Vector3 scale) {
  scale_ = scale;
  InvalidateWorld();
}

Affine2 GameObject::LocalToWorld() const {
  if (canvas_) return canvas_->CanvasToScreen();
  if (worldKept_) return world_;
  Vector3 p = localPosition();
  Affine2 local = Affine2::Compose(p.xy(), rotationZ_, {scale_.x, scale_.y});
  Affine2 world = parent_ ? parent_->LocalToWorld() * local : local;
  // A layout rectangle, or an ancestor's, moves with layout changes no setter here sees.
  if (!rect_ && (!parent_ || parent_->worldKept_)) {
    world_ = world;
    // Summed from this object up, as position() always has.
    float z = 0;
    for (const GameObject* node = this; node; node = node->parent_) z += node->position_.z;
    worldZ_ = z;
    worldKept_ = true;
  }
  return world;
}

Vector3 GameObject::ComputePosition() const {
  Affine2 world = LocalToWorld();
  if (worldKept_) return {world.tx, world.ty, worldZ_};
  float z = 0;
  for (const GameObject* node = this; node; node = node->parent_) z += node->position_.z;
  return {world.tx, world.ty, z};
}

void GameObject::SetPosition(Vector3 position) {
  float parentZ = 0;
  for (const GameObject* node = parent_; node; node = node->parent_) parentZ += node->position_.z;
  Vector2 local = position.xy();
  Affine2 inverse;
  if (parent_ && parent_->LocalToWorld().Invert(inverse)) local = inverse.Apply(local);
  SetLocalPosition({local.x, local.y, position.z - parentZ});
}

Ref<Component> GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  AttachComponent(std::move(component));
  return Ref<Component>(raw);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (auto* rect = dynamic_cast<RectTransform*>(raw); rect && !rect_) rect_ = rect;
  if (auto* canvas = dynamic_cast<Canvas*>(raw); canvas && !canvas_) canvas_ = canvas;
  if (rect_ || canvas_) InvalidateWorld();
  // A component added to an object on its way out dies with it and never wakes.
  if (!IsAlive()) {
    raw->InvalidateHandles();
    return;
  }
  Engine& engine = Engine::Current();
  engine.RegisterTicks(*raw);
  if (activeInHierarchy_ && !engine.buildingTree()) engine.Awaken({Ref<Component>(raw)});
}

}  // namespace engine
