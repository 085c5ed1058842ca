// The three file formats of the save store.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/prefs/prefs_codec.h"

namespace rt {
namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;
// 2 seals the set of entries as a whole, so a deleted entry is caught.
constexpr int kProtectedPrefsVersion = 2;
constexpr const char* kPlainFormat = "tilescape-prefs";
constexpr const char* kProtectedPrefsFormat = "tilescape-protected-prefs";
// Protected single file: magic, version (u32 LE), then the sealed payload. The
// payload repeats the header, which binds the version to the seal.
constexpr char kFileMagic[4] = {'T', 'S', 'S', 'F'};
constexpr size_t kFileHeaderBytes = 8;

std::string FileHeader() {
  std::string h(kFileMagic, sizeof kFileMagic);
  prefs_codec::AppendU32(h, kFormatVersion);
  return h;
}

// Parses a JSON store file and checks its header; returns its "entries" object.
const json* ParseJsonFile(const std::string& bytes, const char* format, int formatVersion, json& doc,
                          std::string& error) {
  try {
    doc = json::parse(bytes);
  } catch (const json::parse_error& e) {
    error = "not valid JSON at byte " + std::to_string(e.byte);
    return nullptr;
  } catch (const json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != format) {
    error = std::string("not a \"") + format + "\" file";
    return nullptr;
  }
  if (!doc.contains("version") || doc["version"] != formatVersion) {
    error = "format version " + (doc.contains("version") ? doc["version"].dump() : std::string("missing")) +
            ", expected " + std::to_string(formatVersion);
    return nullptr;
  }
  auto it = doc.find("entries");
  if (it == doc.end() || !it->is_object()) {
    error = "no \"entries\" object";
    return nullptr;
  }
  return &*it;
}

// A readable file a player may edit. A single bad entry is skipped with a
// warning; the rest of the file still loads.
class PlainPrefsBackend final : public PrefsBackend {
 public:
  bool Encode(const Entries& entries, std::string& out, std::string& error) override {
    (void)error;
    json list = json::object();
    for (const auto& [key, value] : entries) list[key] = prefs_codec::ValueToJson(value);
    json doc = {{"format", kPlainFormat}, {"version", kFormatVersion}, {"entries", std::move(list)}};
    // Text that is not UTF-8 cannot be JSON; such bytes are written as U+FFFD.
    out = doc.dump(1, ' ', false, json::error_handler_t::replace);
    out += '\n';
    return true;
  }

  bool Decode(const std::string& bytes, const std::string& path, Entries& out, std::string& error) override {
    json doc;
    const json* list = ParseJsonFile(bytes, kPlainFormat, kFormatVersion, doc, error);
    if (!list) return false;
    for (auto it = list->begin(); it != list->end(); ++it) {
      PrefsValue value;
      std::string why;
      if (prefs_codec::ValueFromJson(it.value(), value, why))
        out.emplace(it.key(), std::move(value));
      else
        LogWarning("prefs: {}: entry \"{}\" skipped: {}", path, it.key(), why);
    }
    return true;
  }
};

// The two sealed back-ends share their key and what makes them usable.
class SealedBackend : public PrefsBackend {
 public:
  explicit SealedBackend(std::shared_ptr<const prefs_seal::Keys> keys) : keys_(std::move(keys)) {}

  bool Usable(std::string& why) const override {
    if (keys_) return true;
    why = "no sealing key";
    return false;
  }

 protected:
  std::shared_ptr<const prefs_seal::Keys> keys_;
};

// Each entry sealed on its own, together with its name, under a keyed hash of
// the name. Sealed forms are cached, so a flush reseals only what changed.
class ProtectedPrefsBackend final : public SealedBackend {
 public:
  using SealedBackend::SealedBackend;

  bool Encode(const Entries& entries, std::string& out, std::string& error) override {
    (void)error;
    std::vector<const Sealed*> list;
    list.reserve(entries.size());
    std::string plain;
    for (const auto& [key, value] : entries) {
      auto it = cache_.find(key);
      if (it == cache_.end()) {
        plain.clear();
        prefs_codec::AppendEntry(plain, key, value);
        it = cache_.emplace(key, Sealed{keys_->NameHash(key), prefs_seal::ToBase64(keys_->Seal(plain))}).first;
      }
      list.push_back(&it->second);
    }
    std::sort(list.begin(), list.end(), [](const Sealed* a, const Sealed* b) { return a->nameHash < b->nameHash; });
    listing_.clear();
    for (const Sealed* e : list) AppendListing(listing_, e->nameHash, e->box);
    // Hex and base64 need no escaping, so the JSON is written directly.
    out = std::string("{\n \"format\": \"") + kProtectedPrefsFormat + "\",\n \"version\": " +
          std::to_string(kProtectedPrefsVersion) + ",\n \"set\": \"" + keys_->SetHash(listing_) +
          "\",\n \"entries\": {";
    for (size_t i = 0; i < list.size(); ++i) {
      out += i ? ",\n  \"" : "\n  \"";
      out += list[i]->nameHash;
      out += "\": \"";
      out += list[i]->box;
      out += '"';
    }
    out += list.empty() ? "}\n}\n" : "\n }\n}\n";
    return true;
  }

  bool Decode(const std::string& bytes, const std::string& path, Entries& out, std::string& error) override {
    (void)path;
    cache_.clear();
    json doc;
    const json* list = ParseJsonFile(bytes, kProtectedPrefsFormat, kProtectedPrefsVersion, doc, error);
    if (!list) return false;
    // The set seal first: an entry deleted, added or rolled back on its own is damage.
    listing_.clear();
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (!it->is_string()) {
        error = "entry " + it.key() + ": not base64 text";
        return false;
      }
      AppendListing(listing_, it.key(), it->get_ref<const std::string&>());
    }
    auto set = doc.find("set");
    if (set == doc.end() || !set->is_string() || *set != keys_->SetHash(listing_)) {
      error = "the seal over the set of entries does not match (an entry removed, added or replaced, or another "
              "key than " + keys_->KeyFile() + ")";
      return false;
    }
    std::unordered_map<std::string, Sealed> cache;
    std::string sealed, plain, name;
    for (auto it = list->begin(); it != list->end(); ++it) {
      const std::string& hash = it.key();
      PrefsValue value;
      auto fail = [&](const char* why) {
        error = std::string("entry ") + hash + ": " + why;
        return false;
      };
      if (!it->is_string() || !prefs_seal::FromBase64(it->get_ref<const std::string&>(), sealed))
        return fail("not base64 text");
      if (!keys_->Open(sealed, plain)) return fail("seal check failed (damaged or edited)");
      prefs_codec::Reader reader(plain);
      std::string why;
      if (!reader.ReadEntry(name, value, why) || !reader.AtEnd()) return fail("malformed content");
      // The hash must match the sealed name, or sealed values were moved between entries.
      if (keys_->NameHash(name) != hash) return fail("sealed under another name");
      cache.emplace(name, Sealed{hash, it->get<std::string>()});
      out.emplace(std::move(name), std::move(value));
    }
    cache_ = std::move(cache);
    return true;
  }

  void EntryChanged(const std::string& key) override { cache_.erase(key); }
  void AllEntriesChanged() override { cache_.clear(); }

 private:
  struct Sealed {
    std::string nameHash;
    std::string box;  // base64 of nonce | tag | ciphertext
  };
  static void AppendListing(std::string& out, const std::string& hash, const std::string& box) {
    out += hash;
    out += ':';
    out += box;
    out += '\n';
  }
  std::unordered_map<std::string, Sealed> cache_;  // entry name -> sealed form of its current value
  std::string listing_;                            // reused between flushes
};

// The whole map in one sealed payload: header | count u32 | entries.
class ProtectedFileBackend final : public SealedBackend {
 public:
  using SealedBackend::SealedBackend;

  bool Encode(const Entries& entries, std::string& out, std::string& error) override {
    (void)error;
    const std::string header = FileHeader();
    plain_.clear();
    plain_ += header;
    prefs_codec::AppendU32(plain_, static_cast<uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) prefs_codec::AppendEntry(plain_, key, value);
    out.reserve(header.size() + plain_.size() + 64);
    out = header;
    out += keys_->Seal(plain_);
    return true;
  }

  bool Decode(const std::string& bytes, const std::string& path, Entries& out, std::string& error) override {
    (void)path;
    if (bytes.size() < kFileHeaderBytes) {
      error = "cut short (" + std::to_string(bytes.size()) + " bytes)";
      return false;
    }
    if (bytes.compare(0, sizeof kFileMagic, kFileMagic, sizeof kFileMagic) != 0) {
      error = "not a save file of this game";
      return false;
    }
    uint32_t version = 0;
    prefs_codec::Reader header(std::string_view(bytes).substr(sizeof kFileMagic, 4));
    header.ReadU32(version);
    if (version != kFormatVersion) {
      error = "format version " + std::to_string(version) + ", expected " + std::to_string(kFormatVersion);
      return false;
    }
    std::string plain;
    if (!keys_->Open(std::string_view(bytes).substr(kFileHeaderBytes), plain)) {
      error = "seal check failed (cut short, damaged, edited, or sealed with another key than " + keys_->KeyFile() + ")";
      return false;
    }
    if (plain.compare(0, kFileHeaderBytes, bytes, 0, kFileHeaderBytes) != 0) {
      error = "sealed header does not match";
      return false;
    }
    prefs_codec::Reader reader(std::string_view(plain).substr(kFileHeaderBytes));
    uint32_t count = 0;
    if (!reader.ReadU32(count)) {
      error = "malformed content: no entry count";
      return false;
    }
    std::string name;
    for (uint32_t i = 0; i < count; ++i) {
      PrefsValue value;
      if (!reader.ReadEntry(name, value, error)) {
        error = "malformed content: " + error;
        return false;
      }
      out.insert_or_assign(name, std::move(value));
    }
    if (!reader.AtEnd()) {
      error = "malformed content: bytes after the last entry";
      return false;
    }
    return true;
  }

 private:
  std::string plain_;  // reused between flushes
};

}  // namespace

std::unique_ptr<PrefsBackend> MakePlainPrefsBackend() { return std::make_unique<PlainPrefsBackend>(); }
std::unique_ptr<PrefsBackend> MakeProtectedPrefsBackend(std::shared_ptr<const prefs_seal::Keys> keys) {
  return std::make_unique<ProtectedPrefsBackend>(std::move(keys));
}
std::unique_ptr<PrefsBackend> MakeProtectedFileBackend(std::shared_ptr<const prefs_seal::Keys> keys) {
  return std::make_unique<ProtectedFileBackend>(std::move(keys));
}

}  // namespace rt
