#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for: game [--backend null|surface|window] [--frames N] [--seed N]
struct Options {
  std::string backend;           // empty: the default back end
  std::optional<int> frames;     // frames to run; the default depends on the back end
  std::optional<uint64_t> seed;  // seed of the game's random stream
  bool help = false;
};

// Parses the arguments after the program name. On a mistake returns nothing and sets error.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

std::string Usage();
