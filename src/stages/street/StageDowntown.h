#pragma once
// The downtown street: time of day from the street clock, the pedestrian light
// and the girl who crosses when it turns green, and the suit kiosk paid with
// the stage's own money. The club door wants night and a bought suit worn.
#include <string>
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
class Tilemap;
}  // namespace rt
class DowntownBuyButton;
class DowntownClubDoor;
class DowntownPopEventClock;
class EventActionLockDoor;
class FieldSpBubbleJump;
class GoodsInformation;
class HumanNpc;
class ItemInformation;
class StageStoreUI;

class StageDowntown : public rt::Component, public InitFace {
  RT_COMPONENT(StageDowntown)
 public:
  rt::Ref<StageStoreUI> stageStoreUI;
  rt::Ref<rt::SpriteRenderer> shadowRedRen;
  rt::Ref<rt::SpriteRenderer> shadowGreenRen;
  rt::Ref<HumanNpc> crossRoadNpc;
  rt::Ref<FieldSpBubbleJump> crossRoadNpcBubbleJump;
  std::string trafficSignChangeLockStr = "trafficSignChangeLockReason";
  rt::Ref<rt::GameObject> zoomTrf;
  rt::Ref<EventActionLockDoor> eventActionLockDoor;
  rt::AudioClipRef lightChangeClip;
  rt::Ref<DowntownPopEventClock> downtownPopEventClock;
  rt::Ref<HumanNpc> leftGuard;
  rt::Ref<HumanNpc> rightGuard;
  rt::Ref<rt::Tilemap> borderTilemap;
  rt::Color morningBlackUp = rt::Color::Black();
  rt::Color nightBlackUp = rt::Color::Black();
  rt::Color nightColor = rt::Color::Black();
  rt::Ref<DowntownClubDoor> downtownClubDoor;
  std::vector<rt::Ref<rt::GameObject>> lightObjs;
  rt::Ref<rt::GameObject> shopUIObj;
  rt::Ref<rt::GameObject> shopUITrf;  // holds the panel's RectTransform
  DialogueSet2 lackDialouge;
  DialogueSet2 buyDialouge;
  DialogueSet2 buyDialougeSpeedRun;
  rt::Vec2 onPosition{23, -1};
  rt::Vec2 offPosition{149, -1};
  rt::Vec2 cameraMoveValue{54, 0};
  bool isShopUIOn = false;  // run time
  float moveTime = 0.3f;
  std::string shopUiLockStr = "shopUiLockStr";
  std::vector<rt::Ref<DowntownBuyButton>> downtownBuyButtons;
  rt::Ref<ItemInformation> feedItem;
  rt::Ref<ItemInformation> threadItem;

  void DoInit() override;
  bool GetIsNight();
  void SetNight(bool b);
  void SetTrafficSignChange(bool b);
  void PlayTrafficSignChangeAnimation();
  bool IsBuyDress();
  bool CheckCanPass();
  void ShopUIOn();
  void ShopUIOff();
  bool IsShopCabinetItemsGot();
  // Hint checks named in the hint data; each answers for the trigger being checked.
  void HintTriggerPassCheckGetShopCabinetItems();
  void HintTriggerPassCheckBuyDress();
  void HintTriggerPassCheckWearDress();

  // The dress the hero wears now, or null.
  static GoodsInformation* WornDress();
  // The controller of the live stage, or null.
  static StageDowntown* Find();

  bool isTrafficChanging = false;  // run time

 private:
  rt::Routine TrafficSignChangeRoutine();
  void PlaceShopUI(rt::Vec2 p);
};
