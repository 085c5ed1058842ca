/*
 * Controls a camera rig that survives scene loads: its position, its zoom and a black cover for
 * fades. The rig carries the position, while the camera object rests at the pivot in its own local
 * space. Fade and zoom tweens use the address of fadeAlpha or orthographicSize as their target, so
 * starting one replaces only its own kind. Init has to record the original orthographic size
 * before any zoom, because zooms are computed from it.
 */
#include "core/CameraController.h"

#include "core/GameManager.h"
#include "core/MySingleton.h"
#include "core/MyExtensions.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view.h"
#include "engine/ui/image.h"

void CameraController::Awake() {
  Init();
  if (camTrf) camTrf->SetActive(false);
}

void CameraController::Init() {
  rt::DontDestroyOnLoad(singleton_detail::RootOf(gameObject()));
  // Running this while zoomed would make the zoomed size the new base, and later zooms would
  // compound.
  originOrthographic = GetOrthographicSize();
  PlaceCameraAtPivot();
}

// Rooms, sections and pop-ups are laid out for a view centred on the rig plus
// the pivot; the camera rests there whatever its scene put it at, so the view
// is the same at start and after the modes that move it and bring it back.
void CameraController::PlaceCameraAtPivot() {
  rt::GameObject* cam = camTrf.Get();
  // If the camera is the rig itself, its local position is the rig's own place and must not be
  // reset.
  if (!cam || cam == Rig()) return;
  rt::Vec3 p = cam->transform.LocalPosition();
  cam->transform.SetLocalPosition({MyExtensions::cameraPivot.x, MyExtensions::cameraPivot.y, p.z});
}

rt::Vec3 CameraController::PivotPosition() {
  rt::Vec3 r = Rig()->transform.Position();
  return {r.x + MyExtensions::cameraPivot.x, r.y + MyExtensions::cameraPivot.y, 0};
}

CameraController* CameraController::Current() {
  GameManager* gm = GameManager::Instance();
  if (CameraController* cam = gm ? gm->cameraController.Get() : nullptr) return cam;
  return rt::World::Get().FindFirstOfType<CameraController>(true);
}

// The renderer letterboxes the camera into the window; this is that viewport
// as fractions of the window (y up, like camera viewports).
rt::Rect CameraController::AspectViewport(int widthPx, int heightPx) {
  // A window without area gets the full viewport, which also avoids dividing by zero.
  if (widthPx <= 0 || heightPx <= 0) return {0, 0, 1, 1};
  rt::Letterbox lb = rt::Letterbox::Fit(widthPx, heightPx);
  const float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
  // The play area is measured from the top, so y is flipped: in a window 200 high, a play area at
  // y 20 with height 150 starts at (200 - 20 - 150) / 200 = 0.15.
  return {lb.play.x / w, (h - lb.play.y - lb.play.h) / h, lb.play.w / w, lb.play.h / h};
}

void CameraController::SetCameraPosition(rt::Vec3 p) {
  rt::GameObject* rig = myTrf ? myTrf.Get() : gameObject();
  // A move still running would overwrite the new position on its next step.
  rt::KillTweens(rig);
  rig->transform.SetPosition(p);
}

// The cover keeps its colour black and changes only its opacity.
void CameraController::SetFadeAlpha(float a) {
  fadeAlpha = a;
  if (rt::SpriteRenderer* ren = myFadeRen.Get()) ren->color = rt::Color(0, 0, 0, a);
  if (rt::Image* img = myFadeImg.Get()) img->color = rt::Color(0, 0, 0, a);
}
// Asks the cover before the field, so a fade starts from the opacity actually on screen.
float CameraController::GetFadeAlpha() const {
  if (rt::SpriteRenderer* ren = myFadeRen.Get()) return ren->color.a;
  if (rt::Image* img = myFadeImg.Get()) return img->color.a;
  return fadeAlpha;
}
void CameraController::SetOrthographicSize(float s) {
  orthographicSize = s;
  if (rt::Camera* cam = myCamera.Get()) cam->orthographicSize = s;
}
float CameraController::GetOrthographicSize() const {
  if (rt::Camera* cam = myCamera.Get()) return cam->orthographicSize;
  return orthographicSize;
}

void CameraController::ShowCoverOpaque() {
  if (myFadeRenObj) myFadeRenObj->SetActive(true);
  SetFadeAlpha(1);
}

rt::TweenHandle CameraController::DoFadeOut(float dur) {
  isFadeOut = true;
  // Writes the opacity back so that the field, sprite and image agree, and the cover is black,
  // before it is shown.
  SetFadeAlpha(GetFadeAlpha());
  if (myFadeRenObj) myFadeRenObj->SetActive(true);
  rt::KillTweens(&fadeAlpha);
  // The tween's functions use `this` directly; the link on this reference ends the tween once the
  // controller is gone.
  rt::Ref<CameraController> self(this);
  return rt::DoFloat([this] { return GetFadeAlpha(); }, [this](float a) { SetFadeAlpha(a); }, 1.0f, dur)
      .SetEase(rt::Ease::Linear)
      .SetTarget(&fadeAlpha)
      .SetLink([self] { return static_cast<bool>(self); });
}

// Fades from the current opacity to 0 and hides the cover only at the end. It does not switch the
// cover on, so a hidden one stays hidden.
rt::TweenHandle CameraController::DoFadeIn(float dur) {
  isFadeOut = false;
  SetFadeAlpha(GetFadeAlpha());
  rt::KillTweens(&fadeAlpha);
  rt::Ref<CameraController> self(this);
  return rt::DoFloat([this] { return GetFadeAlpha(); }, [this](float a) { SetFadeAlpha(a); }, 0.0f, dur)
      .SetEase(rt::Ease::Linear)
      .SetTarget(&fadeAlpha)
      .SetLink([self] { return static_cast<bool>(self); })
      .OnComplete([this] {
        // A fade-out started meanwhile keeps the cover up.
        if (!isFadeOut && myFadeRenObj) myFadeRenObj->SetActive(false);
      });
}

void CameraController::DoFadeInIns() {
  isFadeOut = false;
  // Stopped first, or a running fade would write over the zero.
  rt::KillTweens(&fadeAlpha);
  SetFadeAlpha(0);
  if (myFadeRenObj) myFadeRenObj->SetActive(false);
}

// The factor applies to the original size, not the current one: an original size of 100 with zoom
// 2 gives 50, showing half the height. It must not be zero.
void CameraController::SetZoom(float zoomValue) {
  targetZoomValue = zoomValue;
  SetOrthographicSize(originOrthographic / zoomValue);
}

rt::TweenHandle CameraController::DoSetZoom(float zoomValue, float dur, rt::EaseSpec ease) {
  targetZoomValue = zoomValue;
  rt::KillTweens(&orthographicSize);
  rt::Ref<CameraController> self(this);
  return rt::DoFloat([this] { return GetOrthographicSize(); }, [this](float s) { SetOrthographicSize(s); },
                     originOrthographic / zoomValue, dur)
      .SetEase(std::move(ease))
      .SetTarget(&orthographicSize)
      .SetLink([self] { return static_cast<bool>(self); });
}

// Stops moves of the rig and zooms; a fade keeps running because its target is fadeAlpha.
void CameraController::KillCameraTweens() {
  rt::GameObject* rig = myTrf ? myTrf.Get() : gameObject();
  rt::KillTweens(rig);
  rt::KillTweens(&orthographicSize);
}

RT_REGISTER(CameraController) {
  RT_FIELD(myTrf);
  RT_FIELD(camTrf);
  RT_FIELD(myCamera);
  RT_FIELD(myFadeRenObj);
  RT_FIELD(myFadeRen);
  RT_FIELD(myFadeImg);
  RT_FIELD(orthographicSize);
}
