/*
 * Runs one heating cycle at a time. ClickPlayButton asks CheckCanBakePlay and either starts
 * PlayHotTime or says what is missing; PlayHotTime lights the lamp, starts the timed routine and
 * swaps the item. StopHotTime is the common end, reached when the time is up or when the close-up
 * closes, and it undoes lamp, flag, sound and button, but not the swapped item.
 */
#include "stages/street/PopEventStoreMicrowave.h"

#include "stage/items/ItemInformation.h"

#include "core/AudioSourcePool.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stage/popups/PopEvent.h"
#include "stage/touch/ButtonObject.h"
#include "stages/street/PopEventStoreConcent.h"

RT_REGISTER(PopEventStoreMicrowave) {
  RT_FIELD(myPopEvent);
  RT_FIELD(lightsObject);
  RT_FIELD(popEventStoreConcent);
  RT_FIELD(microwaveDoor);
  RT_FIELD(popEventItemSetter);
  RT_FIELD(hotDogItem);
  RT_FIELD(hothotDogItem);
  RT_FIELD(smellVisual);
  RT_FIELD(hotTimeClip);
  RT_FIELD(noPowerDialogue);
  RT_FIELD(doorOpenDialogue);
  RT_FIELD(hotTimeButton);
  RT_FIELD(hotTime);
  RT_METHOD(ClickPlayButton);
}

void PopEventStoreMicrowave::DoInit() {
  isPlayHotTime = false;
  if (lightsObject) lightsObject->SetActive(false);
  if (PopEvent* pop = myPopEvent.Get()) {
    rt::Ref<PopEventStoreMicrowave> self(this);
    pop->staticCloseAction.Add(
        [self] {
          PopEventStoreMicrowave* me = self.Get();
          if (!me) return;
          me->StopHotTime();
          if (me->smellVisual) {
            // The fade has to be killed first, or it would go on overwriting the alpha set next.
            rt::KillTweensOf(me->smellVisual.Get());
            me->smellVisual->color.a = 1;
          }
        },
        this);
  }
}

// An unset socket counts as no power, an unset door as shut.
bool PopEventStoreMicrowave::CheckCanBakePlay() {
  bool power = popEventStoreConcent && popEventStoreConcent->IsPlugOn();
  bool shut = !microwaveDoor || !microwaveDoor->IsOpen();
  return power && shut;
}

void PopEventStoreMicrowave::ClickPlayButton() {
  if (isPlayHotTime) return;
  if (CheckCanBakePlay()) {
    PlayHotTime();
    return;
  }
  bool power = popEventStoreConcent && popEventStoreConcent->IsPlugOn();
  // With power present the door must be what failed the check, so one test picks the line.
  const DialogueSet2& said = power ? doorOpenDialogue : noPowerDialogue;
  if (said.Count() > 0) DialougeStatic::PlayThis(said, nullptr, false);
}

void PopEventStoreMicrowave::PlayHotTime() {
  if (lightsObject) lightsObject->SetActive(true);
  isPlayHotTime = true;
  hotTimeCor = StartRoutine(PlayHotTimeCor());
  PopEventItemSetter* slot = popEventItemSetter.Get();
  if (slot && hotDogItem && slot->GetOnItemInformation() == hotDogItem.Get()) {
    // Swapped at the start, so closing the close-up early still leaves the hot item in the slot.
    slot->SetPopEventItem(hothotDogItem.Get());
    if (smellVisual) {
      smellVisual->color.a = 0;
      // Linear from 0 to 1 over hotTime: with the default 4 seconds the alpha is 0.5 after 2.
      rt::DOFade(smellVisual.Get(), 1, hotTime).SetEase(rt::Ease::Linear);
    }
  }
  if (hotTimeButton) hotTimeButton->SetEnabled(false);
}

rt::Routine PopEventStoreMicrowave::PlayHotTimeCor() {
  AudioSourcePool* s = SoundExtensions::PopPlay(hotTimeClip);
  hotTimeSourcePool = rt::Ref<AudioSourcePool>(s);
  // The start time marks this particular use of the pooled source; OwnsHotTimeSource compares it
  // later.
  sourceStart_ = s ? s->startTime : -1;
  co_await rt::Seconds(hotTime);
  StopHotTime();
}

bool PopEventStoreMicrowave::OwnsHotTimeSource() {
  AudioSourcePool* s = hotTimeSourcePool.Get();
  // A source handed back when its clip ended may have gone to another user since.
  return s && s->isActive && s->startTime == sourceStart_;
}

void PopEventStoreMicrowave::StopHotTime() {
  if (lightsObject) lightsObject->SetActive(false);
  isPlayHotTime = false;
  if (hotTimeCor.IsRunning()) hotTimeCor.Stop();
  hotTimeCor = rt::RoutineHandle();
  // Tested before the reference and the start time are cleared below, since the test reads both.
  if (OwnsHotTimeSource()) hotTimeSourcePool->DisableObject();
  hotTimeSourcePool = rt::Ref<AudioSourcePool>();
  sourceStart_ = -1;
  if (hotTimeButton) hotTimeButton->SetEnabled(true);
}
