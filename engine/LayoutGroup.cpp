#include "engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {

std::vector<Ref<LayoutGroup>>& Groups() {
  static std::vector<Ref<LayoutGroup>> groups;
  return groups;
}

int Depth(const GameObject& object) {
  int depth = 0;
  for (const GameObject* node = object.parentObject(); node; node = node->parentObject()) ++depth;
  return depth;
}

}  // namespace

void LayoutGroup::Awake() {
  Groups().emplace_back(this);
}

void LayoutGroup::Apply() {
  RectTransform* own = owner().rectTransform();
  if (!own) return;
  Vector2 area = own->size();
  float left = padding_[0], right = padding_[1], top = padding_[2], bottom = padding_[3];
  int columns = columns_;
  if (direction_ == LayoutDirection::Grid && columns <= 0) {
    float usable = area.x - left - right + spacing_.x;
    columns = std::max(1, static_cast<int>(std::floor(usable / (cellSize_.x + spacing_.x))));
  }
  float x = left, y = top, rowHeight = 0, extentX = 0, extentY = 0;
  int index = 0;
  for (int i = 0; i < owner().childCount(); ++i) {
    GameObject* child = owner().ChildAt(i);
    RectTransform* rect = child->rectTransform();
    if (!child->activeSelf() || !rect) continue;
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    if (direction_ == LayoutDirection::Grid) rect->SetSizeDelta(cellSize_);
    Vector2 size = rect->sizeDelta();
    if (direction_ == LayoutDirection::Grid && index > 0 && index % columns == 0) {
      x = left;
      y += rowHeight + spacing_.y;
      rowHeight = 0;
    }
    Vector2 pivot = rect->pivot();
    rect->SetAnchoredPosition({x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)});
    extentX = std::max(extentX, x + size.x);
    extentY = std::max(extentY, y + size.y);
    switch (direction_) {
      case LayoutDirection::Vertical:
        y += size.y + spacing_.y;
        break;
      case LayoutDirection::Horizontal:
        x += size.x + spacing_.x;
        break;
      case LayoutDirection::Grid:
        x += size.x + spacing_.x;
        rowHeight = std::max(rowHeight, size.y);
        break;
    }
    ++index;
  }
  if (!fitContent_) return;
  if (direction_ == LayoutDirection::Horizontal) {
    own->SetWidth(extentX + right);
  } else {
    own->SetHeight(extentY + bottom);
  }
}

void LayoutGroup::Configure(Properties& properties) {
  int direction = 0;
  if (properties.ReadChoice("direction", {"vertical", "horizontal", "grid"}, direction)) {
    direction_ = static_cast<LayoutDirection>(direction);
  }
  properties.Read("spacing", spacing_);
  properties.Read("cellSize", cellSize_);
  properties.Read("columns", columns_);
  properties.Read("fitContent", fitContent_);
  if (const nlohmann::json* padding = properties.ReadRaw("padding")) {
    bool ok = padding->is_array() && padding->size() == 4 &&
              std::all_of(padding->begin(), padding->end(), [](const auto& v) { return v.is_number(); });
    if (!ok) {
      properties.AddError("\"padding\" must be [left, right, top, bottom]");
    } else {
      for (size_t i = 0; i < 4; ++i) padding_[i] = (*padding)[i].get<float>();
    }
  }
}

void RefreshLayouts() {
  auto& groups = Groups();
  std::erase_if(groups, [](const Ref<LayoutGroup>& g) { return !g; });
  // Reused every frame: the layout pass runs once a frame and must not allocate.
  static std::vector<std::tuple<int, size_t, LayoutGroup*>> live;
  live.clear();
  for (const Ref<LayoutGroup>& group : groups) {
    if (group->owner().activeInHierarchy())
      live.emplace_back(-Depth(group->owner()), live.size(), group.get());
  }
  std::sort(live.begin(), live.end());  // deepest first, then in registration order
  for (auto& [depth, order, group] : live) group->Apply();
}

}  // namespace engine
