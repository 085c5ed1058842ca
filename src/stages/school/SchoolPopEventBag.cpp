/*
 * Takes the bag from tied to cut to open, held in two saved flags, and sets sprites and objects to
 * match. ClickZipper moves at most one step per tap, while OpenIfZipperCutted makes only the
 * second step. DoInit rebuilds the look from the flags through the same SetZipperCut and SetOpen
 * that the taps use, but without sounds.
 */
#include "stages/school/SchoolPopEventBag.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stage/popitems/PopEventItem.h"
#include "stages/school/SchoolLines.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventBag) {
  RT_FIELD(isBagCut);
  RT_FIELD(isBagOpen);
  RT_FIELD(openObj);
  RT_FIELD(closeObj);
  RT_FIELD(bagRen);
  RT_FIELD(bagCloseSprite);
  RT_FIELD(bagOpenSprite);
  RT_FIELD(scissorsItem);
  RT_FIELD(cutClip);
  RT_FIELD(openClip);
  RT_FIELD(pushClip);
  RT_FIELD(zipperTrf);
  RT_FIELD(leftZipperRen);
  RT_FIELD(rightZipperRen);
  RT_FIELD(leftZipperCutThread);
  RT_FIELD(rightZipperCutThread);
  RT_FIELD(zipperBaseSprite);
  RT_FIELD(zipperPushSprite);
  RT_FIELD(threadRen);
  RT_FIELD(threadBaseSprite);
  RT_FIELD(threadPushSprite);
  RT_METHOD(ClickZipper);
  RT_FIELD(insideItems);
  RT_METHOD(OpenIfZipperCutted);
  RT_METHOD(ClickInside);
}

void SchoolPopEventBag::DoInit() {
  if (saver_support::IsResetRequested()) {
    isBagCut.SetDefault();
    isBagOpen.SetDefault();
  }
  // The cut look goes on first; SetOpen then hides the left zipper and moves the right one if the
  // bag is open too.
  if (isBagCut.GetValue()) SetZipperCut();
  SetOpen(isBagOpen.GetValue());
}

void SchoolPopEventBag::SetOpen(bool open) {
  school_pop::Show(openObj, open);
  school_pop::Show(closeObj, !open);
  // The closed state changes only the bag's own sprite and leaves the zipper parts as they stand.
  if (!open) {
    if (bagRen) bagRen->sprite = bagCloseSprite;
    return;
  }
  if (leftZipperRen) leftZipperRen->gameObject()->SetActive(false);
  if (rightZipperRen) rightZipperRen->gameObject()->transform.SetLocalPosition({25, 0, 0});
  if (bagRen) bagRen->sprite = bagOpenSprite;
}

void SchoolPopEventBag::SetZipperCut() {
  // The base sprites are also what a rattle ends on, so one still running when the thread is cut
  // does not disturb this look.
  if (leftZipperRen) leftZipperRen->sprite = zipperBaseSprite;
  if (rightZipperRen) rightZipperRen->sprite = zipperBaseSprite;
  school_pop::Show(leftZipperCutThread, true);
  school_pop::Show(rightZipperCutThread, true);
  if (threadRen) threadRen->gameObject()->SetActive(false);
}

void SchoolPopEventBag::SetPushed(bool pushed) {
  if (leftZipperRen) leftZipperRen->sprite = pushed ? zipperPushSprite : zipperBaseSprite;
  if (rightZipperRen) rightZipperRen->sprite = pushed ? zipperPushSprite : zipperBaseSprite;
  if (threadRen) threadRen->sprite = pushed ? threadPushSprite : threadBaseSprite;
}

rt::Routine SchoolPopEventBag::Rattle() {
  SoundExtensions::PopPlay(pushClip);
  SetPushed(true);
  co_await rt::Seconds(0.2f);
  SetPushed(false);
}

void SchoolPopEventBag::ClickZipper() {
  if (isBagOpen.GetValue()) return;
  // Tested before the scissors, so a thread already cut is not cut again and the tap opens the bag
  // whatever is held.
  if (isBagCut.GetValue()) {
    isBagOpen.SetValue(true);
    SetOpen(true);
    SoundExtensions::PopPlay(openClip);
    return;
  }
  if (school_pop::Holds(scissorsItem)) {
    isBagCut.SetValue(true);
    SetZipperCut();
    // Without a zipperTrf, the item's animation is placed at the bag's own position.
    if (ItemManager* im = ItemManager::Instance())
      im->EquipItemFadeUpAnimation(zipperTrf ? zipperTrf->transform.Position() : gameObject()->transform.Position());
    SoundExtensions::PopPlay(cutClip);
    return;
  }
  // The older rattle is stopped first, or its release would end the new one early: with taps at 0
  // and 0.15 s, the first would release the sprites at 0.2 s, only 0.05 s into the second.
  StopRoutine(rattleCor_);
  rattleCor_ = StartRoutine(Rattle());
  // The rattle is small: a line says why the zip stays shut.
  school_lines::Say("school_bag_zipStuck");
}

void SchoolPopEventBag::OpenIfZipperCutted() {
  if (isBagOpen.GetValue() || !isBagCut.GetValue()) return;
  isBagOpen.SetValue(true);
  SetOpen(true);
  SoundExtensions::PopPlay(openClip);
}

void SchoolPopEventBag::OnEnable() {
  // Clears the pushed sprites that a rattle cut short by hiding the bag can leave behind. An open
  // bag is left alone.
  if (!isBagOpen.GetValue()) SetPushed(false);
}

void SchoolPopEventBag::ClickInside() {
  if (!isBagOpen.GetValue()) return;
  // Takes one item per tap, in list order. Null, taken and hidden entries are passed over, so a
  // list with only those gives the empty line.
  for (auto& ref : insideItems)
    if (PopEventItem* item = ref.Get(); item && !item->CheckIsGet() && item->gameObject()->ActiveInHierarchy()) {
      item->ClickThis();
      return;
    }
  school_lines::Say("school_bag_empty");
}
