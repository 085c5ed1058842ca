#pragma once
// One suit at the kiosk, paid with the stage's money. Bought, it is owned for
// good (the dress room shows it new); in a speed run the hero wears it at
// once without the saved equipment changing.
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Text;
}
class GoodsInformation;
class StageDowntown;

class DowntownBuyButton : public rt::Component, public InitFace {
  RT_COMPONENT(DowntownBuyButton)
 public:
  rt::Ref<StageDowntown> stageDowntown;
  rt::Ref<rt::Text> myText;
  int price = 10000;
  rt::Ref<GoodsInformation> myGoodsInformation;
  rt::Ref<rt::GameObject> soldOutObj;
  rt::Ref<rt::GameObject> buyButtonObj;
  std::vector<rt::Ref<rt::GameObject>> fieldObjs;
  BoolStageSaver isSoldOutSaver{"isSuitSoldOutSaver", false};
  rt::AudioClipRef buyClip;

  void DoInit() override;
  void SetSoldOut(bool b);
  void ClickThis();
  void DoBuy();
  void ClickBuyDialouge();
  bool IsSoldOut() { return isSoldOutSaver.GetValue(); }
  // Speed run: the hero wears the suit in its default colours without saving it.
  void WearForThisPlay();
};
