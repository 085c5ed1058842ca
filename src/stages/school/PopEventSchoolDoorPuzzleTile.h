#pragma once
// One piece of the sliding frame, in the close-up and as a small copy in the room.
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
class PopEventSchoolDoorPuzzle;

class PopEventSchoolDoorPuzzlePiece : public rt::Component {
  RT_COMPONENT(PopEventSchoolDoorPuzzlePiece)
 public:
  rt::Ref<PopEventSchoolDoorPuzzle> popEventSchoolDoorPuzzle;
  int myPieceIndex = 0;     // set at start
  int myPoitionIndex = -1;  // the cell it stands in
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::SpriteRenderer> visualRen;
  rt::SpritePtr closeSprite, openSprite;
  rt::Ref<rt::GameObject> fieldGrapicTrf;

  void ClickThis();
  void Init();
  void SetOpen();
  rt::Vec2 GetMyWorldPosition() const;
  void SetFieldPosition();
  rt::Vec2i GetMyBoxIndex() const;
  // An empty neighbour (below, above, left, right on screen), or (-1, -1).
  rt::Vec2i CheckEmptyAround();
  rt::GameObject* Trf() { return myTrf ? myTrf.Get() : gameObject(); }
};
