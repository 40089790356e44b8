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
  return "usage: game [--backend null|surface|window] [--frames N] [--seed N]\n"
         "  --backend  null runs headless; surface and window come with the drawing back ends\n"
         "  --frames   stop after N frames (null runs 60 unless told otherwise)\n"
         "  --seed     seed of the game's random numbers\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    if (argument != "--backend" && argument != "--frames" && argument != "--seed") {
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
