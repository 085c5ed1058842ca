#pragma once
// The club's hub: its two saved story states (the toilet room and the mouse),
// the object sets each state shows, the drink table of the bar, the room music
// of the second phase and the club's custom hint checks.
#include <string>
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class ClubDrinkGlass;
class EventActionBartenderToilet;
class EventActionBartenderWait;
class EventActionDdr;
class EventActionDirButton;
class EventActionMouseHole;
class EventActionMouseMan;
class StageClubGuest;
class EventActionToiletMan;
class ItemInformation;
class PopEventMakeDrink;
class RoomInformation;
class StageClubUI;
class StageInformation;

// Two object lists switched together: on shows the first and hides the second.
struct ObjectsOnOffer {
  std::vector<rt::Ref<rt::GameObject>> OnObj;
  std::vector<rt::Ref<rt::GameObject>> OffObj;
  void SetActive(bool isActive);
  static void RtReflect(rt::TypeBuilder<ObjectsOnOffer>& b);
};

class StageClub : public rt::Component, public InitFace {
  RT_COMPONENT(StageClub)
 public:
  enum class ToiletRoomState { ToiletMan = 0, Bartender = 1, ClearAll = 2 };
  enum class MouseState { InTheHole = 0, Human = 1, DJ = 2 };

  struct DrinkInformation {
    rt::Ref<ItemInformation> drinkItem;
    std::string animId = "FallTrash";
    std::vector<rt::SpritePtr> fillSprites;
    static void RtReflect(rt::TypeBuilder<DrinkInformation>& b);
  };

  rt::Ref<StageInformation> myStageInformation;
  rt::Ref<RoomInformation> hallRoomInformation;
  rt::Ref<RoomInformation> toiletRoomInformation;
  rt::Ref<StageClubUI> stageClubUI;
  rt::Color nightColor{0.12f, 0.05f, 0.22f, 0.8f};
  rt::Ref<PopEventMakeDrink> popEventMakeDrink;
  std::vector<DrinkInformation> drinkInformations;
  rt::SpritePtr drinkFillZeroSprite;
  std::vector<rt::Ref<ClubDrinkGlass>> clubDrinkGlasses;
  rt::Ref<EventActionToiletMan> eventActionToiletMan;
  rt::Ref<EventActionBartenderWait> eventActionBartenderWait;
  rt::Ref<EventActionBartenderToilet> eventActionBartenderToilet;
  rt::Ref<rt::GameObject> seatToiletTouchObj;
  ToiletRoomState toiletRoomState = ToiletRoomState::ToiletMan;
  IntStageSaver toiletRoomStateSaver{"toiletRoomStateSaver", 0};
  rt::Ref<rt::SpriteRenderer> fieldHelmetRen;
  rt::Ref<CabinetDoor> seatToiletCover;
  rt::Ref<rt::GameObject> toiletManGuestObj;
  ObjectsOnOffer bartenterZoneOnOffer;
  IntStageSaver mouseStateSaver{"MouseStateSaver", 0};
  ObjectsOnOffer intheHallStateOnoffer;
  ObjectsOnOffer humanStateOnoffer;
  ObjectsOnOffer djStateOnoffer;
  rt::Ref<ItemInformation> helmetItem;
  std::string phase2Clip;
  rt::Ref<EventActionMouseHole> eventActionMouseHole;
  rt::Ref<EventActionMouseMan> eventActionMouseMan;
  std::vector<rt::Ref<StageClubGuest>> stageClubGuests;
  rt::Ref<StageClubGuest> stageClubGuestToiletMan;
  rt::Ref<EventActionDdr> eventActionDdr;
  std::vector<rt::Ref<EventActionDirButton>> eventActionDirButtons;
  rt::AudioClipRef ddrButtonOnClip;

  void DoInit() override;
  void SetToiletRoomState(ToiletRoomState state);
  void StateSetInit();
  void LoadMouseState();
  void SetMouseState(MouseState state);
  MouseState GetMouseState();
  void SetBgmPhase2();
  void InitGuests();
  // Every arrow button inits; the pad stands up at once when all are got.
  void DirZoneInit();
  // Every arrow button is got (true with no buttons, as for the glasses).
  bool IsDdrButtonsAllOn();
  // Every glass has had its guest's drink (true with no glasses).
  bool CheckClearAll();

  DrinkInformation* GetFailDrinkInformation() { return DrinkAt(0); }
  DrinkInformation* GetKiwiDrinkInformation() { return DrinkAt(1); }
  DrinkInformation* GetPineDrinkInformation() { return DrinkAt(2); }
  bool CheckDrinkItem(const ItemInformation* itemInformation);
  DrinkInformation* GetDrinkInformationByItemInfo(const ItemInformation* itemInformation);

  // Custom hint checks (bound in the scene): "over" means at least the next state.
  void CheckToiletRoomStateBartender();
  void CheckToiletRoomStateClearAll();
  void CheckMouseStateOverHuman();
  void CheckMouseStateOverDJ();
  // Passed once some guest's drink is mixed (in the bag) or served.
  void CheckDrinkHeldOrServed();
  bool IsDrinkHeldOrServed();

  // The live club, or null outside it.
  static StageClub* Current();

 private:
  DrinkInformation* DrinkAt(size_t i) { return i < drinkInformations.size() ? &drinkInformations[i] : nullptr; }
};
