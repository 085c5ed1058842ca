#include "core/MyBoolEvent.h"

void MyBoolEvent::Invoke(bool value) {
  bindings.InvokeWith(rt::Json(value));
  listeners.Invoke(value);
}
