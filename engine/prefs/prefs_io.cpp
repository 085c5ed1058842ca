/*
 * Reads whole files and replaces them through a temporary file, so that an interrupted write
 * leaves the old contents in place. WriteFileAtomic drives the sequence: write and sync the
 * temporary file, optionally link or copy the old file to the backup, rename, then sync the
 * folder. The order matters, since renaming before the data is synced could leave a short file
 * under the real name after a power loss.
 */
#include "engine/prefs/prefs_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rt::prefs_io {
namespace {

// Reads errno, so it must run before any other system call, such as close or unlink, can change
// it.
std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the
    // remaining 6.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes a new file and syncs it; the file is removed again on failure.
bool WriteSynced(const std::string& path, const std::string& bytes, std::string& error) {
  // O_TRUNC lets a leftover temporary file from an interrupted run be reused. Mode 0600 applies
  // only when the file is created.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = ErrnoText("cannot create", path);
    return false;
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (!ok) error = ErrnoText("cannot write", path);
  if (ok && ::fsync(fd) != 0) {
    error = ErrnoText("cannot sync", path);
    ok = false;
  }
  // The descriptor is closed in every case, but an earlier error message is kept.
  if (::close(fd) != 0 && ok) {
    error = ErrnoText("cannot close", path);
    ok = false;
  }
  if (!ok) ::unlink(path.c_str());
  return ok;
}

// "saves/a.json" gives "saves", "a.json" gives "." and "/a.json" gives "/".
std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool SyncFolder(const std::string& dir, std::string& error) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText("cannot open folder", dir);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = ErrnoText("cannot sync folder", dir);
  ::close(fd);
  return ok;
}

// Points `backupPath` at the current `path` without ever leaving `path` missing:
// a hard link when the file system has them, else a synced copy.
bool MakeBackup(const std::string& path, const std::string& backupPath, std::string& error) {
  // link refuses an existing name, so any leftover is removed first. The link shares the old
  // file's data; the later rename in WriteFileAtomic points `path` at a new file and leaves that
  // data under the backup name.
  std::string tmp = backupPath + ".tmp";
  ::unlink(tmp.c_str());
  if (::link(path.c_str(), tmp.c_str()) != 0) {
    std::string current;
    if (ReadFile(path, current, error) != ReadStatus::Ok) return false;
    if (!WriteSynced(tmp, current, error)) return false;
  }
  return Rename(tmp, backupPath, error);
}

}  // namespace

// Use `out` only when the result is Ok: a read error midway leaves the part read so far. Missing
// sets no error text.
ReadStatus ReadFile(const std::string& path, std::string& out, std::string& error) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    error = ErrnoText("cannot open", path);
    return ReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    error = "is a folder, not a file: " + path;
    ::close(fd);
    return ReadStatus::Failed;
  }
  // The size is only a hint for reserving memory; the loop reads until end of file.
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText("cannot read", path);
      ::close(fd);
      return ReadStatus::Failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadStatus::Ok;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, const std::string& backupPath,
                     std::string& error) {
  // The temporary file sits in the same folder because rename cannot cross file systems.
  std::string tmp = path + ".tmp";
  if (!WriteSynced(tmp, bytes, error)) return false;
  if (!backupPath.empty() && Exists(path)) {
    // Without a backup the new file is still safe to install; say why, go on.
    std::string backupError;
    if (!MakeBackup(path, backupPath, backupError)) error = "backup not updated: " + backupError;
  }
  std::string renameError;
  if (!Rename(tmp, path, renameError)) {
    error = renameError;
    ::unlink(tmp.c_str());
    return false;
  }
  std::string syncError;
  // The new file is already in place, so a failed folder sync is only a warning, and it doesn't
  // replace a backup warning. `error` is not cleared on success, so pass it in empty.
  if (!SyncFolder(ParentOf(path), syncError) && error.empty()) error = syncError;
  return true;
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = std::string("cannot rename ") + from + " to " + to + ": " + std::strerror(errno);
  return false;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool EnsureFolder(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Judged by what is there afterwards, since create_directories also returns false for a folder
  // that already exists.
  if (std::filesystem::is_directory(dir, ec)) return true;
  error = "cannot create folder " + dir + (ec ? ": " + ec.message() : ": a file is in the way");
  return false;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace rt::prefs_io
