/*
 * Converts preference values to typed JSON and to compact binary entries, and back. Both forms
 * depend on the order of the alternatives in PrefsValue: the index selects the JSON field name,
 * and index + 1 is the binary tag that ReadEntry switches on, so a change to the variant must be
 * matched here and in stored data. The JSON direction checks type and range and explains a refusal
 * in `error`. Binary entries are appended back to back to one string, and a Reader later walks
 * them in the same order.
 */
#include "engine/prefs/prefs_codec.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace rt::prefs_codec {
namespace {

using nlohmann::json;

// Non-finite values become strings because JSON has no number for them; nlohmann would write null,
// and the value could not be read back.
json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Shortest text that reads back as the same float, so the file shows 0.1, not 0.10000000149.
  char buf[32];
  // to_chars writes no terminating NUL, so r.ptr marks the end of the text for from_chars.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

// Leaves `out` untouched on failure. A finite number too large for a float, such as 1e300, is
// accepted and becomes FLT_MAX with its sign.
bool FloatFromJson(const json& j, float& out) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  // The shortest text of FLT_MAX reads back as a double just above it.
  out = std::fabs(d) <= FLT_MAX ? static_cast<float>(d) : std::copysign(FLT_MAX, static_cast<float>(d));
  return true;
}

uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float BitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace

json ValueToJson(const PrefsValue& value) {
  json j = json::object();
  switch (value.index()) {
    case 0: j["int"] = std::get<int>(value); break;
    case 1: j["float"] = FloatToJson(std::get<float>(value)); break;
    case 2: j["string"] = std::get<std::string>(value); break;
    case 3: j["bool"] = std::get<bool>(value); break;
    case 4: {
      Vec2 v = std::get<Vec2>(value);
      j["vector2"] = json::array({FloatToJson(v.x), FloatToJson(v.y)});
      break;
    }
  }
  return j;
}

// `out` changes only on success, so a caller can keep a default in it. An empty object or one with
// two fields is refused, as the type would be missing or ambiguous.
bool ValueFromJson(const json& j, PrefsValue& out, std::string& error) {
  if (!j.is_object() || j.size() != 1) {
    error = "expected an object with one type field (int, float, string, bool, vector2)";
    return false;
  }
  const std::string& type = j.begin().key();
  const json& v = j.begin().value();
  if (type == "int") {
    if (v.is_number_integer()) {
      // Unsigned numbers are compared as uint64_t first: 18446744073709551615 read as int64_t
      // would turn into -1 and seem to fit. A value like 3.0 never gets here, since nlohmann
      // stores it as a float.
      bool fits = v.is_number_unsigned()
                      ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                      : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                            v.get<int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        out.emplace<int>(static_cast<int>(v.get<int64_t>()));
        return true;
      }
    }
    error = "\"int\" needs a whole number in the 32-bit range";
    return false;
  }
  if (type == "float") {
    float f = 0;
    if (FloatFromJson(v, f)) {
      out.emplace<float>(f);
      return true;
    }
    error = "\"float\" needs a number (or \"nan\", \"inf\", \"-inf\")";
    return false;
  }
  if (type == "string") {
    if (v.is_string()) {
      out.emplace<std::string>(v.get<std::string>());
      return true;
    }
    error = "\"string\" needs a text";
    return false;
  }
  if (type == "bool") {
    if (v.is_boolean()) {
      out.emplace<bool>(v.get<bool>());
      return true;
    }
    error = "\"bool\" needs true or false";
    return false;
  }
  if (type == "vector2") {
    float x = 0, y = 0;
    if (v.is_array() && v.size() == 2 && FloatFromJson(v[0], x) && FloatFromJson(v[1], y)) {
      out.emplace<Vec2>(x, y);
      return true;
    }
    error = "\"vector2\" needs [x, y]";
    return false;
  }
  error = "unknown type \"" + type + "\"";
  return false;
}

// Lowest byte first on every platform: 0x01020304 is stored as 04 03 02 01.
void AppendU32(std::string& out, uint32_t v) {
  char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
               static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
  out.append(b, 4);
}

void AppendEntry(std::string& out, const std::string& key, const PrefsValue& value) {
  // An int 7 under the key "hp" takes 11 bytes: tag 01, length 02 00 00 00, the two key bytes,
  // then 07 00 00 00.
  out.push_back(static_cast<char>(value.index() + 1));
  AppendU32(out, static_cast<uint32_t>(key.size()));
  out.append(key);
  switch (value.index()) {
    case 0: AppendU32(out, static_cast<uint32_t>(std::get<int>(value))); break;
    // The raw bits keep the float exact, including NaN and negative zero.
    case 1: AppendU32(out, FloatBits(std::get<float>(value))); break;
    case 2: {
      const auto& s = std::get<std::string>(value);
      AppendU32(out, static_cast<uint32_t>(s.size()));
      out.append(s);
      break;
    }
    case 3: out.push_back(std::get<bool>(value) ? 1 : 0); break;
    case 4: {
      Vec2 v = std::get<Vec2>(value);
      AppendU32(out, FloatBits(v.x));
      AppendU32(out, FloatBits(v.y));
      break;
    }
  }
}

bool Reader::ReadBytes(size_t n, std::string_view& out) {
  // Subtracting cannot wrap because pos_ never passes the end, while pos_ + n could overflow for a
  // huge stored length. On failure the position stays put.
  if (bytes_.size() - pos_ < n) return false;
  out = bytes_.substr(pos_, n);
  pos_ += n;
  return true;
}

bool Reader::ReadU32(uint32_t& v) {
  std::string_view b;
  if (!ReadBytes(4, b)) return false;
  // Going through unsigned char matters where char is signed: 0xff would otherwise widen to
  // 0xffffffff and overwrite the higher bytes.
  v = static_cast<uint32_t>(static_cast<unsigned char>(b[0])) |
      static_cast<uint32_t>(static_cast<unsigned char>(b[1])) << 8 |
      static_cast<uint32_t>(static_cast<unsigned char>(b[2])) << 16 |
      static_cast<uint32_t>(static_cast<unsigned char>(b[3])) << 24;
  return true;
}

// On failure `key` may already be replaced and the position may be inside the entry, so reading
// can't resume from there; `value` is still unchanged.
bool Reader::ReadEntry(std::string& key, PrefsValue& value, std::string& error) {
  size_t start = pos_;
  // Reports where the entry began, not the byte at which reading stopped.
  auto fail = [&](const char* why) {
    error = std::string(why) + " at byte " + std::to_string(start);
    return false;
  };
  std::string_view tag, text;
  uint32_t n = 0, a = 0, b = 0;
  if (!ReadBytes(1, tag)) return fail("entry cut short");
  if (!ReadU32(n) || !ReadBytes(n, text)) return fail("entry key cut short");
  key.assign(text);
  switch (static_cast<unsigned char>(tag[0])) {
    case 1:
      if (!ReadU32(a)) return fail("int cut short");
      value.emplace<int>(static_cast<int>(a));
      return true;
    case 2:
      if (!ReadU32(a)) return fail("float cut short");
      value.emplace<float>(BitsFloat(a));
      return true;
    case 3:
      // `n` and `text` can be reused here because the key was already copied out of the view.
      if (!ReadU32(n) || !ReadBytes(n, text)) return fail("string cut short");
      value.emplace<std::string>(text);
      return true;
    case 4:
      if (!ReadBytes(1, text)) return fail("bool cut short");
      if (text[0] != 0 && text[0] != 1) return fail("bad bool");
      value.emplace<bool>(text[0] == 1);
      return true;
    case 5:
      if (!ReadU32(a) || !ReadU32(b)) return fail("vector2 cut short");
      value.emplace<Vec2>(BitsFloat(a), BitsFloat(b));
      return true;
  }
  return fail("unknown value type");
}

}  // namespace rt::prefs_codec
