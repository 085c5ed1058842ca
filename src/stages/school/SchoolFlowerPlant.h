#pragma once
// One pot of the flower bed: a room action that hands the tap to the bed,
// and the blossom that grows when the order is done.
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

namespace rt {
class SpriteRenderer;
}
class SchoolFlowerPlantPuzzle;

class SchoolFlowerPlant : public EventAction {
  RT_COMPONENT(SchoolFlowerPlant)
 public:
  rt::Ref<SchoolFlowerPlantPuzzle> schoolFlowerPlantPuzzle;
  int myIndex = 0;
  rt::Ref<rt::GameObject> flowerObj;
  rt::Ref<rt::GameObject> flowerTrf;
  rt::Ref<rt::SpriteRenderer> flashRen;
  // Wet soil over the pot while it counts in the watering order so far.
  rt::Ref<rt::GameObject> wetObj;
  rt::Ref<rt::GameObject> touchCol;  // not read

  void StartEventAction() override;
  void Init();
  void SetBloom(bool b);
  void SetWet(bool b);
  void PlayBloomAnimation();
  void PlayWaterAnimation();
};
