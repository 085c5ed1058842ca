#pragma once
// The exam paper on the notice board: six sums with written answers, some
// right and some wrong (a wrong one shows another sum's right answer). With
// the red pencil the player circles answers; exactly the right ones solve it
// and open the hole behind the paper. Input i is 1 when place i is circled,
// answer i is 1 when place i is right.
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class ItemInformation;
class PopEvent;
class SchoolPopEventPaperEquation;

class SchoolPopEventPaperPuzzle2 : public InputArrayPassword {
  RT_COMPONENT(SchoolPopEventPaperPuzzle2)
 public:
  enum class AnswerRenType { n7 = 0, n7_45 = 1, n10 = 2, n10_45 = 3 };
  struct AnswerInformation {
    rt::SpritePtr mySprite;
    rt::SpritePtr sprite7, sprite7_45, sprite10, sprite10_45;
    static void RtReflect(rt::TypeBuilder<AnswerInformation>& b);
  };
  struct AnswerRenInformation {
    AnswerRenType myAnswerRenType = AnswerRenType::n7;
    rt::Ref<rt::SpriteRenderer> myRen;
    void SetNumber(const AnswerInformation& info);
    static void RtReflect(rt::TypeBuilder<AnswerRenInformation>& b);
  };

  rt::Ref<PopEvent> myPopEvent;
  bool isAnswerReset = false;
  std::vector<AnswerInformation> answerInformations;
  std::vector<AnswerRenInformation> answerRenInformations;
  std::vector<IntStageSaver> answerIndexSavers;
  std::vector<rt::Ref<SchoolPopEventPaperEquation>> schoolPopEventPaperEquations;
  int targetSameAnswerCount = 3;
  rt::Ref<ItemInformation> redpencilItem;
  rt::Ref<CabinetDoor> paperDoor;
  rt::Ref<rt::GameObject> holeObj;
  rt::AudioClipRef holeClip;
  // Said when an answer is tapped without the red pencil.
  rt::SceneAction refuseEvent;

  void DoInit() override;
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;
  void SetAnswerIndexes();
  void SetCircleState();
  // The question standing in place i (a saved index out of range reads as i).
  int QuestionAt(int place);
  // The question whose right answer place i shows.
  int WrittenQuestionAt(int place);

 private:
  bool openHooked_ = false;
};

RT_ENUM_NAMES(SchoolPopEventPaperPuzzle2::AnswerRenType, "n7", "n7_45", "n10", "n10_45")
