#pragma once
// The root record of a stage scene: rooms, item kinds, hints, start point and
// rewards. When the scene is created it initialises every listed stage
// component, then resets the stage to its authored state or restores it.
#include "stage/build/BuildObjectCollection.h"
#include <string>
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/items/ItemInformationCollection.h"
#include "core/RewardGoodsInformation.h"
#include "stage/layout/StartInformation.h"


class RoomInformation;
class HintCollection;
class BuildObject;
struct SectionInformation;

class StageInformation : public rt::Component {
  RT_COMPONENT(StageInformation)
 public:
  struct RewardInformation {
    std::vector<float> targetClearTime{10, 20};  // seconds; -1 ends the list early
    std::vector<RewardGoodsInformation> rewardGoodsInformations;
    static void RtReflect(rt::TypeBuilder<RewardInformation>& b);
  };

  ItemInformationCollection itemInformationCollection;
  BuildObjectCollection buildObjectCollection;
  std::vector<rt::Ref<RoomInformation>> roomInformations;
  rt::Ref<HintCollection> hintCollection;
  StartInformation startInformation;
  std::vector<InitFaceRef> initFaces;
  std::vector<InitFaceRef> exceptionInitFaces;
  RewardInformation rewardInformation;
  rt::Ref<RoomInformation> targetRoomInformation;  // run time
  int targetSectionNumber = 0;                     // run time
  rt::Event<> afterInitActions;                    // run time, not saved
  bool requireFilter = false;                      // run time, not saved
  IntStageSaver topIdNumber{"TopIdNumber", 0};

  // The stage being played: GameManager's, else the first in the world; null on the title.
  static StageInformation* Current();

  static constexpr const char* isDoResetStr = "IsDoReset";
  static constexpr const char* targetRoomNumberStr = "TargetRoomNumber";
  static constexpr const char* targetRoomSectionStr = "TargetRoomSection";
  static constexpr const char* getMoneyRewardTag = ".GetMoneyRewardAlready";
  static constexpr const char* getAdMoneyRewardTag = "GetAdMoneyRewardAlready";

  // The start sequence; runs once, on the scene's first frame.
  void StageStart();
  void LoadFirst();
  void LoadLoad();
  void SetTargetRoomInformation(RoomInformation* room, int sectionIndex, bool doSave);
  void SetSectionNumber(int sectionIndex);
  void SaveRoomPosition(RoomInformation* room, int sectionIndex);
  int GetIdNumber();
  std::vector<SectionInformation*> FindBuildInRoom(BuildObject* buildObject);
  std::vector<SectionInformation*> FindBuildInRoomAtTile(rt::Vec2i tile);
  int GetStageClearStar();
  std::vector<RewardGoodsInformation*> GetTargetRewardList();
  bool CheckGetMoneyReward();
  void SetGetMoneyReward();
  bool CheckGetAdMoneyReward();
  void SetGetAdMoneyReward();
  void TryShowInterstitial();
  // Authoring helper: every InitFace of the active scene minus the exceptions.
  void FindInitFaces();

  // The room numbered `index` (null when there is none).
  RoomInformation* GetRoom(int index) const;
  // Set when the start sequence has run (tests, checks).
  bool isStarted = false;

  void Start() override;
};
