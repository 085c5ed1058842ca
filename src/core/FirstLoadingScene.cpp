/*
 * Runs the start of the game behind a closed door with a progress bar. One routine loads the intro
 * scene and its managers, settles the language, loads the title scene, waits for the navigation
 * scan, then opens the door, fades and hands over to the game camera. While it runs,
 * isFirstLoading holds back DataManager's timed writes. The door's "can't open" reactions run
 * beside it and share isOpen with it.
 */
#include "core/FirstLoadingScene.h"

#include "core/BootErrorScreen.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/MySingleton.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/loc/localization.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "engine/ui/image.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/nav/NavHost.h"
#include "stage/hud/UIManager.h"

namespace {
const char* const kFirstLoadingLock = "FirstLoading";
}  // namespace

void FirstLoadingScene::Awake() {
  // The root object is kept across scene changes, so the boot routine isn't cut off by the scenes
  // it loads itself.
  rt::DontDestroyOnLoad(singleton_detail::RootOf(gameObject()));
  // The bar fills left to right; the door starts closed.
  if (rt::Image* bar = barContentsImg.Get()) bar->type = rt::ImageType::Filled;
  if (rt::Image* img = doorImg.Get())
    if (!img->sprite) img->SetSprite(doorCloseSprite);
}

void FirstLoadingScene::Start() { StartRoutine(BootRoutine()); }

// Falls back to English when there is no platform to ask or its language isn't known.
rt::SystemLanguage FirstLoadingScene::DeviceLanguage() {
  rt::App* app = rt::App::Current();
  rt::Platform* platform = app ? app->GetPlatform() : nullptr;
  if (!platform) return rt::SystemLanguage::English;
  rt::SystemLanguage l = rt::SystemLanguageFromPlatform(platform->SystemLanguage());
  return l == rt::SystemLanguage::Unknown ? rt::SystemLanguage::English : l;
}

void FirstLoadingScene::SetBarFill(float v) {
  barFill = v;
  if (rt::Image* img = barContentsImg.Get()) img->SetFillAmount(v);
}

// The sprite renderer wins if both fade targets are set; SetFadeAlpha writes to both, so they stay
// equal after the first step.
float FirstLoadingScene::FadeAlpha() const {
  if (rt::SpriteRenderer* r = fadeRen.Get()) return r->color.a;
  if (rt::Image* i = fadeImg.Get()) return i->color.a;
  return 0;
}

void FirstLoadingScene::SetFadeAlpha(float a) {
  if (rt::SpriteRenderer* r = fadeRen.Get()) r->color.a = a;
  if (rt::Image* i = fadeImg.Get()) i->color.a = a;
}

rt::TweenHandle FirstLoadingScene::BarTween(float v) {
  // The loading loops call this every frame. The old tween has to go first, or several would pull
  // the bar at once; the new one starts from the current barFill, so the bar doesn't jump.
  barTween_.Kill();
  rt::Ref<FirstLoadingScene> self(this);
  barTween_ = rt::DoFloat([this] { return barFill; }, [this](float f) { SetBarFill(f); }, v, 0.2f)
                  .SetEase(rt::Ease::Linear)
                  .SetTarget(this)
                  .SetLink([self] { return static_cast<bool>(self); });
  return barTween_;
}

rt::Routine FirstLoadingScene::BootRoutine() {
  isFirstLoading = true;
  sceneLoadOp = rt::SceneLoader::LoadAsync("_Intro");
  SetBarFill(0);
  while (!sceneLoadOp->isDone) {
    BarTween(sceneLoadOp->progress * firstShare);
    co_await rt::Frames(1);
  }

  GameManager* gm = GameManager::Instance();
  if (sceneLoadOp->failed || !gm) {
    // Without the boot scene there are no managers and no store: nothing to play.
    BootErrorScreen::Show(sceneLoadOp->failed ? sceneLoadOp->error
                                              : "scene '_Intro' brought no GameManager; the managers are not started");
    co_return;
  }
  // Set before Init, so that from the managers' start DataManager can see the boot is still under
  // way.
  gm->firstLoadingScene = this;
  gm->Init();
  BarTween(firstShare);
  if (CharacterMoveController* mc = Hero::GetMover()) mc->isMoveInit = false;

  LocalizationManager* lm = LocalizationManager::Instance();
  // -1 means no language has been stored yet. The device language is saved once, so later starts
  // keep the stored choice.
  if (lm && lm->GetLocaleSaver() == -1) lm->SetLocaleSaver(static_cast<int>(DeviceLanguage()));

  rt::Localization& loc = rt::Localization::Current();
  // Started here only if nobody else has begun it.
  if (!loc.IsLoading() && !loc.IsDone()) loc.Initialize();
  while (!loc.IsDone()) {
    if (!LocalizationManager::Instance()) loc.Update();  // nobody else steps it
    co_await rt::Frames(1);
  }
  // Looked up again, as frames have passed since the first lookup.
  if ((lm = LocalizationManager::Instance())) lm->ChangeLocalization(lm->GetLocaleSaver());

  sceneLoadOp = rt::SceneLoader::LoadAsync("_Title");
  while (!sceneLoadOp->isDone) {
    // The second scene fills the next part of the bar: with firstShare 0.4 and secondShare 0.5,
    // progress 0.6 aims at 0.7.
    BarTween(firstShare + sceneLoadOp->progress * secondShare);
    co_await rt::Frames(1);
  }

  // Held until the fade is over; it must be removed with the same key, or the UI stays locked.
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(kFirstLoadingLock);
  rt::TweenHandle full = BarTween(1);
  co_await full;

  // From here PlayCantOpen does nothing, so a shake can't replace the opening animation.
  canShake = false;
  isOpen = true;
  NavHost::StartScan();
  while (NavHost::IsScanning()) co_await rt::Frames(1);

  if (rt::Animator* anim = doorAnim.Get()) anim->Play("OpenAni");
  PlayDoorSound(false);
  co_await rt::Seconds(0.1f);
  co_await rt::Seconds(0.2f);

  if (fadeRen || fadeImg) {
    rt::Ref<FirstLoadingScene> self(this);
    rt::TweenHandle fade = rt::DoFloat([this] { return FadeAlpha(); }, [this](float a) { SetFadeAlpha(a); }, 1.0f, 0.4f)
                               .SetEase(rt::Ease::Linear)
                               .SetTarget(this)
                               .SetLink([self] { return static_cast<bool>(self); });
    co_await fade;
  } else {
    // Without a fade target the wait is as long as the fade, so the later steps keep their timing.
    co_await rt::Seconds(0.4f);
  }

  if (CharacterMoveController* mc = Hero::GetMover()) mc->moveLockReason.RemoveLockReason("Init");
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(kFirstLoadingLock);
  // The cameras change over with no wait in between, so no frame falls between the two.
  if (tmpCamObj) tmpCamObj->SetActive(false);
  gm = GameManager::Instance();
  CameraController* cam = gm ? gm->cameraController.Get() : nullptr;
  if (cam && cam->camTrf) cam->camTrf->SetActive(true);
  // From now on DataManager may write to disk on its ticks, on pause and on quit.
  isFirstLoading = false;
  bootDone = true;

  // The speed run dialogue takes the place of the fade-in; otherwise the cover is made opaque
  // first so the fade has something to clear.
  if (gm && gm->CheckShowSpeedRunDialogue()) {
    gm->ShowSpeedRunDialouge();
  } else if (cam) {
    cam->ShowCoverOpaque();
    cam->DoFadeIn(0.3f);
  }
  // Hiding the object ends this routine, so it is the last step.
  gameObject()->SetActive(false);
}

void FirstLoadingScene::PlayCantOpen() {
  if (!canShake || isOpen) return;
  if (rt::Animator* anim = doorAnim.Get()) anim->Play("Shake");
  PlayDoorSound(true);
}

rt::Routine FirstLoadingScene::DoorCantOpenAction() {
  isShakePlaying = true;
  if (rt::Image* img = doorImg.Get()) img->SetSprite(doorShakeSprite);
  PlayDoorSound(true);
  co_await rt::Seconds(0.05f);
  // The door may have opened during the short wait; the closed sprite must not come back then.
  if (!isOpen)
    if (rt::Image* img = doorImg.Get()) img->SetSprite(doorCloseSprite);
  isShakePlaying = false;
}

void FirstLoadingScene::StartDoorCantOpenAction() { StartRoutine(DoorCantOpenAction()); }

void FirstLoadingScene::PlayDoorSound(bool hit) {
  if (SoundManager* sm = SoundManager::Instance())
    SoundExtensions::FilterPlay(hit ? sm->woodDoorHitClip : sm->woodDoorOpenClip);
}

RT_REGISTER(FirstLoadingScene) {
  RT_FIELD(fadeRen);
  RT_FIELD(fadeImg);
  RT_FIELD(tmpCamObj);
  RT_FIELD(doorAnim);
  RT_FIELD(doorImg);
  RT_FIELD(doorCloseSprite);
  RT_FIELD(doorShakeSprite);
  RT_FIELD(barContentsImg);
  RT_METHOD(PlayCantOpen);
  // The name is bound to the starter, because the routine itself has to be handed to StartRoutine
  // to run.
  b.Method("DoorCantOpenAction", &FirstLoadingScene::StartDoorCantOpenAction);
}
