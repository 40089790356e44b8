#pragma once

#include <string>
#include <vector>

#include "app/GameScript.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "platform/Backends.h"

// Plays a --script as the frames go, through the test driver, as a player would: after each
// frame it runs the steps that are due, until a wait or the end. A step that looks for a widget
// (click, hold, type, expect-visible, expect-text) waits for it, frame by frame, up to
// kWidgetWaitSeconds of game time (unscaled), so a script needs no guessed waits. A step a player
// could not have done, or an expectation that does not hold by then, stops the run with the line,
// the path and the reason. The end of the script ends the run.
class ScriptRunner {
 public:
  static constexpr float kWidgetWaitSeconds = 10;

  // drawing: the back end, when it draws (for screenshot steps); may be null.
  ScriptRunner(engine::Engine& engine, std::vector<ScriptStep> steps, platform::DrawingBackend* drawing);

  void AfterFrame();

  bool finished() const { return next_ >= steps_.size(); }
  bool failed() const { return !failure_.empty(); }
  // A quit step ended the run.
  bool quitByScript() const { return quitByScript_; }
  const std::string& failure() const { return failure_; }
  // Where the script stands: "line N (step)", or "the end".
  std::string Position() const;

 private:
  // False while the step waits for its widget (try again after the next frame).
  bool WidgetReady(const ScriptStep& step);
  // Whether the widget the step looks for is there to use or to read.
  engine::DriverResult Ready(const ScriptStep& step) const;
  engine::DriverResult Run(const ScriptStep& step);
  void Fail(const ScriptStep& step, const std::string& message);
  engine::DriverResult ExpectText(const ScriptStep& step) const;
  engine::DriverResult ExpectVisible(const ScriptStep& step) const;

  engine::Engine& engine_;
  engine::Driver driver_;
  std::vector<ScriptStep> steps_;
  platform::DrawingBackend* drawing_;
  size_t next_ = 0;
  bool waiting_ = false;
  float waitUntil_ = 0;
  bool looking_ = false;
  float lookUntil_ = 0;
  std::string failure_;
  bool quitByScript_ = false;
};
