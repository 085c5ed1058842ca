#pragma once
// The classroom's blackboard: sums whose digits after "=" are rubbed out
// with the board eraser (kept) until each line is true; then the case
// behind the board opens.
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class ItemInformation;
class PopEvent;
class PopEventResetButton;
class SchoolPopEventEquationLine;

class SchoolPopEventBackBoard : public rt::Component, public InitFace {
  RT_COMPONENT(SchoolPopEventBackBoard)
 public:
  struct BackBoardNumberInformation {
    rt::SpritePtr mySprite;
    rt::SpritePtr myFieldSprite;
    static void RtReflect(rt::TypeBuilder<BackBoardNumberInformation>& b);
  };

  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<ItemInformation> boardEraserItemInformation;
  std::vector<BackBoardNumberInformation> backBoardNumberInformations;
  std::vector<rt::Ref<SchoolPopEventEquationLine>> schoolPopEventEquationLines;
  BoolStageSaver isClearAll{"isBackBoardClear", false};
  rt::AudioClipRef openClip, erasingClip;
  rt::Ref<rt::GameObject> caseObj;
  rt::Ref<rt::GameObject> caseFieldObj;
  rt::Ref<PopEventResetButton> resetButton;
  // Said when a character is tapped without the board eraser.
  rt::SceneAction refuseEvent;
  // The pencil eraser gets its own refusal: players holding it read the
  // plain one as "use an eraser" and kept rubbing.
  rt::Ref<ItemInformation> softEraserItem;

  void DoInit() override;
  void SetOpen(bool b);
  void ClickResetButton();
  void CheckRestore();
  void CheckSolve(rt::Vec2 position = {});
  bool IsSolved() { return isClearAll.GetValue(); }
};
