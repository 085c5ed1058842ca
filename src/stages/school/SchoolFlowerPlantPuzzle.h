#pragma once
// The yard's flower bed: each pot carries its place in the watering order.
// Waterings with the filled can push the pot into a sliding window of the
// last pots watered; the order makes every pot bloom and a butterfly shows
// up at the last pot, to be taken.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "core/DialogueSet2.h"
#include "stage/popups/InputArrayPassword.h"

#include "engine/render/sprite.h"

namespace rt {
class SpriteRenderer;
}
class EventActionGetItem;
class ItemInformation;
class PopEventSchoolDoodle;
class SchoolFlowerButterfly;
class SchoolFlowerPlant;
class SchoolFlowerWateringCan;

class SchoolFlowerPlantPuzzle : public InputArrayPassword {
  RT_COMPONENT(SchoolFlowerPlantPuzzle)
 public:
  BoolStageSaver isBloomSaver{"isBloom", false};
  IntStageSaver lastClickInex{"lastClickInex", 0};
  rt::Ref<EventActionGetItem> butterFlyGetItem;
  rt::Ref<rt::GameObject> butterflyOnOffer;
  rt::Ref<SchoolFlowerButterfly> schoolFlowerButterfly;
  rt::Ref<SchoolFlowerWateringCan> schoolFlowerWateringCan;
  rt::Ref<ItemInformation> wateringCanItemInfo;
  // The can before it is filled: on a pot it says it is empty (players took
  // the plain refusal for the wrong pots or the wrong tool).
  rt::Ref<ItemInformation> emptyCanItemInfo;
  DialogueSet2 emptyCanDialogueSet;
  // Number labels on the pots: pictures (the room has no text of its own);
  // numberSprites[j] reads j + 1.
  std::vector<rt::Ref<rt::SpriteRenderer>> orderTexts;
  std::vector<rt::SpritePtr> numberSprites;
  std::vector<rt::Ref<SchoolFlowerPlant>> schoolFlowerPlants;
  std::string flowerPlantClearLockStr = "flowerPlantClearLock";
  rt::AudioClipRef growUpClip;
  DialogueSet2 plantDialougeSet;
  DialogueSet2 flowerPlantDialougeSet;
  // The classroom's numbered leaf drawing: once the player has seen it, a dry
  // pot's remark goes on with this line, saying the drawing is of another plant
  // (players read its numbers as the pots' order).
  rt::Ref<PopEventSchoolDoodle> plantDrawing;
  DialogueSet2 otherPlantDialogueSet;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void PlayClearAnimation();
  // A pot reached by the hero (the pot's own action calls it).
  void PlantTouched(int index);
  // The pot the butterfly shows up at, clamped to the bed (with a log line).
  int LastPotIndex();
  bool IsButterflyTaken();
  // How many of the latest waterings (oldest first in `pushes`) begin the
  // answer order: the pots the bed counts so far. A wrong pot drops to 0 or,
  // when it is the first of the order, to 1.
  static int MatchedSteps(const std::vector<int>& pushes, const std::vector<int>& answer);
  // Wet soil on the pots that count (all once solved); a watering that
  // counts for nothing says the order broke.
  void ShowWatered(bool justWatered);
  bool IsPotWet(int index);
  // The leaf drawing has been uncovered.
  bool DrawingSeen();

 private:
  rt::Routine ClearAnimation();
  void ShowButterfly();
};
