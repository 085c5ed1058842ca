#pragma once
// The hold-to-pull form of the power pole's lines: while the player holds
// them they move toward each other, and back when let go. Bare-handed they
// shock the hero once they pass the electric mark; with the rubber item in
// hand they stop where they meet. It saves and lights nothing. While held,
// the close-up cannot be closed; the hold is let go whenever the close-up
// opens or closes, so a shock that closes it leaves no close lock behind.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

class PopEvent;
class AlleyPowerPole;
class ItemInformation;

class PowerPoleLine : public rt::Component,
                      public rt::IPointerDownHandler,
                      public rt::IPointerUpHandler,
                      public InitFace {
  RT_COMPONENT(PowerPoleLine)
 public:
  struct LineInformation {
    PowerPoleLine* powerPoleLine = nullptr;  // run time: the owner
    rt::Ref<rt::GameObject> myTrf;
    rt::Vec2 defaultPosition{0, 60};
    rt::Vec2 targetPosition{0, 36};
    rt::Vec2 electricPosition{0, 40};

    bool IsGoUp() const { return defaultPosition.y < targetPosition.y; }
    rt::Vec2 GetTargetVelocity() const { return IsGoUp() ? rt::Vec2{0, 1} : rt::Vec2{0, -1}; }
    void SetGoMeet(float dt);
    void SetReturn(float dt);
    void SetDefault();
    bool CheckElectricShockComplete() const;
    bool CheckMeetComplete() const;
    bool CheckReturnComplete() const;
    float Y() const;
    static void RtReflect(rt::TypeBuilder<LineInformation>& b);
  };

  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<AlleyPowerPole> alleyPowerPole;
  bool isDown = false;  // run time: held
  std::string lockStr = "PowerPoleLine";
  float moveSpeed = 32;
  LineInformation upLine;
  LineInformation downLine;
  rt::Ref<ItemInformation> rubberItem;

  void DoInit() override;
  void SetDefault();
  void SetDown();
  void SetUp();
  void PlayPowerPoleAnimation();
  void Tick(float dt);
  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unhook();
  rt::Ref<PopEvent> hookedPop_;
  rt::Event<>::Id openId_ = 0;
  rt::Event<>::Id closeId_ = 0;
};
