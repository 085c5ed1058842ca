/*
 * Plays the encounter with the girl under the tree as a chain of timed coroutines. DoInit reads
 * the saved flag and sets girl, tree, petals and key to match; a tap enters StartEventAction,
 * which checks the outfit and starts either the short puzzled turn or the long scene.
 * ChangeAnimation is the spine of that scene: it awaits HeroRun for the build-up, while the hero's
 * own moves run alongside unawaited. The coroutines share members, so HeroRun can change the
 * steam's pace and emitter while SteamPlay is running.
 */
#include "stages/school/EventActionSchoolHeroine.h"

#include "core/AudioSourcePool.h"
#include "core/CameraController.h"
#include "core/DataDictionary.h"
#include "core/GameManager.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "stage/dialogue/DialougeStatic.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/motion/motion.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/npc/HumanNpc.h"
#include "stages/school/SchoolHeroinePassword.h"
#include "stages/school/StageSchool.h"

RT_REGISTER(EventActionSchoolHeroine) {
  b.Base<EventAction>();
  RT_FIELD(heroineAnim);
  RT_FIELD(treeGreen);
  RT_FIELD(treePink);
  RT_FIELD(stageSchool);
  RT_FIELD(schoolHeroinePassword);
  RT_FIELD(humanNpc);
  RT_FIELD(fieldSpBubbleDdd);
  RT_FIELD(fieldSpBubbleJump);
  RT_FIELD(boomAnim);
  RT_FIELD(boomClip);
  RT_FIELD(sakuraParticle);
  RT_FIELD(sakuraParticles);
  RT_FIELD(visualTrf);
  RT_FIELD(originPivots);
  RT_FIELD(rightPivots);
  RT_FIELD(shakeClip1);
  RT_FIELD(steamClip);
  RT_FIELD(steamParticle3);
  RT_FIELD(steamParticle6);
  RT_FIELD(keyObj);
  RT_FIELD(isClearSaver);
  RT_METHOD(SetGreen);
  RT_METHOD(SetPink);
  RT_FIELD(waitingDialogueSet);
  RT_FIELD(endDialogueSet);
  RT_METHOD(TryEventOnlyRight);
  RT_METHOD(HintTriggerPassCheckWearAnswer);
  RT_METHOD(ShakeOn1);
  RT_METHOD(ShakeOn2);
}

namespace school_heroine {

// Gives the object to move for camera pans and shakes. It is null without a manager or controller;
// ChangeAnimation then waits out the pan or shake time instead, so its later steps keep their
// timing.
rt::GameObject* CameraRig() {
  GameManager* gm = GameManager::Instance();
  CameraController* cam = gm ? gm->cameraController.Get() : nullptr;
  if (!cam) return nullptr;
  return cam->myTrf ? cam->myTrf.Get() : cam->gameObject();
}

// Without a DataDictionary the longer axis decides and a tie goes to the horizontal: (3, -5) gives
// Down, (-4, 4) gives Left, a zero vector gives Right.
Dir4 NearestDir(rt::Vec2 v) {
  if (DataDictionary* dd = DataDictionary::Instance()) return dd->GetNearestDirByV2(v);
  if (std::fabs(v.x) >= std::fabs(v.y)) return v.x < 0 ? Dir4::Left : Dir4::Right;
  return v.y < 0 ? Dir4::Down : Dir4::Up;
}

rt::Vec2 HeroBody() {
  Hero* hero = Hero::Get();
  rt::Vec3 p = hero ? hero->BodyPosition() : rt::Vec3{};
  return {p.x, p.y};
}

CharacterAnimationController* HeroLooks() {
  Hero* hero = Hero::Get();
  return hero ? hero->characterAnimationController.Get() : nullptr;
}

}  // namespace school_heroine

bool EventActionSchoolHeroine::IsOutfitRight() {
  SchoolHeroinePassword* pw = schoolHeroinePassword.Get();
  return pw && pw->CheckPassword();
}

void EventActionSchoolHeroine::SetSakuraActive(bool on) {
  for (auto& o : sakuraParticles)
    if (rt::GameObject* g = o.Get()) g->SetActive(on);
}

// The reset must come before the flag is read, or a requested reset would still show the finished
// scene.
void EventActionSchoolHeroine::DoInit() {
  if (saver_support::IsResetRequested()) isClearSaver.SetDefault();
  SetClear(isClearSaver.GetValue());
}

// A key already taken stays taken, whichever of the two starts first.
bool EventActionSchoolHeroine::IsKeyTaken() const {
  rt::GameObject* key = keyObj.Get();
  EventActionGetItem* pickup = key ? key->GetComponent<EventActionGetItem>() : nullptr;
  return pickup && pickup->getItemSaver.GetValue();
}

// Puts the spot into its before or after state at once, without the scene. The key shows once the
// scene is cleared and until it is picked up.
void EventActionSchoolHeroine::SetClear(bool isClear) {
  if (keyObj) keyObj->SetActive(isClear && !IsKeyTaken());
  if (HumanNpc* npc = humanNpc.Get()) npc->gameObject()->SetActive(!isClear);
  if (isClear) {
    SetPink();
    if (rt::ParticleEmitter* petals = sakuraParticle.Get()) {
      petals->prewarm = true;
      petals->Play();
    }
    SetSakuraActive(true);
  } else {
    SetGreen();
  }
}

void EventActionSchoolHeroine::SetGreen() {
  if (heroineAnim) heroineAnim->SetFloat("MoveState", 0);
  if (treeGreen) treeGreen->SetActive(true);
  if (treePink) treePink->SetActive(false);
  SetSakuraActive(false);
}

// Leaves the petal objects alone, unlike SetGreen: ChangeAnimation calls this at the burst but
// wants the petals on only after the girl has run off.
void EventActionSchoolHeroine::SetPink() {
  if (heroineAnim) heroineAnim->SetFloat("MoveState", 1);
  if (treeGreen) treeGreen->SetActive(false);
  if (treePink) treePink->SetActive(true);
}

// The pivots follow the outfit at the moment of this call; a later change of clothes needs another
// call.
void EventActionSchoolHeroine::TryEventOnlyRight() {
  if (EventObject* eo = eventObject.Get()) eo->eventGetPivots = IsOutfitRight() ? rightPivots : originPivots;
}

void EventActionSchoolHeroine::HintTriggerPassCheckWearAnswer() {
  HintInformation::HintTriggerInformation::Answer(isClearSaver.GetValue() || IsOutfitRight());
}

void EventActionSchoolHeroine::StartEventAction() {
  if (scenePlaying_ || isClearSaver.GetValue()) return;
  if (IsOutfitRight()) {
    scenePlaying_ = true;
    // Saved before the routine starts, so leaving halfway loads as the finished state, with the
    // key there to be picked up.
    isClearSaver.SetValue(true);
    StartRoutine(ChangeAnimation());
    return;
  }
  // Taps during the puzzled turn are dropped, so neither the line nor the bubble restarts in the
  // middle.
  if (dddPlaying) return;
  if (waitingDialogueSet.Count() > 0) DialougeStatic::PlayThis(waitingDialogueSet, nullptr, true);
  dddCor.Stop();
  dddCor = StartRoutine(DddAnimation());
}

// The direction is hero minus girl: at equal height, hero x 10 and girl x 40 give (-30, 0), so she
// turns Left.
rt::Routine EventActionSchoolHeroine::DddAnimation() {
  dddPlaying = true;
  if (FieldSpBubbleDdd* bubble = fieldSpBubbleDdd.Get()) bubble->PlayOnAnimation();
  if (HumanNpc* npc = humanNpc.Get()) npc->SetDir(school_heroine::NearestDir(school_heroine::HeroBody() - npc->Position()));
  co_await rt::Seconds(kDddSeconds);
  if (HumanNpc* npc = humanNpc.Get()) npc->SetDir(Dir4::Down);
  dddPlaying = false;
  if (FieldSpBubbleDdd* bubble = fieldSpBubbleDdd.Get()) bubble->PlayOffAnimation();
}

// Holds a UI lock from the first step to the end of her run. An early exit added in between would
// have to remove kEndingLockStr too, or the UI would stay locked.
rt::Routine EventActionSchoolHeroine::ChangeAnimation() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->AddAllLockReason(kEndingLockStr);
  HumanNpc* npc = humanNpc.Get();
  rt::Vec2 herePos = npc ? npc->Position() : rt::Vec2{};
  // Worked out once and kept, because it is needed twice: for the surprised pose now and, after
  // the burst, to tell whether the hero stands in her way.
  Dir4 targetDir = school_heroine::NearestDir(school_heroine::HeroBody() - herePos);
  if (npc) npc->SetDir(targetDir);
  if (heroineAnim) heroineAnim->Play(targetDir == Dir4::Down ? "BlackSurpDownIdle" : "BlackSurp");
  if (FieldSpBubbleJump* jump = fieldSpBubbleJump.Get()) jump->PlayOnAnimation(jump->gameObject()->transform.Position());
  co_await rt::Seconds(0.6f);

  if (FieldSpBubbleJump* jump = fieldSpBubbleJump.Get()) jump->gameObject()->SetActive(false);
  if (rt::GameObject* rig = school_heroine::CameraRig()) {
    // The look towards her is kept within the room: a yard one screen wide
    // does not pan at all (it showed past the wall and cut off the right).
    rt::Vec3 at = rig->transform.Position();
    StageInformation* stage = StageInformation::Current();
    RoomInformation* room = stage ? stage->targetRoomInformation.Get() : nullptr;
    // Aims 44 to the left, so 100 becomes 56 before the room's limits apply. With no room known
    // the value is used as it is.
    float x = room ? room->ClampCameraX(at.x - 44) : at.x - 44;
    rt::TweenHandle pan = rt::DOMove(rig, {x, at.y, at.z}, 1);
    co_await pan;
  } else {
    co_await rt::Seconds(1);
  }

  if ((npc = humanNpc.Get())) npc->SetDir(Dir4::Down);
  if (heroineAnim) heroineAnim->Play("BlackSurpDownIdle");
  co_await rt::Seconds(0.5f);

  if (heroineAnim) heroineAnim->SetTrigger("PlayFeverUp");
  co_await rt::Seconds(0.6f);

  co_await HeroRun(targetDir);

  SoundExtensions::FilterPlay(boomClip);
  if (boomAnim) boomAnim->SetTrigger("PlayPinkBoom");
  if (heroineAnim) heroineAnim->Play("Idle");
  SetPink();  // the burst turns her and the tree pink
  if (rt::GameObject* v = visualTrf.Get()) {
    // The build-up shake is a routine of its own that ends at about the same time as HeroRun, so a
    // last leg may still be moving. Killing it and setting a fixed position leaves no stray
    // offset.
    rt::KillTweensOf(v);
    v->transform.SetLocalPosition({0, 7, 0});
  }
  if (rt::GameObject* rig = school_heroine::CameraRig()) {
    rt::TweenHandle shake = rt::DOShakePosition(rig, 0.7f, 12, 40, 90, false, true);
    co_await shake;
  } else {
    co_await rt::Seconds(0.7f);
  }

  co_await rt::Seconds(1.5f);

  if (heroineAnim) heroineAnim->Play("PinkCry");
  co_await rt::Seconds(1);

  if (keyObj) keyObj->SetActive(!IsKeyTaken());
  if (heroineAnim) heroineAnim->Play("PinkRun");
  if ((npc = humanNpc.Get())) npc->SetDir(Dir4::Right);
  // She leaves to the right, so a hero on that side steps aside. It is not awaited: his step
  // overlaps her run.
  if (targetDir == Dir4::Right) StartRoutine(HeroAvoidAnimation());
  if (CharacterAnimationController* looks = school_heroine::HeroLooks())
    looks->LookCorOn(npc ? npc->gameObject() : gameObject());
  if (rt::GameObject* rig = school_heroine::CameraRig()) {
    StageInformation* stage = StageInformation::Current();
    RoomInformation* room = stage ? stage->targetRoomInformation.Get() : nullptr;
    SectionInformation* section = room ? room->GetTargetSectionInformation() : nullptr;
    if (section) rt::DOMoveX(rig, section->GetCameraPosition().x, kRunSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
  }
  if ((npc = humanNpc.Get())) {
    rt::GameObject* body = npc->myTrf ? npc->myTrf.Get() : npc->gameObject();
    rt::TweenHandle run = rt::DOLocalMoveX(body, kRunToX, kRunSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
    co_await run;
  }

  if (CharacterAnimationController* looks = school_heroine::HeroLooks()) looks->LookCorOff();
  if ((ui = UIManager::Instance())) ui->RemoveAllLockReason(kEndingLockStr);
  SetSakuraActive(true);
  if (StageSchool* s = stageSchool.Get()) s->PlayEndingBgmFade();
  scenePlaying_ = false;
  ReleaseShakeSound();
  if ((npc = humanNpc.Get())) npc->gameObject()->SetActive(false);
  // The scene has no words of its own: players did not see why she ran or
  // why a key lay on the path.
  if (endDialogueSet.Count() > 0) DialougeStatic::PlayThis(endDialogueSet, nullptr, true);
}

// Brings the steam puffs closer together while the shaking grows; the direction passed in is not
// used. After the first 0.5 s it lasts 2.5 + 2.5 + 1 + 0.5 = 6.5 s, the length given to
// ShakeUpAnimation, so change these together.
rt::Routine EventActionSchoolHeroine::HeroRun(Dir4) {
  co_await rt::Seconds(0.5f);
  targetParticle = steamParticle3;
  steamGap = 1.5f;
  steamCor.Stop();
  steamCor = StartRoutine(SteamPlay());
  StartRoutine(ShakeUpAnimation(6.5f, 1, 0.1f, 4, 2, 5));
  // The tween callbacks hold a Ref, not a bare pointer: if this component goes first, they read 0
  // and write nothing.
  rt::Ref<EventActionSchoolHeroine> self(this);
  auto getGap = [self] { return self ? self->steamGap : 0.0f; };
  auto setGap = [self](float v) {
    if (self) self->steamGap = v;
  };
  rt::TweenHandle gap1 = rt::DOValue(this, getGap, setGap, 0.9f, 2.5f).SetEase(rt::Ease::Linear);
  co_await gap1;

  targetParticle = steamParticle6;
  StartRoutine(HeroGo());
  rt::TweenHandle gap2 = rt::DOValue(this, getGap, setGap, 0.3f, 2.5f).SetEase(rt::Ease::Linear);
  co_await gap2;

  co_await rt::Seconds(1);
  co_await rt::Seconds(0.5f);
  // SteamPlay has no end of its own and would go on puffing through the burst.
  steamCor.Stop();
  ReleaseShakeSound();
}

// Puffs once at the start, then whenever steamGap has gone by. The gap is read anew after each
// frame's wait, so HeroRun's tweens take effect without a restart.
rt::Routine EventActionSchoolHeroine::SteamPlay() {
  auto puff = [this] {
    if (rt::ParticleEmitter* p = targetParticle.Get()) {
      p->Stop(false);
      p->Play();
    }
    SoundExtensions::FilterPlay(steamClip);
  };
  puff();
  float timer = 0;
  while (true) {
    co_await rt::Frames(1);
    timer += rt::Time::deltaTime();
    // A gap of 0 gives no puffs rather than one per frame. The surplus is carried over: gap 0.9
    // and timer 0.95 leave 0.05 towards the next puff.
    if (steamGap > 0 && timer >= steamGap) {
      puff();
      timer -= steamGap;
    }
  }
}

// Builds the shake from relative moves that cancel out, so the object ends where it began. For dir
// (1, 0, 0) the x offset goes 1, 0, -1, 0 in each round; dur 1.3 with 4 rounds makes 16 legs of
// about 0.081 s.
rt::TweenHandle EventActionSchoolHeroine::ShakeSequenceRepeat(rt::GameObject* targetTrf, float dur, rt::Vec3 dir,
                                                               int shakeTime) {
  rt::TweenHandle seq = rt::MakeSequence();
  // With nothing to shake, an awaiting caller still spends the full time, and a count below 1 does
  // not reach the division.
  if (!targetTrf || shakeTime < 1) return seq.AppendInterval(std::max(0.0f, dur));
  float leg = dur / (4.0f * shakeTime);
  rt::Vec3 minus{-dir.x, -dir.y, -dir.z};
  for (int i = 0; i < shakeTime; ++i) {
    seq.Append(rt::DOLocalMove(targetTrf, dir, leg).SetRelative().SetEase(rt::Ease::Linear));
    seq.Append(rt::DOLocalMove(targetTrf, minus, leg).SetRelative().SetEase(rt::Ease::Linear));
    seq.Append(rt::DOLocalMove(targetTrf, minus, leg).SetRelative().SetEase(rt::Ease::Linear));
    seq.Append(rt::DOLocalMove(targetTrf, dir, leg).SetRelative().SetEase(rt::Ease::Linear));
  }
  return rt::KeyTo(seq, targetTrf);
}

// Splits the time into equal steps, each with a wider and quicker shake. HeroRun's values give 5
// steps of 1.3 s, with widths 1 to 1.4 and 4, 6, 8, 10, then 12 rounds.
rt::Routine EventActionSchoolHeroine::ShakeUpAnimation(float dur, float startLength, float upLength, int startVib,
                                                       int upVib, int upCount) {
  if (upCount < 1) co_return;
  float step = dur / upCount;
  for (int i = 0; i < upCount; ++i) {
    float amp = startLength + upLength * i;
    rt::TweenHandle s = ShakeSequenceRepeat(visualTrf.Get(), step, {amp, 0, 0}, startVib + upVib * i);
    co_await s;
  }
}

// Fills the 2.5 s of the second steam stretch: 18 to the right in 1 s at half animation speed, a
// turn left and 0.5 s of rest, then 36 further right in 1 s. The waits in the else branches keep
// that length without a mover.
rt::Routine EventActionSchoolHeroine::HeroGo() {
  Hero* hero = Hero::Get();
  CharacterAnimationController* looks = school_heroine::HeroLooks();
  CharacterMoveController* mover = Hero::GetMover();
  if (looks && looks->heroAnim) looks->heroAnim->speed = 0.5f;
  if (looks) looks->MoveAnimationActive(true);
  if (mover) {
    rt::Vec2 p = school_heroine::HeroBody();
    rt::RoutineHandle m = mover->PlayAutoMove({p.x + 18, p.y}, 1);
    co_await m;
  } else {
    co_await rt::Seconds(1);
  }
  if ((looks = school_heroine::HeroLooks())) {
    looks->MoveAnimationActive(false);
    looks->SetDir(Dir4::Left);
  }
  co_await rt::Seconds(0.5f);
  if ((looks = school_heroine::HeroLooks())) {
    // Undoes the half speed set above, or his animation would stay slow after the scene.
    if (looks->heroAnim) looks->heroAnim->speed = 1;
    looks->MoveAnimationActive(true);
  }
  if ((mover = Hero::GetMover()) && hero) {
    rt::Vec2 p = school_heroine::HeroBody();
    rt::RoutineHandle m = mover->PlayAutoMove({p.x + 36, p.y}, 1);
    co_await m;
  } else {
    co_await rt::Seconds(1);
  }
  if ((looks = school_heroine::HeroLooks())) looks->MoveAnimationActive(false);
}

// Half a second after her run begins he moves 18 down in 0.25 s while turned up, towards the line
// he has left.
rt::Routine EventActionSchoolHeroine::HeroAvoidAnimation() {
  co_await rt::Seconds(0.5f);
  CharacterAnimationController* looks = school_heroine::HeroLooks();
  if (looks) {
    looks->SetDir(Dir4::Up);
    looks->MoveAnimationActive(true);
  }
  if (CharacterMoveController* mover = Hero::GetMover()) {
    rt::Vec2 p = school_heroine::HeroBody();
    rt::RoutineHandle m = mover->PlayAutoMove({p.x, p.y - 18}, 0.25f);
    co_await m;
  } else {
    co_await rt::Seconds(0.25f);
  }
  if ((looks = school_heroine::HeroLooks())) looks->MoveAnimationActive(false);
}

// Reuses a loop that is still held, so repeated calls do not stack sounds. The visual shakes even
// without a sound.
void EventActionSchoolHeroine::ShakeOn1() {
  AudioSourcePool* src = shakeAudioPool.Get();
  if (!src) {
    src = SoundExtensions::PopLoopPlay(shakeClip1);
    shakeAudioPool = src;
  }
  if (src)
    if (rt::AudioSource* s = src->Source()) s->pitch = 1.5f;
  if (rt::GameObject* v = visualTrf.Get())
    rt::DOShakePosition(v, 1.5f, shakeAdd, 30, 0, false, false).SetEase(rt::Ease::Linear);
}

// Only follows ShakeOn1: without its sound held there is nothing to raise.
void EventActionSchoolHeroine::ShakeOn2() {
  AudioSourcePool* src = shakeAudioPool.Get();
  if (!src) return;
  if (rt::AudioSource* s = src->Source()) s->pitch = 2;
  if (rt::GameObject* v = visualTrf.Get())
    rt::DOShakePosition(v, 1.5f, shakeAdd * 2.0f, 60, 0, false, false).SetEase(rt::Ease::Linear);
}

// Can be called repeatedly: the reference is cleared once the sound is given back, so a second
// call returns at once and ShakeOn1 can take a fresh loop.
void EventActionSchoolHeroine::ReleaseShakeSound() {
  if (!shakeAudioPool) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->TryDisableObject(shakeAudioPool);
  else if (AudioSourcePool* s = shakeAudioPool.Get()) s->DisableObject();
  shakeAudioPool = nullptr;
}

void EventActionSchoolHeroine::OnDestroy() { ReleaseShakeSound(); }
