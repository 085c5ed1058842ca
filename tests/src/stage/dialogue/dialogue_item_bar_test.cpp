// A press on the item bar while a line is open: the line moves on as with any
// tap, and the slot under the press takes it too, unless it is the held item's
// (the box hides the frame on it); a cover over the bar keeps it.
// A press on the pause button closes the line and opens the pause panel at once.
// A press on the line itself while it types shows it whole and keeps it open.
// A press on a thing in the room that closes the line also taps it; bare floor
// only closes the line. So does a press on an open close-up's part: the part
// takes the press and its release as a fresh tap would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../StagePlayTestWorld.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_raycast.h"
#include "stage/actions/TapAnswer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventResetButton.h"
#include "stage/popups/PopEventSwitch.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/ButtonObject.h"
#include "stage/touch/TouchThing.h"

namespace {

class DialogueItemBarTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    rt::Input::EnsureSystem();
    rt::EventSystem::Reset();
    rt::EventSystem::SetEnabled(true);
    rt::Input::SetWindowSize(180, 320);
    rt::UsePhysicsWorldRaycast();
    rt::UiSystem::EnsureSystems();
    canvas = MakeObj("Canvas");
    canvas->AddComponent<rt::RectTransform>();
    canvas->AddComponent<rt::Canvas>();
    // The bar: one slot at the bottom left, and its frame over it.
    rt::GameObject* bar = At(canvas, "Bar", {0, 290, 180, 30});
    bar->AddComponent<ItemUI>();
    rt::GameObject* slotObj = At(bar, "Slot", {0, 0, 30, 30});
    slotObj->AddComponent<rt::Image>();
    slot = slotObj->AddComponent<ItemSlot>();
    slot->myIndex = 0;
    At(bar, "Frame", {0, 0, 30, 30})->AddComponent<rt::Image>();
    pause = At(canvas, "Pause", {0, 0, 30, 30});
    pause->AddComponent<rt::Image>();
    ui->pauseButton = pause;
    cover = At(canvas, "Cover", {0, 0, 180, 320});
    cover->AddComponent<rt::Image>();
    cover->SetActive(false);
    // The dialogue on top, with its full-screen tap zone.
    rt::GameObject* box = At(canvas, "Box", {0, 0, 180, 320});
    panel = box->AddComponent<DialogueTextPanel>();
    panel->myText = MakeObj("Text", box)->AddComponent<rt::Text>();
    At(box, "TapZone", {0, 0, 180, 320})->AddComponent<rt::Image>();
    ui->dialogueTextPanel = panel;
    items->AddItemToHero(Kind(0), true);
    Frame();
  }
  void TearDown() override {
    rt::EventSystem::SetWorldRaycast(nullptr);
    StagePlayTestWorld::TearDown();
  }
  rt::GameObject* At(rt::GameObject* parent, const std::string& name, rt::Rect pa) {
    rt::GameObject* go = MakeObj(name, parent);
    auto* r = go->AddComponent<rt::RectTransform>();
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->sizeDelta = {pa.w, pa.h};
    r->anchoredPosition = {pa.x, -pa.y};
    return go;
  }
  void PressSlot() {
    rt::Input::InjectTap({15, 305});
    Frames(2);
  }
  rt::GameObject* canvas = nullptr;
  rt::GameObject* cover = nullptr;
  rt::GameObject* pause = nullptr;
  ItemSlot* slot = nullptr;
  DialogueTextPanel* panel = nullptr;
};

TEST_F(DialogueItemBarTest, APressOnASlotMovesTheLineOnAndTakesTheSlot) {
  DialougeStatic::PlayThis(Lines({"lineA", "lineB"}), nullptr, false);
  Frame();
  ASSERT_EQ(panel->dialogueTextPanelState, DialogueTextPanel::DialogueTextPanelState::Playing);
  PressSlot();  // typing: the line completes, and the item is held
  EXPECT_EQ(panel->dialogueTextPanelState, DialogueTextPanel::DialogueTextPanelState::Stop);
  EXPECT_EQ(ItemManager::HeldItem(), Kind(0));
  EXPECT_EQ(panel->dialogueIndex, 0);
  // The box hides the bar's frame: a press on the held item's slot only
  // moves the line on (after a refused use, the player taps the slot to take
  // up the item they cannot see is still held).
  PressSlot();
  EXPECT_EQ(panel->dialogueIndex, 1);
  EXPECT_EQ(ItemManager::HeldItem(), Kind(0));
  Frames(100);
  PressSlot();
  EXPECT_FALSE(panel->isDialogueOn);
  EXPECT_EQ(ItemManager::HeldItem(), Kind(0)) << "the bar shows it held once the line is gone";
}

TEST_F(DialogueItemBarTest, ACoverOverTheBarOrAPressElsewhereLeavesTheSlot) {
  DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, false);
  Frame();
  rt::Input::InjectTap({90, 100});
  Frames(2);
  EXPECT_EQ(ItemManager::HeldItem(), nullptr);
  EXPECT_EQ(panel->dialogueTextPanelState, DialogueTextPanel::DialogueTextPanelState::Stop);
  cover->SetActive(true);
  Frames(100);
  PressSlot();
  EXPECT_FALSE(panel->isDialogueOn);
  EXPECT_EQ(ItemManager::HeldItem(), nullptr);
}

TEST_F(DialogueItemBarTest, APressOnTheLineWhileItTypesShowsItWholeAndKeepsItOpen) {
  DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, false);
  Frame();
  ASSERT_EQ(panel->dialogueTextPanelState, DialogueTextPanel::DialogueTextPanelState::Playing);
  rt::Input::InjectTap({90, 200});
  Frames(2);
  EXPECT_TRUE(panel->isDialogueOn) << "the first tap only finishes the typing";
  EXPECT_EQ(panel->dialogueTextPanelState, DialogueTextPanel::DialogueTextPanelState::Stop);
  EXPECT_EQ(panel->myText->GetText(), panel->targetString) << "the whole line shows";
  rt::Input::InjectTap({90, 200});
  Frames(2);
  EXPECT_FALSE(panel->isDialogueOn);
}

TEST_F(DialogueItemBarTest, OnePressOnThePauseButtonClosesTheLineAndPauses) {
  struct Case {
    const char* name;
    int framesTyped;  // 0: still typing when pressed; else long enough to finish
    bool locked;
  };
  for (const Case& c : {Case{"while typing", 0, false}, Case{"line shown whole", 200, false},
                        Case{"pause locked by a sequence", 0, true}}) {
    SCOPED_TRACE(c.name);
    ui->PausePanelOff(false);
    ui->pauseButtonLockReason.ClearLockReasons();
    if (c.locked) ui->pauseButtonLockReason.AddLockReason("sequence");
    int afters = 0;
    DialougeStatic::PlayThis(Lines({"lineA"}), [&afters] { ++afters; }, false);
    Frames(1 + c.framesTyped);
    rt::Input::InjectTap({15, 15});
    Frames(2);
    if (c.locked) {
      EXPECT_FALSE(ui->isPausePanelOn);
      EXPECT_TRUE(panel->isDialogueOn) << "a locked button is no button: the press only finishes the line";
      panel->DialogueOff();
    } else {
      EXPECT_TRUE(ui->isPausePanelOn);
      EXPECT_FALSE(panel->isDialogueOn);
      EXPECT_EQ(afters, 1) << "the line closes the way a tap would close it";
    }
  }
  ui->pauseButtonLockReason.ClearLockReasons();
}

// A line already read is closed by a press on the room, and a press on a
// thing there also taps it; a press on bare floor only closes the line (the
// hero does not walk off); a press that only finishes the typing or moves on
// to a further line, a press on the line's own box, or a press whose closing
// opened something else acts on nothing.
TEST_F(DialogueItemBarTest, APressOnAThingThatClosesTheLineAlsoTapsIt) {
  rt::GameObject* tcObj = MakeObj("TouchController");
  auto* tc = tcObj->AddComponent<TouchController>();
  tc->isOn = true;
  tc->useNotFilter = true;
  // The line's box at the bottom, under the screen-wide tap zone's press.
  At(panel->gameObject(), "Band", {0, 256, 180, 64})->AddComponent<rt::Image>();
  // A thing in the room at the middle of the screen.
  rt::GameObject* thingObj = MakeObj("Thing");
  thingObj->SetLayer(rt::Layers::Register("Touch"));
  thingObj->transform.SetPosition(rt::Vec3(rt::Input::PlayAreaToWorld({90, 120})));
  thingObj->AddComponent<rt::BoxCollider2D>()->size = {18, 18};
  int taps = 0;
  thingObj->AddComponent<TouchThing>()->myVector3Event.AddListener([&taps](rt::Vec3) { ++taps; });
  PopEvent* pop = MakeObj("Pop")->AddComponent<PopEvent>();
  Frame();

  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool moveLock;
    int framesTyped;  // 0: still typing when pressed
    rt::Vec2 press;
    bool opensPopUp;  // the line's after-action opens a close-up
    bool lineOpenAfter;
    int tapsOnThing;
  };
  const rt::Vec2 onThing{90, 120};
  const rt::Vec2 onFloor{40, 180};
  const Case cases[] = {
      {"read, press on bare floor", {"lineA"}, false, 200, onFloor, false, false, 0},
      {"read, line held the hero, press on bare floor", {"lineA"}, true, 200, onFloor, false, false, 0},
      {"read, press just beside a thing", {"lineA"}, false, 200, {90, 132}, false, false, 1},
      {"read, press on a thing", {"lineA"}, false, 200, onThing, false, false, 1},
      {"read, line held the hero", {"lineA"}, true, 200, onThing, false, false, 1},
      {"still typing", {"lineA"}, true, 0, onThing, false, true, 0},
      {"a further line follows", {"lineA", "lineB"}, true, 200, onThing, false, true, 0},
      {"press on the line's box", {"lineA"}, true, 200, {90, 290}, false, false, 0},
      {"closing opens a close-up", {"lineA"}, true, 200, onThing, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps = 0;
    mover->lastTargetPosition = {-999, -999};
    if (ui->GetTopPopEvent()) ui->PopOff(ui->GetTopPopEvent());
    std::function<void()> after;
    if (c.opensPopUp) after = [pop] { pop->PopOn(); };
    DialougeStatic::PlayThis(Lines(c.lines), after, c.moveLock);
    Frames(1 + c.framesTyped);
    rt::Input::InjectTap(c.press);
    Frames(2);
    EXPECT_EQ(panel->isDialogueOn, c.lineOpenAfter);
    EXPECT_EQ(taps, c.tapsOnThing);
    EXPECT_FALSE(mover->isMoving) << "a press that closes a line walks no one";
    EXPECT_EQ(mover->lastTargetPosition, (rt::Vec2{-999, -999}));
    panel->DialogueOff();
  }
  if (ui->GetTopPopEvent()) ui->PopOff(ui->GetTopPopEvent());
}

// A close-up's line that says "press C" is closed by pressing C: that press
// also presses the reset button, once the line is read and is the last one;
// a disabled button, or a press that only moves the line on, presses nothing.
TEST_F(DialogueItemBarTest, APressOnACloseUpsResetButtonThatClosesTheLineAlsoPressesIt) {
  At(panel->gameObject(), "Band", {0, 256, 180, 64})->AddComponent<rt::Image>();
  rt::GameObject* popObj = MakeObj("ShakerPop");
  PopEvent* pop = popObj->AddComponent<PopEvent>();
  rt::GameObject* button = MakeObj("ResetButton", popObj);
  button->AddComponent<rt::BoxCollider2D>()->size = {14, 14};
  auto* reset = button->AddComponent<PopEventResetButton>();
  int resets = 0;
  reset->clickEvent.AddListener([&resets] { ++resets; });
  pop->PopOn();
  button->transform.SetPosition(rt::Vec3(rt::Input::PlayAreaToWorld({36, 166})));  // where the open close-up shows it
  Frame();
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool enabled;
    rt::Vec2 press;
    bool lineOpenAfter;
    int resets;
  };
  const Case cases[] = {
      {"the last line, press on the button", {"lineA"}, true, {36, 166}, false, 1},
      {"a further line follows", {"lineA", "lineB"}, true, {36, 166}, true, 0},
      {"the button disabled", {"lineA"}, false, {36, 166}, false, 0},
      {"press beside the close-up's button", {"lineA"}, true, {120, 120}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resets = 0;
    reset->SetActive(c.enabled);
    DialougeStatic::PlayThis(Lines(c.lines), nullptr, true);
    Frames(200);
    rt::Input::InjectTap(c.press);
    Frames(2);
    EXPECT_EQ(panel->isDialogueOn, c.lineOpenAfter);
    EXPECT_EQ(resets, c.resets);
    panel->DialogueOff();
  }
  if (ui->GetTopPopEvent()) ui->PopOff(ui->GetTopPopEvent());
}

// A press on a close-up's part that closes the line read over it also presses
// the part (the pencil case's eraser while the pencil's line was open): once
// the line was the last one and is read; not while it types or moves on to a
// further line, not on the line's own box, not when the closing opened another
// close-up, and not on the close-up's bare background.
TEST_F(DialogueItemBarTest, APressOnACloseUpsPartThatClosesTheLineAlsoPressesIt) {
  At(panel->gameObject(), "Band", {0, 256, 180, 64})->AddComponent<rt::Image>();
  rt::GameObject* popObj = MakeObj("CasePop");
  PopEvent* pop = popObj->AddComponent<PopEvent>();
  rt::GameObject* back = MakeObj("Back", popObj);
  back->AddComponent<rt::BoxCollider2D>()->size = {160, 160};
  back->AddComponent<rt::SpriteRenderer>()->sortingOrder = 0;
  rt::GameObject* part = MakeObj("Eraser", popObj);
  part->AddComponent<rt::BoxCollider2D>()->size = {14, 14};
  part->AddComponent<rt::SpriteRenderer>()->sortingOrder = 1;  // drawn over the background
  auto* sw = part->AddComponent<PopEventSwitch>();
  int presses = 0;
  sw->onEvent.AddListener([&presses](bool) { ++presses; });
  PopEvent* other = MakeObj("OtherPop")->AddComponent<PopEvent>();
  pop->PopOn();
  back->transform.SetPosition(rt::Vec3(rt::Input::PlayAreaToWorld({90, 160})));
  part->transform.SetPosition(rt::Vec3(rt::Input::PlayAreaToWorld({60, 150})));
  Frame();
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int framesTyped;  // 0: still typing when pressed
    rt::Vec2 press;
    bool opensPopUp;
    bool lineOpenAfter;
    int presses;
  };
  const rt::Vec2 onPart{60, 150};
  const Case cases[] = {
      {"the last line, read", {"lineA"}, 200, onPart, false, false, 1},
      {"still typing", {"lineA"}, 0, onPart, false, true, 0},
      {"a further line follows", {"lineA", "lineB"}, 200, onPart, false, true, 0},
      {"press on the line's box", {"lineA"}, 200, {60, 290}, false, false, 0},
      {"closing opens another close-up", {"lineA"}, 200, onPart, true, false, 0},
      {"press on the close-up's background", {"lineA"}, 200, {120, 120}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presses = 0;
    sw->isSwitchOn.SetValue(false);
    if (ui->GetTopPopEvent() == other) ui->PopOff(other);
    std::function<void()> after;
    if (c.opensPopUp) after = [other] { other->PopOn(); };
    DialougeStatic::PlayThis(Lines(c.lines), after, true);
    Frames(1 + c.framesTyped);
    rt::Input::InjectTap(c.press);
    Frames(2);
    EXPECT_EQ(panel->isDialogueOn, c.lineOpenAfter);
    EXPECT_EQ(presses, c.presses);
    EXPECT_FALSE(mover->isMoving) << "a press that closes a line walks no one";
    panel->DialogueOff();
  }
  while (ui->GetTopPopEvent()) ui->PopOff(ui->GetTopPopEvent());
}

// The press a closing line hands on to a close-up's part is watched as a
// fresh press would be: an item used on a part that looks at it and does
// nothing gets the fallback line; a part that answers, or one of the
// close-up's own buttons, gets none.
TEST_F(DialogueItemBarTest, APressHandedOnToACloseUpsPartIsWatchedForAnAnswer) {
  TapAnswer::InstallPressWatcher();
  rt::GameObject* popObj = MakeObj("SlotPop");
  PopEvent* pop = popObj->AddComponent<PopEvent>();
  rt::GameObject* part = MakeObj("Socket", popObj);
  part->AddComponent<rt::BoxCollider2D>()->size = {14, 14};
  part->AddComponent<rt::SpriteRenderer>();
  auto* button = part->AddComponent<ButtonObject>();
  struct Case {
    const char* name;
    bool looksAtItem;
    bool answers;
    bool fallback;
  };
  const Case cases[] = {
      {"looks at the item and does nothing", true, false, true},
      {"looks at the item and answers with a line", true, true, false},
      {"a button that never looks at the item", false, false, false},
  };
  pop->PopOn();
  part->transform.SetPosition(rt::Vec3(rt::Input::PlayAreaToWorld({60, 150})));
  items->SetEquipIndex(0, true, false);
  ASSERT_EQ(ItemManager::HeldItem(), Kind(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    int clicks = 0;
    button->clickEvent.RemoveAllListeners();
    button->clickEvent.AddListener([&clicks, c] {
      ++clicks;
      if (c.looksAtItem) (void)ItemManager::HeldItem();
      if (c.answers) DialougeStatic::PlayThis(Lines({"socketLine"}), nullptr, true);
    });
    DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true);
    Frames(200);
    uint64_t shown = TapAnswer::ShownCount();
    rt::Input::InjectTap({60, 150});
    Frames(2);
    EXPECT_EQ(clicks, 1) << "the closing line hands the press on";
    Seconds(0.6);
    EXPECT_EQ(TapAnswer::ShownCount() - shown, c.fallback ? 1u : 0u);
    bool noUse = panel->isDialogueOn && panel->nowDialogueSet.Count() > 0 &&
                 panel->nowDialogueSet.dialougePieces[0].locale_str.entry == TapAnswer::kItemNoUseKey;
    EXPECT_EQ(noUse, c.fallback);
    EXPECT_EQ(ItemManager::HeldItem(), Kind(0));
    panel->DialogueOff();
    Frames(2);
  }
  rt::EventSystem::SetPressWatcher(nullptr);
  while (ui->GetTopPopEvent()) ui->PopOff(ui->GetTopPopEvent());
}

}  // namespace
