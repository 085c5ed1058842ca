/*
 * Keeps an int list in memory and mirrors it into DataManager as a count plus one key per element.
 * The list calls go through CheckInit first, which reloads the list when the stage id has changed,
 * while SetDefault binds to the stage by itself. Without a DataManager, changes stay in memory
 * only.
 */
#include "core/IntListStageSaver.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/SaverSupport.h"
#include "engine/core/log.h"

void IntListStageSaver::SetSaveName() {
  std::string key = saver_support::StageKey(SaveName);
  // Element keys built for another stage's key would write into that stage.
  if (key != SaveKey) SaveKeyList.clear();
  SaveKey = std::move(key);
  SaveKeyCount = SaveKey + ".Count";
}

// With an empty cache, asking for element 2 builds [0], [1] and [2]. The reference points into
// SaveKeyList, so a later call that builds more keys can invalidate it.
const std::string& IntListStageSaver::GetElementKey(int i) {
  while (static_cast<int>(SaveKeyList.size()) < i + 1)
    SaveKeyList.push_back(SaveKey + "[" + std::to_string(SaveKeyList.size()) + "]");
  return SaveKeyList[i];
}

void IntListStageSaver::CheckInit() {
  const std::string& now = saver_support::NowStageId();
  if (lastStageId == now) return;
  SetSaveName();
  lastStageId = now;
  // A saver re-bound to another stage holds that stage's list only.
  nowValue.clear();
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  int count = dm->GetInt(SaveKeyCount, static_cast<int>(DefaultValue.size()));
  for (int i = 0; i < count; ++i) nowValue.push_back(dm->GetInt(GetElementKey(i), 0));
}

void IntListStageSaver::WriteFrom(int start) {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  dm->SetInt(SaveKeyCount, static_cast<int>(nowValue.size()));
  for (int i = std::max(start, 0); i < static_cast<int>(nowValue.size()); ++i) dm->SetInt(GetElementKey(i), nowValue[i]);
}

void IntListStageSaver::SetDefault() {
  SetSaveName();
  lastStageId = saver_support::NowStageId();
  nowValue = DefaultValue;
  WriteFrom(0);
}

void IntListStageSaver::CheckResetDefault() {
  if (saver_support::IsResetRequested()) SetDefault();
}

int IntListStageSaver::GetCount() {
  CheckInit();
  return static_cast<int>(nowValue.size());
}

int IntListStageSaver::GetValue(int index) {
  CheckInit();
  if (index < 0 || index >= static_cast<int>(nowValue.size())) {
    rt::LogError("IntListStageSaver '{}': index {} outside the list of {}", SaveKey, index, nowValue.size());
    return 0;
  }
  return nowValue[index];
}

bool IntListStageSaver::Contains(int value) {
  CheckInit();
  return std::find(nowValue.begin(), nowValue.end(), value) != nowValue.end();
}

void IntListStageSaver::AddValue(int value) {
  CheckInit();
  nowValue.push_back(value);
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // Appending leaves the older elements alone: a list of 3 stores count 4 and element 3.
  int last = static_cast<int>(nowValue.size()) - 1;
  dm->SetInt(SaveKeyCount, last + 1);
  dm->SetInt(GetElementKey(last), value);
}

// Removes the first match only: taking 4 out of [4, 7, 4] leaves [7, 4]. An absent value leaves
// the list as it was.
void IntListStageSaver::RemoveValue(int value) {
  CheckInit();
  auto it = std::find(nowValue.begin(), nowValue.end(), value);
  if (it != nowValue.end()) nowValue.erase(it);
  WriteFrom(0);
}

void IntListStageSaver::RemoveAt(int index) {
  CheckInit();
  if (index < 0 || index >= static_cast<int>(nowValue.size())) {
    rt::LogError("IntListStageSaver '{}': index {} outside the list of {}", SaveKey, index, nowValue.size());
    return;
  }
  nowValue.erase(nowValue.begin() + index);
  // Elements before index kept their place, so only those that moved down are stored again:
  // removing index 1 of [5, 6, 7] writes count 2 and element 1 as 7.
  WriteFrom(index);
}

void IntListStageSaver::Clear() {
  CheckInit();
  nowValue.clear();
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(SaveKeyCount, 0);
}

void IntListStageSaver::RtReflect(rt::TypeBuilder<IntListStageSaver>& b) {
  RT_FIELD(SaveName);
  RT_FIELD(SaveKey);
}
