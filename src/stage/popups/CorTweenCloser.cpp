#include "stage/popups/CorTweenCloser.h"

#include <vector>

RT_REGISTER(CorTweenCloser) { RT_METHOD(DoClose); }

void CorTweenCloser::StartCloseRoutine(rt::Routine routine, std::function<void()> closeAction) {
  int key = nextKey_++;
  rt::RoutineHandle h = StartRoutine(std::move(routine));
  if (!h.IsRunning()) return;  // ended at once (or the object is hidden): nothing to close
  playingRoutines[key] = Record{h, std::move(closeAction)};
  StartRoutine(CloseWrapper(key));
}

rt::Routine CorTweenCloser::CloseWrapper(int key) {
  rt::RoutineHandle h;
  if (auto it = playingRoutines.find(key); it != playingRoutines.end()) h = it->second.routine;
  co_await h;
  playingRoutines.erase(key);
}

void CorTweenCloser::DoClose() {
  // Close actions may start new routines: work on a copy and clear first.
  auto records = std::move(playingRoutines);
  playingRoutines.clear();
  for (auto& [key, rec] : records) {
    rec.routine.Stop();
    if (rec.closeAction) rec.closeAction();
  }
}
