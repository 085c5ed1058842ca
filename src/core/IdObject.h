#pragma once
// Base of numbered placed objects: their per-object savers are keyed by the
// number the stage handed out when the object was first placed.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class IdObject : public rt::Component {
  RT_COMPONENT(IdObject)
 public:
  int myIdNumber = 0;

  // A new placed object: takes the stage's next number, binds, writes defaults.
  virtual void InitIdNumber();
  virtual void SaveDefault() {}
  virtual void RemoveCall() {}
  virtual void Init() = 0;
  virtual void SetSavers() = 0;
  // A saved placed object coming back.
  virtual void LoadAll(int idNumber);

 private:
  // The current stage's id counter (advanced by one; the number before it).
  static int NextStageIdNumber();
};
