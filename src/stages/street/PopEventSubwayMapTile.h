#pragma once
// One square of the torn route map: a tap turns it a quarter.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class PopEventSubwayMap;
struct IntStageSaver;

class PopEventSubwayMapPiece : public rt::Component {
  RT_COMPONENT(PopEventSubwayMapPiece)
 public:
  rt::Ref<PopEventSubwayMap> popEventSubwayMap;
  rt::Ref<rt::GameObject> myTrf;
  int myIndex = 0;  // set at stage start

  void ClickThis();
  void Renwal();
  void SetPosition(float dur);
  rt::Vec3 GetMyTargetRot();
  IntStageSaver* GetMyPasswordSaver();

 private:
  rt::GameObject* Node() { return myTrf ? myTrf.Get() : gameObject(); }
};
