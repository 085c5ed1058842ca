/*
 * Gives tests an asset source backed by string maps, so files can be added, removed or made
 * unreadable between loads. The constructor hands the source to assets and keeps a plain pointer,
 * through which later edits change what Read and List answer.
 */
#pragma once
// An in-memory asset folder for tests; installed for the lifetime of the object.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace rt::test {

class MemoryAssets {
 public:
  MemoryAssets() {
    auto src = std::make_unique<Source>();
    source_ = src.get();
    assets::SetSource(std::move(src));
  }
  // Leaves no source installed; the one that was there before is not restored.
  ~MemoryAssets() { assets::SetSource(nullptr); }
  void Put(const std::string& path, std::string text) { source_->files[path] = std::move(text); }
  void Remove(const std::string& path) { source_->files.erase(path); }
  // Listed but not readable (a file that vanished or cannot be opened).
  void PutUnreadable(const std::string& path) { source_->unreadable[path] = true; }

 private:
  struct Source : AssetSource {
    std::map<std::string, std::string> files;
    std::map<std::string, bool> unreadable;
    std::optional<std::string> Read(const std::string& path) override {
      // Checked first, so a path in both maps is listed once but cannot be read.
      if (unreadable.count(path)) return std::nullopt;
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    }
    std::vector<std::string> List(const std::string& dir, const std::string& suffix) override {
      std::vector<std::string> out;
      // The slash keeps "strings" from matching a path such as "strings2/a.json".
      auto match = [&](const std::string& p) {
        return p.rfind(dir + "/", 0) == 0 && p.size() >= suffix.size() &&
               p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0;
      };
      for (auto& [p, t] : files)
        if (match(p)) out.push_back(p);
      for (auto& [p, b] : unreadable)
        if (match(p) && !files.count(p)) out.push_back(p);
      std::sort(out.begin(), out.end());
      return out;
    }
  };
  // Not owned: assets holds the unique_ptr, so use this only while that source stays installed.
  Source* source_;
};

}  // namespace rt::test
