#pragma once
// Sealing for the protected back-ends (libsodium secretbox).
//
// This protects saves against casual editing only: the key is generated per
// installation and kept in a setting file beside the data, so anyone who reads
// both files can open the seal. It stops a player from bumping a number in a
// text editor, and detects damage; it is not a defence against a determined one.
#include <memory>
#include <string>
#include <string_view>

namespace rt::prefs_seal {

class Keys {
 public:
  Keys() = default;
  ~Keys();
  Keys(const Keys&) = delete;
  Keys& operator=(const Keys&) = delete;

  // nonce | tag | ciphertext, a fresh random nonce each call.
  std::string Seal(std::string_view plain) const;
  // False if `sealed` is cut short, damaged, edited or sealed with another key.
  bool Open(std::string_view sealed, std::string& plain) const;
  // Keyed hash of an entry name (hex), so stored names say nothing.
  std::string NameHash(std::string_view name) const;
  // Keyed hash (hex) sealing a whole list of entries, so none can go missing unseen.
  std::string SetHash(std::string_view listing) const;
  // The key files these keys came from, for messages.
  const std::string& KeyFile() const { return keyFile_; }

 private:
  friend std::shared_ptr<const Keys> LoadOrCreateKeys(const std::string& folder);
  unsigned char seal_[32] = {};
  unsigned char name_[32] = {};
  unsigned char set_[32] = {};
  std::string keyFile_;
};

// The installation's keys from <folder>/prefs.key, generated and stored on
// first start. The key is kept twice (prefs.key and prefs.key.bak), each with
// a checksum; a damaged or missing copy is restored from the other with a log
// line naming it. Null (with an error line) when no key can be read or stored:
// data sealed with a key that is not on disk could never be opened again.
std::shared_ptr<const Keys> LoadOrCreateKeys(const std::string& folder);

std::string ToBase64(std::string_view bytes);
bool FromBase64(std::string_view text, std::string& bytes);

}  // namespace rt::prefs_seal
