#include "engine/prefs/prefs_seal.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_io.h"

namespace rt::prefs_seal {
namespace {

constexpr const char* kKeyFormat = "tilescape-prefs-key";
constexpr int kKeyVersion = 1;
constexpr size_t kMasterBytes = crypto_kdf_KEYBYTES;
static_assert(crypto_secretbox_KEYBYTES == 32 && crypto_generichash_KEYBYTES <= 32);
constexpr size_t kNameHashBytes = 16;

bool InitSodium() {
  static const bool ok = [] {
    if (sodium_init() >= 0) return true;
    LogError("prefs: libsodium failed to start; protected saves are off");
    return false;
  }();
  return ok;
}

// The master key from the key file; false with `why` when the file is not a usable key file.
bool ParseKeyFile(const std::string& text, unsigned char* master, std::string& why) try {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not JSON";
    return false;
  }
  if (j.value("format", "") != kKeyFormat) {
    why = "not a key file";
    return false;
  }
  if (!j.contains("version") || j["version"] != kKeyVersion) {
    why = "format version " + (j.contains("version") ? j["version"].dump() : "missing") + ", expected " +
          std::to_string(kKeyVersion);
    return false;
  }
  std::string hex = j.value("key", "");
  size_t len = 0;
  if (hex.size() != kMasterBytes * 2 ||
      sodium_hex2bin(master, kMasterBytes, hex.data(), hex.size(), nullptr, &len, nullptr) != 0 ||
      len != kMasterBytes) {
    why = "key is not 64 hex digits";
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
                      {"key", hex}};
  sodium_memzero(hex, sizeof hex);
  std::string text = j.dump(1) + "\n";
  bool ok = prefs_io::WriteFileAtomic(path, text, "", error);
  sodium_memzero(text.data(), text.size());
  return ok;
}

}  // namespace

Keys::~Keys() {
  sodium_memzero(seal_, sizeof seal_);
  sodium_memzero(name_, sizeof name_);
}

std::string Keys::Seal(std::string_view plain) const {
  std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), nonce, seal_);
  return out;
}

bool Keys::Open(std::string_view sealed, std::string& plain) const {
  constexpr size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  if (sealed.size() < kOverhead) return false;
  plain.assign(sealed.size() - kOverhead, '\0');
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
  return crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                    nonce + crypto_secretbox_NONCEBYTES, sealed.size() - crypto_secretbox_NONCEBYTES,
                                    nonce, seal_) == 0;
}

std::string Keys::NameHash(std::string_view name) const {
  unsigned char h[kNameHashBytes];
  crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(name.data()), name.size(), name_,
                     sizeof name_);
  char hex[kNameHashBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, h, sizeof h);
  return hex;
}

std::shared_ptr<const Keys> LoadOrCreateKeys(const std::string& folder) {
  if (!InitSodium()) return nullptr;
  const std::string path = prefs_io::Join(folder, kPrefsKeyFileName);
  unsigned char master[kMasterBytes];
  std::string text, error;
  bool have = false;
  switch (prefs_io::ReadFile(path, text, error)) {
    case prefs_io::ReadStatus::Ok: {
      std::string why;
      have = ParseKeyFile(text, master, why);
      sodium_memzero(text.data(), text.size());
      if (!have) {
        // Keep the old file: with it the saves it sealed may still be recovered.
        std::string moveError;
        std::string aside = path + ".damaged";
        prefs_io::Rename(path, aside, moveError);
        LogError("prefs: key file {} is unusable ({}); moved to {}, making a new key, saves sealed with the old "
                 "key will not open",
                 path, why, aside);
      }
      break;
    }
    case prefs_io::ReadStatus::Missing:
      break;
    case prefs_io::ReadStatus::Failed:
      LogError("prefs: {}; protected saves stay in memory this session", error);
      return nullptr;
  }
  if (!have) {
    randombytes_buf(master, sizeof master);
    if (!StoreKeyFile(path, master, error)) {
      sodium_memzero(master, sizeof master);
      LogError("prefs: cannot store the sealing key {} ({}); protected saves stay in memory this session", path,
               error);
      return nullptr;
    }
    Log("prefs: made a new sealing key {}", path);
  }
  auto keys = std::make_shared<Keys>();
  crypto_kdf_derive_from_key(keys->seal_, sizeof keys->seal_, 1, "tsprefs_", master);
  crypto_kdf_derive_from_key(keys->name_, sizeof keys->name_, 2, "tsprefs_", master);
  sodium_memzero(master, sizeof master);
  return keys;
}

std::string ToBase64(std::string_view bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

bool FromBase64(std::string_view text, std::string& bytes) {
  bytes.assign(text.size() / 4 * 3 + 3, '\0');
  size_t len = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return false;
  bytes.resize(len);
  return true;
}

}  // namespace rt::prefs_seal
