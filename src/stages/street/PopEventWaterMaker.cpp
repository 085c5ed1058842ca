/*
 * Keeps a water dispenser's spout, cup and water in step with three saved flags and the plug state
 * of another object. A click stores the new flag first and then redraws through the matching Set
 * method; lowering the spout or placing a cup also tries to fill the cup. Water needs the spout
 * down and the plug on. Its sound further needs the close-up open, so opening tries to start the
 * loop and closing ends it.
 */
#include "stages/street/PopEventWaterMaker.h"

#include "stage/items/ItemInformation.h"

#include "core/AudioSourcePool.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/PopEventStoreConcent.h"

RT_REGISTER(PopEventWaterMaker) {
  RT_FIELD(myPopEvent);
  RT_FIELD(horseRen);
  RT_FIELD(horseUpSprite);
  RT_FIELD(horseDownSprite);
  RT_FIELD(isHorseDown);
  RT_FIELD(isCupOn);
  RT_FIELD(isCupWaterOn);
  RT_FIELD(electricOnOffer);
  RT_FIELD(horseButtonOnOffer);
  RT_FIELD(fieldWaterOnOffer);
  RT_FIELD(nothingWaterPillar);
  RT_FIELD(cupWaterPillar);
  RT_FIELD(CupOnOffer);
  RT_FIELD(fieldCupOnOffer);
  RT_FIELD(popEventStoreConcent);
  RT_FIELD(waterLoopClip);
  RT_FIELD(cupRen);
  RT_FIELD(waterCup);
  RT_FIELD(emptyCup);
  RT_FIELD(emptyCupItemInfo);
  RT_FIELD(noCupDialogue);
  RT_FIELD(waterCupItemInfo);
  RT_METHOD(ClickHorseButton);
  RT_METHOD(ClickCupArea);
}

namespace water_maker {
void Show(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
}  // namespace water_maker

// With no plug object linked, the power counts as off.
bool PopEventWaterMaker::PlugOn() { return popEventStoreConcent && popEventStoreConcent->IsPlugOn(); }

void PopEventWaterMaker::DoInit() {
  if (PopEvent* pop = myPopEvent.Get()) {
    rt::Ref<PopEventWaterMaker> self(this);
    // The plug is read again at each opening, so power switched on in the meantime is heard then.
    pop->staticOpenAction.Add(
        [self] {
          if (self) self->TryWaterLoopActive();
        },
        this);
    pop->staticCloseAction.Add(
        [self] {
          if (self) self->TryWaterLoopDisactive();
        },
        this);
  }
  // Must come before the Set calls: they draw from these flags, and SetHorseDown also reads its
  // flag through CheckWaterOn.
  if (saver_support::IsResetRequested()) {
    isHorseDown.SetDefault();
    isCupOn.SetDefault();
    isCupWaterOn.SetDefault();
  }
  SetCupOn(isCupOn.GetValue());
  SetWaterCup(isCupWaterOn.GetValue());
  SetHorseDown(isHorseDown.GetValue());
}

void PopEventWaterMaker::SetCupOn(bool b) {
  water_maker::Show(CupOnOffer, b);
  water_maker::Show(fieldCupOnOffer, b);
  water_maker::Show(cupWaterPillar, b);
  // The pillars take opposite values, so the cup's own replaces the plain one as long as a cup
  // stands there.
  water_maker::Show(nothingWaterPillar, !b);
}

void PopEventWaterMaker::SetWaterCup(bool b) {
  if (cupRen) cupRen->sprite = b ? waterCup : emptyCup;
}

void PopEventWaterMaker::SetHorseDown(bool b) {
  if (horseRen) horseRen->sprite = b ? horseDownSprite : horseUpSprite;
  water_maker::Show(horseButtonOnOffer, b);
  // The water test reads the saved flag, not b, so callers must store the flag before calling
  // this.
  if (b) TryFieldWaterOn();
  else water_maker::Show(fieldWaterOnOffer, false);
}

bool PopEventWaterMaker::CheckWaterOn() { return isHorseDown.GetValue() && PlugOn(); }

// Only ever switches the water on; SetHorseDown(false) is what hides it.
void PopEventWaterMaker::TryFieldWaterOn() {
  if (CheckWaterOn()) water_maker::Show(fieldWaterOnOffer, true);
}

// Called after the spout goes down and after a cup is placed, so either order fills the cup.
void PopEventWaterMaker::TryMakeCupWater() {
  if (!isCupOn.GetValue() || !isHorseDown.GetValue() || !PlugOn()) return;
  isCupWaterOn.SetValue(true);
  SetWaterCup(true);
}

void PopEventWaterMaker::TryWaterLoopActive() {
  if (!CheckWaterOn()) return;
  // The running water is heard only with its close-up open.
  if (myPopEvent && !myPopEvent->isOn) return;
  // One loop at a time: a second start would leave the first one playing for good.
  if (AudioSourcePool* kept = waterLoopPool.Get())
    if (kept->isActive && kept->startTime == loopStart_) return;
  AudioSourcePool* s = SoundExtensions::PopLoopPlay(waterLoopClip);
  waterLoopPool = rt::Ref<AudioSourcePool>(s);
  // Sources come from a pool, so the pointer alone does not prove that the sound is still ours.
  // The start time is kept beside it, with -1 for no loop.
  loopStart_ = s ? s->startTime : -1;
}

void PopEventWaterMaker::TryWaterLoopDisactive() {
  AudioSourcePool* s = waterLoopPool.Get();
  // If the source was taken again for another sound, its start time differs and it is left
  // playing.
  if (s && s->isActive && s->startTime == loopStart_) s->DisableObject();
  waterLoopPool = rt::Ref<AudioSourcePool>();
  loopStart_ = -1;
}

void PopEventWaterMaker::ClickHorseButton() {
  if (isHorseDown.GetValue()) {
    isHorseDown.SetValue(false);
    SetHorseDown(false);
    TryWaterLoopDisactive();
  } else {
    // Stored first, because the three calls below all depend on this flag.
    isHorseDown.SetValue(true);
    SetHorseDown(true);
    TryMakeCupWater();
    TryWaterLoopActive();
  }
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void PopEventWaterMaker::ClickCupArea() {
  ItemManager* im = ItemManager::Instance();
  if (!im) return;
  if (isCupOn.GetValue()) {
    isCupOn.SetValue(false);
    SetCupOn(false);
    // The machine's water flag decides which item is given, not the kind of cup that was put in.
    im->AddItemToHeroWithUI(isCupWaterOn.GetValue() ? waterCupItemInfo.Get() : emptyCupItemInfo.Get(), true);
    return;
  }
  ItemInformation* held = im->GetEquipItemInformation();
  // An empty hand is refused first, so it cannot match an unset cup item.
  if (!held || (held != emptyCupItemInfo.Get() && held != waterCupItemInfo.Get())) {
    if (noCupDialogue.Count() > 0) DialougeStatic::PlayThis(noCupDialogue, nullptr, false);
    return;
  }
  im->RemoveEquipItem();
  isCupOn.SetValue(true);
  SetCupOn(true);
  // With the spout already down and the power on, the cup fills at once.
  TryMakeCupWater();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}
