#include "custom/ImageChanger.h"

#include "engine/ui/image.h"

RT_REGISTER(ImageChanger) {
  b.Field("myImg", &ImageChanger::myImg).Field("goodsPartType", &ImageChanger::goodsPartType);
}

void ImageChanger::Caching() {}
void ImageChanger::SetImage() {}
