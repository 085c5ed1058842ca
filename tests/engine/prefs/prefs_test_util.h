/*
 * Builds, copies and compares typed save values, and gives tests a scratch folder and a log
 * recorder to work with. A test can Fill a store from a Snapshot, Take a new Snapshot after
 * reloading, and check the two with Same, which goes through the bitwise SameValue. ReadBytes and
 * WriteBytes reach the raw files behind a store. TempFolder and LogRecorder undo their effects
 * when they go out of scope.
 */
#pragma once
// Shared helpers of the save store tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace prefs_test {

// Store values by type, short for the tables of cases.
inline rt::PrefsValue I(int v) { return rt::PrefsValue(std::in_place_type<int>, v); }
// in_place_type names the stored type outright, so int, float and bool values never convert into
// one another on the way in.
inline rt::PrefsValue F(float v) { return rt::PrefsValue(std::in_place_type<float>, v); }
inline rt::PrefsValue S(std::string v) { return rt::PrefsValue(std::in_place_type<std::string>, std::move(v)); }
inline rt::PrefsValue B(bool v) { return rt::PrefsValue(std::in_place_type<bool>, v); }
inline rt::PrefsValue V(float x, float y) { return rt::PrefsValue(std::in_place_type<rt::Vec2>, x, y); }

inline const rt::PrefsKind kAllKinds[] = {rt::PrefsKind::PlainPrefs, rt::PrefsKind::ProtectedPrefs,
                                          rt::PrefsKind::ProtectedFile};

// gtest uses the returned text as part of the test name, so it may hold just letters, digits and
// underscores and must differ for each kind.
inline std::string KindParamName(const testing::TestParamInfo<rt::PrefsKind>& info) {
  return rt::PrefsKindName(info.param);
}

struct TempFolder {
  std::string path;
  TempFolder() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/tilescape_prefs_XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal in ec instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name) const { return path + "/" + name; }
};

// Records log lines with their level, and keeps stderr quiet meanwhile.
class LogRecorder {
 public:
  LogRecorder() {
    rt::SetLogQuiet(true);
    previous_ = rt::SetLogSink([this](rt::LogLevel level, const std::string& s) { lines_.emplace_back(level, s); });
  }
  ~LogRecorder() {
    // Puts back the sink found at construction, so nested recorders must end in reverse order of
    // creation.
    rt::SetLogSink(std::move(previous_));
    rt::SetLogQuiet(false);
  }
  // The installed sink points at this object, so a copy would record nothing and would restore the
  // old sink a second time.
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  int Count(rt::LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.first == level;
    return n;
  }
  // Warnings and errors.
  int Problems() const { return Count(rt::LogLevel::Warning) + Count(rt::LogLevel::Error); }
  bool Has(rt::LogLevel level, const std::string& needle) const {
    for (auto& l : lines_)
      if (l.first == level && l.second.find(needle) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string s;
    for (auto& l : lines_) s += l.second + "\n";
    return s;
  }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::pair<rt::LogLevel, std::string>> lines_;
  rt::LogSink previous_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline void Set(rt::PrefsStore& store, const std::string& key, const rt::PrefsValue& value) {
  // The case numbers follow the order of the types in PrefsValue. If that order changes, std::get
  // throws on the mismatch, so change both together.
  switch (value.index()) {
    case 0: store.SetInt(key, std::get<int>(value)); break;
    case 1: store.SetFloat(key, std::get<float>(value)); break;
    case 2: store.SetString(key, std::get<std::string>(value)); break;
    case 3: store.SetBool(key, std::get<bool>(value)); break;
    case 4: store.SetVector2(key, std::get<rt::Vec2>(value)); break;
  }
}

// Exact equality: floats compare by bits, so NaN equals NaN and -0 differs from 0.
inline bool SameValue(const rt::PrefsValue& a, const rt::PrefsValue& b) {
  // Equal indexes are what let the std::get calls on b below succeed.
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  if (auto* v = std::get_if<rt::Vec2>(&a)) return std::memcmp(v, &std::get<rt::Vec2>(b), sizeof(rt::Vec2)) == 0;
  return a == b;
}

using Snapshot = std::map<std::string, rt::PrefsValue>;

inline Snapshot Take(const rt::PrefsStore& store) {
  Snapshot s;
  for (const auto& k : store.Keys()) s.emplace(k, *store.Get(k));
  return s;
}

inline bool Same(const Snapshot& a, const Snapshot& b) {
  // With equal sizes, finding each key of a in b is enough to prove that the key sets match.
  if (a.size() != b.size()) return false;
  for (auto& [k, v] : a) {
    auto it = b.find(k);
    if (it == b.end() || !SameValue(v, it->second)) return false;
  }
  return true;
}

// Writes on top of what the store holds; keys absent from the snapshot are not removed.
inline void Fill(rt::PrefsStore& store, const Snapshot& s) {
  for (auto& [k, v] : s) Set(store, k, v);
}

inline std::string Describe(const rt::PrefsStore& store) {
  // Indent -1 keeps the dump on one line, and the replace handler swaps invalid UTF-8 for a
  // replacement character where the default would throw.
  return store.DumpJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace prefs_test
