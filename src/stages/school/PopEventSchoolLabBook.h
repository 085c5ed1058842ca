#pragma once
// One numbered book of the lab's shelf. Its zone and slot are saved; a swap
// flies it out of its slot, over the shelf and into the other book's slot.
#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class BoxCollider2D;
class SortingGroup;
class SpriteRenderer;
class SpriteText;
}  // namespace rt
class PopEventSchoolLabBookShelf;
class PopEventSchoolLabBookZone;

class PopEventSchoolLabBook : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventSchoolLabBook)
 public:
  IntStageSaver myBookZoneSaver;
  IntStageSaver myPositionSaver;
  rt::Ref<PopEventSchoolLabBookShelf> popEventSchoolLabBookShelf;
  int myIndex = 0;   // set at start
  int myNumber = 7;  // set at start
  rt::Ref<rt::SpriteText> myText;
  // A pale patch behind the number, as wide as it: side by side on the narrow
  // spines, bare numbers ran together ("11" "10" read as 1110).
  rt::Ref<rt::SpriteRenderer> myLabelRen;
  static constexpr float kLabelHeight = 9;  // the 7-unit digits and a unit above and below
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Ref<rt::SortingGroup> mySg;
  rt::Ref<rt::GameObject> swapIconObj;
  rt::Ref<rt::SpriteRenderer> swapIconRen;
  rt::Ref<rt::BoxCollider2D> myCol;
  rt::Vec2 seeLeftColOffset{0, -7};  // the drawn leaning book, edge to edge
  rt::Vec2 seeRightColOffset{0.5f, -7};
  rt::Vec3 popPosition{3, -18, 0};
  bool isSwapping = false;  // run time: in flight
  rt::RoutineHandle swapCor;

  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  // Makes the zone and slot savers (defaults: start zone i / 3, slot i % 3).
  void MakeSavers(int index);
  void SetInit();
  void ResetThis();
  void SetBookSeeTo(bool isRight);
  void SetBookSeeRight();
  void SetBookSeeLeft();
  void SetSortingOrder(int o);
  // Writes myNumber on the spine.
  void SetNumberText();
  void SwapModeTargetAnimationOn();
  void SwapModeTargetAnimationOff();
  rt::Vec3 GetPopPosition();
  // The saved zone and slot; ones that do not fit read as the start ones (with a log line).
  int ZoneIndex();
  int PositionIndex();
  PopEventSchoolLabBookZone* GetMyBookZone();
  rt::Vec3 GetMyBookSetPosition();
  void PlaySwap(int targetZoneIndex, int targetPositionIndex);
  rt::Routine PlaySwapCor(int targetZoneIndex, int targetPositionIndex);
  void StopTweens();

 private:
  rt::Routine BobRoutine(float slotY);
  rt::RoutineHandle bobCor_;
};
