#pragma once
// One hint of a stage: when it is passed, its picture pages and video link.
// Its object name is its identity in the unlock key and the analytics event.
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

class CabinetDoor;
class FieldLockerEvent;
class InputArrayPassword;
class ItemInformation;
class PopEventItemSetter;
class PopEventLocker;

enum class HintTriggerType {
  None = 0,
  GotItem = 1,
  CabinetDoor = 2,
  Locker = 3,
  PasswordPuzzleSolve = 4,
  BoolSaver = 5,
  Custom = 6,
  SetterGot = 7,
  MultiGotItem = 8,
  MultiBoolSaver = 9,
};

RT_ENUM_NAMES(HintTriggerType, "None", "GotItem", "CabinetDoor", "Locker", "PasswordPuzzleSolve", "BoolSaver",
              "Custom", "SetterGot", "MultiGotItem", "MultiBoolSaver")

class HintInformation : public rt::Component {
  RT_COMPONENT(HintInformation)
 public:
  struct HintTriggerInformation {
    struct TriggerBoolSaver {
      bool targetBool = true;
      std::string saveName;
      std::string saveKey;  // made at first use
      bool GetTriggerState();
      static void RtReflect(rt::TypeBuilder<TriggerBoolSaver>& b);
    };

    HintTriggerType myTriggerType = HintTriggerType::None;
    rt::Ref<ItemInformation> targetItemInfo;
    std::vector<rt::Ref<ItemInformation>> targetItemInfos;
    rt::Ref<CabinetDoor> cabinetDoor;
    bool isTargetOpen = true;
    rt::Ref<PopEventLocker> popEventLocker;
    rt::Ref<FieldLockerEvent> fieldLocker;  // a padlock in the room instead of in a pop-up
    bool isTargetUnlock = true;
    rt::Ref<InputArrayPassword> inputArrayPassword;
    TriggerBoolSaver targetBoolSaver;
    std::vector<TriggerBoolSaver> targetBoolSavers;
    // Custom: scene bindings answer through Answer(); code listeners get the record.
    rt::SceneAction customHintTriggerEvent;
    rt::Event<HintTriggerInformation&> customHintTriggerListeners;
    bool lastTriggerState = false;  // not editor data
    rt::Ref<PopEventItemSetter> itemSetter;
    rt::Ref<ItemInformation> itemSetterGotItem;

    bool CheckTriggerOn();
    // For scene-bound custom checks: the answer for the record being checked.
    static void Answer(bool passed);
    static void RtReflect(rt::TypeBuilder<HintTriggerInformation>& b);

    HintTriggerInformation() = default;
    HintTriggerInformation(const HintTriggerInformation& o);
    HintTriggerInformation& operator=(const HintTriggerInformation& o);
  };

  // One picture of the hint. A page that shows a step of its own (where a key
  // lies, one of three coins) can say when that step is done; the window
  // starts at the first page not done and leaves the ones before it out, so
  // its page 1 is the first step still to do. Without a condition (None) a
  // page is never done.
  struct HintPageInformation {
    rt::Ref<rt::GameObject> screenShotObject;  // the pop-up the page was taken from
    rt::SpritePtr hintSprite;
    HintTriggerInformation passTriggerInfo;
    static void RtReflect(rt::TypeBuilder<HintPageInformation>& b);
  };

  int myHintNum = 0;
  rt::Ref<rt::GameObject> titleIconObj;
  std::vector<HintPageInformation> hintPageInformations{HintPageInformation{}};
  std::string videoLinkURL;
  bool isRandomPassword = false;
  HintTriggerInformation passTriggerInfo;
  // A hint about a step that only makes sense once the stage has come that
  // far can be held back until its own condition opens it; while it is held
  // back the list passes over it as if it were not there.
  bool isHoldBack = false;
  HintTriggerInformation openTriggerInfo;

  bool CheckThisRandomPassword();
  bool IsOpen();
  // The index of the first page whose step is not done yet; the last page
  // when every page's step is (the hint's own step is still to do). 0
  // without pages.
  int FirstPageNotDone();
  const std::string& HintName() const;
};
