#pragma once
// Crash-safe file writes for the save store (POSIX).
#include <string>

namespace rt::prefs_io {

enum class ReadStatus { Ok, Missing, Failed };
ReadStatus ReadFile(const std::string& path, std::string& out, std::string& error);

// Writes `bytes` to path + ".tmp", syncs it and renames it over `path`, so a
// reader sees the old file or the new one, never a mix. When `backupPath` is
// given and `path` exists, the old file becomes the backup first; `path` stays
// in place throughout. The folder is synced last so the rename survives power loss.
// On success `error` may still hold a warning (backup not updated, folder not synced).
bool WriteFileAtomic(const std::string& path, const std::string& bytes, const std::string& backupPath,
                     std::string& error);

bool Rename(const std::string& from, const std::string& to, std::string& error);
bool Exists(const std::string& path);
// Creates the folder and its parents; false if it cannot, or `dir` is not a folder.
bool EnsureFolder(const std::string& dir, std::string& error);
std::string Join(const std::string& dir, const std::string& name);

}  // namespace rt::prefs_io
