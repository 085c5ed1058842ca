#pragma once
// The got-item window: the item's icon shown while its got-item line plays.
#include "engine/scene/reflect.h"

namespace rt {
class Image;
}
class ItemInformation;

class GetItemUI : public rt::Component {
  RT_COMPONENT(GetItemUI)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::Image> myIconRen;
  rt::Ref<ItemInformation> targetItemInformation;

  void GetItemUIOn(ItemInformation* item);
  void GetItemUIOff();
};
