#include "stages/school/PopEventSchoolPasswordCabinet.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/PopEventSchoolPasswordCabinetButton.h"
#include "stages/school/PopEventSchoolScalePuzzle.h"
#include "stages/school/SchoolLines.h"

RT_REGISTER(PopEventSchoolPasswordCabinet) {
  b.Base<InputArrayPassword>();
  RT_FIELD(popEventSchoolPasswordCabinetButtons);
  RT_FIELD(cabinetDoor);
  RT_FIELD(solvedClip);
  RT_FIELD(solvedDialogueSet);
  RT_FIELD(shakeObj);
  RT_FIELD(wrongDialogueSet);
  RT_FIELD(insideItem);
  RT_METHOD(OpenFromRoom);
  RT_METHOD(ClickButton);
  RT_METHOD(PullHandle);
}

void PopEventSchoolPasswordCabinet::DoInit() {
  InputArrayPassword::DoInit();
  isSetUp = true;
  for (size_t i = 0; i < popEventSchoolPasswordCabinetButtons.size(); ++i) {
    if (auto* b = popEventSchoolPasswordCabinetButtons[i].Get()) {
      b->myIndex = static_cast<int>(i);
      b->RenewalText();
    }
  }
  // The scales set up first: their order is known now, and the fresh answer
  // written above (on a reset) must give way to it.
  if (PopEventSchoolScalePuzzle* feeder = answerFeeder.Get(); feeder && feeder->isSetUp) feeder->WriteCabinetAnswers();
}

void PopEventSchoolPasswordCabinet::SolveAction(bool withAnimation) {
  CabinetDoor* door = cabinetDoor.Get();
  if (!door) return;
  if (!withAnimation) {
    door->SetOpen();
    return;
  }
  door->PlayOpenDelay(0.1f);
  SoundExtensions::PopPlay(solvedClip);
  // The door opens in the room: the dials' close-up steps aside for it, and
  // the line comes with the open cabinet in view.
  rt::Ref<PopEventSchoolPasswordCabinet> self(this);
  Invoke(kSolvedCloseSeconds, [self] {
    if (!self) return;
    if (PopEvent* pop = self->gameObject()->GetComponent<PopEvent>(); pop && pop->isOn) pop->PopOffNoSound();
    if (self->solvedDialogueSet.Count() > 0) DialougeStatic::PlayThis(self->solvedDialogueSet, nullptr, false);
  });
}

void PopEventSchoolPasswordCabinet::ClickButton(int index) {
  // The wheels keep turning after the solve; the check then does nothing.
  PlusSaverOneValue(index);
  if (index >= 0 && index < static_cast<int>(popEventSchoolPasswordCabinetButtons.size()) &&
      popEventSchoolPasswordCabinetButtons[index])
    popEventSchoolPasswordCabinetButtons[index]->RenewalText();
  CheckAndSolveAndReward(true);
  SoundExtensions::PlayCommon(&SoundManager::colorButtonClip);
}

// The wheels open the door by themselves once right; the drawn handle only
// answers a pull before that, so it is never silent.
void PopEventSchoolPasswordCabinet::PullHandle() {
  if (IsSolved()) return;
  SoundExtensions::PlayCommon(&SoundManager::errorClip);
  if (rt::GameObject* front = shakeObj.Get(); front && !rt::TweenManager::Current().IsTweening(front))
    rt::DOShakePosition(front, 0.3f, rt::Vec3{3, 0, 0}, 20, 0, false, true);
  if (wrongDialogueSet.Count() > 0) DialougeStatic::PlayThis(wrongDialogueSet, nullptr, false);
}

void PopEventSchoolPasswordCabinet::OpenFromRoom() {
  if (IsSolved()) {
    EventActionGetItem* item = insideItem.Get();
    school_lines::Say(item && !item->CheckIsGet() ? "school_numberCabinet_openPlate" : "school_numberCabinet_open");
    return;
  }
  if (PopEvent* pop = gameObject()->GetComponent<PopEvent>()) pop->PopOn();
}
