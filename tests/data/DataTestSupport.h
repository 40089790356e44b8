#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

// Captures the errors a loader writes to the debug log, so a test can check that the message names
// the table, the line and the cell.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Error) errors_.emplace_back(message);
    });
  }
  ~LogCapture() { engine::SetLogSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& errors() const { return errors_; }
  std::string Joined() const {
    std::string all;
    for (const auto& line : errors_) all += line + "\n";
    return all;
  }

 private:
  engine::LogSink previous_;
  std::vector<std::string> errors_;
};

// A table's text: a header line, then the rows.
inline std::string Table(const std::vector<std::string>& rows) {
  std::string text = "header,line\n";
  for (const auto& row : rows) text += row + "\n";
  return text;
}
