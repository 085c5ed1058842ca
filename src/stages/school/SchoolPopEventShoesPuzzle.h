#pragma once
// The laced shoe: the eyelets are pressed in the order the lace runs, from
// left eyelet 0 (pressed already). With H eyelets a side, left eyelets are
// 0 .. H-1 from the top and right ones H .. 2H-1; input k is the eyelet
// pressed at step k (-1 not yet), answer k the eyelet the lace reaches.
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/anim/anim_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace rt
class PoolingManagerBase;
class PopEventResetButton;
class SchoolPopEventShoesHoleButton;

class SchoolPopEventShoesPuzzle : public InputArrayPassword {
  RT_COMPONENT(SchoolPopEventShoesPuzzle)
 public:
  // Said when all six eyelets are pressed in a wrong order; the lace then starts again.
  struct LineInformation {
    rt::SpritePtr mySprite;
    rt::SpritePtr myMiniSprite;
    rt::SpritePtr myMiniUnderSprite;  // the card's picture of a strand behind the shoe (none: not drawn)
    rt::Vec2 pivotPosition{27, 0};
    rt::AnimControllerRef runtimeAniCon;
    static void RtReflect(rt::TypeBuilder<LineInformation>& b);
  };

  rt::Ref<rt::GameObject> myPopEvent;
  std::vector<rt::Ref<SchoolPopEventShoesHoleButton>> schoolPopEventShoesHoleButtons;
  rt::Ref<rt::Collider2D> itemGetCol;
  rt::AudioClipRef buttonDownClip;
  rt::Ref<PoolingManagerBase> linePoolingManager;
  rt::Ref<PoolingManagerBase> miniLinePoolingManager;
  std::vector<LineInformation> uplineInformations;
  rt::Ref<rt::SpriteRenderer> startLineRen, endLineRen;
  rt::Ref<rt::GameObject> endLineTrf;
  rt::Ref<rt::Animator> startLineAnim, endLineAnim;
  rt::Ref<rt::GameObject> resetBtnObj;
  rt::Ref<PopEventResetButton> resetButton;
  // A wrong eyelet starts the lace again from eyelet 0 with this line; the
  // solve says where the lace went and what the shoe holds.
  DialogueSet2 wrongDialogueSet;
  DialogueSet2 solveDialogueSet;
  // Said at a tap on the shoe itself while it waits for its lace.
  DialogueSet2 shoeDialogueSet;
  int testLength = 0;   // run time: segments of the lace
  int targetIndex = 0;  // run time: next segment to fade
  // The stretch of lace the presses have followed so far is drawn in this colour,
  // so each right press shows at once.
  rt::Color followColor{1.0f, 0.78f, 0.25f, 1};
  // The small diagram card: a tap shows it enlarged over the shoe, the next one puts it back.
  rt::Ref<rt::GameObject> cardObj;
  rt::Vec3 cardBigPosition{0, 0, -1};
  float cardBigScale = 5;
  // Where the card draws row 0's strand (local to its strand pool) and how far apart its rows are.
  rt::Vec2 miniOrigin{-26, -6};
  float miniRowStep = 3;
  // Shaken at a wrong press, so the restart shows on the shoe itself.
  rt::Ref<rt::GameObject> shakeObj;

  void DoInit() override;
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;
  void PushButtonClick(SchoolPopEventShoesHoleButton* button);
  void ButtonStateReset();
  // Every eyelet pressed, and not in the lace's order.
  bool IsWrongFullRow();
  void OnDisable() override;
  void UpAll();
  void DownAll();
  void SetLines();
  void ClickResetButton();
  void DestroyNextLine();
  void ToggleCard();
  // A tap on the shoe: its line, or once laced that it is done.
  void ClickShoe();
  bool IsCardBig() const { return cardBig_; }
  // Shows the segments the current presses have threaded, in the followed colour, with the lace's
  // tip on the last of them; the way ahead is not drawn on the shoe (the card shows it).
  void PaintFollowed();
  // Presses made so far that follow the lace (eyelet 0 included).
  int FollowedCount();
  bool GetIsRightIndex(int index) const { return index >= passwordKindsLength / 2; }
  int GetPasswordIndex(bool isRight, int index) const { return isRight ? index + passwordLength / 2 : index; }
  // The eyelet of a saved index; null for one that names none (with a log line).
  SchoolPopEventShoesHoleButton* Eyelet(int index);

 private:
  void SetCardBig(bool big);
  bool cardBig_ = false;
  rt::Vec3 cardSmallPosition_{};
  bool cardSmallKnown_ = false;
};
