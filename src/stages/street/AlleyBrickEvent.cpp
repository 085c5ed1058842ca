/*
 * Keeps the row of pushed bricks in the saved password and shows the answer as numbers on the
 * road. DoInit numbers the bricks, draws the road and restores earlier pushes. After that the
 * buttons add to the row through PushBrickPassword and call SolveAction when their move ends with
 * the puzzle solved.
 */
#include "stages/street/AlleyBrickEvent.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/street/AlleyBrickButton.h"

RT_REGISTER(AlleyBrickEvent) {
  b.Base<InputArrayPassword>();
  RT_FIELD(brickPasswordInformations);
  RT_FIELD(roadNumberRens);
  RT_FIELD(fieldRoadNumberRens);
  RT_FIELD(alleyBrickButtons);
  RT_FIELD(keyOnOfferObj);
  RT_FIELD(driverFieldObj);
  RT_FIELD(keyYTrf);
  RT_FIELD(fallStartPosition);
  RT_FIELD(dropClip);
  RT_FIELD(resetButton);
  RT_METHOD(ClickResetButton);
  RT_METHOD(SetReset);
}

void AlleyBrickEvent::BrickPasswordInformation::RtReflect(rt::TypeBuilder<BrickPasswordInformation>& b) {
  RT_FIELD(numberSprite);
  RT_FIELD(fieldNumberSprite);
}

void AlleyBrickEvent::DoInit() {
  for (size_t i = 0; i < alleyBrickButtons.size(); ++i)
    if (AlleyBrickButton* brick = alleyBrickButtons[i].Get()) brick->myIndex = static_cast<int>(i);
  InputArrayPassword::DoInit();
  // Each brick carries on the road the number of its place in the order.
  for (size_t j = 0; j < answerSavers.size() && j < brickPasswordInformations.size(); ++j) {
    int brick = answerSavers[j].GetValue();
    if (brick < 0) continue;
    size_t b = static_cast<size_t>(brick);
    if (b < roadNumberRens.size() && roadNumberRens[b])
      roadNumberRens[b]->sprite = brickPasswordInformations[j].numberSprite;
    if (b < fieldRoadNumberRens.size() && fieldRoadNumberRens[b])
      fieldRoadNumberRens[b]->sprite = brickPasswordInformations[j].fieldNumberSprite;
  }
  // Pushes fill the row from the front, so the first negative value ends the restore.
  for (auto& s : passwordSavers) {
    int brick = s.GetValue();
    if (brick < 0) break;
    if (static_cast<size_t>(brick) < alleyBrickButtons.size())
      if (AlleyBrickButton* b = alleyBrickButtons[static_cast<size_t>(brick)].Get()) b->SetPush();
  }
}

// One pass is enough, as filled places come before empty ones: a repeat is met before the first
// -1. From 2, -1, -1 a push of 0 gives 2, 0, -1, while a push of 2 is refused.
bool AlleyBrickEvent::PushBrickPassword(int index) {
  for (auto& s : passwordSavers) {
    int v = s.GetValue();
    if (v == index) return false;
    if (v == -1) {
      s.SetValue(index);
      return true;
    }
  }
  return false;
}

void AlleyBrickEvent::SetReset() {
  if (IsSolved()) return;
  for (auto& s : passwordSavers) s.SetValue(-1);
  for (auto& b : alleyBrickButtons)
    if (b) b->SetReset();
}

void AlleyBrickEvent::ClickResetButton() {
  // SetReset makes the same test, but here it also keeps the click sound from playing on a solved
  // puzzle.
  if (IsSolved()) return;
  SetReset();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

// Without animation it sets the solved state at once, with the bricks pushed in. With animation
// the bricks are left to their own moves and the key drops.
void AlleyBrickEvent::SolveAction(bool withAnimation) {
  if (PopEventResetButton* reset = resetButton.Get()) reset->SetActive(false);
  if (keyOnOfferObj) keyOnOfferObj->SetActive(true);
  if (driverFieldObj) driverFieldObj->SetActive(true);
  if (withAnimation) {
    // The last two pushes may both end solved: the key falls once.
    if (isActionPlaying) return;
    isActionPlaying = true;
    if (rt::GameObject* key = keyYTrf.Get()) {
      rt::Vec3 p = key->transform.LocalPosition();
      key->transform.SetLocalPosition({fallStartPosition.x, fallStartPosition.y, p.z});
      // The clip is copied so the callback does not need this component.
      rt::AudioClipRef clip = dropClip;
      rt::DOLocalMoveY(key, 0, 0.5f).SetEase(rt::Ease::InQuad).OnComplete([clip] {
        SoundExtensions::FilterPlay(clip);
      });
    }
    return;
  }
  for (auto& b : alleyBrickButtons)
    if (b) b->SetPush();
}
