#pragma once
// Value encodings shared by the back-ends: a typed JSON form (the plain file
// and --dump-store) and a compact binary form (the sealed payloads).
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/prefs/prefs.h"

namespace rt::prefs_codec {

// {"int": 3}, {"float": 0.5}, {"string": "x"}, {"bool": true}, {"vector2": [1, 2]}.
// Non-finite floats are written as "nan", "inf", "-inf".
nlohmann::json ValueToJson(const PrefsValue& value);
bool ValueFromJson(const nlohmann::json& j, PrefsValue& out, std::string& error);

// tag u8 | key length u32 | key | payload (little-endian).
void AppendEntry(std::string& out, const std::string& key, const PrefsValue& value);
void AppendU32(std::string& out, uint32_t v);

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ReadU32(uint32_t& v);
  bool ReadEntry(std::string& key, PrefsValue& value, std::string& error);
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  bool ReadBytes(size_t n, std::string_view& out);
  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace rt::prefs_codec
