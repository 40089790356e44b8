#include "engine/Driver.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/WidgetTree.h"

namespace engine {
namespace {

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about `"\"" + std::string(...)` at -O2.
std::string Quote(std::string_view path) {
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted += '"';
  quoted += path;
  quoted += '"';
  return quoted;
}

}  // namespace

Driver::Driver(Engine& engine, float step) : engine_(engine), step_(step) {}

Ref<GameObject> Driver::Resolve(std::string_view path) const {
  for (const auto& root : engine_.roots()) {
    if (!root->canvas()) continue;
    if (Ref<GameObject> found = root->Find(path)) return found;
  }
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& root : engine_.roots()) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Ref<GameObject> found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string Driver::WhyNotTappable(std::string_view path, Vector2& centre) const {
  Ref<GameObject> target = Resolve(path);
  if (!target) return Quote(path) + " does not exist";
  if (!target->activeInHierarchy()) {
    const GameObject* hidden = target.get();
    for (const GameObject* node = target.get(); node; node = node->parentObject()) {
      if (!node->activeSelf()) hidden = node;
    }
    return Quote(path) + " is not visible (" + Quote(hidden->Path()) + " is inactive)";
  }
  const RectTransform* rect = target->rectTransform();
  if (!rect) return Quote(path) + " is not a widget";
  RefreshLayouts();
  Rect area = rect->ScreenRect();
  if (area.width <= 0 || area.height <= 0) return Quote(path) + " has no area on screen";
  centre = area.center();
  Ref<GameObject> picked = PickWidget(centre);
  if (!picked) return Quote(path) + ": nothing at its centre takes pointers";
  if (picked != target && !picked->IsChildOf(*target)) {
    return Quote(path) + " is covered by " + Quote(picked->Path());
  }
  GameObject* receiver = PressTargetFor(picked.get());
  if (!receiver) return Quote(path) + " does not react to taps";
  if (receiver != target.get() && !receiver->IsChildOf(*target) && !target->IsChildOf(*receiver)) {
    return Quote(path) + ": the tap goes to " + Quote(receiver->Path());
  }
  if (Ref<Button> button = receiver->GetComponent<Button>(); button && !button->interactable()) {
    return Quote(path) + " is not interactable";
  }
  if (Ref<engine::Toggle> toggle = receiver->GetComponent<engine::Toggle>();
      toggle && !toggle->interactable()) {
    return Quote(path) + " is not interactable";
  }
  return {};
}

void Driver::Tap(Vector2 screen) {
  engine_.input().QueuePointer(PointerAction::Down, screen);
  Step();
  engine_.input().QueuePointer(PointerAction::Up, screen);
  Step();
}

DriverResult Driver::Click(std::string_view path) {
  Vector2 centre;
  if (std::string why = WhyNotTappable(path, centre); !why.empty()) return DriverResult::Fail(why);
  Tap(centre);
  return {};
}

DriverResult Driver::Hold(std::string_view path, float seconds) {
  Vector2 centre;
  if (std::string why = WhyNotTappable(path, centre); !why.empty()) return DriverResult::Fail(why);
  engine_.input().QueuePointer(PointerAction::Down, centre);
  Step();
  DriverResult waited = Wait(seconds);
  engine_.input().QueuePointer(PointerAction::Up, centre);
  Step();
  return waited;
}

DriverResult Driver::Type(std::string_view path, std::string_view text) {
  Ref<GameObject> target = Resolve(path);
  Ref<InputField> field = target ? target->GetComponent<InputField>() : nullptr;
  if (target && !field) return DriverResult::Fail(Quote(path) + " is not an input field");
  if (DriverResult clicked = Click(path); !clicked) return clicked;
  if (!field) return DriverResult::Fail(Quote(path) + " disappeared when tapped");
  if (!field->interactable()) return DriverResult::Fail(Quote(path) + " is not interactable");
  field->AppendFromUser(text);
  field->EndEditFromUser();
  Step();
  return {};
}

DriverResult Driver::Toggle(std::string_view path) {
  Ref<GameObject> target = Resolve(path);
  if (target && !target->GetComponent<engine::Toggle>())
    return DriverResult::Fail(Quote(path) + " is not a toggle");
  return Click(path);
}

DriverResult Driver::TapWorld(Vector3 world) {
  Ref<Camera> camera = Camera::main();
  if (!camera) return DriverResult::Fail("no active camera to tap through");
  Vector3 screen = camera->WorldToScreenPoint(world);
  Tap(screen.xy());
  return {};
}

void Driver::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.RunFrame(step_);
}

DriverResult Driver::Wait(float seconds) {
  float waited = 0;
  while (waited < seconds) {
    if (Time::timeScale() <= 0) return DriverResult::Fail("game time stands still (time scale 0)");
    Step();
    waited += Time::deltaTime();
  }
  return {};
}

std::optional<std::string> Driver::ReadText(std::string_view path) const {
  Ref<GameObject> target = Resolve(path);
  if (!target) return std::nullopt;
  Ref<Text> text = target->GetComponentInChildren<Text>(true);
  if (!text) return std::nullopt;
  return text->text();
}

std::optional<std::string> Driver::ReadPlainText(std::string_view path) const {
  Ref<GameObject> target = Resolve(path);
  Ref<Text> text = target ? target->GetComponentInChildren<Text>(true) : nullptr;
  if (!text) return std::nullopt;
  return text->plainText();
}

std::optional<float> Driver::ReadFill(std::string_view path) const {
  Ref<GameObject> target = Resolve(path);
  Ref<Image> image = target ? target->GetComponent<Image>() : nullptr;
  if (!image) return std::nullopt;
  return image->fillAmount();
}

bool Driver::IsVisible(std::string_view path) const {
  Ref<GameObject> target = Resolve(path);
  return target && target->activeInHierarchy();
}

}  // namespace engine
