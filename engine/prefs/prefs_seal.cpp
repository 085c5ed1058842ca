/*
 * Manages the sealing key of an installation and uses it to encrypt, open and hash save data.
 * LoadOrCreateKeys reads two copies of a master key, repairs one from the other or makes a new
 * key, and derives three separate keys from it: one for Seal and Open, one for NameHash and one
 * for SetHash. The master itself is wiped afterwards and is not kept in Keys. libsodium must be
 * started before the rest runs, which LoadOrCreateKeys does first.
 */
#include "engine/prefs/prefs_seal.h"

#include <sodium.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_io.h"

namespace rt::prefs_seal {
namespace {

constexpr const char* kKeyFormat = "tilescape-prefs-key";
constexpr int kKeyVersion = 2;  // 2 adds the checksum
constexpr size_t kMasterBytes = crypto_kdf_KEYBYTES;
// The Keys class declares its arrays as 32 bytes without including sodium.h, so the sizes are
// checked here.
static_assert(crypto_secretbox_KEYBYTES == 32 && crypto_generichash_KEYBYTES <= 32);
constexpr size_t kNameHashBytes = 16;

bool InitSodium() {
  // The static runs once, so a failure is logged once and remembered. sodium_init returns 1 when
  // it was already started, which also counts as success.
  static const bool ok = [] {
    if (sodium_init() >= 0) return true;
    LogError("prefs: libsodium failed to start; protected saves are off");
    return false;
  }();
  return ok;
}

// Checksum of a master key (hex), so one changed digit is caught in the key file itself.
std::string KeyCheck(const unsigned char* master) {
  unsigned char h[8];
  crypto_generichash(h, sizeof h, master, kMasterBytes, nullptr, 0);
  char hex[sizeof h * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, h, sizeof h);
  return hex;
}

// The master key from the key file; false with `why` when the file is not a usable key file.
// `old` is set for a file of the first version (no checksum), to be written again.
bool ParseKeyFile(const std::string& text, unsigned char* master, bool& old, std::string& why) try {
  // With exceptions off, bad JSON comes back as a discarded value. The catch below is still
  // needed: value() throws when a field has the wrong type, such as a number for "format".
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not JSON";
    return false;
  }
  if (j.value("format", "") != kKeyFormat) {
    why = "not a key file";
    return false;
  }
  old = j.contains("version") && j["version"] == 1;
  // contains is checked first because operator[] on a missing field would insert a null.
  if (!old && (!j.contains("version") || j["version"] != kKeyVersion)) {
    why = "format version " + (j.contains("version") ? j["version"].dump() : "missing") + ", expected " +
          std::to_string(kKeyVersion);
    return false;
  }
  std::string hex = j.value("key", "");
  size_t len = 0;
  // No end pointer is passed, so sodium_hex2bin fails unless the whole text is hex; with no ignore
  // list, separators are refused too.
  if (hex.size() != kMasterBytes * 2 ||
      sodium_hex2bin(master, kMasterBytes, hex.data(), hex.size(), nullptr, &len, nullptr) != 0 ||
      len != kMasterBytes) {
    why = "key is not 64 hex digits";
    return false;
  }
  // 64 valid digits can still be the wrong ones, which only the checksum shows. First-version
  // files have none to compare.
  if (!old && j.value("check", "") != KeyCheck(master)) {
    why = "key does not match its checksum (changed or damaged)";
    return false;
  }
  return true;
} catch (const nlohmann::json::exception& e) {
  why = e.what();
  return false;
}

bool StoreKeyFile(const std::string& path, const unsigned char* master, std::string& error) {
  char hex[kMasterBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, master, kMasterBytes);
  nlohmann::json j = {{"format", kKeyFormat},
                      {"version", kKeyVersion},
                      {"note", "Sealing key of this installation's saves. Without it they cannot be read."},
                      {"key", hex},
                      {"check", KeyCheck(master)}};
  sodium_memzero(hex, sizeof hex);
  std::string text = j.dump(1) + "\n";
  // No backup path is given, because the caller stores the second copy of the key under its own
  // name.
  bool ok = prefs_io::WriteFileAtomic(path, text, "", error);
  sodium_memzero(text.data(), text.size());
  return ok;
}

// One copy of the key on disk.
struct KeyCopy {
  std::string path;
  prefs_io::ReadStatus status = prefs_io::ReadStatus::Missing;
  bool ok = false, old = false;
  unsigned char master[kMasterBytes] = {};
  std::string why;

  explicit KeyCopy(std::string p) : path(std::move(p)) {
    std::string text;
    status = prefs_io::ReadFile(path, text, why);
    if (status == prefs_io::ReadStatus::Ok) ok = ParseKeyFile(text, master, old, why);
    sodium_memzero(text.data(), text.size());
  }
  ~KeyCopy() { sodium_memzero(master, sizeof master); }
  std::string Problem() const { return status == prefs_io::ReadStatus::Missing ? "missing" : why; }
};

}  // namespace

Keys::~Keys() {
  // sodium_memzero is used because the compiler may drop a plain memset on memory that is about to
  // go away.
  sodium_memzero(seal_, sizeof seal_);
  sodium_memzero(name_, sizeof name_);
  sodium_memzero(set_, sizeof set_);
}

std::string Keys::Seal(std::string_view plain) const {
  // Room for the 24-byte nonce, the 16-byte tag and the text: 5 bytes of plain text give 45 sealed
  // bytes.
  std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), nonce, seal_);
  return out;
}

bool Keys::Open(std::string_view sealed, std::string& plain) const {
  constexpr size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // Must come before the subtraction below, which would wrap to a huge size for shorter input.
  if (sealed.size() < kOverhead) return false;
  // `plain` is overwritten even when opening fails, so use it only after a true result.
  plain.assign(sealed.size() - kOverhead, '\0');
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
  return crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                    nonce + crypto_secretbox_NONCEBYTES, sealed.size() - crypto_secretbox_NONCEBYTES,
                                    nonce, seal_) == 0;
}

// Unlike Seal, this uses no nonce: the same name under the same key gives the same 32 hex digits,
// so an entry can be found by its hash. Changing the length or the key would orphan stored names.
std::string Keys::NameHash(std::string_view name) const {
  unsigned char h[kNameHashBytes];
  crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(name.data()), name.size(), name_,
                     sizeof name_);
  char hex[kNameHashBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, h, sizeof h);
  return hex;
}

// The hash depends on the exact bytes, so the same entries listed in a different order give a
// different result; callers need a fixed order.
std::string Keys::SetHash(std::string_view listing) const {
  unsigned char h[32];
  crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(listing.data()), listing.size(), set_,
                     sizeof set_);
  char hex[sizeof h * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, h, sizeof h);
  return hex;
}

std::shared_ptr<const Keys> LoadOrCreateKeys(const std::string& folder) {
  if (!InitSodium()) return nullptr;
  KeyCopy first(prefs_io::Join(folder, kPrefsKeyFileName));
  KeyCopy twin(prefs_io::Join(folder, kPrefsKeyTwinFileName));
  unsigned char master[kMasterBytes];
  bool haveKey = false;
  std::string error;
  // Writes `master`, captured by reference, so it may only be called once the good key has been
  // copied there.
  auto restore = [&](const KeyCopy& bad, const KeyCopy& good) {
    std::string werr;
    if (bad.status == prefs_io::ReadStatus::Ok) {  // read but unusable: kept for recovery by hand
      std::string moveError;
      prefs_io::Rename(bad.path, bad.path + ".damaged", moveError);
    }
    bool written = StoreKeyFile(bad.path, master, werr);
    std::string line = fmt::format("prefs: key file {} is {}; {}", bad.path, bad.Problem(),
                                   written ? "restored from " + good.path
                                           : "could not restore it from " + good.path + " (" + werr + ")");
    // A copy that is merely missing is what a kill between the two first writes leaves.
    if (bad.status == prefs_io::ReadStatus::Missing && written) Log("{}", line);
    else LogWarning("{}", line);
  };
  if (first.ok || twin.ok) {
    const KeyCopy& good = first.ok ? first : twin;
    const KeyCopy& other = first.ok ? twin : first;
    std::memcpy(master, good.master, kMasterBytes);
    haveKey = true;
    if (!other.ok) {
      restore(other, good);
    } else if (sodium_memcmp(first.master, twin.master, kMasterBytes) != 0) {
      // Both look sound: the first one is used; the other is left for recovery by hand.
      LogWarning("prefs: key files {} and {} hold different keys; using {}", first.path, twin.path, first.path);
    }
    if (good.old || (other.ok && other.old)) {
      // First-version files get their checksum.
      std::string werr;
      StoreKeyFile(first.path, master, werr);
      StoreKeyFile(twin.path, master, werr);
    }
  } else if (first.status == prefs_io::ReadStatus::Failed && twin.status != prefs_io::ReadStatus::Ok) {
    LogError("prefs: {}; protected saves stay in memory this session", first.why);
    return nullptr;
  } else if (twin.status == prefs_io::ReadStatus::Failed && first.status != prefs_io::ReadStatus::Ok) {
    LogError("prefs: {}; protected saves stay in memory this session", twin.why);
    return nullptr;
  }
  if (!haveKey) {
    // Separates a first start, where both files are missing and nothing is wrong, from the loss of
    // an existing key.
    bool anyOnDisk = first.status != prefs_io::ReadStatus::Missing || twin.status != prefs_io::ReadStatus::Missing;
    if (anyOnDisk) {
      // Keep the old files: with them the saves they sealed may still be recovered.
      std::string moveError;
      for (const KeyCopy* k : {&first, &twin})
        if (k->status == prefs_io::ReadStatus::Ok) prefs_io::Rename(k->path, k->path + ".damaged", moveError);
      LogError("prefs: key files {} ({}) and {} ({}) are unusable; moved aside as .damaged, making a new key; saves "
               "sealed with the old key will not open",
               first.path, first.Problem(), twin.path, twin.Problem());
    }
    randombytes_buf(master, sizeof master);
    // Both copies must be on disk before the key is used. If only the first is written, this start
    // returns null, and the next one finds that copy and restores the twin from it.
    if (!StoreKeyFile(first.path, master, error) || !StoreKeyFile(twin.path, master, error)) {
      sodium_memzero(master, sizeof master);
      LogError("prefs: cannot store the sealing key {} ({}); protected saves stay in memory this session",
               first.path, error);
      return nullptr;
    }
    Log("prefs: made a new sealing key {}", first.path);
  }
  auto keys = std::make_shared<Keys>();
  // The numbers 1, 2 and 3 and the 8-byte context are part of the stored format: changing either
  // yields other keys, and existing saves would no longer open or match their hashes.
  crypto_kdf_derive_from_key(keys->seal_, sizeof keys->seal_, 1, "tsprefs_", master);
  crypto_kdf_derive_from_key(keys->name_, sizeof keys->name_, 2, "tsprefs_", master);
  crypto_kdf_derive_from_key(keys->set_, sizeof keys->set_, 3, "tsprefs_", master);
  keys->keyFile_ = first.path;
  sodium_memzero(master, sizeof master);
  return keys;
}

std::string ToBase64(std::string_view bytes) {
  // The length macro counts a terminating NUL: 4 bytes need 8 characters, so 9 are reserved and
  // the last is cut off below.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

bool FromBase64(std::string_view text, std::string& bytes) {
  // An upper bound that the decoded length then trims: "AQIDBA==" has 8 characters, reserves 9
  // bytes and decodes to 4. As no end pointer is passed, trailing characters that aren't base64
  // make the decoding fail.
  bytes.assign(text.size() / 4 * 3 + 3, '\0');
  size_t len = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return false;
  bytes.resize(len);
  return true;
}

}  // namespace rt::prefs_seal
