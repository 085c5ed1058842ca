#pragma once
// The hero's school bag: a thread ties its zipper shut. Scissors cut it (and
// are used up); the next tap opens the bag. Cut and open are saved apart.
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;
class PopEventItem;

class SchoolPopEventBag : public rt::Component, public InitFace {
  RT_COMPONENT(SchoolPopEventBag)
 public:
  BoolStageSaver isBagCut{"isBagCut", false};
  BoolStageSaver isBagOpen{"isBagOpen", false};
  rt::Ref<rt::GameObject> openObj, closeObj;
  rt::Ref<rt::SpriteRenderer> bagRen;
  rt::SpritePtr bagCloseSprite, bagOpenSprite;
  rt::Ref<ItemInformation> scissorsItem;
  rt::AudioClipRef cutClip, openClip, pushClip;
  rt::Ref<rt::GameObject> zipperTrf;
  rt::Ref<rt::SpriteRenderer> leftZipperRen, rightZipperRen;
  rt::Ref<rt::GameObject> leftZipperCutThread, rightZipperCutThread;
  rt::SpritePtr zipperBaseSprite, zipperPushSprite;
  rt::Ref<rt::SpriteRenderer> threadRen;
  rt::SpritePtr threadBaseSprite, threadPushSprite;
  // What lies inside the open bag: a tap on the inside takes the first one
  // still there; only an empty bag says it is empty.
  std::vector<rt::Ref<PopEventItem>> insideItems;

  void DoInit() override;
  void SetOpen(bool open);
  void SetZipperCut();
  void ClickZipper();
  void OpenIfZipperCutted();
  void ClickInside();
  void OnEnable() override;

 private:
  void SetPushed(bool pushed);
  rt::Routine Rattle();
  rt::RoutineHandle rattleCor_;
};
