#pragma once
// The game's static tables: the stages in play order, the goods tables keyed
// three ways, the random-box candidate lists and the direction table. Editor data
// of the boot scenes (prefab "DataDictionary"); read through DataDictionary::Instance().
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Dir4.h"
#include "core/DirInformation.h"
#include "core/GoodsInformation.h"
#include "core/LocaleUtils.h"
#include "core/MySingleton.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class DataDictionary : public MySerializedSingleton<DataDictionary> {
  RT_COMPONENT(DataDictionary)
 public:
  // The most coins one stage may pay: a clear with its advertisement bonus
  // stays far below the balance limit (DataManager::kCoinLimit).
  static constexpr int kMaxRewardCoins = 10'000'000;

  struct StageSceneInformation {
    int stageNumber = 0;
    std::string stageId;
    int rewardCoinValue = 1000;
    rt::LocalizedString locale_stageName{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
    std::string leaderBoardID_AOS;  // empty: the stage has no leaderboard
    bool isSceneInProgress = false;  // its scene is not playable to the clear yet

    // Sends this stage's best speed-run time to its leaderboard (nothing without
    // a leaderboard id or a best time).
    void ReportScore() const;
    // The score sent for a best time in seconds: whole milliseconds, cut toward zero.
    static int ScoreOfTime(float seconds);

    static void RtReflect(rt::TypeBuilder<StageSceneInformation>& b);
  };

  struct GoodsTypeInformation {
    GoodsInformation::GoodsType myGoodsType = GoodsInformation::GoodsType::skinColor;
    rt::Ref<GoodsInformation> defaultGoodsInformation;
    bool haveThisType = false;               // run time
    int goodsTotalCount = 0;                 // run time
    std::set<GoodsInformation*> haveGoodsSet;  // run time: owned items of this type
    rt::LocalizedString locale_GoodsTypeName{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
    std::vector<rt::Ref<GoodsInformation>> sortingList;

    // Always false: every owned item, the default included, joins haveGoodsSet.
    bool CheckDefault(GoodsInformation* goods) const;

    static void RtReflect(rt::TypeBuilder<GoodsTypeInformation>& b);
  };

  std::vector<StageSceneInformation> stageSceneInformations;
  // False with `why` for an empty table or a stage id or number used twice (checked at load).
  bool CheckStageTable(std::string& why) const;
  bool isStageInfoInit = false;
  std::vector<rt::Ref<GoodsInformation>> myRoomRandomGoodsInformations;  // built by Init
  std::vector<rt::Ref<GoodsInformation>> dressRandomGoodsInformations;   // built by Init
  std::vector<rt::Ref<GoodsInformation>> commonRandomGoodsInformations;  // built by Init
  // Placed-object template -> its goods item (filled from the goods that have a build object).
  std::vector<std::pair<rt::Ref<rt::GameObject>, rt::Ref<GoodsInformation>>> buildObjectToGoodsInformation;
  std::map<std::string, rt::Ref<GoodsInformation>> goodsIdToGoodsInformation;
  std::map<GoodsInformation::GoodsType, GoodsTypeInformation> goodsTypeInfoDic;
  std::map<Dir4, DirInformation> dir4ToDirInfo;
  rt::Ref<GoodsInformation> noHatGoods;   // the "no hat" item of the dress room

  void Init();
  // First record with this id (ordinal equality), or null.
  StageSceneInformation* GetStageSceneInformationById(const std::string& stageId);
  StageSceneInformation* GetStageInformationByStageId(const std::string& stageName);
  // The record after the given stage's (no argument: the current stage); null for
  // the last stage or an id not in the table.
  StageSceneInformation* GetNextStageSceneInformation();
  StageSceneInformation* GetNextStageSceneInformation(const std::string& stageId);
  void ReportStageScores();
  // The facing whose direction sector the vector falls in.
  Dir4 GetNearestDirByV2(rt::Vec2 vector) const;

  // Goods lookups: null (logged) for an unknown id or type.
  GoodsInformation* GetGoodsInformationById(const std::string& goodsId);
  GoodsTypeInformation* GetGoodsTypeInformation(GoodsInformation::GoodsType type);
  // The goods item a placed-object template belongs to, or null.
  GoodsInformation* GetGoodsOfBuildTemplate(const rt::GameObject* buildTemplate) const;

 protected:
  void SingletonAwake() override;

 private:
  void BuildLookups();
};
