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
  // Run time, set by the owning skin controller: the hair part draws its
  // under-hat frames while this hat part shows a hat; the hat part redraws
  // this hair part when its hat changes.
  const CustomPartChangerCollection* coveringHat = nullptr;
  CustomPartChangerCollection* coveredHair = nullptr;

  CustomPartChangerCollection() = default;
  explicit CustomPartChangerCollection(GoodsInformation::GoodsType type) : goodsType(type) {}
  // A copy belongs to no controller: the links stay behind.
  CustomPartChangerCollection(const CustomPartChangerCollection& o)
      : goodsType(o.goodsType), targetGoodsInfo(o.targetGoodsInfo), spriteChangers(o.spriteChangers) {}
  CustomPartChangerCollection& operator=(const CustomPartChangerCollection& o) {
    goodsType = o.goodsType;
    targetGoodsInfo = o.targetGoodsInfo;
    spriteChangers = o.spriteChangers;
    return *this;
  }

  void SetTargetGoods(GoodsInformation* goods);
  void SetSpriteChangers(GoodsInformation* goods);
  void RenewalPallet();
  void SetVisualActive(bool b);
  // True while the part shows a goods item with frames (a hat, not "no hat").
  bool ShowsCostume() const;

  static void RtReflect(rt::TypeBuilder<CustomPartChangerCollection>& b);
};
