#pragma once
// A padlock inside a pop-up, opened by a key item; shakes on a wrong item.
#include <memory>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "core/ValueEvent.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
class Collider2D;
}  // namespace rt
class ItemInformation;

class PopEventLocker : public rt::Component, public InitFace, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventLocker)
 public:
  enum class ShakeType { None = 0, RotateSelf = 1, CustomMethod = 2 };

  BoolStageSaver isLock{"isLock", true};
  bool useGraphic = false;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr lockSprite;
  rt::SpritePtr unlockSprite;
  MyBoolEvent lockBoolEvent;    // argument: the change is animated
  MyBoolEvent unlockBoolEvent;
  rt::Ref<rt::Collider2D> myCol;
  rt::Ref<ItemInformation> needItem;
  rt::AudioClipRef unlockSoundClip;
  rt::AudioClipRef lockSoundClip;
  ShakeType shakeType = ShakeType::None;
  rt::SceneAction shakeEvent;
  // Said when the key opens it, so the unlock never passes unnoticed (empty: none).
  DialogueSet2 unlockDialogueSet;
  float speed = 0.005f;  // seconds per degree; not editor data
  rt::RoutineHandle shakeCor;

  void DoInit() override;
  void SetLock(bool withAnimation);
  void SetUnlock(bool withAnimation);
  void ClickThis();
  void Shake();
  void OnPointerDown(rt::PointerEventData& e) override;

  // The swing: +a, then halving swings back and forth, ending at rest.
  rt::Routine ShakeRoutine(float startAngle, int count);
  // The turns the swing makes, in order (degrees, already signed).
  static std::vector<float> SwingAngles(float startAngle, int count);
};

RT_ENUM_NAMES(PopEventLocker::ShakeType, "None", "RotateSelf", "CustomMethod")
