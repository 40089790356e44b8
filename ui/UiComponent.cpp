#include "ui/UiComponent.h"

#include "engine/Log.h"
#include "engine/Prefab.h"

engine::Ref<engine::GameObject> UiComponent::FindChild(std::string_view path) {
  engine::Ref<engine::GameObject> child = owner().Find(path);
  if (!child) ReportMissing("no child " + Quoted(path));
  return child;
}

void UiComponent::BindButton(std::string_view path, std::function<void()> onClick) {
  if (engine::Ref<engine::Button> button = FindChild<engine::Button>(path))
    button->onClick.AddListener(std::move(onClick));
}

void UiComponent::CheckTemplate(std::string_view templatePath) {
  for (const std::string& problem : engine::CheckLayout(templatePath))
    ReportMissing("template " + Quoted(templatePath) + ": " + problem);
}

void UiComponent::SetVisible(bool visible) {
  owner().SetActive(visible);
}

void UiComponent::ReportMissing(const std::string& what) {
  std::string line = owner().Path() + ": " + what;
  engine::LogError(line);
  missingChildren_.push_back(std::move(line));
}

void UiComponent::AdoptMissingChildren(const UiComponent& part) {
  missingChildren_.insert(missingChildren_.end(), part.missingChildren_.begin(), part.missingChildren_.end());
}

std::string UiComponent::Quoted(std::string_view path) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about `"\"" + std::string(...)` at -O2.
  std::string quoted = "\"";
  quoted += path.empty() ? "." : path;
  quoted += '"';
  return quoted;
}
