#pragma once
// The soccer field's ball: a ground part, a height part above it, its picture
// and a tap area that snaps to the tile grid where it rests.
#include "engine/scene/reflect.h"

class EventObject;

class SchoolSoccerBall : public rt::Component {
  RT_COMPONENT(SchoolSoccerBall)
 public:
  rt::Ref<rt::GameObject> mySg;  // its sorting group's object
  rt::Ref<rt::GameObject> trf2D;
  rt::Ref<rt::GameObject> trfHeight;
  rt::Ref<rt::GameObject> touchThingObj;
  rt::Ref<rt::GameObject> visaulObj;
  rt::Ref<EventObject> myEventObj;

  void SetActive(bool b);
  void SetTilePosition();
  bool IsShown() const;
};
