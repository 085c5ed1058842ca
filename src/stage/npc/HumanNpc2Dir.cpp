/*
 * Shows facing by turning one child half a turn for right and setting an animator float for up; an
 * unset reference skips its own part.
 */
#include "stage/npc/HumanNpc2Dir.h"

#include "engine/anim/animator.h"

RT_REGISTER(HumanNpc2Dir) {
  RT_FIELD(myTrf);
  RT_FIELD(visualAnim);
  RT_FIELD(nowDir);
  RT_FIELD(rotTrf);
  RT_METHOD(SetMoveActive);
}

void HumanNpc2Dir::SetDir(bool isRight, bool isUp) {
  if (rotTrf) rotTrf->transform.SetLocalEulerAngles({0, isRight ? 180.0f : 0.0f, 0});
  if (visualAnim) visualAnim->SetFloat(seeYStr, isUp ? 1.0f : 0.0f);
}

void HumanNpc2Dir::SetMoveActive(bool b) {
  if (visualAnim) visualAnim->SetBool(isMoveStr, b);
}
