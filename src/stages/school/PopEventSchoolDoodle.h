#pragma once
// A doodled sheet on the desk: the pencil eraser wipes the scribble away,
// cover after cover, showing the drawing under it. An erased sheet ignores
// another eraser (nothing is used up).
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;

class PopEventSchoolDoodle : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolDoodle)
 public:
  std::vector<rt::Ref<rt::GameObject>> pivotTrfs;
  BoolStageSaver isErase{"isDoodleErase", false};
  rt::Ref<ItemInformation> eraserItemInfo;
  rt::Ref<rt::SpriteRenderer> fieldPaperRen;
  rt::SpritePtr doodleFieldSprite, eraseFieldSprite;
  std::string lockReasonStr = "DoodleEraseLock";
  rt::AudioClipRef eraseClip;
  // The drawing under the scribble: the covers wipe the scribble away and it
  // shows once the sheet is erased.
  rt::Ref<rt::GameObject> drawingObj;
  // Said when the scribbled sheet is tapped without the eraser.
  rt::SceneAction refuseEvent;
  // Said at a tap on the erased sheet: what the drawing shows (the classroom's
  // sill plant), so its numbers are not taken for the yard pots'.
  DialogueSet2 drawingDialogueSet;

  void DoInit() override;
  void SetEraseDoodle(bool erased);
  void SayDrawing();
  void ClickPaper();
  void PlayEraseDoodleAnimation();
  rt::Routine EraseRoutine();
  void OnDisable() override;

 private:
  void HoldLock(bool on);
  bool lockHeld_ = false;
};
