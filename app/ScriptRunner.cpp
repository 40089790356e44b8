#include "app/ScriptRunner.h"

#include <optional>
#include <utility>

#include "engine/InputField.h"
#include "engine/Time.h"

namespace {

bool LooksForWidget(ScriptStep::Kind kind) {
  using Kind = ScriptStep::Kind;
  return kind == Kind::Click || kind == Kind::Hold || kind == Kind::Type || kind == Kind::ExpectText ||
         kind == Kind::ExpectVisible;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, std::vector<ScriptStep> steps,
                           platform::DrawingBackend* drawing)
    : engine_(engine), driver_(engine), steps_(std::move(steps)), drawing_(drawing) {}

std::string ScriptRunner::Position() const {
  if (finished()) return "the end";
  return "line " + std::to_string(steps_[next_].line) + " (" + steps_[next_].source + ")";
}

void ScriptRunner::AfterFrame() {
  while (!finished() && !failed() && !engine_.IsQuitting()) {
    const ScriptStep& step = steps_[next_];
    if (step.kind == ScriptStep::Kind::Wait) {
      if (!waiting_) {
        waiting_ = true;
        waitUntil_ = engine::Time::time() + step.seconds;
      }
      if (engine::Time::time() < waitUntil_) return;
      waiting_ = false;
      ++next_;
      continue;
    }
    if (!WidgetReady(step)) return;
    engine::DriverResult result = Run(step);
    if (!result) return Fail(step, result.message);
    ++next_;
  }
  if (finished()) engine_.Quit();
}

bool ScriptRunner::WidgetReady(const ScriptStep& step) {
  if (!LooksForWidget(step.kind)) return true;
  engine::DriverResult ready = Ready(step);
  if (ready) {
    looking_ = false;
    return true;
  }
  if (!looking_) {
    looking_ = true;
    lookUntil_ = engine::Time::unscaledTime() + kWidgetWaitSeconds;
  }
  if (engine::Time::unscaledTime() >= lookUntil_) {
    looking_ = false;
    Fail(step, ready.message + " (waited " + std::to_string(static_cast<int>(kWidgetWaitSeconds)) + " s)");
  }
  return false;
}

engine::DriverResult ScriptRunner::Ready(const ScriptStep& step) const {
  using Kind = ScriptStep::Kind;
  engine::Vector2 centre;
  switch (step.kind) {
    case Kind::ExpectText:
      return ExpectText(step);
    case Kind::ExpectVisible:
      return ExpectVisible(step);
    case Kind::Type:
      if (engine::Ref<engine::GameObject> target = driver_.Resolve(step.path);
          target && !target->GetComponent<engine::InputField>()) {
        return engine::DriverResult::Fail("\"" + step.path + "\" is not an input field");
      }
      [[fallthrough]];
    default:
      if (std::string why = driver_.WhyNotTappable(step.path, centre); !why.empty())
        return engine::DriverResult::Fail(why);
      return {};
  }
}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& message) {
  failure_ = "script line " + std::to_string(step.line) + " (" + step.source + "): " + message;
  engine_.Quit();
}

engine::DriverResult ScriptRunner::Run(const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Click:
      return driver_.Click(step.path);
    case Kind::Hold:
      return driver_.Hold(step.path, step.seconds);
    case Kind::Type:
      return driver_.Type(step.path, step.text);
    case Kind::Tap:
      return driver_.TapWorld(step.point);
    case Kind::ExpectText:
      return ExpectText(step);
    case Kind::ExpectVisible:
      return ExpectVisible(step);
    case Kind::Screenshot:
      if (!drawing_)
        return engine::DriverResult::Fail("a screenshot needs a back end that draws (surface or window)");
      if (!drawing_->WriteScreenshot(step.path))
        return engine::DriverResult::Fail("could not write " + step.path);
      return {};
    case Kind::Quit:
      quitByScript_ = true;
      engine_.Quit();
      return {};
    case Kind::Wait:
      break;
  }
  return {};
}

engine::DriverResult ScriptRunner::ExpectText(const ScriptStep& step) const {
  if (!driver_.Resolve(step.path)) return engine::DriverResult::Fail(step.path + ": no such object");
  std::optional<std::string> plain = driver_.ReadPlainText(step.path);
  if (!plain) return engine::DriverResult::Fail(step.path + ": no text there");
  std::string full = driver_.ReadText(step.path).value_or("");
  if (*plain == step.text || full == step.text) return {};
  return engine::DriverResult::Fail(step.path + ": the text is \"" + *plain + "\", not \"" + step.text +
                                    "\"");
}

engine::DriverResult ScriptRunner::ExpectVisible(const ScriptStep& step) const {
  if (!driver_.Resolve(step.path)) return engine::DriverResult::Fail(step.path + ": no such object");
  if (!driver_.IsVisible(step.path)) return engine::DriverResult::Fail(step.path + ": not visible");
  return {};
}
