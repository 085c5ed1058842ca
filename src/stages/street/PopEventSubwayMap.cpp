/*
 * Holds the table that turns a digit into a rotation, and plays the clear once every square is
 * right. The squares change the digits and call SolveAction when a turn ends on a solved map.
 * SolveAction either sets the final state at once or starts the timed routine, with isClearPlaying
 * keeping later calls out.
 */
#include "stages/street/PopEventSubwayMap.h"

#include "core/SoundExtensions.h"
#include "engine/motion/motion_fx.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stages/street/PopEventSubwayMapTile.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(PopEventSubwayMap) {
  b.Base<InputArrayPassword>();
  RT_FIELD(subwayMapPasswordInformations);
  RT_FIELD(popEventSubwayMapPieces);
  RT_FIELD(blackGround);
  RT_FIELD(downPanelTrf);
  RT_FIELD(downPosition);
  RT_FIELD(lockStr);
  RT_FIELD(clearClip);
  RT_FIELD(downClip);
  RT_FIELD(scissorsCol);
  RT_FIELD(fieldOpenObj);
  RT_FIELD(fieldCloseObj);
}

void PopEventSubwayMap::SubwayMapPasswordInformation::RtReflect(rt::TypeBuilder<SubwayMapPasswordInformation>& b) {
  RT_FIELD(targetRot);
}

const PopEventSubwayMap::SubwayMapPasswordInformation* PopEventSubwayMap::Turn(int value) const {
  // A digit outside the table gives null, which the squares treat as no rotation.
  if (value < 0 || value >= static_cast<int>(subwayMapPasswordInformations.size())) return nullptr;
  return &subwayMapPasswordInformations[static_cast<size_t>(value)];
}

void PopEventSubwayMap::DoInit() {
  isClearPlaying = false;
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < popEventSubwayMapPieces.size(); ++i)
    if (PopEventSubwayMapPiece* p = popEventSubwayMapPieces[i].Get()) {
      // The list position ties a square to its digit, and Renwal looks the digit up by it, so it
      // must be set first.
      p->myIndex = static_cast<int>(i);
      p->Renwal();
    }
  // The opened state is set through SolveAction(false) instead.
  if (!IsSolved()) SetClear(false);
}

void PopEventSubwayMap::SetFieldOpen(bool b) {
  if (fieldOpenObj) fieldOpenObj->SetActive(b);
  if (fieldCloseObj) fieldCloseObj->SetActive(!b);
}

void PopEventSubwayMap::SetClear(bool b) {
  SetFieldOpen(b);
  if (scissorsCol) scissorsCol->SetEnabled(b);
  // Only opening moves the panel; closing leaves it where it stands.
  if (b && downPanelTrf) downPanelTrf->transform.SetLocalPosition(downPosition);
}

void PopEventSubwayMap::SolveAction(bool withAnimation) {
  if (!withAnimation) {
    SetClear(true);
    return;
  }
  if (isClearPlaying) return;
  isClearPlaying = true;
  StartRoutine(PanelDownAnimation());
}

rt::Routine PopEventSubwayMap::PanelDownAnimation() {
  rt::Ref<PopEventSubwayMap> self(this);
  // Lives as long as the routine, so every early co_return ends it too; lockStr is the reason the
  // solving tap added.
  StreetCloseLockRelease release(lockStr);
  for (auto& p : popEventSubwayMapPieces)
    if (p) p->SetPosition(0.3f);
  SoundExtensions::FilterPlay(clearClip);
  if (rt::SpriteRenderer* bg = blackGround.Get()) co_await rt::DOFade(bg, 0, 0.3f).SetEase(rt::Ease::Linear);
  // The component may be gone after a wait, so no member is touched before this test.
  if (!self) co_return;
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  if (scissorsCol) scissorsCol->SetEnabled(true);
  SetFieldOpen(true);
  SoundExtensions::FilterPlay(downClip);
  // Not awaited: the routine ends a frame later while the panel slides on for a second.
  if (downPanelTrf) rt::DOLocalMove(downPanelTrf.Get(), downPosition, 1).SetEase(rt::Ease::Linear);
  co_await rt::Frames(1);
}
