/*
 * Declares a lock and its buttons, which refer to each other: the lock lists the buttons and
 * numbers them, and a button reads and raises its digit in the lock's savers. Digits double as
 * indexes into the picture list. The plug has a saver of its own, apart from the lock's.
 */
#pragma once
// The wall socket: its cover is a four-symbol lock; once open the plug goes
// in (and stays in), powering the water maker and the microwave.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class PopEventStoreConcent;
class PopEventWaterMaker;

class PopEventStoreConcentDirButton : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventStoreConcentDirButton)
 public:
  // Place in the lock's passwordSavers; the lock's DoInit overwrites it with the button's position
  // in its list.
  int myIndex = 0;
  rt::Ref<PopEventStoreConcent> popEventStoreConcent;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::AudioClipRef clickClip;

  void Renewal();
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
};

class PopEventStoreConcent : public InputArrayPassword {
  RT_COMPONENT(PopEventStoreConcent)
 public:
  struct ConcentButtonInformation {
    rt::SpritePtr buttonSprite;
    rt::SpritePtr hintSprite;
    static void RtReflect(rt::TypeBuilder<ConcentButtonInformation>& b);
  };

  // Entry v holds the pictures for digit v, one for the buttons and one for the hints.
  std::vector<ConcentButtonInformation> concentButtonInformations;
  std::vector<rt::Ref<PopEventStoreConcentDirButton>> popEventStoreConcentDirButtons;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  rt::Ref<rt::GameObject> openObj;
  rt::Ref<rt::GameObject> closeObj;
  rt::Ref<rt::SpriteRenderer> fieldConcentCoverRen;
  rt::SpritePtr fieldConcentOpenSprite;
  rt::SpritePtr fieldConcentCloseSprite;
  rt::Ref<rt::GameObject> plugOnObj;
  rt::Ref<rt::GameObject> plugOffObj;
  rt::Ref<rt::SpriteRenderer> fieldPlugRen;
  rt::SpritePtr fieldPlugOnSprite;
  rt::SpritePtr fieldPlugOffSprite;
  rt::Ref<PopEventWaterMaker> popEventWaterMaker;
  BoolStageSaver isPlugOnSaver{"isPlugOn", false};
  rt::AudioClipRef concentClip;
  DialogueSet2 plugInDialogue;  // the plug tapped once it is in
  rt::AudioClipRef caseOpenClip;

  void DoInit() override;
  // Changes the scene and the water maker but not isPlugOnSaver, which the caller must write.
  void SetPlugOn(bool b);
  void SetConcentOpen(bool b);
  // Does nothing until the lock is solved, and never pulls the plug out again.
  void ClickPlug();
  void SolveAction(bool withAnimation) override;
  void ResetCustom() override;
  bool IsPlugOn() { return isPlugOnSaver.GetValue(); }

  // Digits 2 and 3 never both the first symbol.
  static bool AcceptAnswer(const std::vector<int>& answer);
};
