#pragma once
// A spot in a close-up where one item does something once (a plug levered up,
// a cap prised off, a rope tied): the held item is checked, the result saved
// and shown; other taps are answered through scene bindings.
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class ItemInformation;

class OneRoomItemSpot : public rt::Component, public InitFace {
  RT_COMPONENT(OneRoomItemSpot)
 public:
  rt::Ref<ItemInformation> needItem;
  bool useUpItem = false;  // the item leaves the inventory when it works
  BoolStageSaver doneSaver{"ItemSpot.isDone", false};
  std::vector<rt::Ref<rt::GameObject>> doneShowObjects;
  std::vector<rt::Ref<rt::GameObject>> doneHideObjects;
  rt::AudioClipRef useClip;
  rt::SceneAction useEvent;      // the item worked, just now
  rt::SceneAction wrongEvent;    // tapped without the item
  rt::SceneAction doneTapEvent;  // tapped once done

  void DoInit() override;
  void ClickThis();
  bool IsDone() { return doneSaver.GetValue(); }

 private:
  void Apply(bool done);
};
