// The dialogue box: typing at 32 characters a second, tap to finish and to
// advance, after-actions that run once the box has closed, the move lock, the
// end mark's blink, portraits and the fade cover.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../StagePlayTestWorld.h"
#include "engine/motion/motion_fx.h"
#include "engine/ui/text.h"
#include "stage/dialogue/DialougeStatic.h"

namespace {

class DialogueTest : public StagePlayTestWorld {
 protected:
  const std::string& Shown() { return dialogue->myText->text; }
  bool Typing() { return dialogue->dialogueTextPanelState == DialogueTextPanel::DialogueTextPanelState::Playing; }
  bool EndMark() { return dialogue->dialogueEndObj->ActiveSelf(); }
};

TEST(DialogueText, TheUntypedTailIsKeptTransparent) {
  const std::string open = "<color=#00000000>", close = "</color>";
  EXPECT_EQ(DialogueTextPanel::TypedText("Hello", 2, open, close), "He<color=#00000000>llo</color>");
  EXPECT_EQ(DialogueTextPanel::TypedText("Hello", 0, open, close), "<color=#00000000>Hello</color>");
  EXPECT_EQ(DialogueTextPanel::TypedText("안녕", 1, open, close), "안<color=#00000000>녕</color>");
  // Counted in 16-bit units: a character outside the basic plane takes two.
  EXPECT_EQ(DialogueTextPanel::Utf16Length("a\xF0\x9F\x98\x80"), 3);
  EXPECT_EQ(DialogueTextPanel::TypedText("a\xF0\x9F\x98\x80", 2, open, close), "a<color=#00000000>\xF0\x9F\x98\x80</color>");
}

// The line is laid out whole while it types: a word that will not fit starts
// on the next line from its first letter, never jumping there half typed.
TEST_F(DialogueTest, WordsKeepTheirLinesWhileTheLineTypes) {
  rt::Text* text = MakeObj("Typed")->AddComponent<rt::Text>();
  text->fontSize = 8;
  // The words of each line of a layout, spaces left out.
  auto linesOf = [text](const std::string& s, float width) {
    text->SetText(s);
    rt::TextLayout layout = text->LayoutFor({width, 200});
    std::vector<std::pair<float, std::string>> lines;
    for (const rt::TextRunLayout& run : layout.runs) {
      if (lines.empty() || std::abs(lines.back().first - run.box.y) > 0.01f) lines.push_back({run.box.y, ""});
      for (char ch : run.text)
        if (ch != ' ') lines.back().second += ch;
    }
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.second);
    return out;
  };
  const std::string open = "<color=#00000000>", close = "</color>";
  for (const char* line : {"You got a coconut milk carton from the vending machine, ice cold.",
                           "A key fell down there. Too narrow for fingers: something thin might reach it.",
                           "열쇠가 틈새로 떨어졌다. 손가락은 들어가지 않는다."}) {
    for (float width : {60.0f, 97.0f, 143.0f}) {
      SCOPED_TRACE(std::string(line) + " @" + std::to_string(width));
      std::vector<std::string> whole = linesOf(line, width);
      ASSERT_GT(whole.size(), 1u);
      int length = DialogueTextPanel::Utf16Length(line);
      for (int n = 0; n <= length; ++n) {
        std::vector<std::string> typed = linesOf(DialogueTextPanel::TypedText(line, n, open, close), width);
        ASSERT_EQ(typed, whole) << "typed " << n;
      }
    }
  }
}

TEST_F(DialogueTest, AFortyCharacterLineEndsTypingAtFortyOneThirtySeconds) {
  DialougeStatic::PlayThis(Lines({"line40"}), nullptr, false);
  ASSERT_TRUE(dialogue->isDialogueOn);
  ASSERT_TRUE(Typing());
  // Started outside a frame, so the first step added no time. Past 1.25 s (76
  // frames) every character shows but typing goes on; it ends at the first
  // frame whose summed time reaches 41/32 s: frame 77 (1.2833 s).
  int frames = 0;
  while (Typing() && frames < 200) {
    Frame();
    ++frames;
    if (frames == 76) {
      EXPECT_EQ(Shown(), "0123456789012345678901234567890123456789<color=#00000000></color>");
      EXPECT_TRUE(Typing());
    }
  }
  EXPECT_EQ(frames, 77);
  EXPECT_EQ(Shown(), "0123456789012345678901234567890123456789");
  EXPECT_TRUE(EndMark());
  Seconds(0.5);
  EXPECT_FALSE(EndMark()) << "the end mark flips every 0.5 s";
  Seconds(0.5);
  EXPECT_TRUE(EndMark());
}

TEST_F(DialogueTest, ATapFinishesTheLineAndTheNextTapMovesOn) {
  int after = 0;
  DialougeStatic::PlayThis(Lines({"lineA", "lineB"}), [&] { ++after; }, true);
  Frames(3);
  EXPECT_NE(Shown(), "First line.");
  dialogue->TouchThis();
  EXPECT_EQ(Shown(), "First line.");
  EXPECT_FALSE(Typing());
  EXPECT_TRUE(EndMark());
  dialogue->TouchThis();
  EXPECT_EQ(dialogue->dialogueIndex, 1);
  EXPECT_TRUE(Typing());
  EXPECT_FALSE(EndMark());
  Seconds(1);
  dialogue->TouchThis();
  EXPECT_FALSE(dialogue->isDialogueOn);
  EXPECT_FALSE(dialogue->gameObject()->ActiveSelf());
  EXPECT_EQ(after, 1);
  dialogue->TouchThis();  // closed: nothing
  EXPECT_EQ(after, 1);
}

TEST_F(DialogueTest, TheMoveLockIsHeldOnlyWhenAsked) {
  DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, false);
  EXPECT_FALSE(HeroLocked("dialougeMoveLock"));
  dialogue->DialogueOff();
  DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true);
  EXPECT_TRUE(HeroLocked("dialougeMoveLock"));
  dialogue->TouchThis();
  dialogue->TouchThis();
  EXPECT_FALSE(HeroLocked("dialougeMoveLock"));
}

TEST_F(DialogueTest, ADialogueStartedFromAnAfterActionStaysOpen) {
  bool lockedDuringAfter = true;
  DialougeStatic::PlayThis(
      Lines({"lineA"}),
      [&] {
        lockedDuringAfter = HeroLocked("dialougeMoveLock");
        DialougeStatic::PlayThis(Lines({"lineC"}), nullptr, true);
      },
      true);
  dialogue->TouchThis();
  dialogue->TouchThis();
  EXPECT_FALSE(lockedDuringAfter) << "the first box closed before its after-action ran";
  EXPECT_TRUE(dialogue->isDialogueOn);
  EXPECT_TRUE(dialogue->gameObject()->ActiveSelf());
  EXPECT_TRUE(HeroLocked("dialougeMoveLock"));
  Seconds(1);
  EXPECT_EQ(Shown(), "Third line.");
  dialogue->TouchThis();
  EXPECT_FALSE(dialogue->isDialogueOn);
  EXPECT_FALSE(HeroLocked("dialougeMoveLock"));
}

TEST_F(DialogueTest, StartingOverAnOpenDialogueLeavesNoReasonBehind) {
  DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true);
  DialougeStatic::PlayThis(Lines({"lineB"}), nullptr, false);
  EXPECT_FALSE(HeroLocked("dialougeMoveLock"));
  Seconds(1);
  dialogue->TouchThis();
  EXPECT_FALSE(dialogue->isDialogueOn);
  EXPECT_FALSE(HeroLocked("dialougeMoveLock"));
}

// A line played while one that someone waits on is open (a hands-up holds the
// hero until its "You got" line is read) waits its turn: replacing it dropped
// that wait, and the hero stayed locked for good. A line nobody waits on is
// still replaced.
TEST_F(DialogueTest, ALinePlayedOverOneWaitedOnShowsAfterIt) {
  int firstDone = 0, secondDone = 0;
  DialougeStatic::PlayThis(Lines({"lineA"}), [&] { ++firstDone; }, true);
  DialougeStatic::PlayThis(Lines({"lineB"}), [&] { ++secondDone; }, true);
  Seconds(1);
  EXPECT_EQ(Shown(), "First line.");
  dialogue->TouchThis();
  EXPECT_EQ(firstDone, 1);
  ASSERT_TRUE(dialogue->isDialogueOn) << "the waiting line follows";
  EXPECT_TRUE(HeroLocked("dialougeMoveLock"));
  Seconds(1);
  EXPECT_EQ(Shown(), "Second line.");
  dialogue->TouchThis();
  EXPECT_EQ(secondDone, 1);
  EXPECT_FALSE(dialogue->isDialogueOn);
  EXPECT_FALSE(HeroLocked("dialougeMoveLock"));

  // An after-action's own line goes before the waiting one.
  DialougeStatic::PlayThis(Lines({"lineA"}), [&] { DialougeStatic::PlayThis(Lines({"lineC"}), nullptr, true); }, true);
  DialougeStatic::PlayThis(Lines({"lineB"}), nullptr, true);
  Seconds(1);
  dialogue->TouchThis();
  Seconds(1);
  EXPECT_EQ(Shown(), "Third line.");
  dialogue->TouchThis();
  Seconds(1);
  EXPECT_EQ(Shown(), "Second line.");
  dialogue->TouchThis();
  EXPECT_FALSE(dialogue->isDialogueOn);

  DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true);
  DialougeStatic::PlayThis(Lines({"lineB"}), nullptr, true);
  Seconds(1);
  EXPECT_EQ(Shown(), "Second line.");
  dialogue->TouchThis();
  EXPECT_FALSE(dialogue->isDialogueOn);
}

TEST_F(DialogueTest, PortraitFramesGrowWithTheirCount) {
  DialogueSet2 set = Lines({"lineA", "lineB", "lineC"});
  auto pic = std::make_shared<rt::Sprite>();
  set.dialougePieces[0].multiplePotrait = true;
  set.dialougePieces[0].potraitImgs = {pic, pic, pic};
  set.dialougePieces[1].potraitImg = pic;
  DialougeStatic::PlayThis(set, nullptr, false);
  EXPECT_TRUE(dialogue->portraitObj->ActiveSelf());
  EXPECT_FLOAT_EQ(dialogue->portraitBaseTrf->sizeDelta.x, 63);
  EXPECT_FLOAT_EQ(dialogue->portraitCoverTrf->sizeDelta.y, 23);
  dialogue->TouchThis();
  dialogue->TouchThis();
  EXPECT_FLOAT_EQ(dialogue->portraitBaseTrf->sizeDelta.x, 27);
  EXPECT_FALSE(dialogue->portraitImgs[2]->gameObject()->ActiveSelf()) << "the row is put away";
  dialogue->TouchThis();
  dialogue->TouchThis();
  EXPECT_FALSE(dialogue->portraitObj->ActiveSelf());
}

TEST_F(DialogueTest, AFadeOutRightAfterAFadeInKeepsTheCover) {
  dialogue->dialogueFadeImg = MakeObj("Fade", ui->gameObject(), false)->AddComponent<rt::Image>();
  dialogue->DialougeFadeOutIns();
  EXPECT_FLOAT_EQ(dialogue->dialogueFadeImg->color.a, 1);
  dialogue->DialougeFadeIn(0.3f);
  dialogue->DialougeFadeOut(0.3f);
  Seconds(0.6);
  EXPECT_TRUE(dialogue->dialogueFadeImg->gameObject()->ActiveSelf());
  dialogue->DialougeFadeIn(0.3f);
  Seconds(0.6);
  EXPECT_FALSE(dialogue->dialogueFadeImg->gameObject()->ActiveSelf());
}

}  // namespace
