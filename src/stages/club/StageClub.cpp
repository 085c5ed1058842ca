/*
 * Two saved story states, one for the toilet room and one for the mouse, decide which people and
 * objects the club shows. DoInit checks the savers for a reset, applies both states to the scene
 * and then sets up guests, arrow buttons and the dance pad. The setters only record a state;
 * StateSetInit and LoadMouseState are what switch the objects. The remaining methods look up
 * drinks and glasses or answer hint triggers from the same states.
 */
#include "stages/club/StageClub.h"

#include "core/GameManager.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/hints/HintInformation.h"
#include "stage/items/ItemInformation.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"
#include "stages/club/ClubDancePad.h"
#include "stages/club/ClubMouse.h"
#include "stages/club/ClubDrinkMixing.h"
#include "stages/club/ClubDrinkServing.h"
#include "stages/club/StageClubUI.h"
#include "stages/club/StageClubUIDdrPanel.h"
#include "stages/club/ClubToiletStory.h"


void ObjectsOnOffer::RtReflect(rt::TypeBuilder<ObjectsOnOffer>& b) {
  RT_FIELD(OnObj);
  RT_FIELD(OffObj);
}

// The second list is handled last, so an object present in both ends up hidden when the set is on
// and shown when it is off.
void ObjectsOnOffer::SetActive(bool isActive) {
  for (auto& o : OnObj)
    if (o) o->SetActive(isActive);
  for (auto& o : OffObj)
    if (o) o->SetActive(!isActive);
}

void StageClub::DrinkInformation::RtReflect(rt::TypeBuilder<DrinkInformation>& b) {
  RT_FIELD(drinkItem);
  RT_FIELD(animId);
  RT_FIELD(fillSprites);
}

RT_REGISTER(StageClub) {
  RT_FIELD(myStageInformation);
  RT_FIELD(hallRoomInformation);
  RT_FIELD(toiletRoomInformation);
  RT_FIELD(stageClubUI);
  RT_FIELD(nightColor);
  RT_FIELD(popEventMakeDrink);
  RT_FIELD(drinkInformations);
  RT_FIELD(drinkFillZeroSprite);
  RT_FIELD(clubDrinkGlasses);
  RT_FIELD(eventActionToiletMan);
  RT_FIELD(eventActionBartenderWait);
  RT_FIELD(eventActionBartenderToilet);
  RT_FIELD(seatToiletTouchObj);
  RT_FIELD(toiletRoomStateSaver);
  RT_FIELD(fieldHelmetRen);
  RT_FIELD(seatToiletCover);
  RT_FIELD(toiletManGuestObj);
  RT_FIELD(bartenterZoneOnOffer);
  RT_FIELD(mouseStateSaver);
  RT_FIELD(intheHallStateOnoffer);
  RT_FIELD(humanStateOnoffer);
  RT_FIELD(djStateOnoffer);
  RT_FIELD(helmetItem);
  RT_FIELD(phase2Clip);
  RT_FIELD(eventActionMouseHole);
  RT_FIELD(eventActionMouseMan);
  RT_FIELD(stageClubGuests);
  RT_FIELD(stageClubGuestToiletMan);
  RT_FIELD(eventActionDdr);
  RT_FIELD(eventActionDirButtons);
  RT_FIELD(ddrButtonOnClip);
  RT_METHOD(DoInit);
  RT_METHOD(SetBgmPhase2);
  RT_METHOD(CheckToiletRoomStateBartender);
  RT_METHOD(CheckToiletRoomStateClearAll);
  RT_METHOD(CheckMouseStateOverHuman);
  RT_METHOD(CheckMouseStateOverDJ);
  RT_METHOD(CheckDrinkHeldOrServed);
}

// The world is searched on each call and nothing is cached, so callers check the result for null.
StageClub* StageClub::Current() { return rt::World::Get().FindFirstOfType<StageClub>(); }

void StageClub::DoInit() {
  // Both reset checks come before the first read of either state. Later, a new game would have
  // been set up from the old values.
  toiletRoomStateSaver.CheckResetDefault();
  mouseStateSaver.CheckResetDefault();
  if (GameManager* gm = GameManager::Instance()) {
    if (gm->darknessLighting) gm->darknessLighting->darkness = nightColor;
    gm->SetLightingManagerActive(true);
  }
  // The panel records its resting layout here, which its opening and closing slides depend on.
  if (StageClubUIDdrPanel* panel = stageClubUI ? stageClubUI->stageClubUIDdrPanel.Get() : nullptr) panel->Init();
  // Going through the setter fills the toiletRoomState member, which StateSetInit switches on.
  // Without this the scene would follow the member's default, ToiletMan.
  SetToiletRoomState(static_cast<ToiletRoomState>(toiletRoomStateSaver.GetValue()));
  StateSetInit();
  LoadMouseState();
  if (eventActionMouseHole) eventActionMouseHole->Init();
  if (eventActionMouseMan) eventActionMouseMan->Init();
  InitGuests();
  DirZoneInit();
}

// The buttons are set up before the pad asks whether all of them are got, so that answer rests on
// initialised buttons.
void StageClub::DirZoneInit() {
  for (auto& d : eventActionDirButtons)
    if (d) d->DoInit();
  if (eventActionDdr) eventActionDdr->SetOn(IsDdrButtonsAllOn());
}

bool StageClub::IsDdrButtonsAllOn() {
  for (auto& d : eventActionDirButtons)
    if (!d || !d->isGot.GetValue()) return false;
  return true;
}

void StageClub::InitGuests() {
  for (auto& g : stageClubGuests)
    if (g) g->Init();
  if (stageClubGuestToiletMan) stageClubGuestToiletMan->Init();
}

// Member and saver are written together because StateSetInit and the hint checks read the member,
// while the next load reads the saver. No object is switched here.
void StageClub::SetToiletRoomState(ToiletRoomState state) {
  toiletRoomState = state;
  toiletRoomStateSaver.SetValue(static_cast<int>(state));
}

namespace stage_club {
void Show(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
// The man, the waiting bartender and the sleeping bartender, always in that order.
void People(StageClub& c, bool man, bool wait, bool sleep) {
  if (c.eventActionToiletMan) c.eventActionToiletMan->SetActive(man);
  if (c.eventActionBartenderWait) c.eventActionBartenderWait->SetActive(wait);
  if (c.eventActionBartenderToilet) c.eventActionBartenderToilet->SetActive(sleep);
}
}  // namespace stage_club

void StageClub::StateSetInit() {
  using stage_club::Show;
  // The people change with each state: man and waiting bartender, then the sleeping bartender
  // alone, then nobody. The bar zone opens only in the last one.
  switch (toiletRoomState) {
    case ToiletRoomState::ToiletMan:
      stage_club::People(*this, true, true, false);
      bartenterZoneOnOffer.SetActive(false);
      Show(toiletManGuestObj, false);
      break;
    case ToiletRoomState::Bartender:
      stage_club::People(*this, false, false, true);
      bartenterZoneOnOffer.SetActive(false);
      Show(toiletManGuestObj, true);
      break;
    case ToiletRoomState::ClearAll:
      stage_club::People(*this, false, false, false);
      // The helmet and the seat's touch object are switched on here but not off in the other two
      // states, which therefore rely on how the scene was authored.
      if (fieldHelmetRen) fieldHelmetRen->SetEnabled(true);
      Show(seatToiletTouchObj, true);
      bartenterZoneOnOffer.SetActive(true);
      Show(toiletManGuestObj, true);
      break;
    default:
      break;  // a stored value out of range leaves the scene as authored
  }
}

void StageClub::LoadMouseState() {
  // Turning a set off also shows its second list, so all three calls matter in each state. An
  // object shared between sets keeps what the last call gave it: one in the second list of
  // djStateOnoffer is shown in both earlier states.
  switch (GetMouseState()) {
    case MouseState::InTheHole:
      intheHallStateOnoffer.SetActive(true);
      humanStateOnoffer.SetActive(false);
      djStateOnoffer.SetActive(false);
      break;
    case MouseState::Human:
      intheHallStateOnoffer.SetActive(false);
      humanStateOnoffer.SetActive(true);
      djStateOnoffer.SetActive(false);
      break;
    case MouseState::DJ:
      intheHallStateOnoffer.SetActive(false);
      humanStateOnoffer.SetActive(false);
      djStateOnoffer.SetActive(true);
      // The save holds the state and not the clip, so the second-phase music has to be assigned
      // again on load.
      SetBgmPhase2();
      break;
    default:
      break;
  }
}

// Saves the state without touching the scene; LoadMouseState has to run for the object sets to
// follow.
void StageClub::SetMouseState(MouseState state) { mouseStateSaver.SetValue(static_cast<int>(state)); }

// The cast does not check the range: a stored 5 becomes a state without a name and falls to the
// default branch in LoadMouseState.
StageClub::MouseState StageClub::GetMouseState() { return static_cast<MouseState>(mouseStateSaver.GetValue()); }

// Assigns the clip to both rooms, so moving between them keeps the second-phase music. Nothing
// here starts playback.
void StageClub::SetBgmPhase2() {
  if (hallRoomInformation) hallRoomInformation->bgmClip = phase2Clip;
  if (toiletRoomInformation) toiletRoomInformation->bgmClip = phase2Clip;
}

bool StageClub::CheckClearAll() {
  for (auto& g : clubDrinkGlasses)
    if (g && !g->isClearSaver.GetValue()) return false;
  return true;
}

bool StageClub::CheckDrinkItem(const ItemInformation* itemInformation) {
  return GetDrinkInformationByItemInfo(itemInformation) != nullptr;
}

// Items are compared by address and the first match wins. The result points into
// drinkInformations, so it must not be kept across a change to that list.
StageClub::DrinkInformation* StageClub::GetDrinkInformationByItemInfo(const ItemInformation* itemInformation) {
  if (!itemInformation) return nullptr;
  for (auto& d : drinkInformations)
    if (d.drinkItem.Get() == itemInformation) return &d;
  return nullptr;
}

// The hint checks compare state numbers, so they rely on the enum following the story. With
// ClearAll stored as 2, the Bartender check at 1 still passes; renumbering the states would break
// this.
void StageClub::CheckToiletRoomStateBartender() {
  HintInformation::HintTriggerInformation::Answer(static_cast<int>(toiletRoomState) >= 1);
}
void StageClub::CheckToiletRoomStateClearAll() {
  HintInformation::HintTriggerInformation::Answer(static_cast<int>(toiletRoomState) >= 2);
}
void StageClub::CheckMouseStateOverHuman() { HintInformation::HintTriggerInformation::Answer(mouseStateSaver.GetValue() >= 1); }
void StageClub::CheckMouseStateOverDJ() { HintInformation::HintTriggerInformation::Answer(mouseStateSaver.GetValue() >= 2); }

// One glass is enough here, so an empty list gives false, where CheckClearAll gives true.
bool StageClub::IsDrinkHeldOrServed() {
  for (auto& g : clubDrinkGlasses)
    if (g && g->CanHintPass()) return true;
  return false;
}
void StageClub::CheckDrinkHeldOrServed() { HintInformation::HintTriggerInformation::Answer(IsDrinkHeldOrServed()); }
