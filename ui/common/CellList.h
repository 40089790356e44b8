#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"

// The cells of one list, made from a template under one parent. A cell is made only for a
// shortfall and never destroyed; every fill starts by hiding them all, so a list that refreshes
// creates nothing once it has grown to its size. Cell is a component with Init(). Cells are named
// after their template and numbered from 1 ("RoleItem1", "RoleItem2", ...), so each has a path.
template <class Cell>
class CellList {
 public:
  explicit CellList(std::string_view templatePath) : templatePath_(templatePath) {}

  const std::string& templatePath() const { return templatePath_; }
  void SetParent(engine::Ref<engine::GameObject> parent) { parent_ = parent; }

  // Hides every cell and makes up the shortfall to count; false when a cell could not be made.
  // Afterwards every cell is alive.
  bool Prepare(size_t count) {
    std::erase_if(cells_, [](const engine::Ref<Cell>& cell) { return !cell; });
    for (const engine::Ref<Cell>& cell : cells_) cell->owner().SetActive(false);
    while (cells_.size() < count) {
      engine::Ref<Cell> cell = Make();
      if (!cell) return false;
      cells_.push_back(cell);
    }
    return true;
  }

  size_t size() const { return cells_.size(); }
  const engine::Ref<Cell>& operator[](size_t index) const { return cells_[index]; }

 private:
  engine::Ref<Cell> Make() {
    if (!parent_) return nullptr;
    engine::Ref<engine::GameObject> object = engine::Instantiate(templatePath_, parent_);
    engine::Ref<Cell> cell = object ? object->GetComponent<Cell>() : nullptr;
    if (cell) object->SetName(object->name() + std::to_string(cells_.size() + 1));
    if (!cell) {
      engine::LogError(templatePath_ + ": cannot make a list cell from it");
      if (object) engine::Destroy(object);
      return nullptr;
    }
    cell->Init();
    return cell;
  }

  std::string templatePath_;
  engine::Ref<engine::GameObject> parent_;
  std::vector<engine::Ref<Cell>> cells_;
};
