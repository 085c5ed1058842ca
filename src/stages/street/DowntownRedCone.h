#pragma once
// One red cone on the pavement: the hero pushes it a row away from himself.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class DowntownRedConePuzzle;
struct IntStageSaver;

class DowntownRedCone : public EventAction {
  RT_COMPONENT(DowntownRedCone)
 public:
  rt::Ref<DowntownRedConePuzzle> downtownRedConePuzzle;
  rt::Ref<rt::GameObject> eventTrf;   // the tappable part (where the hero stands from)
  rt::Ref<rt::GameObject> visualTrf;  // the picture
  int myIndex = 0;                    // set at start

  void Init();
  void StartEventAction() override;
  // The push by a hero at this world y; false when it would leave the table.
  bool Push(float heroY);
  void SetEvents();
  rt::Vec2 GetMyPosition() const;
  IntStageSaver* GetMyPsSaver() const;
  int GetMyRow() const;
};
