/*
 * Runs the stove, its knobs and their code, the TV and the bear, largely as saved flags that
 * DoInit turns back into visible objects. Turning a knob saves its level, redraws flames and
 * lights, may start the egg frying, and writes the level into the puzzle's slots, which are then
 * checked and set the hum's volume. The puzzle in turn hands its answers to the TV's flame
 * pictures. Clicks that use up an item compare it with the one in hand, remove it and save a flag.
 */
#include "stages/home/ApartStove.h"

#include <algorithm>
#include <string>

#include "core/AudioSourcePool.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "stage/hints/HintInformation.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/home/ApartHost.h"
#include "stages/home/ApartRules.h"

namespace {
bool IsReset() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isReset;
}
ItemInformation* Held() {
  ItemManager* im = ItemManager::Instance();
  return im ? im->GetEquipItemInformation() : nullptr;
}
void SetActive(const rt::Ref<rt::GameObject>& go, bool b) {
  if (go) go->SetActive(b);
}
}  // namespace

// ---------- stove ----------

RT_REGISTER(PopEventApartBurner) {
  RT_FIELD(frypanOnSaver);
  RT_FIELD(eggOnSaver);
  RT_FIELD(eggBakedSaver);
  RT_FIELD(frypanObject);
  RT_FIELD(frypanFieldObject);
  RT_FIELD(frypanItem);
  RT_FIELD(frypanOnClip);
  RT_FIELD(eggEventObj);
  RT_FIELD(eggItem);
  RT_FIELD(eggOnClip);
  RT_FIELD(eggAnim);
  RT_FIELD(fryEggItem);
  RT_FIELD(frySoundClip);
  RT_FIELD(eggBakeLockStr);
  RT_FIELD(centerBurner);
  RT_METHOD(ClickToFrypanOn);
  RT_METHOD(ClickToEggDrop);
}

void PopEventApartBurner::DoInit() {
  if (IsReset()) {
    frypanOnSaver.SetDefault();
    eggOnSaver.SetDefault();
    eggBakedSaver.SetDefault();
  }
  SetFrypanActive(frypanOnSaver.GetValue());
  // A baked egg stays hidden on load, since TryEggBake already gave the fried one as an item.
  SetEggActive(eggOnSaver.GetValue() && !eggBakedSaver.GetValue());
}

void PopEventApartBurner::SetFrypanActive(bool b) {
  SetActive(frypanObject, b);
  SetActive(frypanFieldObject, b);
}

void PopEventApartBurner::SetEggActive(bool b) { SetActive(eggEventObj, b); }

void PopEventApartBurner::ClickToFrypanOn() {
  // Testing frypanItem first keeps an empty hand from matching an unset field. A match also proves
  // that an ItemManager exists, which the next line relies on.
  if (frypanOnSaver.GetValue() || !frypanItem || Held() != frypanItem.Get()) return;
  ItemManager::Instance()->RemoveEquipItem();
  frypanOnSaver.SetValue(true);
  SetFrypanActive(true);
  SoundExtensions::FilterPlay(frypanOnClip);
}

void PopEventApartBurner::ClickToEggDrop() {
  if (eggOnSaver.GetValue() || !eggItem || Held() != eggItem.Get()) return;
  ItemManager::Instance()->RemoveEquipItem();
  eggOnSaver.SetValue(true);
  SetEggActive(true);
  SoundExtensions::FilterPlay(eggOnClip);
  // The burner may already be lit when the egg goes in; if it is lit later, PlusNowLevel makes the
  // same call.
  TryEggBake();
}

// Needs an egg in place and the center burner above level 0, and eggBakedSaver blocks a second
// run. Both the egg and the knobs call it, so their order does not matter.
void PopEventApartBurner::TryEggBake() {
  if (!eggOnSaver.GetValue() || eggBakedSaver.GetValue()) return;
  ApartBurnerStone* center = centerBurner.Get();
  if (!center || center->Level() == 0) return;
  // Saved with the item at once: a restart during the frying keeps the fried egg.
  eggBakedSaver.SetValue(true);
  if (ItemManager* im = ItemManager::Instance(); im && fryEggItem) im->AddItemToHero(fryEggItem.Get(), true);
  isFrying = true;
  // The routine runs on the hub when that is active, so closing the stove does not cut the frying
  // short.
  apart::SequenceHost(this)->StartRoutine(FryRoutine());
}

rt::Routine PopEventApartBurner::FryRoutine() {
  // The hub can outlive the stove, so members are reached through self after the wait.
  rt::Ref<PopEventApartBurner> self(this);
  if (eggAnim) eggAnim->Play("EggFry");
  // HeldLock releases the input in its destructor, which covers the early co_return as well as the
  // normal end.
  apart::HeldLock lock(eggBakeLockStr);
  rt::Ref<AudioSourcePool> sound(SoundExtensions::PopPlay(frySoundClip));
  co_await rt::Seconds(1.5f);
  if (sound) sound->FadeOutDisable(0.2f);
  if (!self) co_return;
  self->SetEggActive(false);
  self->isFrying = false;
  if (self->fryEggItem)
    if (ItemManager* im = ItemManager::Instance()) im->AddItemToHeroWithUI(self->fryEggItem.Get(), false);
}

// ---------- flames and knobs ----------

RT_REGISTER(ApartBurnerFire) {
  RT_FIELD(myAnim);
  RT_FIELD(nowLevel);
  RT_FIELD(levelStr);
}

void ApartBurnerFire::SetLevel(int level) {
  // Stored before SetActive because enabling can run OnEnable, which sends nowLevel to the
  // animator.
  nowLevel = level;
  if (level == 0) {
    SetActive(false);
    return;
  }
  // A level outside 0 to 3 is remembered but leaves the flame as it was.
  if (level < 1 || level > 3) return;
  SetActive(true);
  if (myAnim) myAnim->SetFloat(levelStr, static_cast<float>(level));
}

void ApartBurnerFire::SetActive(bool b) { gameObject()->SetActive(b); }

void ApartBurnerFire::OnEnable() {
  if (nowLevel >= 1 && nowLevel <= 3 && myAnim) myAnim->SetFloat(levelStr, static_cast<float>(nowLevel));
}

RT_REGISTER(ApartBurnerStone) {
  RT_FIELD(apartBurnerFires);
  RT_FIELD(fieldFireObj);
  RT_FIELD(leds);
  RT_FIELD(burnerPartLevelSaver);
  RT_FIELD(popEventApartBurner);
  RT_FIELD(popEventApartBunrnerPuzzle);
  RT_FIELD(myPasswordIndex);
  RT_METHOD(PlusNowLevel);
}

void ApartBurnerStone::DoInit() {
  if (IsReset()) burnerPartLevelSaver.SetDefault();
  SetLevel(burnerPartLevelSaver.GetValue());
}

// With three lights the level goes 0, 1, 2, 3, 0. The saver is written first because TryEggBake
// asks for the center burner's level, and the hum comes last because it reads the slot that
// SetPasswordLevel fills.
void ApartBurnerStone::PlusNowLevel() {
  int level = apart::NextKnobLevel(burnerPartLevelSaver.GetValue(), static_cast<int>(leds.size()));
  burnerPartLevelSaver.SetValue(level);
  SetLevel(level);
  if (PopEventApartBurner* burner = popEventApartBurner.Get()) burner->TryEggBake();
  SetPasswordLevel(level);
  if (PopEventApartBunrnerPuzzle* p = popEventApartBunrnerPuzzle.Get()) p->SetBurnLoopSound();
}

void ApartBurnerStone::SetLevel(int targetLevel) {
  SetActive(fieldFireObj, targetLevel != 0);
  for (auto& f : apartBurnerFires)
    if (f) f->SetLevel(targetLevel);
  for (size_t i = 0; i < leds.size(); ++i) SetActive(leds[i], static_cast<int>(i) < targetLevel);
}

// A knob whose myPasswordIndex falls outside the slots still burns but takes no part in the code.
void ApartBurnerStone::SetPasswordLevel(int index) {
  PopEventApartBunrnerPuzzle* p = popEventApartBunrnerPuzzle.Get();
  if (!p || myPasswordIndex < 0 || myPasswordIndex >= static_cast<int>(p->passwordSavers.size())) return;
  // The code counts from 0 with -1 for off, so level 0 is stored as -1 and level 3 as 2.
  p->passwordSavers[myPasswordIndex].SetValue(index - 1);
  p->CheckAndSolveAndReward(true);
}

// ---------- the knobs' code ----------

RT_REGISTER(TvFireSet) {
  RT_FIELD(fireSets);
}

// Clears the whole list first so that at most one picture remains; a level outside the list leaves
// them all off.
void TvFireSet::SetHint(int fireLevel) {
  for (auto& f : fireSets) SetActive(f, false);
  if (fireLevel >= 0 && fireLevel < static_cast<int>(fireSets.size())) SetActive(fireSets[fireLevel], true);
}

RT_REGISTER(PopEventApartBunrnerPuzzle) {
  b.Base<InputArrayPassword>();
  // The highest slot value indexes soundLevels, so a kind without an entry would have no volume.
  // why is filled even when the check passes.
  b.Check([](const PopEventApartBunrnerPuzzle& p, std::string& why) {
    why = "soundLevels: one volume per knob level (" + std::to_string(p.passwordKindsLength) + "), has " +
          std::to_string(p.soundLevels.size());
    return static_cast<int>(p.soundLevels.size()) >= p.passwordKindsLength;
  });
  RT_FIELD(myPopEvent);
  RT_FIELD(popEventApartTv);
  RT_FIELD(stickOnOfferObj);
  RT_FIELD(stickVisualTrf);
  RT_FIELD(fallStartPosition);
  RT_FIELD(fallEndPosition);
  RT_FIELD(dropClip);
  RT_FIELD(burnLoopSound);
  RT_FIELD(soundLevels);
  RT_METHOD(BurnLoopSoundOn);
  RT_METHOD(SetBurnLoopSound);
}

void PopEventApartBunrnerPuzzle::DoInit() {
  // hooked_ keeps a second DoInit from adding the handlers again. Opening the close-up starts the
  // hum to suit the knobs and closing it ends the hum.
  if (!hooked_ && myPopEvent) {
    hooked_ = true;
    rt::Ref<PopEventApartBunrnerPuzzle> self(this);
    myPopEvent->staticOpenAction.Add([self] {
      if (self) self->SetBurnLoopSound();
    });
    myPopEvent->staticCloseAction.Add([self] {
      if (self) self->BurnLoopSoundOff();
    });
  }
  InputArrayPassword::DoInit();
  // Each fire set shows the answer for the knob with the same index, and the loop stops at the
  // shorter list.
  if (PopEventApartTv* tv = popEventApartTv.Get())
    for (size_t i = 0; i < tv->tvFireSets.size() && i < answerSavers.size(); ++i)
      if (tv->tvFireSets[i]) tv->tvFireSets[i]->SetHint(answerSavers[i].GetValue());
  SetActive(stickOnOfferObj, IsSolved());
}

void PopEventApartBunrnerPuzzle::SolveAction(bool withAnimation) {
  SetActive(stickOnOfferObj, true);
  if (withAnimation) StartRoutine(FallRoutine());
  else if (stickVisualTrf) stickVisualTrf->transform.SetLocalPosition({fallEndPosition.x, fallEndPosition.y, 0});
}

rt::Routine PopEventApartBunrnerPuzzle::FallRoutine() {
  rt::GameObject* t = stickVisualTrf.Get();
  if (!t) co_return;
  t->transform.SetLocalPosition({fallStartPosition.x, fallStartPosition.y, 0});
  co_await rt::DOLocalMove(t, {fallEndPosition.x, fallEndPosition.y, 0}, 0.4f).SetEase(rt::Ease::Linear);
  SoundExtensions::FilterPlay(dropClip);
  float y = fallEndPosition.y;
  // The two bounces rise to local y 8 and then 2, which are positions and not offsets from the end
  // point. With the 0.4 second fall the whole drop takes 0.86 seconds.
  co_await rt::DOLocalMoveY(t, 8, 0.13f).SetEase(rt::Ease::OutQuad);
  co_await rt::DOLocalMoveY(t, y, 0.13f).SetEase(rt::Ease::InQuad);
  co_await rt::DOLocalMoveY(t, 2, 0.1f).SetEase(rt::Ease::OutQuad);
  co_await rt::DOLocalMoveY(t, y, 0.1f).SetEase(rt::Ease::InQuad);
}

// The hum follows the highest knob: slots {-1, 2, 0} give index 2 and so soundLevels[2]. It is
// called on a knob turn and on opening, and reuses a loop that is already playing so the sound
// does not restart.
void PopEventApartBunrnerPuzzle::SetBurnLoopSound() {
  std::vector<int> slots;
  for (auto& s : passwordSavers) slots.push_back(s.GetValue());
  int m = apart::HumLevelIndex(slots);
  if (m < 0) {
    BurnLoopSoundOff();
    return;
  }
  // The hum lives only while the knobs' close-up is open.
  if (myPopEvent && !myPopEvent->isOn) return;
  if (!isSoundOn || !soundPop) {
    soundPop = SoundExtensions::PopLoopPlay(burnLoopSound);
    // Stays false when no source was handed out, so a later call tries again.
    isSoundOn = soundPop.Get() != nullptr;
  }
  if (soundPop && m < static_cast<int>(soundLevels.size()))
    if (rt::AudioSource* src = soundPop->Source()) src->SetVolume(soundLevels[m]);
}

void PopEventApartBunrnerPuzzle::BurnLoopSoundOff() {
  if (!isSoundOn) return;
  isSoundOn = false;
  if (soundPop) soundPop->DisableObject();
  soundPop = nullptr;
}

void PopEventApartBunrnerPuzzle::BurnLoopSoundOn() {
  if (isSoundOn && soundPop) return;
  if (myPopEvent && !myPopEvent->isOn) return;
  soundPop = SoundExtensions::PopLoopPlay(burnLoopSound);
  isSoundOn = soundPop.Get() != nullptr;
}

float PopEventApartBunrnerPuzzle::HumVolume() {
  if (!isSoundOn || !soundPop) return 0;
  rt::AudioSource* src = soundPop->Source();
  return src ? src->volume : 0;
}

// ---------- TV ----------

RT_REGISTER(PopEventApartTv) {
  // The screen shows one flame picture per knob and per knob level: a shorter
  // list would leave a drawn code without its picture.
  b.CheckLinked([](const PopEventApartTv& tv, std::string& why) {
    // popEventApartBurner is the knobs' puzzle here, not the stove itself. Without that link there
    // is nothing to compare, so the check passes.
    const PopEventApartBunrnerPuzzle* knobs = tv.popEventApartBurner.Get();
    if (!knobs) return true;
    // A negative length cast to size_t would become huge, hence the max with 0.
    if (tv.tvFireSets.size() < static_cast<size_t>(std::max(knobs->passwordLength, 0))) {
      why = "tvFireSets: one flame set per knob (" + std::to_string(knobs->passwordLength) + "), has " +
            std::to_string(tv.tvFireSets.size());
      return false;
    }
    for (size_t i = 0; i < tv.tvFireSets.size(); ++i) {
      const TvFireSet* set = tv.tvFireSets[i].Get();
      if (set && set->fireSets.size() < static_cast<size_t>(std::max(knobs->passwordKindsLength, 0))) {
        why = "tvFireSets[" + std::to_string(i) + "]: one flame picture per knob level (" +
              std::to_string(knobs->passwordKindsLength) + "), has " + std::to_string(set->fireSets.size());
        return false;
      }
    }
    return true;
  });
  RT_FIELD(remoconOnSaver);
  RT_FIELD(tvOnSaver);
  RT_FIELD(tvFireSets);
  RT_FIELD(remoconItemInfo);
  RT_FIELD(remoconObj);
  RT_FIELD(ledObj);
  RT_FIELD(fieldLedObj);
  RT_FIELD(remoconOnStartPosition);
  RT_FIELD(remoconOnPosition);
  RT_FIELD(popEventApartBurner);
  RT_FIELD(powerButtonObj);
  RT_METHOD(CheckRemocon);
  RT_METHOD(SwitchTvState);
  RT_METHOD(CheckEquipRemocon);
  RT_METHOD(CheckPassTvOnHint);
}

void PopEventApartTv::DoInit() {
  if (IsReset()) {
    remoconOnSaver.SetDefault();
    tvOnSaver.SetDefault();
  }
  SetTvActive(tvOnSaver.GetValue());
  SetRemoconActive(remoconOnSaver.GetValue(), false);
}

void PopEventApartTv::SetTvActive(bool b) {
  SetActive(ledObj, b);
  SetActive(fieldLedObj, b);
}

// The power button appears with the mounted remote, as SwitchTvState needs it. remoconOnPosition
// is the resting place on both paths; the animated one slides there in 0.3 seconds.
void PopEventApartTv::SetRemoconActive(bool isActive, bool withAnimation) {
  SetActive(remoconObj, isActive);
  SetActive(powerButtonObj, isActive);
  if (!isActive || !remoconObj) return;
  if (!withAnimation) {
    remoconObj->transform.SetLocalPosition({remoconOnPosition.x, remoconOnPosition.y, 0});
    return;
  }
  remoconObj->transform.SetLocalPosition({remoconOnStartPosition.x, remoconOnStartPosition.y, 0});
  rt::DOLocalMove(remoconObj.Get(), {remoconOnPosition.x, remoconOnPosition.y, 0}, 0.3f);
}

void PopEventApartTv::CheckRemocon() {
  if (remoconOnSaver.GetValue() || !remoconItemInfo || Held() != remoconItemInfo.Get()) return;
  remoconOnSaver.SetValue(true);
  SetRemoconActive(true, true);
  ItemManager::Instance()->RemoveEquipItem();
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
}

void PopEventApartTv::SwitchTvState() {
  // The power is on the remote: nothing to press without it.
  if (!remoconOnSaver.GetValue()) return;
  tvOnSaver.SetValue(!tvOnSaver.GetValue());
  SetTvActive(tvOnSaver.GetValue());
}

// Until the remote is mounted, this shows its object if it is the item in hand and hides it
// otherwise; the power button is left alone.
void PopEventApartTv::CheckEquipRemocon() {
  if (remoconOnSaver.GetValue()) return;
  SetActive(remoconObj, remoconItemInfo && Held() == remoconItemInfo.Get());
}

// Answers true with the TV off as well, once the knobs' code is solved.
void PopEventApartTv::CheckPassTvOnHint() {
  PopEventApartBunrnerPuzzle* p = popEventApartBurner.Get();
  HintInformation::HintTriggerInformation::Answer(tvOnSaver.GetValue() || (p && p->IsSolved()));
}

// ---------- teddy bear ----------

RT_REGISTER(PopEventBear) {
  RT_FIELD(remoteControllerOnOffer);
  RT_FIELD(remoteControllerFieldOnOffer);
  RT_FIELD(footsObj);
  RT_FIELD(shoesObj);
  RT_FIELD(fieldShoesObj);
  RT_FIELD(remoteVisualTrf);
  RT_FIELD(startPosition);
  RT_FIELD(endPosition);
  RT_FIELD(shoesOnClip);
  RT_FIELD(footRens);
  RT_FIELD(idleSprite);
  RT_FIELD(gripSprite);
  RT_FIELD(footShakeClip);
  RT_FIELD(shoesItem);
  RT_FIELD(shoesOnSaver);
  RT_METHOD(PlayFootAni);
  RT_METHOD(ClickFeet);
  RT_METHOD(RemoteControllerOn);
}

void PopEventBear::DoInit() {
  if (IsReset()) shoesOnSaver.SetDefault();
  // Saved shoes bring the remote back at its end position, with no slide and no sound.
  if (shoesOnSaver.GetValue()) RemoteControllerOn(false);
}

// A close-up closed during the shake can stop FootRoutine before it clears the flag, so feet and
// flag are reset here; otherwise PlayFootAni would refuse to run again.
void PopEventBear::OnEnable() {
  for (auto& f : footRens)
    if (f) f->sprite = idleSprite;
  playingFootAni = false;
}

void PopEventBear::PlayFootAni() {
  if (playingFootAni) return;
  playingFootAni = true;
  StartRoutine(FootRoutine());
}

rt::Routine PopEventBear::FootRoutine() {
  for (auto& f : footRens)
    if (f) f->sprite = gripSprite;
  SoundExtensions::FilterPlay(footShakeClip);
  co_await rt::Seconds(0.2f);
  for (auto& f : footRens)
    if (f) f->sprite = idleSprite;
  playingFootAni = false;
}

void PopEventBear::ClickFeet() {
  if (!shoesOnSaver.GetValue() && shoesItem && Held() == shoesItem.Get()) {
    ItemManager::Instance()->RemoveEquipItem();
    shoesOnSaver.SetValue(true);
    RemoteControllerOn(true);
    return;
  }
  PlayFootAni();
}

void PopEventBear::RemoteControllerOn(bool playAni) {
  SetActive(footsObj, false);
  SetActive(shoesObj, true);
  SetActive(fieldShoesObj, true);
  SetActive(remoteControllerOnOffer, true);
  SetActive(remoteControllerFieldOnOffer, true);
  // Without remoteVisualTrf the objects above are still shown, but there is no slide and no clip.
  if (!remoteVisualTrf) return;
  if (!playAni) {
    remoteVisualTrf->transform.SetLocalPosition({endPosition.x, endPosition.y, 0});
    return;
  }
  remoteVisualTrf->transform.SetLocalPosition({startPosition.x, startPosition.y, 0});
  rt::DOLocalMove(remoteVisualTrf.Get(), {endPosition.x, endPosition.y, 0}, 0.3f);
  SoundExtensions::FilterPlay(shoesOnClip);
}
