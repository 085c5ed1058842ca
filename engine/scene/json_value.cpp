/*
 * Stores a JSON value behind a pointer that stays empty for null, so an empty holder and a null
 * value read the same. Copies are deep, and the helper functions turn values into text for
 * messages.
 */
#include "engine/scene/json_value.h"

#include <nlohmann/json.hpp>

namespace rt {

JsonValue::JsonValue(const Json& j) {
  if (!j.is_null()) v_ = std::make_unique<Json>(j);
}
JsonValue::JsonValue(const JsonValue& o) : v_(o.v_ ? std::make_unique<Json>(*o.v_) : nullptr) {}
JsonValue::JsonValue(JsonValue&& o) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& o) {
  if (this != &o) v_ = o.v_ ? std::make_unique<Json>(*o.v_) : nullptr;
  return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& o) noexcept = default;
JsonValue::~JsonValue() = default;

bool JsonValue::IsNull() const { return !v_ || v_->is_null(); }

const Json& JsonValue::Get() const {
  // Shared by empty holders, so Get can return a reference without allocating.
  static const Json kNull;
  return v_ ? *v_ : kNull;
}

bool JsonIsNull(const Json& j) { return j.is_null(); }

// Indent -1 keeps the text on one line; the replace handler substitutes invalid UTF-8 where the
// default would throw.
std::string JsonDump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    default: return "something else";
  }
}

}  // namespace rt
