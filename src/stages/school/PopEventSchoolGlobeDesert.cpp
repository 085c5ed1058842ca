/*
 * Runs a close-up of three nested views around one puzzle, whose progress is kept in two savers:
 * rain brought and key given. ClickGlobe steps inward and closing the popup returns to the
 * outermost view. ClickDesert spends the dark cloud, saves the result and starts DesertAnimation,
 * which tweens towards the sky and cloud values that SetClear applies at once on a load. After
 * that ClickMan can hand over the key. isRainDropOn gates both the drops and the sound loop, and
 * DoInit has to run first because it hooks the popup's actions and links the drop timers to this
 * component.
 */
#include "stages/school/PopEventSchoolGlobeDesert.h"

#include "stage/items/ItemInformation.h"
#include "core/AudioSourcePool.h"
#include "core/PoolingManagerBase.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/PopEventSchoolRainParticle.h"

void PopEventSchoolGlobeDesert::SkyColorSet::RtReflect(rt::TypeBuilder<SkyColorSet>& b) {
  RT_FIELD(myRens);
  RT_FIELD(normalColor);
  RT_FIELD(darkColor);
}

void PopEventSchoolGlobeDesert::RainDropTimerInformation::RtReflect(rt::TypeBuilder<RainDropTimerInformation>& b) {
  RT_FIELD(targetGap);
  RT_FIELD(timer);
  RT_FIELD(popEventSchoolGlobeDesert);
}

RT_REGISTER(PopEventSchoolGlobeDesert) {
  RT_FIELD(myPopEvent);
  RT_FIELD(myTrf);
  RT_FIELD(skyColorSets);
  RT_FIELD(skyRen);
  RT_FIELD(isClearSaver);
  RT_FIELD(isGetKeySaver);
  RT_FIELD(level1Obj);
  RT_FIELD(level2Obj);
  RT_FIELD(level3Obj);
  RT_FIELD(cloudObj);
  RT_FIELD(rainParticle);
  RT_FIELD(darkCloudItemInformation);
  RT_FIELD(keyItemInfo);
  RT_FIELD(getKeyStr);
  RT_FIELD(dogAnim);
  RT_FIELD(manAnim);
  RT_FIELD(surpriseStr);
  RT_FIELD(danceStr);
  RT_FIELD(miniDogAnim);
  RT_FIELD(miniManAnim);
  RT_FIELD(leftCloudTrf);
  RT_FIELD(rightCloudTrf);
  RT_FIELD(startBoxInformation);
  RT_FIELD(endBoxInformation);
  RT_FIELD(leftEndPosition);
  RT_FIELD(rightEndPosition);
  RT_FIELD(skyFadeValue);
  RT_FIELD(desertAnimtionLockStr);
  RT_FIELD(manCol);
  RT_FIELD(rainDropClip);
  RT_FIELD(rainDropPoolingManager);
  RT_FIELD(randomGap);
  RT_FIELD(timerInformations);
  RT_FIELD(dryDialogueSet);
  RT_FIELD(doneDialogueSet);
  RT_FIELD(paleCloudItemInformation);
  RT_FIELD(paleCloudDialogueSet);
  RT_FIELD(thanksDialogueSet);
  RT_FIELD(waveDialogueSet);
  RT_FIELD(firstOpenDialogueSet);
  RT_METHOD(ClickGlobe);
  RT_METHOD(ClickDesert);
  RT_METHOD(ClickMan);
}

namespace school_globe {
// Not owned: whoever calls SetRainRandom keeps the object alive until another pointer, or null for
// the global source, replaces it.
rt::Random* g_rainRandom = nullptr;
void SetAlpha(rt::SpriteRenderer* r, float a) {
  if (!r) return;
  rt::Color c = r->color;
  c.a = a;
  r->color = c;
}
// Changes x and y only, so the depth laid out in the scene is kept.
void SetLocal2(rt::GameObject* go, rt::Vec2 v) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({v.x, v.y, p.z});
}
void Play(const rt::Ref<rt::Animator>& a, const std::string& state) {
  if (a) a->Play(state);
}
// The box is given by its middle: center.x 10 and size.x 4 give 8 plus a draw of 0 to 4, so x lies
// between 8 and 12. Braces evaluate left to right, so x is drawn before y and a seeded source
// repeats the same points.
rt::Vec2 RandomIn(const BoxInformation& box) {
  rt::Random& r = PopEventSchoolGlobeDesert::RainRandom();
  return {box.center.x - box.size.x / 2 + r.Range(0.0f, box.size.x), box.center.y - box.size.y / 2 + r.Range(0.0f, box.size.y)};
}
}  // namespace school_globe

rt::Random& PopEventSchoolGlobeDesert::RainRandom() {
  return school_globe::g_rainRandom ? *school_globe::g_rainRandom : rt::Random::Global();
}
void PopEventSchoolGlobeDesert::SetRainRandom(rt::Random* random) { school_globe::g_rainRandom = random; }

void PopEventSchoolGlobeDesert::SkyColorSet::SetColorNormal() {
  for (auto& r : myRens)
    if (r) r->color = normalColor;
}
void PopEventSchoolGlobeDesert::SkyColorSet::SetColorDark() {
  for (auto& r : myRens)
    if (r) r->color = darkColor;
}
// Starts from whatever colour each renderer has now and runs linearly, so the tint keeps pace with
// the sky fade that DesertAnimation starts for the same time.
void PopEventSchoolGlobeDesert::SkyColorSet::PlayColorChangeAnimation(float changeTime) {
  for (auto& r : myRens)
    if (r) rt::DOColor(r.Get(), darkColor, changeTime).SetEase(rt::Ease::Linear);
}

// Inclusive at both ends: the draw may give the maximum.
void PopEventSchoolGlobeDesert::RainDropTimerInformation::SetTargetGap() {
  timer = 0;
  // Used only by a timer that has no globe linked yet.
  rt::Vec2 gap{0.2f, 0.3f};
  if (PopEventSchoolGlobeDesert* g = popEventSchoolGlobeDesert.Get()) gap = g->randomGap;
  // A whole number from 0 to 1000 becomes a fraction from 0 to 1. With a gap range of 0.2 to 0.3,
  // a draw of 500 gives 0.25 seconds and a draw of 1000 gives the full 0.3.
  float u = static_cast<float>(RainRandom().RangeInclusive(0, 1000)) / 1000.0f;
  targetGap = gap.x + (gap.y - gap.x) * u;
}

// Gives at most one drop per call, because SetTargetGap zeroes the timer and discards the
// overshoot. A frame of 1 second against a gap of 0.25 gives one drop, not a burst of four.
void PopEventSchoolGlobeDesert::RainDropTimerInformation::DoUpdate(float dt) {
  timer += dt;
  if (timer < targetGap) return;
  SetTargetGap();
  if (PopEventSchoolGlobeDesert* g = popEventSchoolGlobeDesert.Get()) g->SpawnDrop();
}

void PopEventSchoolGlobeDesert::DoInit() {
  // The flag keeps a second DoInit from adding the handlers again, which would say the opening
  // line twice.
  if (!hooked_ && myPopEvent) {
    hooked_ = true;
    rt::Ref<PopEventSchoolGlobeDesert> self(this);
    myPopEvent->staticCloseAction.Add([self] {
      if (!self) return;
      // Closing silences the loop but leaves isRainDropOn set, so SetLevel3 can start the sound
      // again on the next visit.
      self->SetLevel1();
      self->RainDropSoundOff();
    });
    myPopEvent->staticOpenAction.Add([self] {
      if (self) self->SayFirstOpen();
    });
  }
  // Must come before SetClear, which draws the view from the saver's value.
  if (saver_support::IsResetRequested()) {
    isClearSaver.SetDefault();
    isGetKeySaver.SetDefault();
  }
  SetClear(isClearSaver.GetValue());
  SetLevel1();
  for (auto& t : timerInformations) {
    // Only an empty link is filled. It has to be set before SetTargetGap, or the first gap would
    // come from the built-in range instead of randomGap.
    if (!t.popEventSchoolGlobeDesert) t.popEventSchoolGlobeDesert = this;
    t.SetTargetGap();
  }
}

// Sets the dry or rainy look with no tweens. The clouds are put at their end positions even while
// hidden, and no sound starts here because the desert view is not open yet.
void PopEventSchoolGlobeDesert::SetClear(bool b) {
  isRainDropOn = b;
  if (leftCloudTrf) {
    leftCloudTrf->SetActive(b);
    school_globe::SetLocal2(leftCloudTrf.Get(), leftEndPosition);
  }
  if (rightCloudTrf) {
    rightCloudTrf->SetActive(b);
    school_globe::SetLocal2(rightCloudTrf.Get(), rightEndPosition);
  }
  if (b) school_globe::SetAlpha(skyRen.Get(), skyFadeValue);
  for (auto& set : skyColorSets) {
    if (b) set.SetColorDark();
    else set.SetColorNormal();
  }
}

// Compares pointers, so a null view hides all three.
void PopEventSchoolGlobeDesert::ShowOnly(rt::GameObject* view) {
  for (rt::GameObject* v : {level1Obj.Get(), level2Obj.Get(), level3Obj.Get()})
    if (v) v->SetActive(v == view);
}

void PopEventSchoolGlobeDesert::SetLevel1() {
  nowLevelState = LevelState::level1;
  ShowOnly(level1Obj.Get());
}

void PopEventSchoolGlobeDesert::SetLevel2() {
  nowLevelState = LevelState::level2;
  ShowOnly(level2Obj.Get());
  SetLevel2State();
}

// Runs at each entry to the second view, so rain brought in the desert shows here the next time
// the player passes through.
void PopEventSchoolGlobeDesert::SetLevel2State() {
  bool clear = isClearSaver.GetValue();
  if (cloudObj) cloudObj->SetActive(clear);
  if (clear) {
    school_globe::Play(miniDogAnim, danceStr);
    school_globe::Play(miniManAnim, danceStr);
  }
}

void PopEventSchoolGlobeDesert::SetLevel3() {
  nowLevelState = LevelState::level3;
  ShowOnly(level3Obj.Get());
  // Full volume at once: the rain is already falling on this visit, and only its first start in
  // DesertAnimation fades in.
  if (isRainDropOn) RainDropSoundOn(false);
  SetAnimState();
}

// Animator state is set again from the savers at each entry, so the dance and the handed-over key
// look the same after a reload as they did when they happened.
void PopEventSchoolGlobeDesert::SetAnimState() {
  if (isClearSaver.GetValue()) {
    school_globe::Play(dogAnim, danceStr);
    school_globe::Play(manAnim, danceStr);
  }
  if (isGetKeySaver.GetValue() && manAnim) manAnim->SetFloat(getKeyStr, 1);
}

// zoomedOnce_ is not saved, so the hint can return in a later session, but never once the rain has
// been brought.
void PopEventSchoolGlobeDesert::SayFirstOpen() {
  if (zoomedOnce_ || isClearSaver.GetValue() || firstOpenDialogueSet.dialougePieces.empty()) return;
  DialougeStatic::PlayThis(firstOpenDialogueSet, nullptr, true);
}

// At the third view no level changes and only the tap sound plays.
void PopEventSchoolGlobeDesert::ClickGlobe() {
  zoomedOnce_ = true;
  if (nowLevelState == LevelState::level1) SetLevel2();
  else if (nowLevelState == LevelState::level2) SetLevel3();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void PopEventSchoolGlobeDesert::ClickDesert() {
  if (isClearSaver.GetValue()) {
    // With the key still to be given, the wave line waits while the rain animation holds the close
    // lock or the man's thanks are pending, so it does not talk over them.
    if (isGetKeySaver.GetValue()) {
      if (doneDialogueSet.Count() > 0) DialougeStatic::PlayThis(doneDialogueSet, nullptr, true);
    } else if (!lockHeld_ && !givingKey_ && waveDialogueSet.Count() > 0) {
      SoundExtensions::PlayCommon(&SoundManager::tapClip);
      DialougeStatic::PlayThis(waveDialogueSet, nullptr, true);
    }
    return;
  }
  ItemManager* im = ItemManager::Instance();
  // Tested before the dark cloud check, which would answer any other item, this one included, with
  // the dry line. If the pale cloud has no dialogue, the tap falls through to that dry line.
  if (im && paleCloudItemInformation && im->GetEquipItemInformation() == paleCloudItemInformation.Get() &&
      paleCloudDialogueSet.Count() > 0) {
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    DialougeStatic::PlayThis(paleCloudDialogueSet, nullptr, true);
    return;
  }
  if (!im || !darkCloudItemInformation || im->GetEquipItemInformation() != darkCloudItemInformation.Get()) {
    // Every tap gets an answer: the dry desert says what it lacks.
    if (!dryDialogueSet.dialougePieces.empty()) {
      SoundExtensions::PlayCommon(&SoundManager::tapClip);
      DialougeStatic::PlayThis(dryDialogueSet, nullptr, true);
    }
    return;
  }
  im->RemoveEquipItem();
  // Saved before the animation plays: the cloud is already spent, so leaving halfway must still
  // load as rainy. It also sends a second tap into the solved branch above, so the routine cannot
  // start twice.
  isClearSaver.SetValue(true);
  StartRoutine(DesertAnimation());
}

// Before the rain, a tap on the man counts as a tap on the desert, so the cloud can be used on him
// too.
void PopEventSchoolGlobeDesert::ClickMan() {
  if (!isClearSaver.GetValue()) {
    ClickDesert();
    return;
  }
  if (isGetKeySaver.GetValue()) {
    if (doneDialogueSet.Count() > 0) DialougeStatic::PlayThis(doneDialogueSet, nullptr, true);
    return;
  }
  // Further taps during the thanks do not start a second handover.
  if (givingKey_) return;
  rt::Ref<PopEventSchoolGlobeDesert> self(this);
  // Runs either directly or when the dialogue ends. It checks the saver again at that moment, so
  // the key is added once however often it is called.
  auto give = [self] {
    if (!self || self->isGetKeySaver.GetValue()) return;
    self->givingKey_ = false;
    if (ItemManager* im = ItemManager::Instance()) im->AddItemToHeroWithUI(self->keyItemInfo.Get(), true);
    if (self->manAnim) self->manAnim->SetFloat(self->getKeyStr, 1);
    self->isGetKeySaver.SetValue(true);
  };
  if (thanksDialogueSet.Count() == 0) {
    give();
    return;
  }
  // He says why before he hands it over; nothing is saved until he does, so
  // a line cut short (the stage left) leaves the key to be asked for again.
  givingKey_ = true;
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(thanksDialogueSet, give, true);
}

// Timeline: from 0 to 2 seconds the sky darkens and the clouds slide in, at 2 the rain starts, and
// at 3 the figures dance and the popup can be closed again. With the default end of -23, the left
// cloud covers 77 units from -100.
rt::Routine PopEventSchoolGlobeDesert::DesertAnimation() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->popEventCloseLockReason.AddLockReason(desertAnimtionLockStr);
    // Records that the lock was really added, so exactly one of the routine's end and OnDisable
    // removes it.
    lockHeld_ = true;
  }
  // The rain is already saved, so a tap on the man now would hand over the key in the middle of
  // his surprise.
  if (manCol) manCol->SetEnabled(false);
  if (skyRen) rt::DOFade(skyRen.Get(), skyFadeValue, 2).SetEase(rt::Ease::Linear);
  for (auto& set : skyColorSets) set.PlayColorChangeAnimation(2);
  if (leftCloudTrf) {
    leftCloudTrf->SetActive(true);
    school_globe::SetLocal2(leftCloudTrf.Get(), {-100, 50});
    rt::DOLocalMoveX(leftCloudTrf.Get(), leftEndPosition.x, 2).SetEase(rt::Ease::Linear);
  }
  if (rightCloudTrf) {
    rightCloudTrf->SetActive(true);
    school_globe::SetLocal2(rightCloudTrf.Get(), {100, 50});
    rt::DOLocalMoveX(rightCloudTrf.Get(), rightEndPosition.x, 2).SetEase(rt::Ease::Linear);
  }
  school_globe::Play(dogAnim, surpriseStr);
  school_globe::Play(manAnim, surpriseStr);
  co_await rt::Seconds(2);
  // From here Update lets the timers run, so drops and sound begin together once the clouds have
  // arrived.
  isRainDropOn = true;
  RainDropSoundOn(true);
  co_await rt::Seconds(1);
  school_globe::Play(dogAnim, danceStr);
  school_globe::Play(manAnim, danceStr);
  if (manCol) manCol->SetEnabled(true);
  if (lockHeld_) {
    lockHeld_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.RemoveLockReason(desertAnimtionLockStr);
  }
}

bool PopEventSchoolGlobeDesert::IsRainSoundPlaying() const {
  AudioSourcePool* p = rainDropSourcePool.Get();
  return p && p->isActive;
}

// One loop at a time: a second start keeps the one playing (at full volume).
void PopEventSchoolGlobeDesert::RainDropSoundOn(bool withFade) {
  AudioSourcePool* p = rainDropSourcePool.Get();
  if (!p || !p->isActive) {
    p = SoundExtensions::PopLoopPlay(rainDropClip);
    rainDropSourcePool = p;
  }
  if (!p) return;
  rt::AudioSource* src = p->Source();
  if (!src) return;
  // A fade still running from an earlier start would keep writing the volume over the value set
  // below.
  rt::KillTweensOf(src);
  if (withFade) {
    src->volume = 0;
    rt::DOFade(src, 1, 0.5f).SetEase(rt::Ease::Linear);
  } else {
    src->volume = 1;
  }
}

void PopEventSchoolGlobeDesert::RainDropSoundOff() {
  if (AudioSourcePool* p = rainDropSourcePool.Get()) p->DisableObject();
  // The pool may hand this source out for another sound, so the reference is dropped and a later
  // call cannot stop that one.
  rainDropSourcePool = rt::Ref<AudioSourcePool>();
}

// Outside the desert view the timers pause with their elapsed time kept; they are not restarted.
void PopEventSchoolGlobeDesert::Update() {
  if (nowLevelState != LevelState::level3 || !isRainDropOn) return;
  float dt = rt::Time::deltaTime();
  for (auto& t : timerInformations) t.DoUpdate(dt);
}

// Both points are drawn before the pool is asked, so the random sequence advances equally whether
// or not a drop is available. Only drops really started are counted.
void PopEventSchoolGlobeDesert::SpawnDrop() {
  PoolingManagerBase* pool = rainDropPoolingManager.Get();
  if (!pool) return;
  rt::Vec2 start = school_globe::RandomIn(startBoxInformation);
  rt::Vec2 end = school_globe::RandomIn(endBoxInformation);
  if (auto* drop = pool->PopObject<PopEventSchoolRainParticle>()) {
    drop->DoRainDrop(start, end);
    ++dropCount_;
  }
}

// A hide during the rain start (a scene change) never leaves the close lock held.
void PopEventSchoolGlobeDesert::OnDisable() {
  // If the thanks line is cut and its callback never comes, a flag left set would make ClickMan
  // ignore every later tap.
  givingKey_ = false;
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.RemoveLockReason(desertAnimtionLockStr);
}
