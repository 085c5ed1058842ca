/*
 * Invokes a bound event by index; an index outside the list is logged with the object's path and
 * the list size, and nothing runs.
 */
#include "core/AnimationFuctionInvoker.h"

#include "engine/core/log.h"

void AnimationFuctionInvoker::CallEvent(int index) {
  if (index < 0 || index >= static_cast<int>(boundEvents.size())) {
    rt::LogError("AnimationFuctionInvoker on '{}': no event {} (it has {})", gameObject()->Path(), index,
                 boundEvents.size());
    return;
  }
  boundEvents[index].Invoke();
}

RT_REGISTER(AnimationFuctionInvoker) {
  RT_FIELD(boundEvents);
  RT_METHOD(CallEvent);
}
