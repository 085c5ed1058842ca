#pragma once
// One button of the item-action panel (index below 0: the explain button).
#include "engine/scene/reflect.h"

namespace rt {
class Image;
}
class ItemActPanel;

class ItemActButton : public rt::Component {
  RT_COMPONENT(ItemActButton)
 public:
  int myIndex = 0;
  rt::Ref<ItemActPanel> itemActPanel;
  rt::Ref<rt::Image> iconImg;

  void ClickThis();
  void Renewal();
};
