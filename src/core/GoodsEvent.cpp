/*
 * Tells the scene bindings, then the code listeners, about one goods item, possibly null.
 */
#include "core/GoodsEvent.h"

#include <nlohmann/json.hpp>

#include "core/GoodsInformation.h"

void GoodsEvent::Invoke(GoodsInformation* goods) {
  rt::Json arg;
  if (goods && goods->gameObject()) arg = goods->gameObject()->Path();
  bindings.InvokeWith(arg);
  listeners.Invoke(goods);
}
