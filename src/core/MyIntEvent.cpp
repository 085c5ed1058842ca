#include "core/MyIntEvent.h"

void MyIntEvent::Invoke(int value) {
  bindings.InvokeWith(rt::Json(value));
  listeners.Invoke(value);
}
