/*
 * Accepts a routine with a closing action and registers no fields; nothing passed in is kept.
 */
#include "stage/CorTweenCloser.h"

RT_REGISTER(CorTweenCloser) {
  b;
}

// Both arguments arrive by value and are destroyed on return. The routine is not started,
// CloseWrapper is not used and closeAction is not called.
void CorTweenCloser::StartCloseRoutine(rt::Routine /*routine*/, std::function<void()> /*closeAction*/) {}
void CorTweenCloser::DoClose() {}
rt::Routine CorTweenCloser::CloseWrapper(int /*key*/) { return {}; }
