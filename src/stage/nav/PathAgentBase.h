#pragma once
// Base of path-following components whose stored data carries a version, so a
// newer build can move old fields into their new places when it reads them.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PathAgentBase : public rt::Component {
 public:
  // Version of the stored data; scene data may give an older one.
  int dataVersion = 0;

  // Creation: brings old data up to date once.
  void Awake() override;
  // Editor reset: back to the defaults (authoring tools call it).
  virtual void Reset() {}
  // Moves old fields into their new places; returns the version now reached.
  virtual int OnUpgradeSerializedData(int version, bool onMainThread) {
    (void)onMainThread;
    return version;
  }
};
