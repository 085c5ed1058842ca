#pragma once
// The alley's loose bricks: they must be pushed in one order, which chalk
// numbers on the road show. Each push appends the brick to the input (-1
// marks an empty place) and cannot be undone except with the reset button;
// the right order drops a key into the close-up and shows a tool in the room.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class AlleyBrickButton;
class PopEventResetButton;

class AlleyBrickEvent : public InputArrayPassword {
  RT_COMPONENT(AlleyBrickEvent)
 public:
  struct BrickPasswordInformation {
    rt::SpritePtr numberSprite;       // the place's number, close up
    rt::SpritePtr fieldNumberSprite;  // the same, as seen in the room
    static void RtReflect(rt::TypeBuilder<BrickPasswordInformation>& b);
  };

  std::vector<BrickPasswordInformation> brickPasswordInformations;  // by place in the order
  std::vector<rt::Ref<rt::SpriteRenderer>> roadNumberRens;          // by brick
  std::vector<rt::Ref<rt::SpriteRenderer>> fieldRoadNumberRens;     // by brick
  std::vector<rt::Ref<AlleyBrickButton>> alleyBrickButtons;
  rt::Ref<rt::GameObject> keyOnOfferObj;
  rt::Ref<rt::GameObject> driverFieldObj;
  rt::Ref<rt::GameObject> keyYTrf;
  rt::Vec2 fallStartPosition{0, 65};
  bool isActionPlaying = false;  // run time: the key drop has started
  rt::AudioClipRef dropClip;
  rt::Ref<PopEventResetButton> resetButton;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  // Writes the brick into the first empty place: false when it is in
  // already or the row is full. (The base's PushPassword shifts instead.)
  bool PushBrickPassword(int index);
  void SetReset();
  void ClickResetButton();
};
