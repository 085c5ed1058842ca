/*
 * Collects two plates for the bar, saves each side, and ends with the boy replaced by a key. A tap
 * with the plate equipped goes through GetPlateStackInformation to one side's PlayOnAnimation,
 * which sets the saved flag, and CheckClear then starts HealthBoyAnimation if both are set.
 * Without the plate he speaks and shows the ddd bubble. DoInit rebuilds plates, boy and key from
 * the saved flags, so leaving during the lift still loads the finished state. lockHeld_ records
 * the UI lock for OnDisable.
 */
#include "stages/school/EventActionWeightBoy.h"

#include "core/CameraController.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "stage/dialogue/DialougeStatic.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/hero/Hero.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

void EventActionWeightBoy::PlateStackInformation::RtReflect(rt::TypeBuilder<PlateStackInformation>& b) {
  RT_FIELD(isOn);
  RT_FIELD(plateObj);
  RT_FIELD(plateTrf);
  RT_FIELD(startPosition);
  RT_FIELD(setPosition);
  RT_FIELD(plateOnClip);
}

RT_REGISTER(EventActionWeightBoy) {
  b.Base<EventAction>();
  b.Check([](const EventActionWeightBoy& w, std::string& why) {
    // With one shared key, a single plate would count for both sides and finish the task at once.
    if (w.leftPlateStackInformation.isOn.SaveName == w.rightPlateStackInformation.isOn.SaveName) {
      why = "rightPlateStackInformation.isOn: both plate sides are saved under '" +
            w.leftPlateStackInformation.isOn.SaveName + "'; each side needs its own key";
      return false;
    }
    return true;
  });
  RT_FIELD(leftPlateStackInformation);
  RT_FIELD(rightPlateStackInformation);
  RT_FIELD(heroObj);
  RT_FIELD(keyObj);
  RT_FIELD(plateItemInfo);
  RT_FIELD(fieldSpBubbleSmile);
  RT_FIELD(fieldSpBubbleDdd);
  RT_FIELD(fieldSpBubbleJump);
  RT_FIELD(barObj);
  RT_FIELD(healthBoyAnim);
  RT_FIELD(noPlateDialogueSet);
  RT_FIELD(onePlateDialogueSet);
  RT_METHOD(StartEventAction);
  RT_METHOD(HintTriggerPassCheckPlatesOn);
}

void EventActionWeightBoy::PlateStackInformation::Init() {
  if (saver_support::IsResetRequested()) isOn.SetDefault();
  SetOn(isOn.GetValue());
}

void EventActionWeightBoy::PlateStackInformation::SetOn(bool b) {
  if (plateObj) plateObj->SetActive(b);
  // The moving node is plateTrf if set, else the plate object itself; GetDistance and
  // PlayOnAnimation make the same choice.
  rt::GameObject* t = plateTrf ? plateTrf.Get() : plateObj.Get();
  if (t) t->transform.SetLocalPosition(b ? setPosition : startPosition);
}

float EventActionWeightBoy::PlateStackInformation::GetDistance() {
  Hero* hero = Hero::Get();
  rt::GameObject* t = plateTrf ? plateTrf.Get() : plateObj.Get();
  // Zero for a missing hero makes both sides tie, and GetPlateStackInformation then picks the
  // left.
  if (!hero || !t) return 0;
  rt::Vec3 h = hero->BodyPosition();
  rt::Vec3 p = t->transform.Position();
  return rt::Vec2::Distance({h.x, h.y}, {p.x, p.y});
}

void EventActionWeightBoy::PlateStackInformation::PlayOnAnimation() {
  // Saved before the slide, so CheckClear, called right after, already sees this plate.
  isOn.SetValue(true);
  if (plateObj) plateObj->SetActive(true);
  rt::GameObject* t = plateTrf ? plateTrf.Get() : plateObj.Get();
  if (t) {
    // Snap to the start first, since the slide begins at the node's current place; by default x
    // goes from 20 to 14 in 0.3 s.
    t->transform.SetLocalPosition(startPosition);
    rt::DOLocalMove(t, setPosition, 0.3f);
  }
  SoundExtensions::FilterPlay(plateOnClip);
}

bool EventActionWeightBoy::GetClear() {
  return leftPlateStackInformation.isOn.GetValue() && rightPlateStackInformation.isOn.GetValue();
}

void EventActionWeightBoy::DoInit() {
  leftPlateStackInformation.Init();
  rightPlateStackInformation.Init();
  SetClear(GetClear());
}

// A key already taken stays taken, whichever of the boy and its pickup starts first.
bool EventActionWeightBoy::IsKeyTaken() const {
  rt::GameObject* key = keyObj.Get();
  EventActionGetItem* pickup = key ? key->GetComponent<EventActionGetItem>() : nullptr;
  // A key object without a pickup component counts as not taken.
  return pickup && pickup->getItemSaver.GetValue();
}

void EventActionWeightBoy::SetClear(bool b) {
  if (heroObj) heroObj->SetActive(!b);
  if (keyObj) keyObj->SetActive(b && !IsKeyTaken());
}

EventActionWeightBoy::PlateStackInformation* EventActionWeightBoy::GetPlateStackInformation() {
  bool left = leftPlateStackInformation.isOn.GetValue();
  bool right = rightPlateStackInformation.isOn.GetValue();
  if (left && right) return nullptr;
  if (left) return &rightPlateStackInformation;
  if (right) return &leftPlateStackInformation;
  // The comparison is strict: distances 30 and 30 give the left side, 29 on the right gives the
  // right.
  return rightPlateStackInformation.GetDistance() < leftPlateStackInformation.GetDistance() ? &rightPlateStackInformation
                                                                                            : &leftPlateStackInformation;
}

void EventActionWeightBoy::StartEventAction() {
  if (GetClear()) return;
  ItemManager* im = ItemManager::Instance();
  // plateItemInfo is tested first, or an unset reference could match an empty hand.
  if (im && plateItemInfo && im->GetEquipItemInformation() == plateItemInfo.Get()) {
    PlateStackInformation* side = GetPlateStackInformation();
    if (!side) return;
    im->RemoveEquipItem();
    side->PlayOnAnimation();
    CheckClear();
    return;
  }
  // Taps during the 0.85 s bubble are dropped, so the line is not restarted; a plate is still
  // accepted, as that branch comes earlier.
  if (dddPlaying) return;
  const bool onePlate = leftPlateStackInformation.isOn.GetValue() || rightPlateStackInformation.isOn.GetValue();
  DialogueSet2& line = onePlate && onePlateDialogueSet.Count() > 0 ? onePlateDialogueSet : noPlateDialogueSet;
  if (line.Count() > 0) DialougeStatic::PlayThis(line, nullptr, true);
  dddCor.Stop();
  dddCor = StartRoutine(DddAnimation());
}

void EventActionWeightBoy::CheckClear() {
  if (GetClear()) StartRoutine(HealthBoyAnimation());
}

rt::Routine EventActionWeightBoy::DddAnimation() {
  dddPlaying = true;
  if (FieldSpBubbleDdd* b = fieldSpBubbleDdd.Get()) b->PlayOnAnimation();
  co_await rt::Seconds(0.85f);
  dddPlaying = false;
  if (FieldSpBubbleDdd* b = fieldSpBubbleDdd.Get()) b->PlayOffAnimation();
}

rt::Routine EventActionWeightBoy::HealthBoyAnimation() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->AddAllLockReason(lockStr);
    lockHeld_ = true;
  }
  // Lets the last plate finish its 0.3 s slide.
  co_await rt::Seconds(0.3f);
  if (FieldSpBubbleJump* bubble = fieldSpBubbleJump.Get()) {
    rt::RoutineHandle h = bubble->PlayOnAnimation(bubble->gameObject()->transform.Position());
    co_await h;
  }
  co_await rt::Seconds(0.6f);
  if (fieldSpBubbleJump) fieldSpBubbleJump->gameObject()->SetActive(false);
  if (healthBoyAnim) healthBoyAnim->Play("BarbelIdle");
  if (barObj) barObj->SetActive(false);
  co_await rt::Seconds(0.5f);
  for (int i = 0; i < 3; ++i) {
    if (healthBoyAnim && healthBoyAnim->HasParameter("PlayBarbelUp")) healthBoyAnim->SetTrigger("PlayBarbelUp");
    co_await rt::Seconds(1.2f);
  }
  if (FieldSpBubbleDdd* smile = fieldSpBubbleSmile.Get()) smile->PlayOnAnimation();
  co_await rt::Seconds(1.5f);
  if (FieldSpBubbleDdd* smile = fieldSpBubbleSmile.Get()) smile->PlayOffAnimation();
  co_await rt::Seconds(0.2f);
  CameraController* cam = CameraController::Current();
  if (cam) co_await cam->DoFadeOut(0.3f);
  // The boy is swapped for the key while the screen is faded out, so the change is not seen;
  // without a camera it simply happens in view.
  SetClear(true);
  if (barObj) barObj->SetActive(true);
  co_await rt::Seconds(0.4f);
  if (cam) co_await cam->DoFadeIn(0.3f);
  // The flag says whether this routine still owns the lock: OnDisable may have released it
  // already.
  if (lockHeld_) {
    lockHeld_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
  }
}

void EventActionWeightBoy::HintTriggerPassCheckPlatesOn() { HintInformation::HintTriggerInformation::Answer(GetClear()); }

// If he is disabled in mid-lift the lock is returned here, or the UI would stay locked.
void EventActionWeightBoy::OnDisable() {
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
}
