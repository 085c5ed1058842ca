#include "custom/RandomBoxButton.h"

#include "engine/ui/rect_transform.h"

RT_REGISTER(RandomBoxButton) { b.Field("myObj", &RandomBoxButton::myObj).Field("myTrf", &RandomBoxButton::myTrf); }

void RandomBoxButton::OnThis(float moveTime, float delay, rt::EaseSpec ease) {
  (void)moveTime;
  (void)delay;
  (void)ease;
}
void RandomBoxButton::OffThis(float moveTime, float delay, rt::EaseSpec ease) {
  (void)moveTime;
  (void)delay;
  (void)ease;
}
