#pragma once
// The key-value save store: one typed interface, three back-ends.
//
//   auto folder = rt::ResolveSaveFolder(saveDirArg);          // --save-dir, or the per-user folder
//   auto store = rt::OpenPrefsStore(rt::PrefsKind::ProtectedFile, *folder);
//   store->SetInt("CoinValue", 2000);                          // memory only
//   store->Tick(runtimeSeconds);                               // each frame: writes ~1 s after a change
//   store->Flush();                                            // on pause and quit
//
// Every type is stored by every back-end. Reads never fail: a missing key, or a
// key that holds another type, yields the caller's default. Nothing here throws;
// damaged files and failed writes are logged with the file's path.
//
// The map is encoded on the calling thread and written by a background writer
// (prefs_writer.h), main file first, then the backup with the same bytes, so a
// frame never waits for the disk; Flush() waits for the write to finish.
// The store itself is main loop only (not thread-safe).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace rt {

enum class PrefsKind {
  PlainPrefs,      // readable JSON file
  ProtectedPrefs,  // JSON map, each entry sealed on its own
  ProtectedFile,   // the whole map sealed in one file
};
const char* PrefsKindName(PrefsKind kind);

// Index order is the stored type tag; append only.
using PrefsValue = std::variant<int, float, std::string, bool, Vec2>;

class PrefsBackend;  // the file format of one kind (prefs_backend.h)
class PrefsWriter;   // the background disk writer (prefs_writer.h)

class PrefsStore {
 public:
  // A change is written out once it is this old (seconds of the Tick clock).
  static constexpr double kAutoFlushDelay = 1.0;

  ~PrefsStore();  // writes pending changes
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  PrefsKind Kind() const { return kind_; }
  // The main file of this store.
  const std::string& Path() const { return path_; }

  bool HasKey(const std::string& key) const { return entries_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  size_t Count() const { return entries_.size(); }
  std::vector<std::string> Keys() const;  // sorted

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  bool GetBool(const std::string& key, bool defaultValue = false) const;
  Vec2 GetVector2(const std::string& key, Vec2 defaultValue = {}) const;
  std::optional<PrefsValue> Get(const std::string& key) const;

  void SetInt(const std::string& key, int value) { Put(key, PrefsValue(std::in_place_type<int>, value)); }
  void SetFloat(const std::string& key, float value) { Put(key, PrefsValue(std::in_place_type<float>, value)); }
  void SetString(const std::string& key, const std::string& value) {
    Put(key, PrefsValue(std::in_place_type<std::string>, value));
  }
  void SetBool(const std::string& key, bool value) { Put(key, PrefsValue(std::in_place_type<bool>, value)); }
  void SetVector2(const std::string& key, Vec2 value) { Put(key, PrefsValue(std::in_place_type<Vec2>, value)); }

  // Writes the files now if anything changed since the last write, and waits
  // until the write (and any already under way) is on disk. False when it
  // failed; the changes stay pending. The first failure in a row is logged.
  bool Flush();
  // Called every frame with the loop's clock: once a change is kAutoFlushDelay
  // old, hands a snapshot to the writer and returns at once. A failed write is
  // logged once and retried quietly after the same delay.
  void Tick(double nowSeconds);
  // Changes not yet handed to the writer, or a write still under way.
  bool IsDirty() const;
  // Waits for a write under way (tests, tools).
  void WaitForWriter();
  // True from a failed write (or a store that cannot write at all) to the next
  // good one.
  bool WritesFailing() const { return failing_; }
  // Called once per run of failed writes, with the reason, so the game can
  // tell the player that progress is not being saved.
  void SetWriteProblemHandler(std::function<void(const std::string& why)> handler) {
    problemHandler_ = std::move(handler);
  }
  // Tests: runs on the writer thread before each write.
  void SetBeforeWriteHookForTests(std::function<void()> hook);

  // {"kind": ..., "file": ..., "entries": {key: {"int": 3}, ...}} for --dump-store.
  // Texts are raw bytes: dump with nlohmann::json::error_handler_t::replace.
  nlohmann::json DumpJson() const;

 private:
  friend std::unique_ptr<PrefsStore> OpenPrefsStore(PrefsKind kind, const std::string& folder);
  using Entries = std::map<std::string, PrefsValue>;
  enum class LoadResult { Loaded, Missing, Damaged };

  PrefsStore(PrefsKind kind, const std::string& folder, std::unique_ptr<PrefsBackend> backend);
  // Loads the main file, else its backup, else starts empty.
  void Open();
  LoadResult TryLoad(const std::string& file, Entries& out, std::string& why);
  void Put(const std::string& key, PrefsValue value);
  void MarkDirty();
  // Encodes the map and hands it to the writer; false (with `error`) if it cannot.
  bool Submit(std::string& error);
  // Takes in a finished write: a failure makes the changes pending again.
  void TakeResult(bool ok, const std::string& error, const std::string& warning, uint64_t generation);
  void WriteFailed(const std::string& why);

  PrefsKind kind_;
  std::string path_;
  std::unique_ptr<PrefsBackend> backend_;
  std::unique_ptr<PrefsWriter> writer_;
  Entries entries_;
  bool dirty_ = false;
  uint64_t submitted_ = 0;  // generation of the newest snapshot handed to the writer
  uint64_t taken_ = 0;      // generation of the newest result taken in
  std::optional<double> changeSeen_;  // Tick time at which the pending change was first seen
  bool failing_ = false;
  std::function<void(const std::string&)> problemHandler_;
};

// Opens (or starts) the store of `kind` in `folder`. Never null: when the files
// cannot be read the store starts empty and says so in the log.
std::unique_ptr<PrefsStore> OpenPrefsStore(PrefsKind kind, const std::string& folder);

// The file a back-end keeps in the save folder (the backup adds ".bak").
std::string PrefsFileName(PrefsKind kind);
// The per-installation sealing key file of the protected back-ends, and its twin.
inline constexpr const char* kPrefsKeyFileName = "prefs.key";
inline constexpr const char* kPrefsKeyTwinFileName = "prefs.key.bak";

// The save folder: `explicitDir` (--save-dir) if given, else `platformDir` (a
// folder the platform layer supplies) if given, else $XDG_DATA_HOME/tilescape,
// else ~/.local/share/tilescape. Created if missing; nullopt (with an error
// line) when it cannot be.
std::optional<std::string> ResolveSaveFolder(const std::string& explicitDir,
                                             const std::string& platformDir = {});

}  // namespace rt
