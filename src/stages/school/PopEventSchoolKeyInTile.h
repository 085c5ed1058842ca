#pragma once
// A key fallen into a gap between the floorboards: the magnet held over the
// gap lifts it, and then it can be taken. The magnet is saved as set.
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/PopEventObjectPair.h"

namespace rt {
class SpriteRenderer;
class Collider2D;
}  // namespace rt
class ItemInformation;

class PopEventSchoolKeyInTile : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolKeyInTile)
 public:
  BoolStageSaver onMagnetKeySaver{"isOnMagnetKey", false};
  rt::Ref<rt::GameObject> keyTrf;
  rt::Ref<rt::GameObject> keyVisualTrf;
  rt::Ref<rt::SpriteRenderer> keyShadowRen;
  rt::Vec3 tmPosition{1, 1, 0};
  rt::Vec3 tmRotation{0, 0, 0};
  rt::Vec3 onPosition{3, 22, 0};
  rt::Vec3 onRotation{180, 0, 0};
  PopEventObjectPair magnetObj;
  rt::Ref<rt::GameObject> fieldTwinkle;
  rt::Ref<rt::Collider2D> keyItemCol;
  rt::Ref<rt::Collider2D> magnetSetCol;
  rt::Ref<ItemInformation> magnetItem;
  rt::AudioClipRef matchClip;
  // Said when the gap is tapped without the magnet (every tap gets an answer).
  rt::SceneAction refuseEvent;

  void DoInit() override;
  void SetMangetOn(bool isOn);
  void ClickToSetMagnet();
  void PlayKeyToMagnetAnimation();
  // The key goes with the magnet it hangs on: once it is taken, neither is
  // drawn in the gap (the close-up nor the room).
  bool IsKeyTaken() const;
  void Update() override;
};
