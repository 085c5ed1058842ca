#pragma once
// The pavement spot where bird food is scattered: the food brings the bird
// down to eat, and it drops the red letter it carries: the envelope leaves
// its beak and falls to the pavement, where it can be picked up. The food
// flag is saved at the moment of feeding, so a reload shows the end state.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

class DowntownBird;
class ItemInformation;
class FieldSpBubbleJump;

class DowntownBirdStep : public EventAction, public InitFace {
  RT_COMPONENT(DowntownBirdStep)
 public:
  struct FootParticleInformation {
    rt::Ref<rt::GameObject> myTrf;
    rt::Ref<rt::GameObject> myHeightTrf;
    rt::Vec2 myUpPosition{0, 0};
    float myUpHeight = 8;
    rt::Vec2 myFallPosition{0, 0};
    rt::Vec2 myMovePosition{0, 0};
    static void RtReflect(rt::TypeBuilder<FootParticleInformation>& b);
  };
  struct FootShotInformation {
    std::vector<FootParticleInformation> footParticleInformations;
    static void RtReflect(rt::TypeBuilder<FootShotInformation>& b);
  };

  DialogueSet2 birdStepDialouge;
  DialogueSet2 feedingDialouge;
  BoolStageSaver isFoodOnSaver{"isFoodOnSaver", false};
  rt::Ref<rt::GameObject> redLetterOnOffer;
  rt::Ref<ItemInformation> birdFoodItem;
  rt::Ref<rt::GameObject> birdFoodBagTrf;
  std::vector<FootShotInformation> footShotInformations;
  rt::Vec2 bagUpPosition{0, 12};
  rt::Vec2 bagDownPosition{0, 9};
  rt::Ref<FieldSpBubbleJump> birdFieldSpBubbleJump;
  rt::Ref<DowntownBird> downtownBird;
  rt::Vec2 groundPosition{0, 0};
  rt::Vec2 groundHeight{0, 0};
  // The letter falling from the beak to the pavement, and its height child.
  rt::Ref<rt::GameObject> letterFallTrf;
  rt::Ref<rt::GameObject> letterFallHeightTrf;
  // Where the envelope hangs from the beak, from the bird picture's pivot, facing left.
  rt::Vec2 beakOffset{-6, 4};
  std::string lockStr = "BirdFeedAnimaitionStr";
  rt::AudioClipRef shakeClip;

  void DoInit() override;
  void StartEventAction() override;
  void SetFoodsOn(bool isOn);
  void BirdFoodOnAnimation();
  std::vector<std::vector<rt::Vec2>> GrainWorldPositions() const;

 private:
  rt::Routine FeedRoutine();
  void DropLetter(rt::GameObject* birdPicture, bool seeLeft);
};
