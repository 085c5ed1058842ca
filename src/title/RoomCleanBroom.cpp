/*
 * Moves a sweeping broom to random spots on a target door and plays its dust and sound. SetActive
 * sets isActive, which the later steps read: after switching off, the next PositionChange hides
 * the visual, and HideAfterDust hides the whole object.
 */
#include "title/RoomCleanBroom.h"

#include "core/SoundExtensions.h"
#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "engine/ui/rect_transform.h"
#include "title/StageListButton.h"

RT_REGISTER(RoomCleanBroom) {
  RT_FIELD(myObj);
  RT_FIELD(myVisualObj);
  RT_FIELD(myTrf);
  RT_FIELD(myParticle);
  RT_FIELD(sweepClip);
  RT_FIELD(inSize);
  RT_METHOD(MakeDust);
  RT_METHOD(PositionChange);
}

int RoomCleanBroom::DustCount() const { return myParticle ? myParticle->LiveCount() : 0; }

void RoomCleanBroom::SetActive(bool b) {
  sweepIndex = 0;
  isActive = b;
  if (b) {
    if (myObj) myObj->SetActive(true);
    if (myVisualObj) myVisualObj->SetActive(true);
  } else {
    StartRoutine(HideAfterDust());
  }
}

rt::Routine RoomCleanBroom::HideAfterDust() {
  while (DustCount() > 0) co_await rt::Frames(1);
  // The broom may have been switched on again during the wait, so isActive is checked afresh.
  if (!isActive && myObj) myObj->SetActive(false);
}

void RoomCleanBroom::PositionChange() {
  if (!isActive) {
    if (myVisualObj) myVisualObj->SetActive(false);
    return;
  }
  StageListButton* door = targetStageListButton.Get();
  if (!door) return;
  rt::GameObject* doorObj = door->myTrf ? door->myTrf->gameObject() : door->gameObject();
  rt::RectTransform* doorTrf = doorObj->GetComponent<rt::RectTransform>();
  float w = doorTrf ? doorTrf->Size().x : 0;
  // Keeps the broom inSize away from each edge: a width of 60 with inSize 5 gives -25 to 25. A
  // door too narrow for that gets the centre.
  float half = std::max(0.0f, w / 2 - inSize);
  float x = half > 0 ? rt::Random::Global().Range(-half, half) : 0;
  rt::GameObject* me = myTrf ? myTrf->gameObject() : gameObject();
  if (me->Parent() != doorObj) me->SetParent(doorObj, false);
  if (myTrf)
    myTrf->anchoredPosition = {x, -48};
  else
    me->transform.SetLocalPosition({x, -48, 0});
}

void RoomCleanBroom::MakeDust() {
  if (myParticle) myParticle->Play();
  // Sounds on every second sweep, starting with the first after SetActive.
  if (sweepIndex % 2 == 0) SoundExtensions::FilterPlay(sweepClip);
  ++sweepIndex;
}
