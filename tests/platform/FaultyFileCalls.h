#pragma once

#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/DataFolder.h"

// File calls that fail on demand, as a full disk or a broken folder would.
class FaultyFileCalls : public platform::FileCalls {
 public:
  int failOpenErrno = 0;
  // Opens of files whose name starts with this fail with EACCES.
  std::string failOpenOf;
  // Writes succeed until this many bytes have gone out, then fail with ENOSPC.
  long bytesBeforeDiskFull = -1;
  int failFsyncErrno = 0;
  int failCloseErrno = 0;
  // Renames whose target has this file name fail with EACCES.
  std::string failRenameTo;
  // As on file systems without hard links.
  bool noLinks = false;

  int Open(const std::filesystem::path& path, int flags, int mode) override {
    if (failOpenErrno != 0) return Fail(failOpenErrno);
    if (!failOpenOf.empty() && path.filename().string().starts_with(failOpenOf)) return Fail(EACCES);
    return FileCalls::Open(path, flags, mode);
  }
  long Write(int fd, const void* data, size_t size) override {
    if (bytesBeforeDiskFull >= 0) {
      if (bytesBeforeDiskFull == 0) return Fail(ENOSPC);
      size_t allowed = std::min(size, static_cast<size_t>(bytesBeforeDiskFull));
      long wrote = FileCalls::Write(fd, data, allowed);
      if (wrote > 0) bytesBeforeDiskFull -= wrote;
      return wrote;
    }
    return FileCalls::Write(fd, data, size);
  }
  int Fsync(int fd) override { return failFsyncErrno != 0 ? Fail(failFsyncErrno) : FileCalls::Fsync(fd); }
  int Close(int fd) override {
    int result = FileCalls::Close(fd);
    return failCloseErrno != 0 ? Fail(failCloseErrno) : result;
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (!failRenameTo.empty() && to.filename() == failRenameTo) return Fail(EACCES);
    return FileCalls::Rename(from, to);
  }
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return noLinks ? Fail(EPERM) : FileCalls::Link(from, to);
  }

 private:
  static int Fail(int error) {
    errno = error;
    return -1;
  }
};

// A fresh, empty folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("jianghu-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
