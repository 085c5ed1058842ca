#pragma once
// A passage between two sections of a room: when the hero walks across it the
// camera slides to the neighbouring section.
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace rt

class RoomInformation;
struct SectionInformation;

class SectionChanger : public rt::Component, public rt::TriggerListener {
  RT_COMPONENT(SectionChanger)
 public:
  struct SectionChangerPositionInformation {
    rt::Vec2 position;  // body position relative to the room origin
    rt::Vec2 offSet;    // trigger offset from the body
    static void RtReflect(rt::TypeBuilder<SectionChangerPositionInformation>& b);
  };

  rt::Ref<RoomInformation> myRoom;
  rt::Ref<rt::BoxCollider2D> myCol;
  rt::Ref<rt::Rigidbody2D> myRb2d;
  int sectionNumber1 = 0;
  int sectionNumber2 = 1;
  SectionChangerPositionInformation secionNumber1Box;
  SectionChangerPositionInformation secionNumber2Box;
  rt::Ref<rt::GameObject> touchObj;
  bool sectionChangeAnimtionPlaying = false;

  void Renewal();
  void SetPosition(int inSection, int outSection);
  bool CheckCanSwap();
  void CheckExitSwap();
  void SwapSection();
  void TouchSwapSection();
  void PlaySectionChangeAnimation(int inSection, int outSection);
  bool CheckIsHorizonGap();
  int GetTargetSectionNumber();

  void OnTriggerEnter2D(rt::Collider2D* other) override;
  void OnTriggerExit2D(rt::Collider2D* other) override;

  // A floor tap at the point, before its walk order: when the hero already
  // stands in a passage of the current room (just come through it, or
  // stepping off it) and the tap is on the passage, he crosses at once. No
  // crossing starts on entry then, so such a tap was lost. True when one did.
  static bool TapOnPassage(rt::Vec2 worldPoint);

  // Slide time for a section distance in tiles.
  static float SlideDuration(float tiles);

 private:
  SectionInformation* Section(int number) const;
  rt::GameObject* BodyObject() const;
  static bool IsHeroCollider(rt::Collider2D* other);
  bool HeroInside() const;
  bool OnPassage(rt::Vec2 worldPoint);
};
