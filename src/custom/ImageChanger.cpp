#include "custom/ImageChanger.h"

#include "engine/ui/image.h"

RT_REGISTER(ImageChanger) {
  RT_FIELD(myImg);
  RT_FIELD(goodsPartType);
}

// The hero's part sprites reach the icons with the costume sprites; until then
// the icons keep the picture the scene gives them.
void ImageChanger::Caching() { myIndex = 0; }

void ImageChanger::SetImage() {
  if (myImg && myImg->sprite) myImg->SetNativeSize();
}
