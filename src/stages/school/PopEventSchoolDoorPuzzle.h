#pragma once
// The drama room's sliding frame: 3 x 3 cells, eight pieces and one empty
// cell; a piece next to the empty cell slides into it. The answer closes the
// pieces up and fades in the ninth; one more tap opens the hatch onto the
// ball. Cell p = 3y + x, row 0 at the top.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class PopEventResetButton;
class PopEventSchoolDoorPuzzlePiece;

class PopEventSchoolDoorPuzzle : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolDoorPuzzle)
 public:
  rt::Vec2i boxSize{3, 3};
  rt::Vec2 zeroPosition{-36, 36}, gap{36, -36};
  rt::Vec2 clearZeroPosition{-34, 34}, clearGap{34, -34};
  rt::Vec2 fieldZeroPosition{16, 2}, fieldGap{3, -3};
  std::string saverName = "pieceIndexInPositionSaver.";
  std::vector<rt::Ref<PopEventSchoolDoorPuzzlePiece>> popEventSchoolDoorPuzzlePieces;
  std::vector<int> defaultPieceIndexInPositions;
  std::vector<int> answerPieceIndexInPositions;
  std::vector<IntStageSaver> pieceIndexInPositionSavers;  // made at start
  BoolStageSaver isClearSaver{"isDoorPuzzleClearSaver", false};
  BoolStageSaver isOpenSaver{"isDoorPuzzleDoorOpenSaver", false};
  rt::Ref<PopEventSchoolDoorPuzzlePiece> lastPiece;
  rt::Ref<rt::GameObject> lastFieldObj;
  rt::AudioClipRef clearClip, errorClip;
  rt::Ref<rt::GameObject> ballOnOffer;
  rt::Ref<rt::GameObject> fieldOpenObj;
  // The whole crest over the hollow: as the hatch opens it slides aside and
  // fades out, so the player sees the solved picture move away.
  rt::Ref<rt::GameObject> openCrestObj;
  float crestSlide = 10;  // how far it drifts left while it fades
  float crestSlideSeconds = 0.4f;
  rt::Ref<PopEventResetButton> resetButton;
  std::string clearLockReason = "doorPuzzleClearLock";

  void DoInit() override;
  void ClickResetButton();
  void ClickPiece(PopEventSchoolDoorPuzzlePiece* piece);
  void CheckClear();
  void SetClear();
  void SetOpen();
  // Opens a solved hatch (saved, with its sound); nothing when shut or open already.
  void OpenHatch();
  void PlayCrestSlideAway();
  void SetCrestAlpha(float a);
  rt::Routine ClearAnimation();
  IntStageSaver* GetSaver(int cell);
  int GetPositionIndex(int x, int y) const { return boxSize.x * y + x; }
  rt::Vec2i GetBoxPositionIndex(int p) const { return {p % boxSize.x, p / boxSize.x}; }
  bool CheckEmpty(int x, int y);
  rt::Vec2 GetWorldPosition(int cell) const;
  rt::Vec2 GetClearWorldPosition(int cell) const;
  rt::Vec2 GetFieldWorldPosition(int cell) const;
  bool IsClear() { return isClearSaver.GetValue(); }
  bool IsOpen() { return isOpenSaver.GetValue(); }
  int CellCount() const { return boxSize.x * boxSize.y; }

 private:
  rt::Vec3 crestHome{};
  bool crestHomeKnown = false;
  float crestAlpha = 1;
};
