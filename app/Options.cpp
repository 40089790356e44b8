#include "app/Options.h"

#include <charconv>

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Usage() {
  return "usage: game [--backend null|surface|window] [--frames N] [--seed N] [--data-dir DIR]\n"
         "            [--server URL] [--script FILE] [--screenshot FILE] [--settings FILE]\n"
         "  --backend     null runs headless, surface draws off screen, window opens a window\n"
         "                (default: a window when a display can be opened, else null)\n"
         "  --frames      stop after N frames (null and surface run 60 unless told otherwise)\n"
         "  --seed        seed of the game's random numbers\n"
         "  --screenshot  write frame N (of --frames N; 1 without it) to FILE as PNG\n"
         "  --data-dir    keep the saved game and the account in DIR instead of the user's data folder\n"
         "  --server      the game server's address (https, or http to this machine)\n"
         "  --script      run the steps of FILE as the frames go, one a line: click PATH, hold PATH\n"
         "                SECONDS, type PATH TEXT, tap X Y, wait SECONDS, expect-text PATH TEXT,\n"
         "                expect-visible PATH, screenshot FILE, quit (a step that looks for a\n"
         "                widget waits for it up to 10 s of game time)\n"
         "  --settings    read the settings from FILE\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    if (argument != "--backend" && argument != "--frames" && argument != "--seed" &&
        argument != "--screenshot" && argument != "--data-dir" && argument != "--server" &&
        argument != "--script" && argument != "--settings") {
      error = "unknown option \"" + argument + "\"";
      return std::nullopt;
    }
    if (i + 1 >= arguments.size()) {
      error = argument + " needs a value";
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (argument == "--backend") {
      if (value != "null" && value != "surface" && value != "window") {
        error = "unknown back end \"" + value + "\" (null, surface or window)";
        return std::nullopt;
      }
      options.backend = value;
    } else if (argument == "--screenshot") {
      options.screenshot = value;
    } else if (argument == "--data-dir") {
      options.dataDir = value;
    } else if (argument == "--server") {
      options.server = value;
    } else if (argument == "--script") {
      options.script = value;
    } else if (argument == "--settings") {
      options.settings = value;
    } else if (argument == "--frames") {
      int frames = 0;
      if (!ParseNumber(value, frames) || frames < 0) {
        error = "--frames needs a whole number of at least 0, not \"" + value + "\"";
        return std::nullopt;
      }
      options.frames = frames;
    } else {
      uint64_t seed = 0;
      if (!ParseNumber(value, seed)) {
        error = "--seed needs a whole number of at least 0, not \"" + value + "\"";
        return std::nullopt;
      }
      options.seed = seed;
    }
  }
  return options;
}
