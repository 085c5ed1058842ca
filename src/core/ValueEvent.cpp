/*
 * Converts a typed value to scene data for the bindings, which run first, then passes the value
 * itself to the code listeners.
 */
#include "core/ValueEvent.h"

#include <nlohmann/json.hpp>

#include "core/GoodsInformation.h"

namespace {
rt::Json EventArgument(bool v) { return rt::Json(v); }
rt::Json EventArgument(int v) { return rt::Json(v); }
rt::Json EventArgument(rt::Vec3 v) { return rt::Json::array({v.x, v.y, v.z}); }
rt::Json EventArgument(GoodsInformation* goods) {
  if (goods && goods->gameObject()) return goods->gameObject()->Path();
  return rt::Json();
}
}  // namespace

template <typename T>
void ValueEvent<T>::Invoke(T value) {
  bindings.InvokeWith(EventArgument(value));
  listeners.Invoke(value);
}

// Invoke's body is visible only in this source, so a value type not instantiated here would fail
// to link.
template struct ValueEvent<bool>;
template struct ValueEvent<int>;
template struct ValueEvent<rt::Vec3>;
template struct ValueEvent<GoodsInformation*>;
