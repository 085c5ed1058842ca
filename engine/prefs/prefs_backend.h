#pragma once
// The file format behind one PrefsKind. The store owns the map and the file
// handling; a back-end only turns the map into bytes and back.
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_seal.h"

namespace rt {

class PrefsBackend {
 public:
  using Entries = std::map<std::string, PrefsValue>;
  virtual ~PrefsBackend() = default;

  // False (with `why`) when this back-end cannot read or write its files at
  // all this session (no sealing key); the store then keeps to memory and
  // leaves the files alone.
  virtual bool Usable(std::string& why) const { (void)why; return true; }
  virtual bool Encode(const Entries& entries, std::string& out, std::string& error) = 0;
  // False with `error` (a short reason with the place) if the bytes are
  // damaged, of another format version, or were edited. `path` names the file
  // in log lines about single entries a back-end skips.
  virtual bool Decode(const std::string& bytes, const std::string& path, Entries& out, std::string& error) = 0;
  // Per-entry caches drop what changed.
  virtual void EntryChanged(const std::string& key) { (void)key; }
  virtual void AllEntriesChanged() {}
};

std::unique_ptr<PrefsBackend> MakePlainPrefsBackend();
std::unique_ptr<PrefsBackend> MakeProtectedPrefsBackend(std::shared_ptr<const prefs_seal::Keys> keys);
std::unique_ptr<PrefsBackend> MakeProtectedFileBackend(std::shared_ptr<const prefs_seal::Keys> keys);

}  // namespace rt
