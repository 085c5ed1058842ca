#pragma once
// One costume part of the hero (hat, hair, head, dress) and the sprite changers drawing it.
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/scene/reflect.h"

class SpriteChanger;

struct CustomPartChangerCollection {
  GoodsInformation::GoodsType goodsType = GoodsInformation::GoodsType::hat;
  rt::Ref<GoodsInformation> targetGoodsInfo;
  std::vector<rt::Ref<SpriteChanger>> spriteChangers;

  CustomPartChangerCollection() = default;
  explicit CustomPartChangerCollection(GoodsInformation::GoodsType type) : goodsType(type) {}

  void SetTargetGoods(GoodsInformation* goods);
  void SetSpriteChangers(GoodsInformation* goods);
  void RenewalPallet();
  void SetVisualActive(bool b);

  static void RtReflect(rt::TypeBuilder<CustomPartChangerCollection>& b);
};
