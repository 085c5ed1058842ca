#pragma once
// The lab's book shelf: twelve numbered books in four zones of three. Books
// are swapped two at a time until every zone sums to 21; then the labels
// blink and the shelf slides aside, showing the fireplace behind it.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/PopEventObjectPair.h"
#include "stages/school/PopEventSchoolLabBookZone.h"

namespace rt {
class SpriteText;
}
class PopEvent;
class PopEventResetButton;
class PopEventSchoolLabBook;

class PopEventSchoolLabBookShelf : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolLabBookShelf)
 public:
  rt::Ref<PopEvent> myPopEvnent;
  rt::SpritePtr bookToLeftSprite, bookToCenterSprite, bookToRightSprite;
  rt::Color trueColor = rt::Color::White();
  rt::Color falseColor = rt::Color::White();
  std::vector<rt::Ref<PopEventSchoolLabBook>> popEventSchoolLabBooks;
  std::vector<rt::Ref<PopEventSchoolLabBookZone>> popEventSchoolLabBookZones;
  std::vector<int> startBookNumbers;
  std::vector<IntStageSaver> bookNumbersSavers;  // made at start
  BoolStageSaver isSolveSaver{"isBookShelfSolve", false};
  rt::Ref<rt::SpriteText> labelText;
  int answerNumber = 21;
  std::string clearLockReasonStr = "clearLock";
  std::string swapSelectLockReason = "SwapSelect";
  std::string swappingLockReason = "Swapping";
  PopEventObjectPair bookshelf;
  PopEventObjectPair fireplace;
  rt::Ref<rt::GameObject> bookShelfTrf;
  rt::Ref<rt::GameObject> fieldBookShelfTrf;
  // Keys (time, value) of the slide's and the shake's ease; in-out when empty.
  std::vector<rt::Vec2> moveAnimationCurve;
  rt::AudioClipRef answerClip, dragClip, hookClip;
  int overSortingOrder = 20;
  float centerZone = 17;
  // How far the solved shelf slides while it fades, in the close-up and in the
  // room: it stands 3 from the frame's inside, so more would draw it over the
  // frame (and in the room it would slide into the wall).
  float closeUpSlide = 2;
  rt::Ref<rt::GameObject> booksTrf;
  rt::Ref<PopEventResetButton> popEventResetButton;

  bool isClearAnimationPlaying = false;
  bool isSwapSelectMode = false;
  rt::Ref<PopEventSchoolLabBook> nowTargetSelectBook;
  int swapCount = 0;
  rt::Ref<PopEventSchoolLabBook> queuedBook_;  // run time: tapped while in flight

  // Redraws of a speed-run start before the fallback.
  static constexpr int kMaxStartDraws = 1000;

  void DoInit() override;
  void ClickResetButton();
  void ClickBook(PopEventSchoolLabBook* book);
  // A book's swap has ended: a tap it got in flight is played now.
  void BookLanded(PopEventSchoolLabBook* book);
  void SwapSelectModeOn(PopEventSchoolLabBook* book);
  void SwapSelectModeOff();
  void DoSwap(PopEventSchoolLabBook* book);
  void CheckSolve();
  bool GetAllClear();
  void SetClear(bool isClear);
  void SetLabelColor(bool isTrue);
  void PlayClearAnimation();
  void AddSwappingCount();
  void RemoveSwappingCount();
  bool IsSolved() { return isSolveSaver.GetValue(); }
  PopEventSchoolLabBookZone* Zone(int index);
  // The zone's slot record, null when either index is out of range.
  const PopEventSchoolLabBookZone::BookSetInformation* GetBookSetInformation(int bookZoneIndex, int positionIndex);
  rt::Vec3 SlotPosition(int bookZoneIndex, int positionIndex);
  int SlotSorting(int bookZoneIndex, int positionIndex);
  // True when some zone of books 0-2, 3-5, 6-8, 9-11 sums to the answer.
  bool SomeZoneSolved(const std::vector<int>& numbers) const;
  // The start numbers of a speed run: a shuffle in which no zone is solved.
  std::vector<int> DrawStartNumbers();

 private:
  rt::Routine PlayClearAnimationCor();
  rt::Routine LabelBlingAnimation();
  void ApplyBookTap(PopEventSchoolLabBook* book);
  void AddCloseLock(const std::string& reason);
  void RemoveCloseLock(const std::string& reason);
};
