/*
 * Keeps the game's progress in a key-value store that is opened on first use, and builds the keys
 * under which stage records, coins, positions and equipment are found. Typed reads and writes go
 * through Store(); without a store, reads give the caller's default and writes do nothing, so play
 * goes on. Changes are written out by Update's ticks, by WriteCoreSave on pause or quit, and when
 * the store closes in OnDestroy. The timed and pause or quit writes are held back while the boot
 * scene is still loading. Init needs the data dictionary to be there, since it hands out default
 * goods and then restores what was equipped.
 */
#include "core/DataManager.h"

#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"

#include "core/DataDictionary.h"
#include "core/FirstLoadingScene.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/SaveNotice.h"
#include "custom/MyRoomController.h"
#include "stage/hero/Hero.h"
#include "title/TitleController.h"
#include "engine/app/app.h"
#include "engine/core/log.h"

namespace {

// A function-local static is built at its first use, so the folder can be set before any
// DataManager exists.
std::string& SaveFolderOverride() {
  static std::string folder;
  return folder;
}

rt::PrefsKind KindOf(DataManager::SaveLoadType t) {
  switch (t) {
    case DataManager::SaveLoadType::ProtectedPrefs: return rt::PrefsKind::ProtectedPrefs;
    case DataManager::SaveLoadType::PlainPrefs: return rt::PrefsKind::PlainPrefs;
    case DataManager::SaveLoadType::ProtectedFile: break;
  }
  // ProtectedFile shares this return with a number outside the enum, so a bad setting still yields
  // a usable kind.
  return rt::PrefsKind::ProtectedFile;
}

// The personal room's floor, in world units.
bool InsideMyRoom(rt::Vec3 p) { return !(p.x < -78 || p.x > 60 || p.y < -60 || p.y > 42); }

}  // namespace

void DataManager::SetSaveFolderOverride(const std::string& folder) { SaveFolderOverride() = folder; }

// Opens the store once and returns the same one from then on; null means there is nowhere to save.
// The folder comes from the override first, then from the running app's options and save folder,
// then from the resolver's own default when no app is running.
rt::PrefsStore* DataManager::Store() {
  if (store_ || noSaveFolder_) return store_.get();
  std::string dir = SaveFolderOverride();
  if (dir.empty()) {
    rt::App* app = rt::App::Current();
    auto folder = app ? rt::ResolveSaveFolder(app->Options().saveDir, app->SaveFolder()) : rt::ResolveSaveFolder("");
    if (!folder) {
      // The error line names the folder; play goes on with nothing stored.
      // Asked once: every read and write comes here, and each new attempt
      // would touch the file system and log the same error again.
      noSaveFolder_ = true;
      TellSaveProblem();
      return nullptr;
    }
    dir = *folder;
  }
  // The back-end is fixed here: a later change of mySaveLoadType has no effect on a store that is
  // already open.
  store_ = rt::OpenPrefsStore(KindOf(mySaveLoadType), dir);
  // The store logs once and retries quietly; the player is told once.
  store_->SetWriteProblemHandler([this](const std::string&) { TellSaveProblem(); });
  return store_.get();
}

// Reached both from a missing save folder and from the store's write handler, which may report
// many failures. The flag is set before the notice is shown, so one notice covers them all.
void DataManager::TellSaveProblem() {
  if (saveProblemShown_) return;
  saveProblemShown_ = true;
  SaveNotice::Show();
}

// Holds a sum within the coin range. 999,999,990 + 20 gives 999,999,999, and 100 + (-150) gives 0,
// so a cost larger than the balance empties it and never leaves a debt.
int DataManager::CoinSum(long long a, long long b) {
  long long sum = a + b;  // both are ints: no overflow in 64 bits
  if (sum > kCoinLimit) return kCoinLimit;
  if (sum < 0) return 0;
  return static_cast<int>(sum);
}

int DataManager::CoinTimes(int coins, int times) {
  // One factor is widened before multiplying, so the product can't overflow: 3,000,000 x 1000 is
  // 3,000,000,000, too large for a 32-bit int, and is then cut to kCoinLimit.
  long long p = static_cast<long long>(coins) * times;
  if (p > kCoinLimit) return kCoinLimit;
  if (p < 0) return 0;
  return static_cast<int>(p);
}

// ---------- typed access ----------
// Every back-end stores every type: flags and vectors included, so stage
// clears and solved puzzles survive with the plain back-end too.

int DataManager::GetInt(const std::string& key, int defaultValue) {
  // The null check repeated in these accessors covers a run without a save folder: the default
  // comes back as if the key had never been written.
  rt::PrefsStore* s = Store();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}
void DataManager::SetInt(const std::string& key, int value) {
  if (rt::PrefsStore* s = Store()) s->SetInt(key, value);
}
float DataManager::GetFloat(const std::string& key, float defaultValue) {
  rt::PrefsStore* s = Store();
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
void DataManager::SetFloat(const std::string& key, float value) {
  if (rt::PrefsStore* s = Store()) s->SetFloat(key, value);
}
std::string DataManager::GetString(const std::string& key, const std::string& defaultValue) {
  rt::PrefsStore* s = Store();
  return s ? s->GetString(key, defaultValue) : defaultValue;
}
void DataManager::SetString(const std::string& key, const std::string& value) {
  if (rt::PrefsStore* s = Store()) s->SetString(key, value);
}
bool DataManager::GetBool(const std::string& key, bool defaultValue) {
  rt::PrefsStore* s = Store();
  return s ? s->GetBool(key, defaultValue) : defaultValue;
}
void DataManager::SetBool(const std::string& key, bool value) {
  if (rt::PrefsStore* s = Store()) s->SetBool(key, value);
}
rt::Vec2 DataManager::GetVector2(const std::string& key, rt::Vec2 defaultValue) {
  rt::PrefsStore* s = Store();
  return s ? s->GetVector2(key, defaultValue) : defaultValue;
}
void DataManager::SetVector2(const std::string& key, rt::Vec2 value) {
  if (rt::PrefsStore* s = Store()) s->SetVector2(key, value);
}

// ---------- store life ----------

void DataManager::LoadToCache() { Store(); }

// Order matters: the savers first put their held-back values into the store, then the store is
// flushed; the other way round those values would miss this write. isSaving stops a saver that
// calls back into this method from starting a second pass.
void DataManager::WriteCoreSave() {
  if (isSaving) return;
  isSaving = true;
  flushSaversAction.Invoke();
  // The plain back-end is a file of ours too, so it is written out like the others.
  if (store_) store_->Flush();
  isSaving = false;
}

namespace {
// Pause and quit can arrive before the boot has run. firstLoadingScene is filled in by the boot
// routine once the managers exist, so a null there counts as "not yet", just as isFirstLoading
// does.
bool BootAllowsFlush() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return false;
  FirstLoadingScene* boot = gm->firstLoadingScene.Get();
  return boot && !boot->isFirstLoading;
}
}  // namespace

void DataManager::OnApplicationPause(bool paused) {
  if (paused && BootAllowsFlush()) WriteCoreSave();
}

void DataManager::OnApplicationQuit() {
  if (BootAllowsFlush()) WriteCoreSave();
}

// Gives the store its clock for delayed writes. Unlike the pause and quit check, a missing boot
// scene doesn't block it, so a scene started without the boot still saves.
void DataManager::Update() {
  if (!store_) return;
  GameManager* gm = GameManager::Instance();
  FirstLoadingScene* boot = gm ? gm->firstLoadingScene.Get() : nullptr;
  if (boot && boot->isFirstLoading) return;
  // Unscaled time keeps delayed writes coming while the game's time scale is 0.
  store_->Tick(rt::Time::unscaledTime());
}

void DataManager::OnDestroy() {
  // The store writes what is pending as it closes.
  store_.reset();
}

// ---------- keys ----------

bool DataManager::SpeedRunNow() const {
  GameManager* gm = GameManager::Instance();
  return gm && gm->playMode == GameManager::PlayMode::SpeedRun;
}

// Returns a reference, so the fallback has to be a static string; a local one would be gone by the
// time the caller read it.
const std::string& DataManager::NowStageId() const {
  static const std::string none;
  GameManager* gm = GameManager::Instance();
  return gm ? gm->nowStageId : none;
}

// Starts a stage key in the shared buffer, for stage "S1" "StageSave.S1." and in speed run
// "StageSave.TimeAttackMode.S1.". The two modes thus keep separate stage states. This text is the
// stored format: a changed prefix or dot makes existing saves unreadable under the new key.
void DataManager::StartKey(const std::string& stageId) {
  keyBuffer.clear();
  keyBuffer += "StageSave.";
  if (SpeedRunNow()) keyBuffer += "TimeAttackMode.";
  keyBuffer += stageId;
  keyBuffer += '.';
}

std::string DataManager::GetStageSaveTag(const std::string& tag) { return GetStageSaveTag(tag, NowStageId()); }

std::string DataManager::GetStageSaveTag(const std::string& tag, const std::string& stageId) {
  StartKey(stageId);
  keyBuffer += tag;
  // The caller gets a copy, so the next key built in the buffer doesn't change this one.
  return keyBuffer;
}

std::string DataManager::GetStageSaveDoubleTag(const std::string& tag, const std::string& tag2) {
  return GetStageSaveDoubleTag(tag, tag2, NowStageId());
}

// Tags "Door" and "2" for stage "S1" give "StageSave.S1.Door.2".
std::string DataManager::GetStageSaveDoubleTag(const std::string& tag, const std::string& tag2,
                                               const std::string& stageId) {
  StartKey(stageId);
  keyBuffer += tag;
  keyBuffer += '.';
  keyBuffer += tag2;
  return keyBuffer;
}

// ---------- records ----------

void DataManager::SetStageClear(const std::string& stageId, bool value) {
  // This key doesn't go through StartKey, so a clear counts for the normal and the speed run mode
  // alike.
  SetBool(kIsStageClear + (stageId.empty() ? NowStageId() : stageId), value);
}

bool DataManager::GetStageClear(const std::string& stageId) {
  return GetBool(kIsStageClear + (stageId.empty() ? NowStageId() : stageId), false);
}

int DataManager::GetStageStarPeak(const std::string& stageId) { return GetInt("StageStarPeak." + stageId, 0); }

void DataManager::SetStageStarPeak(const std::string& stageId, int starNum) {
  // The record only rises: after 2 stars, a run with 1 or 2 writes nothing and one with 3 replaces
  // it. Zero stars is never written, as a missing record already reads as 0.
  if (starNum > GetStageStarPeak(stageId)) SetInt("StageStarPeak." + stageId, starNum);
}

float DataManager::GetStageClearTimePeak(const std::string& stageId) {
  // -1 stands for "never cleared"; SetStageClearTimePeak tests for this exact value.
  return GetFloat("StageClearTimePeak." + stageId, -1);
}

void DataManager::SetStageClearTimePeak(const std::string& stageId, float clearTime) {
  float best = GetStageClearTimePeak(stageId);
  // With no record (-1) a time of 80.5 is stored; 92 is then dropped because it is slower, and 75
  // replaces it. Without the -1 test no first time could be stored, since no real time is below
  // -1.
  if (!(clearTime < best || best == -1)) return;
  // Stored before ReportScore runs, so a report that reads the record finds the new time. Runs
  // that don't beat the record report nothing.
  SetFloat("StageClearTimePeak." + stageId, clearTime);
  if (DataDictionary* dd = DataDictionary::Instance())
    if (auto* info = dd->GetStageInformationByStageId(stageId)) info->ReportScore();
}

int DataManager::GetHaveStarsCount() {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return 0;
  int sum = 0;
  // Sums over the stages in the dictionary, so a saved record for a stage that isn't listed there
  // doesn't count.
  for (auto& s : dd->stageSceneInformations) sum += GetStageStarPeak(s.stageId);
  return sum;
}

int DataManager::GetTotalStarsCount() {
  DataDictionary* dd = DataDictionary::Instance();
  // Three stars for each listed stage: 20 stages give 60.
  return dd ? 3 * static_cast<int>(dd->stageSceneInformations.size()) : 0;
}

int DataManager::GetCoinValue() { return GetInt(kCoinValue, 0); }
void DataManager::SetCoinValue(int v) { SetInt(kCoinValue, v); }
// A negative amount spends coins: a balance of 300 with -500 added ends at 0.
void DataManager::AddCoinValue(int add) { SetInt(kCoinValue, CoinSum(GetInt(kCoinValue, 0), add)); }

// Stage positions are kept per stage and per mode; every other game state, and a missing
// GameManager, uses the one personal room key. The z value is dropped.
void DataManager::SetHeroPosition(rt::Vec3 position) {
  GameManager* gm = GameManager::Instance();
  rt::Vec2 v{position.x, position.y};
  if (gm && gm->gameState == GameManager::GameState::Stage)
    SetVector2(GetStageSaveTag(SpeedRunNow() ? "HeroPosition.TimeAttackMode." : "HeroPosition"), v);
  else
    SetVector2("MyRoom.HeroPosition", v);
}

// Reads back with the same choice of key as SetHeroPosition; the two must change together.
rt::Vec3 DataManager::GetHeroPosition() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->gameState == GameManager::GameState::Stage)
    return GetVector2(GetStageSaveTag(SpeedRunNow() ? "HeroPosition.TimeAttackMode." : "HeroPosition"), {});
  rt::Vec3 p = GetVector2("MyRoom.HeroPosition", {});
  if (InsideMyRoom(p)) return p;
  // The saved spot lies outside the room's bounds, for example x = 100 against a limit of 60. The
  // hero goes to a free tile instead, and that place is saved so the next read finds a valid one.
  rt::Vec2i tile = FindEmptyMyRoomTile();
  rt::Vec3 w = MyExtensions::GetTilePositionToWorldPosition(tile);
  SetHeroPosition(w);
  return w;
}

void DataManager::SetIsNewGoodsMyRoom(bool b) { SetBool(kIsMyRoomNew, b); }
bool DataManager::GetIsNewGoodsMyRoom() { return GetBool(kIsMyRoomNew, false); }
void DataManager::SetIsNewGoodsDress(bool b) { SetBool(kIsDressNew, b); }
bool DataManager::GetIsNewGoodsDress() { return GetBool(kIsDressNew, false); }

void DataManager::SetIsNewGoodsGoodsType(GoodsInformation::GoodsType type, bool b) {
  // The type's name is part of the stored key, so renaming a type loses its flag in existing
  // saves.
  SetBool(std::string(kNewType) + GoodsInformation::GoodsTypeName(type), b);
}

bool DataManager::GetIsNewGoodsGoodsType(GoodsInformation::GoodsType type) {
  return GetBool(std::string(kNewType) + GoodsInformation::GoodsTypeName(type), false);
}

// The pointer leads to a member of this manager, which keeps ownership; it is valid as long as the
// manager lives.
GoodsEquipInformation* DataManager::GetGoodsEquipInformation(GoodsInformation::GoodsType type) {
  using G = GoodsInformation::GoodsType;
  switch (type) {
    case G::skinColor: return &skinGoodsEquipInformation;
    case G::hairStyle: return &hairEquipInformation;
    case G::dress: return &dressEquipInformation;
    case G::hat: return &hatEquipInformation;
    case G::groundTile: return &groundEquipInformation;
    case G::wallTile: return &wallEquipInformation;
    default: return nullptr;
  }
}

// Dates are stored as ISO 8601 UTC text, whatever the device's culture.
rt::Clock::TimePoint DataManager::GetLastFreeAdCoinClickTime() {
  // The text is parsed on the first call and the result kept. The setter raises the same flag, so
  // a fresh time is never overwritten by parsing.
  if (!isInitlastFreeAdCoinClickTime) {
    isInitlastFreeAdCoinClickTime = true;
    std::string text = lastFreeAdCoinClickTimeSaver.GetValue();
    auto t = rt::Clock::FromIso(text);
    // "Nothing" is the saver's default and means no click yet, so it gives the epoch without a
    // warning.
    if (!t && text != "Nothing")
      rt::LogWarning("DataManager: '{}' holds no date ('{}'); reading it as the epoch",
                     lastFreeAdCoinClickTimeSaver.SaveName, text);
    lastFreeAdCoinClickTime = t ? *t : rt::Clock::TimePoint{};
  }
  return lastFreeAdCoinClickTime;
}

void DataManager::SetLastFreeAdCoinClickTime(rt::Clock::TimePoint t) {
  isInitlastFreeAdCoinClickTime = true;
  lastFreeAdCoinClickTime = t;
  lastFreeAdCoinClickTimeSaver.SetValue(rt::Clock::ToIso(t));
}

void DataManager::Init() {
  // The default goods are owned from the first start on: every type's, since
  // no box or shop gives a default (the basic palette and the plain face would
  // otherwise be out of reach for good). Run at every start, so an older save
  // that lacks one gets it too.
  if (DataDictionary* dd = DataDictionary::Instance()) {
    for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t) {
      auto* info = dd->GetGoodsTypeInformation(static_cast<GoodsInformation::GoodsType>(t));
      GoodsInformation* def = info ? info->defaultGoodsInformation.Get() : nullptr;
      // Safe to repeat only because owning a default twice must mean the same as owning it once;
      // keep that true when changing AddHaveThis.
      if (def) def->AddHaveThis(false);
    }
  }
  // Equipment is loaded only with an active hero in the scene, and after the defaults have been
  // granted above.
  if (HeroObjectActive()) {
    LoadHeroParts();
    wallEquipInformation.LoadGoodsId(true);
    groundEquipInformation.LoadGoodsId(true);
  }
  LoadFurnitureColors();
}

void DataManager::LoadHeroParts() {
  skinGoodsEquipInformation.LoadGoodsId(true);
  hatEquipInformation.LoadGoodsId(true);
  hairEquipInformation.LoadGoodsId(true);
  dressEquipInformation.LoadGoodsId(true);
}

void DataManager::AddAllItem() {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return;
  // The map may hold null entries, hence the check on each one.
  for (auto& [id, goods] : dd->goodsIdToGoodsInformation)
    if (goods) goods->AddHaveThis(false);
}

// Registers the fields that the engine's reflection sees. Run-time state such as isSaving, the
// parsed click time and the store itself is left out.
RT_REGISTER(DataManager) {
  RT_FIELD(mySaveLoadType);
  RT_FIELD(targetPlayModeSaver);
  RT_FIELD(lastFreeAdCoinClickTimeSaver);
  RT_FIELD(skinGoodsEquipInformation);
  RT_FIELD(hatEquipInformation);
  RT_FIELD(hairEquipInformation);
  RT_FIELD(dressEquipInformation);
  RT_FIELD(wallEquipInformation);
  RT_FIELD(groundEquipInformation);
  RT_FIELD(focusStageId);
  RT_FIELD(RandomBoxPrice_Dress);
  RT_FIELD(RandomBoxPrice_Room);
  RT_FIELD(randomBoxDressIntSaver);
  RT_FIELD(randomBoxMyRoomIntSaver);
  RT_FIELD(isShowSpeedRunModeOn);
}

// ---------- links to other managers' classes ----------

bool DataManager::HeroObjectActive() const {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  // A hero that exists but is hidden, itself or through a parent, counts as absent, so Init skips
  // its equipment.
  return hero && hero->gameObject()->ActiveInHierarchy();
}

// Placed furniture restores its saved colours (through its skin controller,
// which comes with the build objects).
void DataManager::LoadFurnitureColors() {
  using G = GoodsInformation::GoodsType;
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return;
  for (G type : {G::groundObject, G::wallObject, G::carpet}) {
    auto* info = dd->GetGoodsTypeInformation(type);
    if (!info) continue;
    // Each link from goods to placed object to skin controller may be empty; such goods are passed
    // over.
    for (auto& ref : info->sortingList)
      if (GoodsInformation* g = ref.Get())
        if (BuildObject* bo = g->myBuildObject.Get())
          if (BuildObjectSkinController* skin = bo->buildObjectSkinController.Get()) skin->LoadColor();
  }
}

// Walks from the game manager over the title to the room, where each step may be missing.
rt::Vec2i DataManager::FindEmptyMyRoomTile() {
  GameManager* gm = GameManager::Instance();
  TitleController* title = gm ? gm->titleController.Get() : nullptr;
  MyRoomController* room = title ? title->myRoomController.Get() : nullptr;
  return room ? room->FindEmptyTilePositionInMyRoom() : rt::Vec2i{0, 0};
}
