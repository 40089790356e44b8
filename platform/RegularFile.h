#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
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

// "<what> <path>: <the error's text>", the form every file error of the game takes.
std::string DescribeFileError(std::string_view what, const std::filesystem::path& path, int error);

}  // namespace platform
