#include "core/ValueEvent.h"

#include "core/GoodsInformation.h"

rt::Json EventArgument(bool v) { return rt::Json(v); }
rt::Json EventArgument(int v) { return rt::Json(v); }
rt::Json EventArgument(rt::Vec3 v) { return rt::Json::array({v.x, v.y, v.z}); }
rt::Json EventArgument(GoodsInformation* goods) {
  if (goods && goods->gameObject()) return goods->gameObject()->Path();
  return rt::Json();
}
