/*
 * Calls the actions bound in scene data first, then the code listeners.
 */
#include "core/MyBoolEvent.h"

#include <nlohmann/json.hpp>

void MyBoolEvent::Invoke(bool value) {
  bindings.InvokeWith(rt::Json(value));
  listeners.Invoke(value);
}
