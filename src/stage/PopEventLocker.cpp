/*
 * Publishes a lock's starting state, its graphic choice and its three scene events to reflection.
 * The lock, click and shake methods change nothing when called.
 */
#include "stage/PopEventLocker.h"

RT_REGISTER(PopEventLocker) {
  b
      .Field("isLock", &PopEventLocker::isLock)
      .Field("useGraphic", &PopEventLocker::useGraphic)
      .Field("lockBoolEvent", &PopEventLocker::lockBoolEvent)
      .Field("unlockBoolEvent", &PopEventLocker::unlockBoolEvent)
      .Field("shakeEvent", &PopEventLocker::shakeEvent);
}

void PopEventLocker::DoInit() {}
void PopEventLocker::SetLock(bool /*withAnimation*/) {}
void PopEventLocker::SetUnlock(bool /*withAnimation*/) {}
void PopEventLocker::ClickThis() {}
void PopEventLocker::Shake() {}
void PopEventLocker::OnPointerDown(rt::PointerEventData& /*e*/) {}
rt::Routine PopEventLocker::ShakeRoutine(float /*startAngle*/, int /*count*/) { return {}; }
// Returns an empty list whatever the angle and count, so a caller must not index into the result.
std::vector<float> PopEventLocker::SwingAngles(float /*startAngle*/, int /*count*/) { return {}; }
