#pragma once
// A JSON value held where the full JSON header is not wanted: copyable, and
// a null value when empty. Code that builds or reads values includes
// <nlohmann/json.hpp> itself.
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace rt {

using Json = nlohmann::json;

class JsonValue {
 public:
  JsonValue() = default;
  JsonValue(const Json& j);  // NOLINT: implicit, so a Json can be assigned
  JsonValue(const JsonValue& o);
  JsonValue(JsonValue&& o) noexcept;
  JsonValue& operator=(const JsonValue& o);
  JsonValue& operator=(JsonValue&& o) noexcept;
  ~JsonValue();

  bool IsNull() const;
  const Json& Get() const;  // a null value when empty

 private:
  std::unique_ptr<Json> v_;
};

bool JsonIsNull(const Json& j);
// The value as JSON text (for messages).
std::string JsonDump(const Json& j);
// "a string", "a list", ... (for messages).
std::string JsonTypeName(const Json& j);

}  // namespace rt
