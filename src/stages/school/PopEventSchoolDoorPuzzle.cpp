/*
 * Runs a sliding puzzle whose state lies in one saver per cell: the index of the piece there, or
 * -1 for empty. Each piece's myPoitionIndex mirrors the savers, so both must change together.
 * ClickPiece moves a piece and calls CheckClear; a match saves the solve and starts
 * ClearAnimation, which leads on to OpenHatch. DoInit rebuilds the board from the savers, then
 * uses SetClear and SetOpen to restore a solved or open look without motion.
 */
#include "stages/school/PopEventSchoolDoorPuzzle.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/school/PopEventSchoolDoorPuzzleTile.h"
#include "stages/school/SchoolLines.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolDoorPuzzle) {
  RT_FIELD(popEventSchoolDoorPuzzlePieces);
  RT_FIELD(defaultPieceIndexInPositions);
  RT_FIELD(answerPieceIndexInPositions);
  RT_FIELD(isClearSaver);
  RT_FIELD(isOpenSaver);
  RT_FIELD(lastPiece);
  RT_FIELD(lastFieldObj);
  RT_FIELD(clearClip);
  RT_FIELD(errorClip);
  RT_FIELD(ballOnOffer);
  RT_FIELD(fieldOpenObj);
  RT_FIELD(openCrestObj);
  RT_FIELD(resetButton);
  RT_METHOD(ClickResetButton);
}

rt::Vec2 PopEventSchoolDoorPuzzle::GetWorldPosition(int cell) const {
  // Cell 5 is column 2, row 1, which gives (-36 + 36 * 2, 36 - 36 * 1) = (36, 0). The clear and
  // field versions differ only in origin and gap; the clear one puts cell 5 at (34, 0).
  rt::Vec2i c = GetBoxPositionIndex(cell);
  return {zeroPosition.x + gap.x * c.x, zeroPosition.y + gap.y * c.y};
}
rt::Vec2 PopEventSchoolDoorPuzzle::GetClearWorldPosition(int cell) const {
  rt::Vec2i c = GetBoxPositionIndex(cell);
  return {clearZeroPosition.x + clearGap.x * c.x, clearZeroPosition.y + clearGap.y * c.y};
}
rt::Vec2 PopEventSchoolDoorPuzzle::GetFieldWorldPosition(int cell) const {
  rt::Vec2i c = GetBoxPositionIndex(cell);
  return {fieldZeroPosition.x + fieldGap.x * c.x, fieldZeroPosition.y + fieldGap.y * c.y};
}

IntStageSaver* PopEventSchoolDoorPuzzle::GetSaver(int cell) {
  // Null for a cell off the board or before DoInit has made the savers; callers have to check.
  if (cell < 0 || cell >= static_cast<int>(pieceIndexInPositionSavers.size())) return nullptr;
  return &pieceIndexInPositionSavers[cell];
}

bool PopEventSchoolDoorPuzzle::CheckEmpty(int x, int y) {
  // Both bounds are tested before the index is made: x = 3, y = 0 would otherwise become cell 3,
  // the start of the next row.
  if (x < 0 || y < 0 || x >= boxSize.x || y >= boxSize.y) return false;
  IntStageSaver* s = GetSaver(GetPositionIndex(x, y));
  return s && s->GetValue() == -1;
}

void PopEventSchoolDoorPuzzle::DoInit() {
  const bool reset = saver_support::IsResetRequested();
  if (reset) {
    isClearSaver.SetDefault();
    isOpenSaver.SetDefault();
  }
  const int pieces = static_cast<int>(popEventSchoolDoorPuzzlePieces.size());
  for (int i = 0; i < pieces; ++i)
    if (auto* p = popEventSchoolDoorPuzzlePieces[i].Get()) {
      p->popEventSchoolDoorPuzzle = this;
      p->myPieceIndex = i;
      // Stays -1 for a piece that no saver places below.
      p->myPoitionIndex = -1;
    }
  // Made afresh on each run, so a second start does not append another set of cells.
  pieceIndexInPositionSavers.clear();
  std::vector<bool> placed(pieces, false);
  for (int cell = 0; cell < CellCount(); ++cell) {
    int def = cell < static_cast<int>(defaultPieceIndexInPositions.size()) ? defaultPieceIndexInPositions[cell] : -1;
    pieceIndexInPositionSavers.emplace_back(saverName + std::to_string(cell), def);
    // This reference holds only until the next emplace_back, which may move the vector's storage.
    IntStageSaver& s = pieceIndexInPositionSavers.back();
    if (reset) s.SetDefault();
    int v = s.GetValue();
    if (v == -1) continue;
    // A saved piece that does not exist, or one already placed, leaves the cell empty.
    if (v < 0 || v >= pieces || placed[v]) {
      // A piece placed twice has a valid index, so the piece count is passed instead to make it
      // out of range for the helper. The cell itself is emptied by the next line.
      school_pop::FitIndex(v < pieces ? pieces : v, pieces, -1, "PopEventSchoolDoorPuzzle", "piece");
      s.SetValue(-1);
      continue;
    }
    placed[v] = true;
    if (auto* p = popEventSchoolDoorPuzzlePieces[v].Get()) {
      p->myPoitionIndex = cell;
      p->Init();
    }
  }
  // The look goes back to unsolved and shut first; SetClear and SetOpen at the end then add what
  // the savers call for.
  if (lastPiece) lastPiece->gameObject()->SetActive(false);
  school_pop::Show(lastFieldObj, false);
  school_pop::Show(ballOnOffer, false);
  school_pop::Show(fieldOpenObj, false);
  if (openCrestObj) {
    // Remembered only once, because a later run could catch the crest in the middle of its slide.
    if (!crestHomeKnown) crestHome = openCrestObj->transform.LocalPosition();
    crestHomeKnown = true;
    // The slide belongs to the crest and the fade to this component, so both are stopped before
    // the reset or they would go on changing it.
    rt::KillTweensOf(openCrestObj.Get());
    rt::KillTweensOf(this);
    openCrestObj->transform.SetLocalPosition(crestHome);
    SetCrestAlpha(1);
  }
  school_pop::Show(openCrestObj, false);
  // Has to follow the cell loop, since SetClear places the pieces by the myPoitionIndex set there.
  if (IsClear()) SetClear();
  if (IsOpen()) SetOpen();
}

void PopEventSchoolDoorPuzzle::ClickPiece(PopEventSchoolDoorPuzzlePiece* piece) {
  if (!piece) return;
  if (IsClear()) {
    // Solved but still shut happens when the pop-up closed before ClearAnimation reached the
    // hatch; a tap on a piece then opens it.
    if (IsOpen()) {
      school_lines::Say("school_hatch_open");
      return;
    }
    OpenHatch();
    return;
  }
  rt::Vec2i to = piece->CheckEmptyAround();
  // A negative x means that no neighbouring cell is empty.
  if (to.x < 0) {
    SoundExtensions::PopPlay(errorClip);
    return;
  }
  // The old cell is cleared while myPoitionIndex still names it. Piece 4 going from cell 5 to cell
  // 8 sets saver 5 to -1, then saver 8 to 4.
  if (IntStageSaver* from = GetSaver(piece->myPoitionIndex)) from->SetValue(-1);
  int cell = GetPositionIndex(to.x, to.y);
  if (IntStageSaver* s = GetSaver(cell)) s->SetValue(piece->myPieceIndex);
  piece->myPoitionIndex = cell;
  rt::Vec2 w = GetWorldPosition(cell);
  rt::GameObject* go = piece->Trf();
  rt::DOLocalMove(go, {w.x, w.y, go->transform.LocalPosition().z}, 0.3f);
  piece->SetFieldPosition();
  // Compares the savers and not the positions on screen, so it need not wait for the 0.3 second
  // slide.
  CheckClear();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void PopEventSchoolDoorPuzzle::CheckClear() {
  if (IsClear()) return;
  for (int cell = 0; cell < CellCount(); ++cell) {
    // A cell with no answer entry must be empty, so the gap has to be in its right place too.
    int want = cell < static_cast<int>(answerPieceIndexInPositions.size()) ? answerPieceIndexInPositions[cell] : -1;
    IntStageSaver* s = GetSaver(cell);
    if (!s || s->GetValue() != want) return;
  }
  // Saved before the animation: if that is cut short the solve is kept, and from here on
  // ClickPiece and ClickResetButton move nothing.
  isClearSaver.SetValue(true);
  StartRoutine(ClearAnimation());
}

rt::Routine PopEventSchoolDoorPuzzle::ClearAnimation() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->AddAllLockReason(clearLockReason);
  if (PopEventResetButton* r = resetButton.Get()) r->SetActive(false);
  // Longer than the 0.3 second slide in ClickPiece, so the last piece has arrived before it is
  // moved again.
  co_await rt::Seconds(0.35f);
  SoundExtensions::PopPlay(clearClip);
  // Each piece closes up onto the clear place of the cell it stands in (the
  // same as the restored look), the ninth onto the answer's empty cell.
  int empty = CellCount() - 1;
  for (int cell = 0; cell < CellCount(); ++cell)
    if (IntStageSaver* s = GetSaver(cell); s && s->GetValue() == -1) empty = cell;
  for (auto& p : popEventSchoolDoorPuzzlePieces) {
    if (!p) continue;
    rt::Vec2 w = GetClearWorldPosition(p->myPoitionIndex);
    rt::GameObject* go = p->Trf();
    rt::DOLocalMove(go, {w.x, w.y, go->transform.LocalPosition().z}, 0.5f).SetEase(rt::Ease::Linear);
  }
  if (PopEventSchoolDoorPuzzlePiece* last = lastPiece.Get()) {
    last->gameObject()->SetActive(true);
    if (last->visualRen) {
      // The fade callbacks hold this reference and test it, so they do nothing once the renderer
      // is gone.
      rt::Ref<rt::SpriteRenderer> ren(last->visualRen.Get());
      ren->color.a = 0;
      rt::DOValue(last, [ren] { return ren ? ren->color.a : 0.0f; },
                  [ren](float a) {
                    if (ren) ren->color.a = a;
                  },
                  1.0f, 0.5f)
          .SetEase(rt::Ease::Linear);
    }
    rt::Vec2 w = GetClearWorldPosition(empty);
    rt::GameObject* go = last->Trf();
    rt::DOLocalMove(go, {w.x, w.y, go->transform.LocalPosition().z}, 0.5f);
  }
  school_pop::Show(lastFieldObj, true);
  if (ui) ui->RemoveAllLockReason(clearLockReason);
  // The whole crest swings open by itself: players who solved it walked away
  // not knowing that one more tap was wanted. A close before this leaves the
  // tap on a piece to open it.
  co_await rt::Seconds(0.8f);
  // If a tap opened the hatch during the wait, the guard in OpenHatch makes this call do nothing.
  OpenHatch();
}

void PopEventSchoolDoorPuzzle::OpenHatch() {
  if (!IsClear() || IsOpen()) return;
  SetOpen();
  isOpenSaver.SetValue(true);
  SoundExtensions::PlayCommon(&SoundManager::woodDoorOpenClip);
  PlayCrestSlideAway();
}

void PopEventSchoolDoorPuzzle::SetCrestAlpha(float a) {
  if (!openCrestObj) return;
  for (rt::SpriteRenderer* r : openCrestObj->GetComponentsInChildren<rt::SpriteRenderer>(true)) r->color.a = a;
}

// The whole crest slides aside and fades at its own size: drawn narrower, as a
// door swung open, it read as the picture squashing.
void PopEventSchoolDoorPuzzle::PlayCrestSlideAway() {
  rt::GameObject* crest = openCrestObj.Get();
  if (!crest) return;
  rt::KillTweensOf(crest);
  rt::KillTweensOf(this);
  crest->SetActive(true);
  rt::Vec3 home = crestHome;
  crest->transform.SetLocalPosition(home);
  SetCrestAlpha(1);
  rt::Ref<rt::GameObject> ref(crest);
  // Slide and fade share crestSlideSeconds, so the crest is fully clear just as it stops, 10 units
  // to the left by default.
  rt::DOLocalMoveX(crest, home.x - crestSlide, crestSlideSeconds).SetEase(rt::Ease::Linear);
  rt::DOValue(this, [this] { return crestAlpha; },
              [this](float a) {
                crestAlpha = a;
                SetCrestAlpha(a);
              },
              0.0f, crestSlideSeconds)
      .SetEase(rt::Ease::Linear)
      .OnComplete([this, ref, home] {
        // Once hidden, the crest goes back home at full alpha, ready to be shown whole again.
        if (!ref) return;
        ref->SetActive(false);
        ref->transform.SetLocalPosition(home);
        SetCrestAlpha(1);
      });
  crestAlpha = 1;
}

// Sets at once the end state that ClearAnimation moves to, so a change to the one needs the same
// in the other. The ninth piece fills the empty cell: cell 8 lies at (-34 + 68, 34 - 68) = (34,
// -34).
void PopEventSchoolDoorPuzzle::SetClear() {
  int empty = CellCount() - 1;
  for (int cell = 0; cell < CellCount(); ++cell)
    if (IntStageSaver* s = GetSaver(cell); s && s->GetValue() == -1) empty = cell;
  for (auto& p : popEventSchoolDoorPuzzlePieces)
    if (p) school_pop::SetLocal2(p->Trf(), GetClearWorldPosition(p->myPoitionIndex));
  if (PopEventSchoolDoorPuzzlePiece* last = lastPiece.Get()) {
    last->gameObject()->SetActive(true);
    if (last->visualRen) last->visualRen->color.a = 1;
    school_pop::SetLocal2(last->Trf(), GetClearWorldPosition(empty));
  }
  school_pop::Show(lastFieldObj, true);
  if (PopEventResetButton* r = resetButton.Get()) r->SetActive(false);
}

// Changes the look only; OpenHatch does the saving, the sound and the crest slide, so restoring an
// open hatch in DoInit replays none of them.
void PopEventSchoolDoorPuzzle::SetOpen() {
  for (auto& p : popEventSchoolDoorPuzzlePieces)
    if (p) p->SetOpen();
  if (lastPiece) lastPiece->SetOpen();
  school_pop::Show(ballOnOffer, true);
  school_pop::Show(fieldOpenObj, true);
  if (PopEventResetButton* r = resetButton.Get()) r->SetActive(false);
}

void PopEventSchoolDoorPuzzle::ClickResetButton() {
  if (IsClear()) return;  // solved is final
  const int pieces = static_cast<int>(popEventSchoolDoorPuzzlePieces.size());
  for (int cell = 0; cell < CellCount(); ++cell) {
    IntStageSaver* s = GetSaver(cell);
    if (!s) continue;
    // Puts the saved value back too, so the reset board is also the one restored later.
    s->SetDefault();
    int v = s->GetValue();
    if (v < 0 || v >= pieces) continue;
    if (auto* p = popEventSchoolDoorPuzzlePieces[v].Get()) {
      // A slide still running would carry the piece on to its old target after the reset.
      rt::KillTweensOf(p->Trf());
      p->myPoitionIndex = cell;
      p->Init();
    }
  }
}
