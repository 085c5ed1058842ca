#pragma once
// Two height codes of the family house. Candles: with the matchstick in hand
// each tap burns a candle down one step; the code is each candle's height,
// hinted by book heights; a reset button makes them tallest again; solving
// opens a cabinet. Desk mirrors: each tap moves a mirror one step, down and up
// in turn; the code is each mirror's height, hinted by photo frames; solving
// opens the desk. Both doors open when the solving move has finished.
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class ItemInformation;
class PopEvent;
class PopEventResetButton;
class ApartCandle;
class ApartDeskMirror;

class ApartCandlePopEvent : public InputArrayPassword {
  RT_COMPONENT(ApartCandlePopEvent)
 public:
  struct CandleInformation {
    rt::Vec2 candleSize{6, 24};
    float fireHeight = 0;
    rt::SpritePtr heightSprite;
    rt::SpritePtr fieldHeightSprite;
    rt::SpritePtr fieldCandleSprite;
    static void RtReflect(rt::TypeBuilder<CandleInformation>& b);
  };
  std::vector<CandleInformation> candleInformations;
  std::vector<rt::Ref<ApartCandle>> apartCandles;
  std::vector<rt::Ref<rt::SpriteRenderer>> bookHeightRens;
  std::vector<rt::Ref<rt::SpriteRenderer>> fieldBookHeightRens;
  rt::Ref<PopEvent> myPopEvent;
  rt::AudioClipRef burnClip;
  rt::Ref<PopEventResetButton> resetButton;
  rt::Ref<CabinetDoor> lockDoor;
  rt::Ref<ItemInformation> matchstickItemInfo;
  rt::SceneAction noFireEvent;  // a candle tapped without the matchstick in hand

  void DoInit() override;
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;
  void ClickResetButton();
  void DoReset();
  void StopAnimation();
  const CandleInformation* Info(int height) const;

 private:
  bool hooked_ = false;
};

class ApartCandle : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(ApartCandle)
 public:
  rt::Ref<ApartCandlePopEvent> apartCandlePopEvent;
  int myIndex = 0;
  rt::Ref<rt::SpriteRenderer> candleRen;
  rt::Ref<rt::SpriteRenderer> candleFieldRen;
  rt::Ref<rt::SpriteRenderer> fireRen;
  rt::Ref<rt::GameObject> fireTrf;
  float meltDur = 0.7f;
  float fadeOutDur = 0.1f;
  rt::TweenHandle meltTween;  // run time
  bool isAnimationPlaying = false;

  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  void Init();
  void StopAnimation();
  void DoReset();
  int Height();

 private:
  void Show(int height);
};

class ApartDeskPopEvent : public InputArrayPassword {
  RT_COMPONENT(ApartDeskPopEvent)
 public:
  struct ApartDeskMirrorInfo {
    float photoFrameFieldHeight = 0;
    float mirrorFieldHeight = 0;
    float mirrorEventHeight = 0;
    static void RtReflect(rt::TypeBuilder<ApartDeskMirrorInfo>& b);
  };
  std::vector<ApartDeskMirrorInfo> apartDeskInformation;
  std::vector<rt::Ref<rt::GameObject>> mirrorTransforms;
  std::vector<rt::Ref<rt::GameObject>> photoFrameTransforms;
  std::vector<rt::Ref<ApartDeskMirror>> apartDeskMirrors;
  rt::Ref<CabinetDoor> deskDoor;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void OnEnable() override;
  const ApartDeskMirrorInfo* Info(int height) const;
};

class ApartDeskMirror : public rt::Component, public rt::IPointerDownHandler, public InitFace {
  RT_COMPONENT(ApartDeskMirror)
 public:
  rt::Ref<ApartDeskPopEvent> apartDeskPopEvent;
  int myIndex = 0;
  rt::Ref<rt::GameObject> myTrf;
  BoolStageSaver indexUpSaver{"Mirror0.isGoUp", false};
  rt::AudioClipRef mirrorMoveClip;
  bool isMoving = false;  // run time

  void DoInit() override;
  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
};
