/*
 * Stands between the savers and two singletons: DataManager for stored values, GameManager for the
 * current stage and the reset request. The overloads pick the store's accessor by value type, so
 * the type of the default decides how a key is read. The singletons are looked up on each call, so
 * one that appears later is used without any setup here.
 */
#include "core/SaverSupport.h"

#include "core/DataManager.h"
#include "core/GameManager.h"

namespace saver_support {

bool HasStore() { return DataManager::Instance() != nullptr; }

// A bare string literal as the default would select this overload, because pointer to bool ranks
// above the conversion to std::string; pass a std::string to read text.
bool Read(const std::string& key, bool def) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetBool(key, def) : def;
}
int Read(const std::string& key, int def) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetInt(key, def) : def;
}
float Read(const std::string& key, float def) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetFloat(key, def) : def;
}
std::string Read(const std::string& key, const std::string& def) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetString(key, def) : def;
}
rt::Vec2 Read(const std::string& key, rt::Vec2 def) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetVector2(key, def) : def;
}
rt::Vec3 Read(const std::string& key, rt::Vec3 def) {
  DataManager* dm = DataManager::Instance();
  if (!dm) return def;
  // Each axis is read with its own default. The suffixes must match those in the Vec3 Write, or
  // saved vectors would not be found.
  return {dm->GetFloat(key + ".x", def.x), dm->GetFloat(key + ".y", def.y), dm->GetFloat(key + ".z", def.z)};
}

void Write(const std::string& key, bool v) {
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(key, v);
}
void Write(const std::string& key, int v) {
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(key, v);
}
void Write(const std::string& key, float v) {
  if (DataManager* dm = DataManager::Instance()) dm->SetFloat(key, v);
}
void Write(const std::string& key, const std::string& v) {
  if (DataManager* dm = DataManager::Instance()) dm->SetString(key, v);
}
void Write(const std::string& key, rt::Vec2 v) {
  if (DataManager* dm = DataManager::Instance()) dm->SetVector2(key, v);
}
void Write(const std::string& key, rt::Vec3 v) {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  dm->SetFloat(key + ".x", v.x);
  dm->SetFloat(key + ".y", v.y);
  dm->SetFloat(key + ".z", v.z);
}

const std::string& NowStageId() {
  // Static because a reference is returned, and the empty id must outlive the call.
  static const std::string none;
  GameManager* gm = GameManager::Instance();
  return gm ? gm->nowStageId : none;
}

bool IsResetRequested() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isReset;
}

std::string StageKey(const std::string& tag) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetStageSaveTag(tag) : tag;
}

std::string ObjectKey(int num, const std::string& saveId) {
  // Number 3 with saveId "pos" gives the tag "Object.[3]pos", which StageKey then turns into the
  // stage's key.
  return StageKey("Object.[" + std::to_string(num) + "]" + saveId);
}

}  // namespace saver_support
