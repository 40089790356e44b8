#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegularFile.h"

namespace platform {

// The system calls behind every change the data folder makes. POSIX conventions: -1 with
// errno set on failure. Tests replace them to make a disk fill up or a rename fail.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const std::filesystem::path& path, int flags, int mode);
  virtual long Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual int Unlink(const std::filesystem::path& path);
};

// The application's persistent data folder: files by plain name directly inside it.
class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root, std::shared_ptr<FileCalls> calls = nullptr);

  // The folder of this installation: the one set by SetRootOverride (the --data-dir option)
  // when there is one, else $XDG_DATA_HOME/jianghu, else ~/.local/share/jianghu.
  static std::filesystem::path DefaultRoot();
  static void SetRootOverride(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path PathOf(std::string_view name) const { return root_ / std::string(name); }

  // Creates the folder and its parents when missing.
  bool Create(std::string* error = nullptr) const;
  bool Exists(std::string_view name) const;
  // The whole file, read as ReadRegularFile does: Failed for anything but a regular file, and for one
  // larger than maxBytes, which no file of ours ever is.
  FileRead Read(std::string_view name, size_t maxBytes) const;
  // True when the file is gone afterwards (also when it was never there).
  bool Delete(std::string_view name, std::string* error = nullptr) const;
  // Renames inside the folder, replacing `to`, and makes the rename durable.
  bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr) const;
  // Gives the file a second name inside the folder (a hard link); false where the file system has
  // none, or when `to` exists.
  bool Link(std::string_view from, std::string_view to, std::string* error = nullptr) const;
  // Writes the bytes to a new file (created or truncated), flushed to the disk before it
  // returns true; a failure removes the partial file.
  bool WriteDurably(std::string_view name, std::span<const uint8_t> bytes,
                    std::string* error = nullptr) const;
  // Replaces the file as one step: the bytes go to a temporary file beside it, which is then
  // renamed over it. A reader sees the old content or the new, never a part.
  bool ReplaceAtomically(std::string_view name, std::span<const uint8_t> bytes,
                         std::string* error = nullptr) const;

 private:
  bool SyncFolder(std::string* error) const;

  std::filesystem::path root_;
  std::shared_ptr<FileCalls> calls_;
};

}  // namespace platform
