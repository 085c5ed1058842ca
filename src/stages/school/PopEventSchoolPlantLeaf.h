#pragma once
// One leaf of the potted plant: a press plucks it and it falls out of sight.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class Collider2D;
}
class PopEventSchoolPlant;

class PopEventSchoolPlantLeaf : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventSchoolPlantLeaf)
 public:
  rt::Ref<PopEventSchoolPlant> popEventSchoolPlant;
  int myIndex = 0;  // set at start
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::GameObject> visualObj;
  rt::Ref<rt::GameObject> fieldVisualObj;
  rt::Ref<rt::GameObject> fallObj;
  rt::Ref<rt::Collider2D> myCol;
  rt::Vec3 originPosition;  // run time
  float targetFallY = -90;
  float fallSpeed = 128;

  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();  // the scene-bound form of a press
  void Init();
  void SetOn();
  void SetFall();
  void DoFall();
  void SetReset();
  void SetVisualActive(bool b);

 private:
  rt::GameObject* Trf();
  bool inited_ = false;
};
