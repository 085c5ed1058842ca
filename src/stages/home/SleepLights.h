#pragma once
// The night lights by the bed each cycle through colours when tapped; the
// code is the colour of a pair of shoes per light (shown in the room and in a
// close-up). The right colours drop a red key. Also the shadow that fades with
// its owner's height.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class SleepLight;

class SleepLightCollection : public InputArrayPassword {
  RT_COMPONENT(SleepLightCollection)
 public:
  struct SleepLightInformation {
    int myIndex = 0;
    rt::SpritePtr mySprite;
    rt::SpritePtr fieldShoesSprite;
    rt::SpritePtr popShoesSprite;
    static void RtReflect(rt::TypeBuilder<SleepLightInformation>& b);
  };
  std::vector<SleepLightInformation> sleepLightInformations;
  std::vector<rt::Ref<SleepLight>> sleepLights;
  std::vector<rt::Ref<rt::SpriteRenderer>> fieldShoesRen;
  std::vector<rt::Ref<rt::SpriteRenderer>> popShoesRen;
  rt::Ref<rt::GameObject> redKeyOnOffer;
  rt::Ref<rt::GameObject> redKeyXTrf;
  rt::Ref<rt::GameObject> redKeyYTrf;
  rt::AudioClipRef dropClip;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;

 private:
  rt::Routine FallRoutine();
};

class SleepLight : public EventAction {
  RT_COMPONENT(SleepLight)
 public:
  rt::Ref<SleepLightCollection> sleepLightCollection;
  rt::Ref<rt::SpriteRenderer> myRen;
  int myIndex = 0;
  rt::AudioClipRef clickAudio;

  void StartEventAction() override;
  void PlusSleepLight();
  void SetSleepLight(int number);
};

class ShadowAlphaChanger : public rt::Component {
  RT_COMPONENT(ShadowAlphaChanger)
 public:
  struct FadePosition {
    float heightValue = 0;
    float alphaVlaue = 1;
    static void RtReflect(rt::TypeBuilder<FadePosition>& b);
  };
  rt::Ref<rt::GameObject> parentTrf;
  rt::Ref<rt::SpriteRenderer> shadowRen;
  FadePosition zeroFadePosition{24, 0};
  FadePosition fullFadePosition{0, 1};
  void Update() override;
};
