#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Fills bytes from the file; 0, or the errno of the failure (EIO for a file that shrank meanwhile).
int ReadAll(int fd, std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got < 0 ? errno : EIO;
    done += static_cast<size_t>(got);
  }
  return 0;
}

// Reads the open file once it is known to be a regular file no larger than maxBytes.
void ReadChecked(int fd, const std::filesystem::path& path, size_t maxBytes, FileRead& result) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = DescribeFileError("cannot inspect", path, errno);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = path.string() + " is not a regular file";
    return;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return;
  }
  // The open did not wait for a pipe's writer; the reads may wait for the disk.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    result.error = DescribeFileError("cannot read", path, errno);
    return;
  }
  result.bytes.resize(static_cast<size_t>(info.st_size));
  if (int failure = ReadAll(fd, result.bytes); failure != 0) {
    result.error = DescribeFileError("cannot read", path, failure);
    result.bytes.clear();
    return;
  }
  result.status = ReadStatus::Ok;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  FileRead result;
  // Without O_NONBLOCK, opening a pipe waits until something writes to it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    result.error = DescribeFileError("cannot open", path, errno);
    return result;
  }
  result.status = ReadStatus::Failed;
  ReadChecked(fd, path, maxBytes, result);
  ::close(fd);
  return result;
}

std::string DescribeFileError(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

}  // namespace platform
