#pragma once
// Pop-up parts whose running routines are stopped when their pop-up closes,
// each with its own close action.
#include <functional>
#include <map>

#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class CorTweenCloser : public rt::Component {
  RT_COMPONENT(CorTweenCloser)
 public:
  struct Record {
    rt::RoutineHandle routine;
    std::function<void()> closeAction;
  };
  // Running routine -> its close callback (keyed by a running number).
  std::map<int, Record> playingRoutines;

  void StartCloseRoutine(rt::Routine routine, std::function<void()> closeAction);
  void DoClose();

 private:
  rt::Routine CloseWrapper(int key);
  int nextKey_ = 1;
};
