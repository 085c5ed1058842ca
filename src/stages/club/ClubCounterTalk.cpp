/*
 * Chooses and plays what is said when the drink-mixing close-up opens. DoInit hooks SayOnOpen to
 * the close-up's open action, and LineForOpen then joins up to two parts: the one-time remark on
 * the bartender, then the one on a taken shaker. LineForOpen also saves the first part as said, so
 * it is not a plain query and a second call can give less.
 */
#include "stages/club/ClubCounterTalk.h"

#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/club/ClubDrinkMixing.h"
#include "stages/club/StageClub.h"

RT_REGISTER(ClubCounterTalk) {
  RT_FIELD(popEventMakeDrink);
  RT_FIELD(awayDialogue);
  RT_FIELD(backDialogue);
  RT_FIELD(takenGoodDialogue);
  RT_FIELD(takenStrangeDialogue);
  RT_FIELD(awaySaidSaver);
  RT_FIELD(backSaidSaver);
  RT_METHOD(DoInit);
}

void ClubCounterTalk::DoInit() {
  awaySaidSaver.CheckResetDefault();
  backSaidSaver.CheckResetDefault();
  PopEventMakeDrink* mix = popEventMakeDrink.Get();
  PopEvent* pop = mix ? mix->myPopEvent.Get() : nullptr;
  if (!pop) return;
  pop->staticOpenAction.RemoveOwner(this);
  rt::Ref<ClubCounterTalk> self(this);
  pop->staticOpenAction.Add([self] {
    if (self) self->SayOnOpen();
  }, this);
}

namespace {
void Append(DialogueSet2& to, const DialogueSet2& from) {
  to.dialougePieces.insert(to.dialougePieces.end(), from.dialougePieces.begin(), from.dialougePieces.end());
}
}  // namespace

DialogueSet2 ClubCounterTalk::LineForOpen() {
  DialogueSet2 say;
  PopEventMakeDrink* mix = popEventMakeDrink.Get();
  StageClub* club = StageClub::Current();
  if (!mix || !club || club->CheckClearAll()) return say;  // every guest served: nothing left to mix
  const bool back = club->toiletRoomStateSaver.GetValue() == static_cast<int>(StageClub::ToiletRoomState::ClearAll);
  // Each state has its own saver, so having heard that he is away does not silence the line for
  // his return.
  BoolStageSaver& said = back ? backSaidSaver : awaySaidSaver;
  if (!said.GetValue()) {
    Append(say, back ? backDialogue : awayDialogue);
    said.SetValue(true);
  }
  // This part has no saver and repeats at each opening for as long as both conditions hold.
  const bool canReset = mix->popEventResetButton && mix->popEventResetButton->isActive;
  if (mix->shakerTakeSaver.GetValue() && canReset) {
    // One recipe's result in the bag is enough; with no ItemManager the drink counts as strange.
    bool good = false;
    ItemManager* items = ItemManager::Instance();
    for (const auto& recipe : mix->shakeRecipeInformations)
      if (items && recipe.AfterItem && items->ContainsItem(recipe.AfterItem.Get())) good = true;
    Append(say, good ? takenGoodDialogue : takenStrangeDialogue);
  }
  return say;
}

void ClubCounterTalk::SayOnOpen() {
  DialogueSet2 say = LineForOpen();
  if (!say.dialougePieces.empty()) DialougeStatic::PlayThis(say, nullptr, true);
}
