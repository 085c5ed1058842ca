/*
 * Runs a moving subway scene and its one-time stop. DoInit puts the scene straight into its saved
 * state: either the travelling sound starts, or doors and station are set to their final places.
 * PlayStopAnimation leads from the first to the second in timed steps: sound fade, slowing
 * scenery, station sliding in, doors opening. The routines check after their waits that the stage
 * still exists, as it may go away meanwhile.
 */
#include "stages/street/StageSubway.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/AudioSourcePool.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/audio/audio_source.h"
#include "engine/motion/motion.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/HandsItem.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/CymbalsMonkey.h"
#include "stages/street/LooperController.h"
#include "stages/street/PopEventSubwayStopButton.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(StageSubway) {
  RT_FIELD(isStopSaver);
  RT_FIELD(subwayLoopClip);
  RT_FIELD(stationObj);
  RT_FIELD(stationTrf);
  RT_FIELD(startPosition);
  RT_FIELD(endPosition);
  RT_FIELD(stopLockStr);
  RT_FIELD(fadeCurve);
  RT_FIELD(mountainLooper);
  RT_FIELD(cloudLooper);
  RT_FIELD(doorLeft);
  RT_FIELD(doorLeftOpenPosition);
  RT_FIELD(doorRight);
  RT_FIELD(doorRightOpenPosition);
  RT_FIELD(beepClip);
  RT_FIELD(fadeOutClip);
  RT_FIELD(doorOpenClip);
  RT_FIELD(popEventSubwayStopButton);
  RT_METHOD(PlayStopAnimation);
  RT_METHOD(PlayOpenAnimation);
  RT_METHOD(PlayMonkeyCymbalsAnimation);
}

namespace {
// The station's transform object is preferred for moving; stationObj stands in when none is set.
rt::GameObject* SubwayStation(StageSubway* s) { return s->stationTrf ? s->stationTrf.Get() : s->stationObj.Get(); }
void SubwaySetWorldX(rt::GameObject* go, float x) {
  if (!go) return;
  rt::Vec3 p = go->transform.Position();
  go->transform.SetPosition({x, p.y, p.z});
}
}  // namespace

void StageSubway::DoInit() {
  // The reset check must come before the value is read, or the old state would be shown.
  isStopSaver.CheckResetDefault();
  SetStop(isStopSaver.GetValue());
}

// Applies a state without animation. The travelling sound starts only when no source is held, so a
// repeated call does not layer a second loop.
void StageSubway::SetStop(bool b) {
  if (b) {
    if (doorLeft) doorLeft->transform.SetLocalPosition(doorLeftOpenPosition);
    if (doorRight) doorRight->transform.SetLocalPosition(doorRightOpenPosition);
    if (stationObj) stationObj->SetActive(true);
    SubwaySetWorldX(SubwayStation(this), endPosition.x);
  } else if (!bgmSourcePool) {
    AudioSourcePool* source = SoundExtensions::PopLoopPlay(subwayLoopClip);
    bgmSourcePool = source;
    if (source) {
      // By the time the scene clears the source may have faded back to its
      // pool and been taken by someone else: take back only our loop.
      rt::Ref<AudioSourcePool> ref(source);
      rt::AudioClipRef clip = subwayLoopClip;
      if (GameManager* gm = GameManager::Instance())
        gm->clearSceneAction.Add([ref, clip] {
          AudioSourcePool* s = ref.Get();
          if (!s || !s->isActive) return;
          rt::AudioSource* a = s->Source();
          if (a && a->clip == clip && a->IsPlaying()) s->DisableObject();
        });
    }
  }
  if (PopEventSubwayStopButton* button = popEventSubwayStopButton.Get()) button->SetButtonVisualDown(b);
}

void StageSubway::PlayStopAnimation() {
  // The second flag covers the whole running scene, so further presses cannot start it twice.
  if (IsStop() || isStopPlaying) return;
  isStopPlaying = true;
  StreetHeldLock::Host(this)->StartRoutine(StopAnimation());
}

rt::Routine StageSubway::StopAnimation() {
  rt::Ref<StageSubway> self(this);
  // Lives as long as the routine, so it is also destroyed on every early co_return.
  StreetHeldLock lock(stopLockStr);
  if (PopEventSubwayStopButton* button = popEventSubwayStopButton.Get()) button->SetButtonVisualDown(true);
  // Saved at the start of the scene, so leaving midway loads the stopped state next time.
  isStopSaver.SetValue(true);
  co_await rt::Seconds(0.1f);
  if (!self) co_return;

  SoundExtensions::FilterPlay(beepClip);
  if (UIManager* ui = UIManager::Instance())
    if (!ui->onPopEvents.empty())
      if (PopEvent* first = ui->onPopEvents.front().Get()) first->PopOffNoSound();
  co_await rt::Seconds(1);
  if (!self) co_return;

  // The 7 s fade spans the 2 s slowdown and the 5 s slide of the station that follow.
  if (AudioSourcePool* s = bgmSourcePool.Get()) s->FadeOutDisable(7);
  bgmSourcePool = nullptr;
  SoundExtensions::FilterPlay(fadeOutClip);
  {
    // Over 2 s both sceneries slow from the speed they had when the stop
    // began to 70 % of it, and stay there.
    std::vector<rt::Ref<LooperController>> loopers{mountainLooper, cloudLooper};
    // Starting speeds are read once, so each frame scales from them and the slowing does not
    // compound. A speed of 10 is 8.5 after one second and 7 after two.
    float base[2] = {mountainLooper ? mountainLooper->moveSpeed : 0, cloudLooper ? cloudLooper->moveSpeed : 0};
    float elapsed = 0;
    while (elapsed < 2) {
      co_await rt::Frames(1);
      if (!self) co_return;
      // Capped at 2 so that a long last frame cannot push the speed below 70 %.
      elapsed = std::min(2.f, elapsed + rt::Time::deltaTime());
      float f = elapsed / 2;
      for (int i = 0; i < 2; ++i)
        if (LooperController* l = loopers[static_cast<size_t>(i)].Get()) l->moveSpeed = base[i] * (1 - 0.3f * f);
    }
  }

  rt::GameObject* station = SubwayStation(this);
  if (stationObj) stationObj->SetActive(true);
  if (station) {
    // Placed at the start right after being switched on, with no wait between; only x moves, y and
    // z stay.
    SubwaySetWorldX(station, startPosition.x);
    std::vector<std::pair<float, float>> keys;
    for (auto& k : fadeCurve) keys.emplace_back(k.x, k.y);
    std::optional<rt::EaseCurve> curve = rt::EaseCurve::Make(keys, rt::CurveTangents::Smooth);
    rt::TweenHandle move = rt::DOMoveX(station, endPosition.x, 5);
    // If no curve can be made from the keys, the move keeps its default ease.
    if (curve) move.SetEase(rt::EaseSpec(*curve));
    co_await move;
    if (!self) co_return;
  }

  SoundExtensions::FilterPlay(doorOpenClip);
  if (doorLeft) rt::DOLocalMove(doorLeft.Get(), doorLeftOpenPosition, 1.5f);
  if (doorRight) rt::DOLocalMove(doorRight.Get(), doorRightOpenPosition, 1.5f);
  // The doors need 1.5 s, so the scene ends, and its lock with it, 0.3 s before they are fully
  // open.
  co_await rt::Seconds(1.2f);
  if (!self) co_return;
  isStopPlaying = false;
}

void StageSubway::PlayOpenAnimation() { StreetHeldLock::Host(this)->StartRoutine(OpenAnimation()); }

rt::Routine StageSubway::OpenAnimation() {
  rt::Ref<StageSubway> self(this);
  PopEventSubwayStopButton* button = popEventSubwayStopButton.Get();
  rt::Ref<CabinetDoor> door(button ? button->stopButtonCaseDoor.Get() : nullptr);
  // Saved before the wait, so the case counts as open even if the stage goes away before the door
  // moves.
  if (door) door->isOpenSaver.SetValue(true);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  if (door) door->OpenWithSound();
}

void StageSubway::PlayMonkeyCymbalsAnimation() {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  CharacterAnimationController* anim = hero ? hero->characterAnimationController.Get() : nullptr;
  HandsItem* hands = anim ? anim->equipItem.Get() : nullptr;
  // Nothing in hand, or not the monkey: nothing happens.
  CymbalsMonkey* monkey = hands ? hands->Obj()->GetComponent<CymbalsMonkey>() : nullptr;
  // The component may sit on the held object itself or on one of its children; the object itself
  // is asked first.
  if (!monkey) monkey = hands ? hands->Obj()->GetComponentInChildren<CymbalsMonkey>() : nullptr;
  if (monkey) monkey->PlayCymbals();
}
