#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

enum class ReadStatus { Ok, Missing, Failed };

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::vector<uint8_t> bytes;
  std::string error;  // why it failed, naming the file
};

// The whole of a file from outside the program (a saved game, an account, a settings file), checked
// before it is read: only a regular file of at most maxBytes is read. A folder, a pipe or a device
// is Failed at once, never waited on or read without end; so is a larger file.
FileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

}  // namespace platform
