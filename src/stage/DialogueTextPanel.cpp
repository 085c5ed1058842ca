/*
 * Registers the dialogue box's text, typing speed, index, lock, portrait and scale fields.
 * PlayDialogue is the entry that DialougeStatic and EventActionDialogue call, but its body is
 * empty, as are those of the touch, advance and finish steps. State such as isDialogueOn, moveLock
 * and dialogueIndex therefore keeps its loaded value through any sequence of calls.
 */
#include "stage/DialogueTextPanel.h"

RT_REGISTER(DialogueTextPanel) {
  // The registered strings mix the spellings dialogue and dialouge. They are matched as text, so
  // dialougeMoveLockStr and its neighbours have to stay exactly as written.
  b
      .Field("fullStrBuilder", &DialogueTextPanel::fullStrBuilder)
      .Field("tpStart", &DialogueTextPanel::tpStart)
      .Field("tpEnd", &DialogueTextPanel::tpEnd)
      .Field("characterPerSeconds", &DialogueTextPanel::characterPerSeconds)
      .Field("dialogueIndex", &DialogueTextPanel::dialogueIndex)
      .Field("isDialogueOn", &DialogueTextPanel::isDialogueOn)
      .Field("moveLock", &DialogueTextPanel::moveLock)
      .Field("dialougeMoveLockStr", &DialogueTextPanel::dialougeMoveLockStr)
      .Field("dialogueEndObj", &DialogueTextPanel::dialogueEndObj)
      .Field("dotGap", &DialogueTextPanel::dotGap)
      .Field("targetString", &DialogueTextPanel::targetString)
      .Field("portraitObj", &DialogueTextPanel::portraitObj)
      .Field("basicScale", &DialogueTextPanel::basicScale)
      .Field("upScale", &DialogueTextPanel::upScale)
      .Field("isFadeOut", &DialogueTextPanel::isFadeOut)
      .Field("myObj", &DialogueTextPanel::myObj);
}

// The action is taken by value and is not called. EventActionDialogue passes nullptr, which
// arrives as an empty std::function; invoking that throws std::bad_function_call, so code that
// runs the action has to test it first.
void DialogueTextPanel::PlayDialogue(const DialogueSet2& /*dialougeSet*/, std::function<void()> /*afterAction*/, bool /*isMoveLock*/) {}
void DialogueTextPanel::TouchThis() {}
void DialogueTextPanel::PlayNext2() {}
void DialogueTextPanel::DialogueOff() {}
void DialogueTextPanel::SetTextPanel() {}
// The length is not checked against targetString: 0, -1 and 500 are all accepted and none changes
// the panel.
void DialogueTextPanel::SetTextPanel(int /*targetCharLength*/) {}
void DialogueTextPanel::DialogueDotAnimationSetActive(bool /*b*/) {}
// Returns a default handle without starting a tween, and dur is not read. DialougeFadeIn does the
// same, and neither sets isFadeOut.
rt::TweenHandle DialogueTextPanel::DialougeFadeOut(float /*dur*/) { return {}; }
rt::TweenHandle DialogueTextPanel::DialougeFadeIn(float /*dur*/) { return {}; }
void DialogueTextPanel::DialougeFadeOutIns() {}
// Works from its arguments alone and gives an empty string whatever n is, so the tags are not
// added either.
std::string DialogueTextPanel::TypedText(const std::string& /*line*/, int /*n*/, const std::string& /*tpStart*/, const std::string& /*tpEnd*/) { return {}; }
// Returns 0 even for a line with text. Code that divides by the length or uses it as a last index
// must allow for zero.
int DialogueTextPanel::Utf16Length(const std::string& /*line*/) { return 0; }
void DialogueTextPanel::Awake() {}
// TypeRoutine and DotRoutine return default routines, and StartPiece does not start either of
// them. The piece index is not checked against a range.
rt::Routine DialogueTextPanel::TypeRoutine(int /*pieceIndex*/) { return {}; }
rt::Routine DialogueTextPanel::DotRoutine() { return {}; }
void DialogueTextPanel::StartPiece(int /*pieceIndex*/) {}
void DialogueTextPanel::FinishLine() {}
void DialogueTextPanel::SetPortraits(const DialougePiece& /*piece*/) {}
