#pragma once
// The three kinds of saved value a component can hold, for any stored type V
// (see SaverSupport.h for the types the store takes). Each concrete saver is
// a thin named subclass (BoolSaver.h, IntStageSaver.h, ...): the subclass name
// is what scenes and code use, and its registered field names are fixed, as
// scenes and saved keys depend on them.
#include <string>
#include <utility>

#include "core/SaverSupport.h"
#include "engine/scene/reflect.h"

// A global value under one fixed key; the store is read once, then cached.
// Without a store nothing is cached, so the first read after the store
// appears still reaches it.
template <typename Self, typename V>
struct GlobalSaver {
  std::string SaveName;
  V DeafaultValue{};
  bool isInit = false;
  V nowValue{};

  GlobalSaver() = default;
  GlobalSaver(std::string name, V defaultValue, bool init = false, V value = V{})
      : SaveName(std::move(name)), DeafaultValue(std::move(defaultValue)), isInit(init), nowValue(std::move(value)) {}

  V GetValue() {
    if (!isInit) {
      if (!saver_support::HasStore()) return DeafaultValue;
      isInit = true;
      nowValue = saver_support::Read(SaveName, DeafaultValue);
    }
    return nowValue;
  }
  void SetValue(const V& v) {
    isInit = true;
    nowValue = v;
    saver_support::Write(SaveName, v);
  }
  // Drops the cache so the next GetValue reads the store again.
  void SetNotInit() {
    isInit = false;
    nowValue = DeafaultValue;
  }

  static void RtReflect(rt::TypeBuilder<Self>& b) {
    b.template Field<std::string>("SaveName", &Self::SaveName).template Field<V>("DeafaultValue", &Self::DeafaultValue);
  }
};

// A value saved per stage (and play mode): the key is rebuilt when the current
// stage changes; a stage started afresh puts it back to its default.
template <typename Self, typename V>
struct StageSaver {
  std::string SaveName;  // the tag
  std::string SaveKey;   // built from the current stage before use
  V DeafaultValue{};
  std::string lastStageId = "NotInit";
  V nowValue{};

  StageSaver() = default;
  StageSaver(std::string name, V defaultValue, V value = V{})
      : SaveName(std::move(name)), DeafaultValue(std::move(defaultValue)), nowValue(std::move(value)) {}

  void SetSaveName() { SaveKey = saver_support::StageKey(SaveName); }
  void CheckInit() {
    const std::string& now = saver_support::NowStageId();
    if (lastStageId == now) return;
    SetSaveName();
    lastStageId = now;
    nowValue = saver_support::Read(SaveKey, DeafaultValue);
  }
  V GetValue() {
    CheckInit();
    return nowValue;
  }
  void SetValue(const V& v) {
    CheckInit();
    nowValue = v;
    saver_support::Write(SaveKey, v);
  }
  void SetDefault() {
    SetSaveName();
    saver_support::Write(SaveKey, DeafaultValue);
    lastStageId = saver_support::NowStageId();
    nowValue = DeafaultValue;  // just written: no need to read it back
  }
  void CheckResetDefault() {
    if (saver_support::IsResetRequested()) SetDefault();
  }

  static void RtReflect(rt::TypeBuilder<Self>& b) {
    // A scene may give a per-object default (a board's digits, a paper's question order).
    b.template Field<std::string>("SaveName", &Self::SaveName)
        .template Field<std::string>("SaveKey", &Self::SaveKey)
        .template Field<V>("DeafaultValue", &Self::DeafaultValue);
  }
};

// A value saved per stage for one numbered placed object (IdObject); no cache.
template <typename Self, typename V>
struct StageIdSaver {
  std::string SaveId;  // the name part of the key
  std::string SaveKey;
  V DeafaultValue{};
  int idNumber = 0;

  StageIdSaver() = default;
  StageIdSaver(std::string name, V defaultValue) : SaveId(std::move(name)), DeafaultValue(std::move(defaultValue)) {}

  // Binds the saver to placed object number num of the current stage.
  void SetSaveName(int num) {
    idNumber = num;
    SaveKey = saver_support::ObjectKey(num, SaveId);
  }
  V GetValue() { return saver_support::Read(SaveKey, DeafaultValue); }
  void SetValue(const V& v) { saver_support::Write(SaveKey, v); }

  static void RtReflect(rt::TypeBuilder<Self>& b) {
    b.template Field<std::string>("SaveId", &Self::SaveId)
        .template Field<std::string>("SaveKey", &Self::SaveKey)
        .template Field<V>("DeafaultValue", &Self::DeafaultValue)
        .template Field<int>("idNumber", &Self::idNumber);
  }
};
