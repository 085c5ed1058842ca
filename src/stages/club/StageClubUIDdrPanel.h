#pragma once
// The on-screen arrow pad shown while the hero stands on the dance pad: four
// arrows and a close button slide up into place, and every landed hop sends
// an arrow sliding along a strip at the top of the screen.
#include <vector>

#include "core/Dir4.h"
#include "core/PoolingObjectUIBase.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

namespace rt {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace rt
class EventActionDdr;
class PoolingManagerUIBase;
class StageClub;
class StageClubUI;

class StageClubUIDdrPanel : public rt::Component {
  RT_COMPONENT(StageClubUIDdrPanel)
 public:
  struct RtrfAndImg {
    rt::Ref<rt::RectTransform> rTrf;
    rt::Ref<rt::Image> img;
    rt::Vec2 originPosition{0, 0};  // its resting place, taken by Init
    static void RtReflect(rt::TypeBuilder<RtrfAndImg>& b);
  };

  rt::Ref<StageClubUI> stageClubUI;
  rt::Ref<::EventActionDdr> EventActionDdr;  // not read: the pad comes from the stage
  bool isOn = false;
  std::vector<RtrfAndImg> rtrfAndImgs;
  rt::Vec2 downPosition{0, -5};
  rt::Ref<PoolingManagerUIBase> dirPassPoolingManager;
  rt::Ref<rt::CanvasGroup> dirPassCg;

  void Init();
  void PlayOnAnimation();
  void PlayOffAnimation();
  void ClickButtonLeft() { Hop(Dir4::Left); }
  void ClickButtonRight() { Hop(Dir4::Right); }
  void ClickButtonDown() { Hop(Dir4::Down); }
  void ClickButtonUp() { Hop(Dir4::Up); }
  void ClickCloseButton();
  void MakeDirPass(Dir4 targetDir);

  // The stage's dance pad (through the club's interface, else the live club).
  ::EventActionDdr* Pad();

 private:
  void Hop(Dir4 dir);
  StageClub* Club();
};

// One arrow sliding along the strip, back to its pool at the end.
class StageClubDirPass : public PoolingObjectUIBase {
  RT_COMPONENT(StageClubDirPass)
 public:
  rt::Ref<StageClubUIDdrPanel> stageClubUIDdrPanel;
  rt::Ref<rt::Image> dirImg;
  rt::Vec2 startPosition{0, 0};
  rt::Vec2 endPosition{-210, 0};
  float moveSpeed = 120;

  void DoPass(Dir4 dir4);
  void DisableObject() override;
  Dir4 passDir = Dir4::Down;  // run time: the arrow it shows
};
