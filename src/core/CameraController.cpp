#include "core/CameraController.h"

#include "core/MySingleton.h"

void CameraController::Awake() {
  Init();
  if (camTrf) camTrf->SetActive(false);
}

void CameraController::Init() {
  rt::DontDestroyOnLoad(singleton_detail::RootOf(gameObject()));
  originOrthographic = orthographicSize;
}

rt::Rect CameraController::AspectViewport(int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return {0, 0, 1, 1};
  const float want = 180.0f / 320.0f;
  const float have = static_cast<float>(widthPx) / static_cast<float>(heightPx);
  if (have > want) {  // wider: bars left and right
    float w = want / have;
    return {(1 - w) / 2, 0, w, 1};
  }
  if (have < want) {  // taller: bars top and bottom
    float h = have / want;
    return {0, (1 - h) / 2, 1, h};
  }
  return {0, 0, 1, 1};
}

void CameraController::SetCameraPosition(rt::Vec3 p) {
  rt::GameObject* rig = myTrf ? myTrf.Get() : gameObject();
  rt::KillTweens(rig);
  rig->transform.SetPosition(p);
}

void CameraController::SetFadeAlpha(float a) { fadeAlpha = a; }
float CameraController::GetFadeAlpha() const { return fadeAlpha; }
void CameraController::SetOrthographicSize(float s) { orthographicSize = s; }

rt::TweenHandle CameraController::DoFadeOut(float dur) {
  isFadeOut = true;
  if (myFadeRenObj) myFadeRenObj->SetActive(true);
  rt::KillTweens(&fadeAlpha);
  rt::Ref<CameraController> self(this);
  return rt::DoFloat([this] { return GetFadeAlpha(); }, [this](float a) { SetFadeAlpha(a); }, 1.0f, dur)
      .SetEase(rt::Ease::Linear)
      .SetTarget(&fadeAlpha)
      .SetLink([self] { return static_cast<bool>(self); });
}

rt::TweenHandle CameraController::DoFadeIn(float dur) {
  isFadeOut = false;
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
  rt::KillTweens(&fadeAlpha);
  SetFadeAlpha(0);
  if (myFadeRenObj) myFadeRenObj->SetActive(false);
}

void CameraController::SetZoom(float zoomValue) {
  targetZoomValue = zoomValue;
  SetOrthographicSize(originOrthographic / zoomValue);
}

rt::TweenHandle CameraController::DoSetZoom(float zoomValue, float dur, rt::EaseSpec ease) {
  targetZoomValue = zoomValue;
  rt::KillTweens(&orthographicSize);
  rt::Ref<CameraController> self(this);
  return rt::DoFloat([this] { return orthographicSize; }, [this](float s) { SetOrthographicSize(s); },
                     originOrthographic / zoomValue, dur)
      .SetEase(std::move(ease))
      .SetTarget(&orthographicSize)
      .SetLink([self] { return static_cast<bool>(self); });
}

void CameraController::KillCameraTweens() {
  rt::GameObject* rig = myTrf ? myTrf.Get() : gameObject();
  rt::KillTweens(rig);
  rt::KillTweens(&orthographicSize);
}

RT_REGISTER(CameraController) {
  b.Field("myTrf", &CameraController::myTrf)
      .Field("camTrf", &CameraController::camTrf)
      .Field("myFadeRenObj", &CameraController::myFadeRenObj)
      .Field("orthographicSize", &CameraController::orthographicSize);
}
