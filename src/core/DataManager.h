#pragma once
// The one gateway to the save store: typed get/set over the chosen back-end,
// every shared key format, the meta game's global savers, and flushing.
//
// Writes reach the in-memory store at once; the store writes its file about a
// second after a change (Update ticks it) and at once on pause and quit
// (WriteCoreSave).
#include <memory>
#include <string>

#include "core/BoolSaver.h"
#include "core/GoodsEquipInformation.h"
#include "core/GoodsInformation.h"
#include "core/IntSaver.h"
#include "core/MySingleton.h"
#include "core/StringSaver.h"
#include "engine/core/files.h"
#include "engine/core/math.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

class DataManager : public MySingleton<DataManager> {
  RT_COMPONENT(DataManager)
 public:
  enum class SaveLoadType { ProtectedPrefs = 0, ProtectedFile = 1, PlainPrefs = 2 };

  SaveLoadType mySaveLoadType = SaveLoadType::ProtectedFile;
  bool isSaving = false;  // run time

  IntSaver targetPlayModeSaver{"targetPlayModeSaver", 0, false, 0};
  StringSaver lastFreeAdCoinClickTimeSaver{"lastFreeAdCoinClickTimeSaver", "Nothing", false, ""};
  rt::Clock::TimePoint lastFreeAdCoinClickTime{};  // run time
  bool isInitlastFreeAdCoinClickTime = false;      // run time
  int freeAdCoinValue = 2000;
  float freeAdCoinCoolDownTimeHour = 1;

  GoodsEquipInformation skinGoodsEquipInformation{GoodsInformation::GoodsType::skinColor};
  GoodsEquipInformation hatEquipInformation{GoodsInformation::GoodsType::hat};
  GoodsEquipInformation hairEquipInformation{GoodsInformation::GoodsType::hairStyle};
  GoodsEquipInformation dressEquipInformation{GoodsInformation::GoodsType::dress};
  GoodsEquipInformation wallEquipInformation{GoodsInformation::GoodsType::wallTile};
  GoodsEquipInformation groundEquipInformation{GoodsInformation::GoodsType::groundTile};
  StringSaver focusStageId{"focusStageId", "", false, ""};
  int RandomBoxPrice_Dress = 1000;
  int RandomBoxPrice_Room = 1000;
  IntSaver randomBoxDressIntSaver{"RandomBoxDress", 0, false, 0};
  IntSaver randomBoxMyRoomIntSaver{"RandomBoxMyRoom", 0, false, 0};
  BoolSaver isShowSpeedRunModeOn{"isShowSpeedRunModeOnSaver", false, false, false};

  // Constant key parts.
  static constexpr const char* kIsStageClear = "IsStageClear.";
  static constexpr const char* kCoinValue = "CoinValue";
  static constexpr const char* kIsMyRoomNew = "Customizing.Goods.IsMyRoomNew";
  static constexpr const char* kIsDressNew = "Customizing.Goods.IsDressNew";
  static constexpr const char* kNewType = "Customizing.Goods.NewType.";

  // ----- typed access (a missing key gives the default) -----
  int GetInt(const std::string& key, int defaultValue = 0);
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0);
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& defaultValue = {});
  void SetString(const std::string& key, const std::string& value);
  bool GetBool(const std::string& key, bool defaultValue = false);
  void SetBool(const std::string& key, bool value);
  rt::Vec2 GetVector2(const std::string& key, rt::Vec2 defaultValue = {});
  void SetVector2(const std::string& key, rt::Vec2 value);

  // ----- store life -----
  void LoadToCache();
  // Runs savers that hold a value back (a burning fuse) so they put it in the
  // store, then writes the store out.
  void WriteCoreSave();
  // Savers that write less often than their value changes hook in here.
  rt::Event<> flushSaversAction;
  // Platform pause (true) / quit: flush once the boot has registered and finished.
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  // The store behind the chosen back-end; opened on first use.
  rt::PrefsStore* Store();
  // Save folder: set before first use (tests); else --save-dir or the per-user folder.
  static void SetSaveFolderOverride(const std::string& folder);

  // ----- keys and records -----
  std::string GetStageSaveTag(const std::string& tag);
  std::string GetStageSaveTag(const std::string& tag, const std::string& stageId);
  std::string GetStageSaveDoubleTag(const std::string& tag, const std::string& tag2);
  std::string GetStageSaveDoubleTag(const std::string& tag, const std::string& tag2, const std::string& stageId);
  // An empty stage id means the current stage.
  void SetStageClear(const std::string& stageId, bool value);
  bool GetStageClear(const std::string& stageId = {});
  int GetStageStarPeak(const std::string& stageId);
  void SetStageStarPeak(const std::string& stageId, int starNum);
  float GetStageClearTimePeak(const std::string& stageId);
  void SetStageClearTimePeak(const std::string& stageId, float clearTime);
  int GetHaveStarsCount();
  int GetTotalStarsCount();
  // Coin balances stay within 0 .. kCoinLimit: sums saturate there, and the
  // stage table's rewards are checked against it at load (DataDictionary).
  static constexpr int kCoinLimit = 999'999'999;
  // a + b (or coins x times) held within 0 .. kCoinLimit.
  static int CoinSum(long long a, long long b);
  static int CoinTimes(int coins, int times);
  int GetCoinValue();
  void SetCoinValue(int v);
  void AddCoinValue(int add);  // saturating
  void SetHeroPosition(rt::Vec3 position);
  rt::Vec3 GetHeroPosition();
  void SetIsNewGoodsMyRoom(bool b);
  bool GetIsNewGoodsMyRoom();
  void SetIsNewGoodsDress(bool b);
  bool GetIsNewGoodsDress();
  void SetIsNewGoodsGoodsType(GoodsInformation::GoodsType type, bool b);
  bool GetIsNewGoodsGoodsType(GoodsInformation::GoodsType type);
  // The equip record of a worn or painted type; null for every other type.
  GoodsEquipInformation* GetGoodsEquipInformation(GoodsInformation::GoodsType type);
  int GetTargetPlayMode() { return targetPlayModeSaver.GetValue(); }
  void SetTargetPlayMode(int mode) { targetPlayModeSaver.SetValue(mode); }
  rt::Clock::TimePoint GetLastFreeAdCoinClickTime();
  void SetLastFreeAdCoinClickTime(rt::Clock::TimePoint t);
  void AddRandomBoxDress() { randomBoxDressIntSaver.PlusValue(1); }
  void AddRandomBoxMyroom() { randomBoxMyRoomIntSaver.PlusValue(1); }
  void AddAllItem();

  // Default goods, equipped goods and furniture colours (after the data dictionary).
  void Init();
  void LoadHeroParts();

  void Update() override;
  void OnDestroy() override;

  // The store's keys are built in this buffer (cleared for each key).
  std::string keyBuffer;

 private:
  bool SpeedRunNow() const;
  const std::string& NowStageId() const;
  void StartKey(const std::string& stageId);
  bool HeroObjectActive() const;
  void LoadFurnitureColors();
  // First free tile of the personal room ((0, 0) without a room).
  rt::Vec2i FindEmptyMyRoomTile();
  // Tells the player once per run that progress is not being saved.
  void TellSaveProblem();
  std::unique_ptr<rt::PrefsStore> store_;
  bool saveProblemShown_ = false;
  bool noSaveFolder_ = false;  // the save folder could not be had; not asked again
};

RT_ENUM_NAMES(DataManager::SaveLoadType, "ProtectedPrefs", "ProtectedFile", "PlainPrefs")
