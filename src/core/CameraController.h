#pragma once
// The one game camera, kept across scene loads: position, zoom and the black
// cover every scene change and room change fades through.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace rt {
class Camera;
class SpriteRenderer;
class Image;
}  // namespace rt

class CameraController : public rt::Component {
  RT_COMPONENT(CameraController)
 public:
  rt::Ref<rt::GameObject> myTrf;   // the rig
  rt::Ref<rt::GameObject> camTrf;  // the camera itself
  rt::Ref<rt::Camera> myCamera;
  // The fixed 180 : 320 viewport is the renderer's own letterbox (AspectViewport).
  rt::Ref<rt::GameObject> myFadeRenObj;
  rt::Ref<rt::SpriteRenderer> myFadeRen;
  // The cover as a screen image: drawn over the world and every canvas (a
  // world sprite is drawn under the canvases). Used with or instead of myFadeRen.
  rt::Ref<rt::Image> myFadeImg;
  bool isFadeOut = false;          // run time
  float originOrthographic = 160;  // run time: view size at zoom 1
  float targetZoomValue = 1;       // run time

  // Cover opacity and view size when the scene gives no cover sprite or camera.
  float fadeAlpha = 0;
  float orthographicSize = 160;

  void Init();
  void SetCameraPosition(rt::Vec3 p);
  // Puts the camera at the rig plus MyExtensions::cameraPivot (keeping its depth):
  // where it rests except while the title's dress room centres it on the hero.
  void PlaceCameraAtPivot();
  // The rig's position plus the pivot: the centre of the view at rest, where
  // pop-ups are placed.
  rt::Vec3 PivotPosition();
  rt::TweenHandle DoFadeOut(float dur);
  rt::TweenHandle DoFadeIn(float dur);
  void DoFadeInIns();
  // Shows the cover at full opacity at once (the end of the boot).
  void ShowCoverOpaque();
  float GetFadeAlpha() const;
  float GetOrthographicSize() const;
  void SetZoom(float zoomValue);
  rt::TweenHandle DoSetZoom(float zoomValue, float dur, rt::EaseSpec ease);
  // Stops the rig's, the cover's and the zoom's tweens.
  void KillCameraTweens();

  // Normalised viewport (x, y, w, h in 0..1, y up) that shows exactly the
  // 180 x 320 area inside a window of the given pixels, bars outside it.
  static rt::Rect AspectViewport(int widthPx, int heightPx);
  // The game manager's camera, else the first one in the world (also hidden).
  static CameraController* Current();
  // What moves the view: the rig, or the camera's own object without one.
  rt::GameObject* Rig() { return myTrf ? myTrf.Get() : gameObject(); }

  void Awake() override;

 private:
  void SetFadeAlpha(float a);
  void SetOrthographicSize(float s);
};
