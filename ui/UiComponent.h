#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "foundation/UnitySingleton.h"

// Base of the game's windows and widgets. Init finds the child widgets by their fixed paths; a path
// the layout lacks is logged and remembered, so a broken layout stops start-up with the path named
// instead of failing later when a player taps something.
class UiComponent : public engine::Component {
 public:
  // One line per child the layout lacks ("Canvas/PromptLayer/DialogWindow: no child "Content/Desc"").
  const std::vector<std::string>& missingChildren() const { return missingChildren_; }

 protected:
  engine::Ref<engine::GameObject> FindChild(std::string_view path);

  // The component T on the child at path (the object itself for an empty path).
  template <class T>
  engine::Ref<T> FindChild(std::string_view path) {
    engine::Ref<engine::GameObject> child = path.empty() ? gameObject() : FindChild(path);
    if (!child) return nullptr;
    engine::Ref<T> component = child->GetComponent<T>();
    if (!component) ReportMissing(Quoted(path) + " has no " + PlainTypeName<T>());
    return component;
  }

  // Binds the button at path (the object itself for an empty path) to onClick.
  void BindButton(std::string_view path, std::function<void()> onClick);

  // Reports every problem of a cell template the component makes cells from.
  void CheckTemplate(std::string_view templatePath);

  void SetVisible(bool visible);
  void ReportMissing(const std::string& what);
  // A sub-window's missing children count as this window's too (they are logged already).
  void AdoptMissingChildren(const UiComponent& part);

 private:
  static std::string Quoted(std::string_view path);

  std::vector<std::string> missingChildren_;
};
