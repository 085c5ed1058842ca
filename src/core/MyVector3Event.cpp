/*
 * Passes the vector to scene bindings as a JSON array [x, y, z], then to code listeners.
 */
#include "core/MyVector3Event.h"

#include <nlohmann/json.hpp>

void MyVector3Event::Invoke(rt::Vec3 value) {
  bindings.InvokeWith(rt::Json::array({value.x, value.y, value.z}));
  listeners.Invoke(value);
}
