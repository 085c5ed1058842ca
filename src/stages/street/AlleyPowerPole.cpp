/*
 * Plays the electric shock at the alley's power pole and switches its lamp. PlayPowerPoleAnimation
 * starts ShockCor, which closes the close-up, swaps the hero for a shocked figure, shows him
 * blackened and then fades him back while the camera goes out and returns. The lamp flickers in a
 * coroutine of its own, with its handle kept so that a later light call can stop it.
 */
#include "stages/street/AlleyPowerPole.h"

#include <vector>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/PopEventPowerPole.h"
#include "stages/street/PopEventPowerPoleLine.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(AlleyPowerPole) {
  RT_FIELD(caseTrf);
  RT_FIELD(popEventPowerPole);
  RT_FIELD(ShockWaveChar);
  RT_FIELD(whiteEye);
  RT_FIELD(smokeParticle);
  RT_FIELD(shockStr);
  RT_FIELD(electricShockClip);
  RT_FIELD(lightObj);
  RT_FIELD(lampBlackObj);
  RT_FIELD(shockCameraX);
  RT_METHOD(PlayPowerPoleAnimation);
  RT_METHOD(LightOn);
  RT_METHOD(LightOff);
  RT_METHOD(SetCaseOpen);
}

void AlleyPowerPole::PlayPowerPoleAnimation() {
  // The flag drops again at the end of ShockCor, about 2.9 seconds later; calls until then are
  // ignored.
  if (isShockPlaying) return;
  isShockPlaying = true;
  StartRoutine(ShockCor());
}

void AlleyPowerPole::SetLamp(bool on) {
  if (lightObj) lightObj->SetActive(on);
  if (lampBlackObj) lampBlackObj->SetActive(!on);
}

bool AlleyPowerPole::IsLampLit() const { return lightObj && lightObj->ActiveSelf(); }

// The flicker is stopped first, or its next step would turn the lamp off again.
void AlleyPowerPole::LightOn() {
  if (flickerCor_) flickerCor_.Stop();
  SetLamp(true);
}

void AlleyPowerPole::LightOff() { SetLamp(false); }

void AlleyPowerPole::LightOnOffAnimation(float gapTime, int count) {
  if (flickerCor_) flickerCor_.Stop();
  flickerCor_ = StartRoutine(FlickerCor(gapTime, count));
}

// Each round takes twice gapTime and ends dark. The shock's 0.3 and 6 give 3.6 seconds, so the
// flicker runs on a little after ShockCor has finished.
rt::Routine AlleyPowerPole::FlickerCor(float gapTime, int count) {
  for (int i = 0; i < count; ++i) {
    SetLamp(true);
    co_await rt::Seconds(gapTime);
    SetLamp(false);
    co_await rt::Seconds(gapTime);
  }
}

// Sets a fixed place rather than an offset, so calling it again for a case already open changes
// nothing.
void AlleyPowerPole::SetCaseOpen() {
  if (caseTrf) caseTrf->transform.SetLocalPosition({0, 32, 0});
}

rt::Routine AlleyPowerPole::ShockCor() {
  rt::Ref<AlleyPowerPole> self(this);
  // A local of the coroutine, so it is destroyed on each way out, the early co_return lines
  // included.
  StreetHeldLock lock(shockStr);
  co_await rt::Seconds(0.1f);
  if (!self) co_return;

  PopEventPowerPole* pop = popEventPowerPole.Get();
  if (pop) {
    // The lines are folded before the popup is switched off, and this happens even if the popup is
    // not on.
    if (PopEventPowerPoleLine* l = pop->upLine.Get()) l->SetSpread(false);
    if (PopEventPowerPoleLine* l = pop->downLine.Get()) l->SetSpread(false);
    if (PopEvent* pe = pop->myPopEvent.Get())
      if (pe->isOn)
        if (UIManager* ui = UIManager::Instance()) ui->PopOff(pe);
  }
  GameManager* gm = GameManager::Instance();
  rt::Ref<Hero> hero(gm ? gm->hero.Get() : nullptr);
  CharacterAnimationController* anim = hero ? hero->characterAnimationController.Get() : nullptr;
  if (anim) {
    anim->SetDir(Dir4::Down);
    anim->SetVisualActive(false);
  }
  CameraController* cam = CameraController::Current();
  rt::Ref<rt::GameObject> rig(cam ? cam->Rig() : nullptr);
  // Read before the camera starts to move, as this is where it has to return to.
  float camBackX = rig ? rig->transform.Position().x : 0;
  if (rig) rt::DOMoveX(rig.Get(), shockCameraX, 0.7f);
  float heroX = hero ? hero->BodyPosition().x : 0;
  if (rt::GameObject* fig = ShockWaveChar.Get()) {
    // Placed before it shows, or it would flash at its old place.
    rt::Vec3 p = fig->transform.Position();
    fig->transform.SetPosition({heroX, p.y, p.z});
    fig->SetActive(true);
  }
  SoundExtensions::FilterPlay(electricShockClip);
  LightOnOffAnimation(0.3f, 6);
  co_await rt::Seconds(1);
  if (!self) co_return;

  if (smokeParticle) smokeParticle->Play();
  co_await rt::Seconds(0.5f);
  if (!self) co_return;

  // The hero's x is read again after the waits, so the eyes appear where he stands now.
  if (hero) heroX = hero->BodyPosition().x;
  if (rt::GameObject* fig = ShockWaveChar.Get()) {
    fig->SetActive(false);
    rt::Vec3 p = fig->transform.Position();
    fig->transform.SetPosition({heroX, p.y, p.z});
  }
  // Fetched again, since the controller found before the waits may be gone.
  anim = hero ? hero->characterAnimationController.Get() : nullptr;
  if (anim) anim->SetVisualActive(true);
  if (rt::SpriteRenderer* eye = whiteEye.Get()) {
    rt::GameObject* eo = eye->gameObject();
    rt::Vec3 p = eo->transform.Position();
    eo->transform.SetPosition({heroX, p.y, p.z});
    // The fade below leaves the alpha at 0, so a second shock would show no eyes without this.
    eye->color.a = 1;
    eo->SetActive(true);
  }
  std::vector<rt::Ref<rt::SpriteRenderer>> rens;
  if (anim) rens = anim->myVisualRens;
  for (auto& r : rens)
    if (r) r->color = rt::Color::Black();
  co_await rt::Seconds(0.5f);
  if (!self) co_return;

  // The renderers end at plain white, not at a colour remembered from before the shock.
  for (auto& r : rens)
    if (r) rt::DOColor(r.Get(), rt::Color::White(), 1).SetEase(rt::Ease::Linear);
  if (rt::SpriteRenderer* eye = whiteEye.Get()) {
    rt::Ref<rt::GameObject> eo(eye->gameObject());
    rt::DOFade(eye, 0, 0.8f).SetEase(rt::Ease::Linear).OnComplete([eo] {
      if (eo) eo->SetActive(false);
    });
  }
  // Delay and move take 0.8 seconds, the same as the two waits left, so the camera is back as the
  // shock ends.
  if (rig) rt::DOMoveX(rig.Get(), camBackX, 0.7f).SetDelay(0.1f);
  co_await rt::Seconds(0.5f);
  if (!self) co_return;

  if (smokeParticle) smokeParticle->Stop();
  co_await rt::Seconds(0.3f);
  if (!self) co_return;
  isShockPlaying = false;
}
