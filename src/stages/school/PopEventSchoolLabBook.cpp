/*
 * Keeps one book's place as a saved zone and slot, and derives its position, facing and draw order
 * from them. Taps are passed to the shelf, which decides what they mean. In a swap the savers
 * already name the destination, so PlaySwapCor is told the place being left, flies the book across
 * and reports the landing to the shelf. MakeSavers has to run before any place is read, because it
 * gives the savers their keys.
 */
#include "stages/school/PopEventSchoolLabBook.h"

#include <string>

#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_text.h"
#include "engine/tween/ease.h"
#include "stages/school/PopEventSchoolLabBookShelf.h"
#include "stages/school/PopEventSchoolLabBookZone.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolLabBook) {
  RT_FIELD(popEventSchoolLabBookShelf);
  RT_FIELD(myText);
  RT_FIELD(myLabelRen);
  RT_FIELD(myRen);
  RT_FIELD(mySg);
  RT_FIELD(swapIconObj);
  RT_FIELD(swapIconRen);
  RT_FIELD(myCol);
  RT_METHOD(ClickThis);
}

void PopEventSchoolLabBook::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void PopEventSchoolLabBook::ClickThis() {
  if (PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get()) s->ClickBook(this);
}

// Books start three to a zone: index 7 gives zone 2 and slot 1. The key text identifies stored
// progress, so changing it would lose saved places.
void PopEventSchoolLabBook::MakeSavers(int index) {
  std::string prefix = "PopEventSchoolLabBookShelf.Book." + std::to_string(index);
  myBookZoneSaver = IntStageSaver(prefix + ".BookZoneIndexSaver", index / 3);
  myPositionSaver = IntStageSaver(prefix + ".PositionIndexSaver", index % 3);
}

// An out-of-range save is repaired and written back: a stored 5 with three zones and myIndex 7
// becomes 2. Call it only once the shelf has its zones, since with none every value fails the
// check and is overwritten.
int PopEventSchoolLabBook::ZoneIndex() {
  PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get();
  int zones = s ? static_cast<int>(s->popEventSchoolLabBookZones.size()) : 0;
  int v = myBookZoneSaver.GetValue();
  if (v >= 0 && v < zones) return v;
  int fallback = myIndex / 3;
  school_pop::FitIndex(v, zones, fallback, "PopEventSchoolLabBook", "zone");
  myBookZoneSaver.SetValue(fallback);
  return fallback;
}

// The number of slots depends on the zone, so a bad zone is repaired first, through GetMyBookZone.
int PopEventSchoolLabBook::PositionIndex() {
  PopEventSchoolLabBookZone* z = GetMyBookZone();
  int slots = z ? static_cast<int>(z->bookSetInformations.size()) : 0;
  int v = myPositionSaver.GetValue();
  if (v >= 0 && v < slots) return v;
  int fallback = myIndex % 3;
  school_pop::FitIndex(v, slots, fallback, "PopEventSchoolLabBook", "book place");
  myPositionSaver.SetValue(fallback);
  return fallback;
}

PopEventSchoolLabBookZone* PopEventSchoolLabBook::GetMyBookZone() {
  PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get();
  return s ? s->Zone(ZoneIndex()) : nullptr;
}

rt::Vec3 PopEventSchoolLabBook::GetMyBookSetPosition() {
  PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get();
  return s ? s->SlotPosition(ZoneIndex(), PositionIndex()) : rt::Vec3{};
}

void PopEventSchoolLabBook::SetInit() {
  PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get();
  PopEventSchoolLabBookZone* z = GetMyBookZone();
  if (!s || !z) return;
  // The parent comes first because the slot position below is local to it.
  if (z->booksParentTrf) gameObject()->SetParent(z->booksParentTrf.Get(), false);
  SetBookSeeTo(z->isSeeRight);
  gameObject()->transform.SetLocalPosition(GetMyBookSetPosition());
  SetSortingOrder(s->SlotSorting(ZoneIndex(), PositionIndex()));
}

void PopEventSchoolLabBook::StopTweens() {
  // The routine is stopped along with the tweens, or it could go on to start the next part of the
  // bob.
  StopRoutine(bobCor_);
  rt::KillTweensOf(gameObject());
}

void PopEventSchoolLabBook::ResetThis() {
  if (isSwapping) StopTweens();
  SetInit();
}

void PopEventSchoolLabBook::SetBookSeeTo(bool isRight) {
  if (isRight) SetBookSeeRight();
  else SetBookSeeLeft();
}

void PopEventSchoolLabBook::SetBookSeeRight() {
  // The tap area shifts together with the picture, so taps still land on the book as drawn.
  if (myCol) myCol->offset = seeRightColOffset;
  PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get();
  if (myRen && s) myRen->sprite = s->bookToRightSprite;
}

void PopEventSchoolLabBook::SetBookSeeLeft() {
  if (myCol) myCol->offset = seeLeftColOffset;
  PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get();
  if (myRen && s) myRen->sprite = s->bookToLeftSprite;
}

// A book takes three consecutive orders: with o at 10, the cover is at 10, the label and swap icon
// at 11 and the number at 12.
void PopEventSchoolLabBook::SetSortingOrder(int o) {
  if (mySg) mySg->sortingOrder = o;
  if (myRen) myRen->sortingOrder = o;
  if (swapIconRen) swapIconRen->sortingOrder = o + 1;
  if (myText) myText->sortingOrder = o + 2;
  if (myLabelRen) myLabelRen->sortingOrder = o + 1;
}

// The whole number on one line (stacked digits read as two small numbers),
// on its label; the line's tight spacing in the scene keeps the label narrow.
void PopEventSchoolLabBook::SetNumberText() {
  if (!myText) return;
  myText->text = std::to_string(myNumber);
  // Measured after the text is set, since the width follows the digits.
  if (myLabelRen) myLabelRen->size = {myText->Width(), kLabelHeight};
}

// In an unscaled parent, a slot at y 20 rises to 28, sinks to 25, then swings between 25 and 28.
// The last tween loops without end, so it is not awaited and runs until StopTweens.
rt::Routine PopEventSchoolLabBook::BobRoutine(float slotY) {
  rt::GameObject* go = gameObject();
  co_await rt::DOLocalMoveY(go, slotY + 8, 0.5f);
  rt::Vec3 w = go->transform.Position();
  co_await rt::DOMoveY(go, w.y - 3, 0.5f).SetEase(rt::Ease::InQuad);
  rt::DOLocalMoveY(go, 3, 0.5f).SetRelative().SetLoops(-1, rt::LoopType::Yoyo);
}

void PopEventSchoolLabBook::SwapModeTargetAnimationOn() {
  StopTweens();
  bobCor_ = StartRoutine(BobRoutine(GetMyBookSetPosition().y));
}

// The bob can be stopped at any height, so the book glides from there back to its slot.
void PopEventSchoolLabBook::SwapModeTargetAnimationOff() {
  StopTweens();
  rt::DOLocalMoveY(gameObject(), GetMyBookSetPosition().y, 0.3f);
}

// The pull-out point is mirrored by facing: with slot x 10 and popPosition.x 30, a right-facing
// book comes out to 40 and a left-facing one to -20.
rt::Vec3 PopEventSchoolLabBook::GetPopPosition() {
  rt::Vec3 p = GetMyBookSetPosition();
  PopEventSchoolLabBookZone* z = GetMyBookZone();
  bool right = z && z->isSeeRight;
  return {p.x + (right ? popPosition.x : -popPosition.x), p.y + popPosition.y, p.z};
}

// Despite the parameter names, pass the zone and slot the book is leaving; the destination is read
// from the savers.
void PopEventSchoolLabBook::PlaySwap(int targetZoneIndex, int targetPositionIndex) {
  swapCor = StartRoutine(PlaySwapCor(targetZoneIndex, targetPositionIndex));
}

// The new zone and slot are saved (and checked) by the shelf before the flight.
rt::Routine PopEventSchoolLabBook::PlaySwapCor(int oldZoneIndex, int oldPositionIndex) {
  PopEventSchoolLabBookShelf* shelf = popEventSchoolLabBookShelf.Get();
  if (!shelf) co_return;
  rt::Ref<PopEventSchoolLabBookShelf> shelfRef(shelf);
  rt::GameObject* go = gameObject();
  PopEventSchoolLabBookZone* oldZone = shelf->Zone(oldZoneIndex);
  PopEventSchoolLabBookZone* newZone = GetMyBookZone();
  isSwapping = true;
  // The sums jump to the swap's outcome at take-off (both books are saved in
  // their new places already): a sum without the flying books is one the shelf
  // never has, and one kept from before the swap reads as the swap's result.
  if (oldZone) oldZone->RenewalLabel();
  if (newZone) newZone->RenewalLabel();
  // Paired with RemoveSwappingCount after the landing, so the shelf can tell that books are in
  // flight.
  shelf->AddSwappingCount();
  StopTweens();
  rt::Vec3 slot = shelf->SlotPosition(oldZoneIndex, oldPositionIndex);
  bool oldRight = oldZone && oldZone->isSeeRight;
  bool newRight = newZone && newZone->isSeeRight;
  // Same sum as GetPopPosition, worked out from the old slot because that method already answers
  // for the new one.
  rt::Vec3 pullOut{slot.x + (oldRight ? popPosition.x : -popPosition.x), slot.y + popPosition.y, slot.z};
  co_await rt::DOLocalMove(go, pullOut, 0.3f);

  // Moves to the shared parent with the world position kept, so the book does not jump as it
  // leaves its zone.
  if (shelf->booksTrf) go->SetParent(shelf->booksTrf.Get(), true);
  SetSortingOrder(shelf->overSortingOrder);
  SoundExtensions::PopPlay(shelf->hookClip);
  rt::Vec3 target = GetPopPosition();
  if (newZone && newZone->booksParentTrf && shelf->booksTrf) {
    // The target is local to the new zone's parent but the flight runs in booksTrf's space, so it
    // is converted by way of world coordinates.
    rt::Vec3 world = newZone->booksParentTrf->transform.TransformPoint(target);
    target = shelf->booksTrf->transform.InverseTransformPoint(world);
  }
  rt::Ref<PopEventSchoolLabBook> self(this);
  float center = shelf->centerZone;
  auto move = rt::DOLocalMove(go, target, 0.5f);
  // Only a book that changes sides turns in flight. With centerZone 20, one leaving the right side
  // shows the centre sprite below x 20 and the left sprite below -20; the other direction mirrors
  // this. The collider offset waits for SetBookSeeTo at landing.
  if (oldRight != newRight) {
    move.OnUpdate([self, shelfRef, oldRight, center] {
      if (!self || !shelfRef || !self->myRen) return;
      float x = self->gameObject()->transform.LocalPosition().x;
      if (oldRight) {
        if (x < -center) self->myRen->sprite = shelfRef->bookToLeftSprite;
        else if (x < center) self->myRen->sprite = shelfRef->bookToCenterSprite;
      } else {
        if (x >= center) self->myRen->sprite = shelfRef->bookToRightSprite;
        else if (x >= -center) self->myRen->sprite = shelfRef->bookToCenterSprite;
      }
    });
  }
  co_await move;

  // The shelf may be destroyed during a wait, so the reference is tested before the raw pointer is
  // used again.
  if (!shelfRef) co_return;
  newZone = GetMyBookZone();
  if (newZone && newZone->booksParentTrf) go->SetParent(newZone->booksParentTrf.Get(), true);
  SetSortingOrder(shelf->SlotSorting(ZoneIndex(), PositionIndex()));
  co_await rt::DOLocalMove(go, GetMyBookSetPosition(), 0.3f);

  if (!shelfRef) co_return;
  newZone = GetMyBookZone();
  // Settles sprite and collider together, whatever sprite the flight last showed.
  SetBookSeeTo(newZone && newZone->isSeeRight);
  isSwapping = false;
  // Taken off before the solved check and BookLanded, so the shelf no longer counts this book as
  // flying when it reacts.
  shelf->RemoveSwappingCount();
  if (shelf->isSwapSelectMode && swapIconObj) swapIconObj->SetActive(true);
  if (newZone) newZone->RenewalLabel();
  if (PopEventSchoolLabBookZone* left = shelf->Zone(oldZoneIndex)) left->RenewalLabel();
  if (shelf->IsSolved()) shelf->PlayClearAnimation();
  else shelf->BookLanded(this);
}
