/*
 * Keeps typed entries in a map in memory and saves them as snapshots of the whole map. Put and the
 * delete methods change the map, tell the back-end what changed and mark the store dirty; Tick or
 * Flush later has Submit encode the map and hand the bytes to the writer. The writer's result
 * returns through Poll or Wait to TakeResult, which marks the store dirty again if the newest
 * snapshot failed. OpenPrefsStore loads the main file, or else its backup, before the caller gets
 * the store.
 */
#include "engine/prefs/prefs.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <exception>

#include "engine/core/log.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/prefs/prefs_codec.h"
#include "engine/prefs/prefs_io.h"
#include "engine/prefs/prefs_writer.h"

namespace rt {
namespace {

// Bitwise for floats, so NaN counts as unchanged and -0 as a change.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  // The types must match before std::get below, which throws on another alternative. An int 1 and
  // a float 1.0 therefore count as different.
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  if (auto* v = std::get_if<Vec2>(&a)) return std::memcmp(v, &std::get<Vec2>(b), sizeof(Vec2)) == 0;
  return a == b;
}

// Both maps iterate in key order, so one pass in step compares them; the size check keeps ib from
// running past the end of b.
bool SameEntries(const std::map<std::string, PrefsValue>& a, const std::map<std::string, PrefsValue>& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
    if (ia->first != ib->first || !SameValue(ia->second, ib->second)) return false;
  return true;
}

// Needs the exact stored type and converts nothing: an entry set as int 3 and read as float yields
// the default, not 3.0.
template <typename T>
T GetOr(const std::map<std::string, PrefsValue>& entries, const std::string& key, T defaultValue) {
  auto it = entries.find(key);
  if (it == entries.end()) return defaultValue;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

}  // namespace

const char* PrefsKindName(PrefsKind kind) {
  switch (kind) {
    case PrefsKind::PlainPrefs: return "PlainPrefs";
    case PrefsKind::ProtectedPrefs: return "ProtectedPrefs";
    case PrefsKind::ProtectedFile: return "ProtectedFile";
  }
  return "?";
}

// Each kind has its own name, so stores of different kinds can share a folder.
std::string PrefsFileName(PrefsKind kind) {
  switch (kind) {
    case PrefsKind::PlainPrefs: return "prefs.json";
    case PrefsKind::ProtectedPrefs: return "protected_prefs.json";
    case PrefsKind::ProtectedFile: return "save.dat";
  }
  return "prefs.json";
}

PrefsStore::PrefsStore(PrefsKind kind, const std::string& folder, std::unique_ptr<PrefsBackend> backend)
    : kind_(kind),
      path_(prefs_io::Join(folder, PrefsFileName(kind))),
      backend_(std::move(backend)),
      writer_(std::make_unique<PrefsWriter>(path_, path_ + ".bak")) {}

PrefsStore::~PrefsStore() {
  if (dirty_) Flush();
  else WaitForWriter();
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& e : entries_) keys.push_back(e.first);
  return keys;
}

void PrefsStore::DeleteKey(const std::string& key) {
  if (entries_.erase(key) == 0) return;
  // Tell the back-end about every change to the map, since it may hold encoded forms of entries.
  backend_->EntryChanged(key);
  MarkDirty();
}

void PrefsStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  backend_->AllEntriesChanged();
  MarkDirty();
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const { return GetOr(entries_, key, defaultValue); }
float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  return GetOr(entries_, key, defaultValue);
}
std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return GetOr(entries_, key, defaultValue);
}
bool PrefsStore::GetBool(const std::string& key, bool defaultValue) const { return GetOr(entries_, key, defaultValue); }
Vec2 PrefsStore::GetVector2(const std::string& key, Vec2 defaultValue) const {
  return GetOr(entries_, key, defaultValue);
}

std::optional<PrefsValue> PrefsStore::Get(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

// The typed setters all end here. Setting the value an entry already holds returns early, so game
// code may set it every frame without causing a write.
void PrefsStore::Put(const std::string& key, PrefsValue value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    entries_.emplace(key, std::move(value));
  }
  // Without this, the per-entry sealing back-end would find the old sealed form in its cache and
  // write the previous value.
  backend_->EntryChanged(key);
  MarkDirty();
}

// Leaves changeSeen_ alone, so further changes don't postpone a write: with changes first seen at
// 10.0 and again at 10.9, both go out at the first Tick from 11.0 on.
void PrefsStore::MarkDirty() { dirty_ = true; }

bool PrefsStore::IsDirty() const { return dirty_ || writer_->Busy(); }

void PrefsStore::SetBeforeWriteHookForTests(std::function<void()> hook) {
  writer_->SetBeforeWriteHookForTests(std::move(hook));
}

// On failure dirty_ stays set, so the changes remain pending. On success it is cleared at the
// handover, before the disk write is known to have worked; TakeResult sets it again if that write
// fails.
bool PrefsStore::Submit(std::string& error) {
  if (!backend_->Usable(error)) return false;
  std::string bytes;
  // Turns an exception from encoding into an ordinary error, as callers are promised that nothing
  // throws.
  try {
    if (!backend_->Encode(entries_, bytes, error)) return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  submitted_ = writer_->Submit(std::move(bytes));
  dirty_ = false;
  // The next change starts a full delay of its own.
  changeSeen_.reset();
  return true;
}

void PrefsStore::WriteFailed(const std::string& why) {
  if (failing_) return;  // said once; retried quietly
  // Set before the handler runs, so a handler that triggers another failing write gets no second
  // call.
  failing_ = true;
  LogError("prefs: cannot write {}: {}; progress stays in memory and is written as soon as it can be", path_, why);
  if (problemHandler_) problemHandler_(why);
}

// Acts on each generation at most once, whether Poll or Wait delivers it. If snapshot 5 is
// submitted when the result of 4 arrives, 4 only has its warning logged, because 5 holds the whole
// map.
void PrefsStore::TakeResult(bool ok, const std::string& error, const std::string& warning, uint64_t generation) {
  if (generation == 0 || generation <= taken_) return;
  taken_ = generation;
  if (!warning.empty()) LogWarning("prefs: {}: {}", path_, warning);
  // An older snapshot's fate does not matter once a newer one is on its way.
  if (generation != submitted_) return;
  if (!ok) {
    dirty_ = true;  // the map still holds everything; write it again later
    changeSeen_.reset();
    WriteFailed(error);
    return;
  }
  if (failing_) Log("prefs: {} is written again", path_);
  failing_ = false;
}

void PrefsStore::WaitForWriter() {
  PrefsWriter::Result r = writer_->Wait();
  TakeResult(r.ok, r.error, r.warning, r.generation);
}

// Waits even when nothing is dirty, so a snapshot handed over by an earlier Tick is settled too. A
// failed write sets dirty_ again in TakeResult, which is what the return value reports.
bool PrefsStore::Flush() {
  if (dirty_) {
    std::string error;
    if (!Submit(error)) {
      WriteFailed(error);
      return false;
    }
  }
  WaitForWriter();
  return !dirty_;
}

void PrefsStore::Tick(double nowSeconds) {
  // Polled before the dirty check, so a write that failed starts its retry delay in this same
  // call.
  if (auto r = writer_->Poll()) TakeResult(r->ok, r->error, r->warning, r->generation);
  if (!dirty_) return;
  // A clock that runs backwards restarts the delay; otherwise the write could wait until the clock
  // caught up with the old time.
  if (!changeSeen_ || nowSeconds < *changeSeen_) {
    changeSeen_ = nowSeconds;
    return;
  }
  if (nowSeconds - *changeSeen_ < kAutoFlushDelay) return;
  std::string error;
  if (!Submit(error)) {
    WriteFailed(error);
    // Starts the delay again; without it every later frame would encode and fail anew.
    changeSeen_ = nowSeconds;
  }
}

nlohmann::json PrefsStore::DumpJson() const {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : entries_) entries[key] = prefs_codec::ValueToJson(value);
  return {{"kind", PrefsKindName(kind_)}, {"file", path_}, {"entries", std::move(entries)}};
}

// A file that exists but can't be read counts as Damaged, not Missing, so Open doesn't mistake it
// for a first run.
PrefsStore::LoadResult PrefsStore::TryLoad(const std::string& file, Entries& out, std::string& why) {
  out.clear();
  std::string bytes;
  switch (prefs_io::ReadFile(file, bytes, why)) {
    case prefs_io::ReadStatus::Missing: return LoadResult::Missing;
    case prefs_io::ReadStatus::Failed: return LoadResult::Damaged;
    case prefs_io::ReadStatus::Ok: break;
  }
  try {
    if (backend_->Decode(bytes, file, out, why)) return LoadResult::Loaded;
  } catch (const std::exception& e) {
    why = e.what();
  }
  // A decoder may have added entries before it failed; none of them may reach the caller.
  out.clear();
  return LoadResult::Damaged;
}

void PrefsStore::Open() {
  std::string why;
  // Checked before any file is touched: without a key, good sealed files would look damaged and be
  // renamed.
  if (!backend_->Usable(why)) {
    LogError("prefs: {} not opened: {}; changes stay in memory this session", path_, why);
    return;
  }
  // The backup is read first, so the main file, read last, is what a back-end's
  // cache of sealed entries holds when the main file is the one used.
  const std::string backup = path_ + ".bak";
  Entries mainEntries, backupEntries;
  std::string whyMain, whyBackup;
  LoadResult fromBackup = TryLoad(backup, backupEntries, whyBackup);
  LoadResult main = TryLoad(path_, mainEntries, whyMain);
  if (main == LoadResult::Loaded) {
    entries_ = std::move(mainEntries);
    if (fromBackup == LoadResult::Loaded) {
      // Different only when the process stopped between the two writes.
      if (!SameEntries(entries_, backupEntries)) MarkDirty();
    } else if (fromBackup == LoadResult::Missing) {
      // What a kill between the very first two writes leaves; nothing is lost.
      Log("prefs: backup {} is missing; it is written at the next flush", backup);
      MarkDirty();
    } else {
      LogWarning("prefs: backup {} is unusable ({}); it is written again at the next flush", backup, whyBackup);
      MarkDirty();
    }
    return;
  }
  if (main == LoadResult::Damaged) {
    // Set aside rather than overwrite: it may be a newer version's save, or recoverable by hand.
    std::string aside = path_ + ".damaged", moveError;
    // The rename is best effort. If it fails, the log line just leaves out the "kept as" part and
    // loading goes on with the backup.
    bool moved = prefs_io::Exists(path_) && prefs_io::Rename(path_, aside, moveError);
    LogWarning("prefs: {} is unusable ({}){}; trying the backup", path_, whyMain, moved ? "; kept as " + aside : "");
  }
  if (fromBackup == LoadResult::Loaded) {
    entries_ = std::move(backupEntries);
    // The main file was read after the backup, so cached forms may not belong to these entries;
    // dropping them makes the next encode build each one from the map.
    backend_->AllEntriesChanged();
    LogWarning("prefs: loaded the backup {}{}", backup, main == LoadResult::Missing ? " (" + path_ + " is missing)" : "");
    MarkDirty();  // write the main file again soon
    return;
  }
  // The store isn't marked dirty here, so a first run writes no file until something is set.
  if (main == LoadResult::Missing && fromBackup == LoadResult::Missing) {
    Log("prefs: no save yet at {}; starting empty", path_);
    return;
  }
  LogError("prefs: no usable save for {} ({}; backup {}: {}); starting with an empty store", path_,
           main == LoadResult::Missing ? std::string("missing") : whyMain, backup,
           fromBackup == LoadResult::Missing ? std::string("missing") : whyBackup);
}

// When the folder can't be made, the sealed kinds get null keys. Usable then fails, so Open leaves
// the files alone and the store works in memory only.
std::unique_ptr<PrefsStore> OpenPrefsStore(PrefsKind kind, const std::string& folder) {
  std::string error;
  bool folderOk = prefs_io::EnsureFolder(folder, error);
  if (!folderOk) LogError("prefs: {}", error);
  std::unique_ptr<PrefsBackend> backend;
  switch (kind) {
    case PrefsKind::PlainPrefs: backend = MakePlainPrefsBackend(); break;
    case PrefsKind::ProtectedPrefs:
      backend = MakeProtectedPrefsBackend(folderOk ? prefs_seal::LoadOrCreateKeys(folder) : nullptr);
      break;
    case PrefsKind::ProtectedFile:
      backend = MakeProtectedFileBackend(folderOk ? prefs_seal::LoadOrCreateKeys(folder) : nullptr);
      break;
  }
  // The constructor is private and open to this friend function, which std::make_unique couldn't
  // use.
  std::unique_ptr<PrefsStore> store(new PrefsStore(kind, folder, std::move(backend)));
  store->Open();
  return store;
}

// Only the first candidate that applies is tried: if an explicit folder can't be created, the
// result is nullopt rather than a save in some other place. An empty string counts as not given.
std::optional<std::string> ResolveSaveFolder(const std::string& explicitDir, const std::string& platformDir) {
  std::string dir;
  if (!explicitDir.empty()) {
    dir = explicitDir;
  } else if (!platformDir.empty()) {
    dir = platformDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    dir = prefs_io::Join(xdg, "tilescape");  // a relative XDG_DATA_HOME is to be ignored
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    dir = prefs_io::Join(home, ".local/share/tilescape");
  } else {
    LogError("prefs: no save folder: give --save-dir, or set XDG_DATA_HOME or HOME");
    return std::nullopt;
  }
  std::string error;
  if (!prefs_io::EnsureFolder(dir, error)) {
    LogError("prefs: {}", error);
    return std::nullopt;
  }
  return dir;
}

}  // namespace rt
