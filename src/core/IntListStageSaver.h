#pragma once
// A list of ints saved per stage (and play mode): a count under key + ".Count"
// and element i under key + "[i]". Elements past the count stay stored unread.
#include <string>
#include <vector>

#include "engine/scene/reflect.h"

struct IntListStageSaver {
  std::string SaveName;
  std::string SaveKey;
  std::string SaveKeyCount;
  std::vector<std::string> SaveKeyList;  // element keys built so far
  std::vector<int> DefaultValue;         // always empty
  std::string lastStageId = "NotInit";
  std::vector<int> nowValue;

  IntListStageSaver() = default;
  explicit IntListStageSaver(std::string name) : SaveName(std::move(name)) {}

  void SetSaveName();
  void CheckInit();
  void SetDefault();
  void CheckResetDefault();

  int GetCount();
  int GetValue(int index);  // index must lie within the list
  bool Contains(int value);
  void AddValue(int value);
  void RemoveValue(int value);
  void RemoveAt(int index);  // index must lie within the list
  void Clear();

  // The key of element i (cached; missing ones are built in order).
  const std::string& GetElementKey(int i);
  // Stores the count, then elements from `start` to the end.
  void WriteFrom(int start);

  static void RtReflect(rt::TypeBuilder<IntListStageSaver>& b);
};
