#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/Save.h"

// The saved game as the bytes of its file: the record graph the .NET BinaryFormatter writes
// for these classes.
std::optional<std::vector<uint8_t>> EncodeSave(const Save& save, std::string* error = nullptr);

struct SaveDecode {
  std::unique_ptr<Save> save;  // null when the bytes are not a saved game
  std::string error;
};

// Untrusted bytes; anything but a whole, well-formed saved game is refused with the reason.
SaveDecode DecodeSave(std::span<const uint8_t> bytes);
