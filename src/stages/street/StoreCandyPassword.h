#pragma once
// The candy case: candies of a few colours behind glass; the player enters how
// many there are of each colour. Right counts raise the cover over the
// lollipop's price button and the mop.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Collider2D;
class Random;
class SpriteRenderer;
}  // namespace rt
class StageStoreUI;
class StoreCandyPassword;

class StoreCandyPasswordButton : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(StoreCandyPasswordButton)
 public:
  rt::Ref<StoreCandyPassword> storeCandyPassword;
  int myIndex = 0;
  rt::Ref<rt::SpriteRenderer> myNumberRen;

  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
};

// The cover over the goods: a tap says why it will not open while it is down,
// and what is left to see once it has risen.
class StoreCandyCover : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(StoreCandyCover)
 public:
  rt::Ref<StoreCandyPassword> storeCandyPassword;
  DialogueSet2 shutDialogue;
  DialogueSet2 upDialogue;

  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
};

class StoreCandyPassword : public rt::Component, public InitFace {
  RT_COMPONENT(StoreCandyPassword)
 public:
  struct StoreCandyInformation {
    rt::SpritePtr candySprite;
    static void RtReflect(rt::TypeBuilder<StoreCandyInformation>& b);
  };

  rt::Ref<StageStoreUI> stageStoreUI;
  std::vector<StoreCandyInformation> candyInformations;
  std::vector<IntStageSaver> candyColorSavers;
  std::vector<IntStageSaver> answerSavers;
  std::vector<IntStageSaver> inputSavers;
  BoolStageSaver isPasswordSolve{"StoreCandyPasswordSolved", false};
  std::vector<rt::Ref<StoreCandyPasswordButton>> storeCandyPasswordButtons;
  std::vector<rt::Ref<rt::SpriteRenderer>> eventCandyRens;
  bool isRandomReset = true;
  // The authored colour of each candy; a fresh start writes them, and the
  // answer is their count per colour, so the two always agree.
  std::vector<int> staticColors;
  rt::Ref<rt::SpriteRenderer> fieldCoverRen;
  rt::SpritePtr fieldCoverUpSprite;
  rt::SpritePtr fieldCoverDownSprite;
  rt::Ref<rt::GameObject> qmObj;
  rt::Ref<rt::GameObject> priceButtonObj;
  rt::Ref<rt::Collider2D> mopCol;
  rt::AudioClipRef upClip;
  rt::Ref<rt::GameObject> coverTrf;
  rt::Vec2 coverUpPosition{0, 53};
  rt::Vec2 coverDownPosition{0, 0};

  // Colour draws tried before the authored colours are kept.
  static constexpr int kMaxColorDraws = 1000;

  void DoInit() override;
  bool CheckSolve();
  void SetPasswordSolve(bool withAniamtion);
  void SetCoverUp(bool b);
  void ClickButton(int index);
  // Saves the colours and, as the answer, their count per colour.
  void WriteColors(const std::vector<int>& colors);

  // The draw rule on the count of each colour: every colour at least once, at
  // most one colour exactly three times and at most one exactly once.
  static bool AcceptCounts(const std::vector<int>& counts);
  // Colours for `candies` candies in `colors` colours under the rule, or an
  // empty list when none turned up in the bounded number of draws.
  static std::vector<int> DrawColors(rt::Random& random, int candies, int colors);
};
