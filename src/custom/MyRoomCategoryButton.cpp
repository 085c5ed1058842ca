#include "custom/MyRoomCategoryButton.h"

#include "engine/ui/image.h"

RT_REGISTER(MyRoomCategoryButton) {
  b.Field("myGoodsType", &MyRoomCategoryButton::myGoodsType).Field("iconImg", &MyRoomCategoryButton::iconImg);
}

void MyRoomCategoryButton::SetIconInit() {}
void MyRoomCategoryButton::Renewal() {}
