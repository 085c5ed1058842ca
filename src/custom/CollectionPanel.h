#pragma once
// The settings window's collection page: per goods type how many are owned of
// how many there are (and a line for the stars), each with a gauge.
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
class Text;
}  // namespace rt

class CollectionLine : public rt::Component {
  RT_COMPONENT(CollectionLine)
 public:
  bool isStarLine = false;
  GoodsInformation::GoodsType myGoodsType = GoodsInformation::GoodsType::hairStyle;
  rt::Ref<rt::Text> haveCountText;
  rt::Ref<rt::Text> totalCountText;
  rt::Ref<rt::RectTransform> gageTrf;

  void Init() { Renewal(); }
  void Renewal();

  struct Counts {
    int have = 0;
    int total = 0;
  };
  // Owned and listed goods of the type, both without its default item: the
  // default is nobody's find, and counting it on one side only would skew the gauge.
  static Counts GoodsCounts(GoodsInformation::GoodsType type);
  // Gauge width for have of total (0 when the type has no goods).
  static float GageWidth(int have, int total, float fullWidth = 58);

 private:
  rt::Vec2 gageFullSize{58, 4};
};

class CollectionPanel : public rt::Component {
  RT_COMPONENT(CollectionPanel)
 public:
  std::vector<rt::Ref<CollectionLine>> collectionLines;

  void Init();
};
