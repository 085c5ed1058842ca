/*
 * Answers taps on the soccer boys and keeps the facing that decides what each does with the ball.
 * StartEventAction sorts a tap by the held item and the boy's role: a turning boy steps his
 * facing, while the first boy takes the ball and starts the puzzle's kick. The facing lives in
 * dirSaver, and SetDir4 writes it and updates the picture together. The puzzle reads it back
 * through GetDir4, GetMyDirInformation and GetBallPosition when it plans and plays a kick.
 */
#include "stages/school/SchoolSoccerBoyEventAction.h"

#include <algorithm>

#include "core/DataDictionary.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stages/school/SchoolSoccerBoyPuzzle.h"

void SchoolSoccerBoyEventAction::BallAnimation::RtReflect(rt::TypeBuilder<BallAnimation>& b) {
  RT_FIELD(ballAnimationType);
  RT_FIELD(hitPosition);
  RT_FIELD(reflectPosition);
  RT_FIELD(passBoy);
  RT_FIELD(jumpValue);
}

void SchoolSoccerBoyEventAction::DirInformation::RtReflect(rt::TypeBuilder<DirInformation>& b) {
  RT_FIELD(ballAnimation);
}

RT_REGISTER(SchoolSoccerBoyEventAction) {
  b.Base<EventAction>();
  RT_FIELD(schoolSoccerBoyPuzzle);
  RT_FIELD(isFirstBoy);
  RT_FIELD(dirSaver);
  RT_FIELD(dirInformations);
  RT_FIELD(myAnim);
  RT_FIELD(rotTrf);
  RT_FIELD(wannaShoot);
  RT_FIELD(turnLine);
  RT_FIELD(bubbleJump);
  RT_FIELD(ballSpeed);
  RT_FIELD(lockStr);
  RT_METHOD(StartEventAction);
}

void SchoolSoccerBoyEventAction::Trigger(const char* name) {
  if (myAnim && myAnim->HasParameter(name)) myAnim->SetTrigger(name);
}

void SchoolSoccerBoyEventAction::DoInit() {
  saidTurnLine_ = false;
  // The reset has to come before any facing is read, or the old one would be shown.
  if (saver_support::IsResetRequested()) dirSaver.SetDefault();
  if (isFirstBoy) {
    // The first boy faces left whatever was saved, and takes his ready pose only while the puzzle
    // is unsolved.
    SetDir4(Dir4::Left);
    SchoolSoccerBoyPuzzle* p = schoolSoccerBoyPuzzle.Get();
    if (!(p && p->isClearSaver.GetValue())) Trigger("PlayShootProvide");
    return;
  }
  // Not a no-op: it pushes the stored facing into the animator and the rotation.
  SetDir4(GetDir4());
}

// A stored facing outside the four is read as the nearest one, with a log line.
Dir4 SchoolSoccerBoyEventAction::GetDir4() {
  int v = dirSaver.GetValue();
  int c = std::clamp(v, 0, 3);
  if (c != v) {
    rt::LogWarning("SchoolSoccerBoyEventAction '{}': stored facing {} outside 0 to 3; using {}", dirSaver.SaveName, v, c);
    // Written back, so a stored 7 becomes 3 and the next read finds nothing to correct.
    dirSaver.SetValue(c);
  }
  return static_cast<Dir4>(c);
}

void SchoolSoccerBoyEventAction::SetDir4(Dir4 d) {
  dirSaver.SetValue(static_cast<int>(d));
  rt::Vec2 see{0, 0};
  // Right uses the left-facing vector {-1, 0}, and the 180 degree turn about y below mirrors it.
  // Changing one without the other would make him look the wrong way.
  if (d == Dir4::Right) {
    see = {-1, 0};
  } else if (DataDictionary* dd = DataDictionary::Instance()) {
    auto it = dd->dir4ToDirInfo.find(d);
    if (it != dd->dir4ToDirInfo.end()) see = it->second.v2;
  } else {
    see = d == Dir4::Down ? rt::Vec2{0, -1} : d == Dir4::Up ? rt::Vec2{0, 1} : rt::Vec2{-1, 0};
  }
  if (rotTrf) rotTrf->transform.SetLocalEulerAngles({0, d == Dir4::Right ? 180.0f : 0.0f, 0});
  if (myAnim) {
    if (myAnim->HasParameter("SeeX")) myAnim->SetFloat("SeeX", see.x);
    if (myAnim->HasParameter("SeeY")) myAnim->SetFloat("SeeY", see.y);
  }
}

void SchoolSoccerBoyEventAction::AddDir() {
  switch (GetDir4()) {
    case Dir4::Down: SetDir4(Dir4::Left); break;
    case Dir4::Left: SetDir4(Dir4::Up); break;
    case Dir4::Up: SetDir4(Dir4::Right); break;
    case Dir4::Right: SetDir4(Dir4::Down); break;
  }
}

// The first boy reads entry 0 whatever his facing; the others use the facing's number as index. A
// list too short gives null, which ends the kick plan at this boy. The pointer leads into
// dirInformations, so it must not outlive a change to that list.
const SchoolSoccerBoyEventAction::DirInformation* SchoolSoccerBoyEventAction::GetMyDirInformation() {
  size_t i = isFirstBoy ? 0 : static_cast<size_t>(GetDir4());
  return i < dirInformations.size() ? &dirInformations[i] : nullptr;
}

// Adds the puzzle's offset for this facing to the boy's local position: a boy at (100, 40) with
// offset (-20, -5) gives (80, 35). The result is set as the ball's local position, so boys and
// ball must share one parent space. A missing offset counts as zero.
rt::Vec2 SchoolSoccerBoyEventAction::GetBallPosition(Dir4 d) {
  rt::Vec3 p = gameObject()->transform.LocalPosition();
  SchoolSoccerBoyPuzzle* puzzle = schoolSoccerBoyPuzzle.Get();
  size_t i = static_cast<size_t>(d);
  rt::Vec3 off = puzzle && i < puzzle->ballPositions.size() ? puzzle->ballPositions[i] : rt::Vec3{};
  return {p.x + off.x, p.y + off.y};
}

rt::Vec2 SchoolSoccerBoyEventAction::GetBallPosition() { return GetBallPosition(GetDir4()); }

void SchoolSoccerBoyEventAction::StartEventAction() {
  SchoolSoccerBoyPuzzle* puzzle = schoolSoccerBoyPuzzle.Get();
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  // Tested before the roles, so each boy gives the same answer to the flat ball, even after the
  // goal.
  if (puzzle && held && puzzle->flatBallItem && held == puzzle->flatBallItem.Get() &&
      puzzle->flatBallDialogueSet.Count() > 0) {
    DialougeStatic::PlayThis(puzzle->flatBallDialogueSet, nullptr, true);
    SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
    return;
  }
  if (!isFirstBoy) {
    if (held) {
      // Something held is offered, never a turn: a turn would undo the line-up.
      // The ball he points on to the captain; anything else the refusal answers.
      if (puzzle && puzzle->soccerballItem && held == puzzle->soccerballItem.Get() &&
          puzzle->notMeDialogueSet.Count() > 0) {
        DialougeStatic::PlayThis(puzzle->notMeDialogueSet, nullptr, true);
        SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
      }
      return;
    }
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    AddDir();
    if (!saidTurnLine_ && !turnLine.dialougePieces.empty()) {
      saidTurnLine_ = true;
      DialougeStatic::PlayThis(turnLine, nullptr, true);
    }
    return;
  }
  if (puzzle && puzzle->isClearSaver.GetValue()) {
    DialougeStatic::PlayThis(puzzle->clearDialogueSet, nullptr, false);
    SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
    return;
  }
  // With soccerballItem unset, an empty hand would compare equal to it, as both are null; hence
  // its own test. IsKicking is asked before the item is taken, because StartKick ignores a call
  // during a kick and the ball would be spent for nothing.
  if (puzzle && im && puzzle->soccerballItem && held == puzzle->soccerballItem.Get() &&
      !puzzle->IsKicking()) {
    im->RemoveEquipItem();
    PlayShootAnimation();
    return;
  }
  DialougeStatic::PlayThis(wannaShoot, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void SchoolSoccerBoyEventAction::PlayShootAnimation() {
  if (SchoolSoccerBoyPuzzle* puzzle = schoolSoccerBoyPuzzle.Get()) puzzle->StartKick();
}
