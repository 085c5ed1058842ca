#pragma once
// A slot in a pop-up that takes one of several items (a pan, a socket, a
// stand): a tap with a fitting item puts it in, a tap on a full slot gives the
// item back. The slot and each item's "has been put in" flag are saved.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class ItemInformation;

class PopEventItemSetter : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventItemSetter)
 public:
  struct SetItemInformation {
    int myIndex = 0;  // numbered at start
    rt::Ref<ItemInformation> itemInformation;
    std::vector<rt::Ref<rt::GameObject>> popEventItemVisual;
    rt::SceneAction setOnEvent;
    rt::SceneAction setOffEvent;
    rt::AudioClipRef setAudioClip;
    BoolStageSaver isGotSaver;

    void SetActiveVisual(bool b);
    static void RtReflect(rt::TypeBuilder<SetItemInformation>& b);
  };

  std::vector<SetItemInformation> setItemInformations;
  std::string itemSetterName;  // prefix of the saver names (the object's name when empty)
  rt::Ref<ItemInformation> defaultSetItemInfo;
  IntStageSaver onItemIndex{"onItemIndex", -1};
  bool isActive = true;
  rt::SceneAction itemChangeEvent;

  void DoInit() override;
  void InitSavers();
  void ClickItemZone();
  void SetPopEventItem(ItemInformation* item);
  void RemovePopEventItem();
  ItemInformation* GetOnItemInformation();
  SetItemInformation* GetOnSetItemInformation();
  int FindIndexByItemInformation(ItemInformation* item) const;
  bool CheckSetterGotItem(ItemInformation* item);
  void OffVisuals();
  void SetActive(bool b) { isActive = b; }

 private:
  bool ValidIndex(int i) const { return i >= 0 && i < static_cast<int>(setItemInformations.size()); }
};
