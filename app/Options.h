#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for:
// game [--backend null|surface|window] [--frames N] [--seed N] [--data-dir DIR] [--server URL]
//      [--script FILE] [--screenshot FILE] [--settings FILE]
struct Options {
  std::string backend;           // empty: the default back end
  std::optional<int> frames;     // frames to run; the default depends on the back end
  std::optional<uint64_t> seed;  // seed of the game's random stream
  std::string screenshot;        // PNG file for the last frame run (frame N with --frames N)
  std::string dataDir;           // empty: the user's data folder
  std::string server;            // the game server's base address; empty: the setting "domain"
  std::string script;            // driver steps to run as the frames go
  std::string settings;          // a settings file (read by ConfigureSettings)
  bool help = false;
};

// Parses the arguments after the program name. On a mistake returns nothing and sets error.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

std::string Usage();
