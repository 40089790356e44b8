#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Engine;
class GameObject;

// The outcome of a driver step: ok, or why a player could not have done it.
struct DriverResult {
  bool ok = true;
  std::string message;

  explicit operator bool() const { return ok; }
  static DriverResult Fail(std::string message) { return {false, std::move(message)}; }
};

// Drives screens the way a player does, for tests of every folder and for --script runs. Paths
// are canvas paths ("Main/Windows/MenuWindow/Content/EnterBtn", below the canvas root), or full
// paths from a root object. A widget can be used only when it is active in the hierarchy and is
// the top-most raycast target at its centre (or holds it), as with a real finger.
class Driver {
 public:
  explicit Driver(Engine& engine, float step = 1.0f / 60.0f);

  // Finger down at the widget's centre, one frame, finger up, one frame.
  DriverResult Click(std::string_view path);
  // Finger down, `seconds` of game time of frames, finger up, one frame.
  DriverResult Hold(std::string_view path, float seconds);
  // Taps the input field, types the text after what it holds, ends the edit, one frame.
  DriverResult Type(std::string_view path, std::string_view text);
  // Taps a toggle.
  DriverResult Toggle(std::string_view path);
  // A tap at a world point, through the main camera (the battle field).
  DriverResult TapWorld(Vector3 world);

  void Step(int frames = 1);
  // Runs frames until `seconds` of game time have passed; fails when game time stands still.
  DriverResult Wait(float seconds);

  Ref<GameObject> Resolve(std::string_view path) const;
  // The text of the Text widget on the object (or the first one below it), tags included.
  std::optional<std::string> ReadText(std::string_view path) const;
  // The same without colour tags.
  std::optional<std::string> ReadPlainText(std::string_view path) const;
  std::optional<float> ReadFill(std::string_view path) const;
  bool IsVisible(std::string_view path) const;

  // Why the widget cannot be tapped now (empty when it can), with its screen centre.
  std::string WhyNotTappable(std::string_view path, Vector2& centre) const;

 private:
  void Tap(Vector2 screen);

  Engine& engine_;
  float step_;
};

}  // namespace engine
