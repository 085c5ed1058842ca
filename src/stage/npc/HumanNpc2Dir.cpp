#include "stage/npc/HumanNpc2Dir.h"

#include "engine/anim/animator.h"

RT_REGISTER(HumanNpc2Dir) {
  b.Field("myTrf", &HumanNpc2Dir::myTrf)
      .Field("visualAnim", &HumanNpc2Dir::visualAnim)
      .Field("nowDir", &HumanNpc2Dir::nowDir)
      .Field("rotTrf", &HumanNpc2Dir::rotTrf)
      .Method("SetMoveActive", &HumanNpc2Dir::SetMoveActive);
}

void HumanNpc2Dir::SetDir(bool isRight, bool isUp) {
  if (rotTrf) rotTrf->transform.SetLocalEulerAngles({0, isRight ? 180.0f : 0.0f, 0});
  if (visualAnim) visualAnim->SetFloat(seeYStr, isUp ? 1.0f : 0.0f);
}

void HumanNpc2Dir::SetMoveActive(bool b) {
  if (visualAnim) visualAnim->SetBool(isMoveStr, b);
}
