#include "title/CustomVisualButtonIconSetter.h"

#include "custom/ImageChanger.h"

RT_REGISTER(CustomVisualButtonIconSetter) {
  b.Field("imageChangers", &CustomVisualButtonIconSetter::imageChangers);
}

void CustomVisualButtonIconSetter::Renewal() {}
void CustomVisualButtonIconSetter::Caching() {}
void CustomVisualButtonIconSetter::DebugKeyCheck() {}
void CustomVisualButtonIconSetter::Update() {}
