#include "platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {
namespace {

constexpr const char* kFolderName = "jianghu";

std::mutex& OverrideMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<std::filesystem::path>& RootOverride() {
  static std::optional<std::filesystem::path> root;
  return root;
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

}  // namespace

int FileCalls::Open(const std::filesystem::path& path, int flags, int mode) {
  return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}
long FileCalls::Write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}
int FileCalls::Fsync(int fd) {
  return ::fsync(fd);
}
int FileCalls::Close(int fd) {
  return ::close(fd);
}
int FileCalls::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str());
}
int FileCalls::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::link(from.c_str(), to.c_str());
}
int FileCalls::Unlink(const std::filesystem::path& path) {
  return ::unlink(path.c_str());
}

DataFolder::DataFolder(std::filesystem::path root, std::shared_ptr<FileCalls> calls)
    : root_(std::move(root)), calls_(calls ? std::move(calls) : std::make_shared<FileCalls>()) {}

std::filesystem::path DataFolder::DefaultRoot() {
  {
    std::lock_guard lock(OverrideMutex());
    if (RootOverride()) return *RootOverride();
  }
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / kFolderName;
  }
  return HomeFolder() / ".local" / "share" / kFolderName;
}

void DataFolder::SetRootOverride(std::filesystem::path root) {
  std::lock_guard lock(OverrideMutex());
  if (root.empty()) {
    RootOverride().reset();
  } else {
    RootOverride() = std::move(root);
  }
}

bool DataFolder::Create(std::string* error) const {
  std::error_code code;
  std::filesystem::create_directories(root_, code);
  if (code) {
    SetError(error, "cannot create " + root_.string() + ": " + code.message());
    return false;
  }
  return true;
}

bool DataFolder::Exists(std::string_view name) const {
  std::error_code code;
  return std::filesystem::exists(PathOf(name), code);
}

FileRead DataFolder::Read(std::string_view name, size_t maxBytes) const {
  return ReadRegularFile(PathOf(name), maxBytes);
}

bool DataFolder::Delete(std::string_view name, std::string* error) const {
  std::filesystem::path path = PathOf(name);
  if (calls_->Unlink(path) == 0) return SyncFolder(error);
  if (errno == ENOENT || errno == ENOTDIR) return true;
  SetError(error, DescribeFileError("cannot delete", path, errno));
  return false;
}

bool DataFolder::Rename(std::string_view from, std::string_view to, std::string* error) const {
  if (calls_->Rename(PathOf(from), PathOf(to)) != 0) {
    SetError(error, DescribeFileError("cannot rename", PathOf(from), errno) + " to " + std::string(to));
    return false;
  }
  return SyncFolder(error);
}

bool DataFolder::Link(std::string_view from, std::string_view to, std::string* error) const {
  if (calls_->Link(PathOf(from), PathOf(to)) != 0) {
    SetError(error, DescribeFileError("cannot link", PathOf(from), errno) + " as " + std::string(to));
    return false;
  }
  return SyncFolder(error);
}

bool DataFolder::WriteDurably(std::string_view name, std::span<const uint8_t> bytes,
                              std::string* error) const {
  std::filesystem::path path = PathOf(name);
  // Without blocking: a pipe left under this name must fail the write, not hang the game on it.
  int fd = calls_->Open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0644);
  if (fd < 0) {
    SetError(error, DescribeFileError("cannot create", path, errno));
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    calls_->Close(fd);
    SetError(error, "cannot create " + path.string() + ": it is not a regular file");
    return false;
  }
  size_t done = 0;
  int failure = 0;
  while (done < bytes.size()) {
    long wrote = calls_->Write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      failure = wrote < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(wrote);
  }
  std::string_view step = "cannot write";
  if (failure == 0 && calls_->Fsync(fd) != 0) {
    failure = errno;
    step = "cannot flush";
  }
  // A failing close can be the first report of a write that did not reach the disk.
  if (calls_->Close(fd) != 0 && failure == 0) {
    failure = errno;
    step = "cannot close";
  }
  if (failure != 0) {
    SetError(error, DescribeFileError(step, path, failure));
    calls_->Unlink(path);
    return false;
  }
  return true;
}

bool DataFolder::ReplaceAtomically(std::string_view name, std::span<const uint8_t> bytes,
                                   std::string* error) const {
  std::string temporary = std::string(name) + ".tmp";
  if (!WriteDurably(temporary, bytes, error)) return false;
  if (!Rename(temporary, name, error)) {
    calls_->Unlink(PathOf(temporary));
    return false;
  }
  return true;
}

bool DataFolder::SyncFolder(std::string* error) const {
  int fd = calls_->Open(root_, O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) {
    SetError(error, DescribeFileError("cannot open", root_, errno));
    return false;
  }
  int failure = calls_->Fsync(fd) != 0 ? errno : 0;
  calls_->Close(fd);
  if (failure != 0) {
    SetError(error, DescribeFileError("cannot flush", root_, failure));
    return false;
  }
  return true;
}

}  // namespace platform
