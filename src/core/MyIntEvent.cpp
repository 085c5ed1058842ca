/*
 * Calls the scene-bound listeners first, then those added in code.
 */
#include "core/MyIntEvent.h"

#include <nlohmann/json.hpp>

void MyIntEvent::Invoke(int value) {
  bindings.InvokeWith(rt::Json(value));
  listeners.Invoke(value);
}
