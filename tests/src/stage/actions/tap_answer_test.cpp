// The fallback answer to taps nothing answered: room objects with and without
// an item in hand, actions that answer in every way a player could notice,
// taps during locks, repeated taps, and items used on close-up parts. Also a
// tap on a close-up held up by a short lock: kept and pressed once it lifts.
#include <functional>
#include <string>

#include "../StagePlayTestWorld.h"
#include "core/MyExtensions.h"
#include "engine/input/input.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_raycast.h"
#include "stage/nav/NavHost.h"
#include "stage/actions/EventAction.h"
#include "stage/actions/EventActionDialogue.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/actions/EventActionPort.h"
#include "stage/actions/EventActionSideDoor.h"
#include "stage/actions/EventObject.h"
#include "stage/layout/RoomInformation.h"
#include "stage/actions/TapAnswer.h"
#include "stage/hud/BlockedTapKeeper.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stage/touch/ButtonObject.h"

// An action whose behaviour each test picks.
class TapScriptedAction : public EventAction {
  RT_COMPONENT(TapScriptedAction)
 public:
  std::function<void(TapScriptedAction&)> does;
  int runs = 0;
  void StartEventAction() override {
    ++runs;
    if (does) does(*this);
  }
};

// Sounds a clip a few frames after it is asked to: an answer that comes late.
class TapLateSound : public rt::Component {
  RT_COMPONENT(TapLateSound)
 public:
  int framesLeft = -1;
  void Update() override {
    if (framesLeft < 0) return;
    if (framesLeft-- == 0) UIManager::PlayCommonSound(&SoundManager::tapClip);
  }
};

RT_REGISTER(TapScriptedAction) { b.Base<EventAction>(); }
RT_REGISTER(TapLateSound) {}

namespace {

class TapAnswerTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    TapAnswer::Cancel();
    mover->Teleport(rt::Vec2i{0, 0}, false);
    Frame();
    shownBefore = TapAnswer::ShownCount();
  }
  // A thing on the tile above the hero, usable from where the hero stands.
  EventObject* Thing(std::function<void(TapScriptedAction&)> does) {
    rt::GameObject* go = MakeObj("Thing");
    go->transform.SetPosition(rt::Vec3(MyExtensions::GetTilePositionToWorldPosition({0, 1})));
    go->AddComponent<rt::SpriteRenderer>();
    auto* eo = go->AddComponent<EventObject>();
    eo->eventGetPivots = {{0, -1}};
    action = go->AddComponent<TapScriptedAction>();
    action->does = std::move(does);
    return eo;
  }
  uint64_t Shown() const { return TapAnswer::ShownCount() - shownBefore; }
  // The entry of the line on the dialogue box, or "" when it is closed.
  std::string LineOnBox() const {
    if (!dialogue->isDialogueOn || dialogue->nowDialogueSet.Count() == 0) return "";
    return dialogue->nowDialogueSet.dialougePieces[0].locale_str.entry;
  }
  TapScriptedAction* action = nullptr;
  uint64_t shownBefore = 0;
};

TEST_F(TapAnswerTest, ASilentTapGetsOneLineAndTheItemStaysHeld) {
  struct Case {
    const char* name;
    bool holdItem;
    const char* line;
  };
  for (const Case& c : {Case{"bare hand", false, TapAnswer::kNothingKey},
                        Case{"item in hand", true, TapAnswer::kItemNoUseKey}}) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    dialogue->DialogueOff();
    items->ClearItems();
    if (c.holdItem) Hold(Kind(0));
    uint64_t before = Shown();
    int errors = Starts(sm->errorClip);
    EventObject* eo = Thing(nullptr);
    eo->TouchThis({});
    EXPECT_EQ(action->runs, 1);
    Frames(5);
    EXPECT_EQ(Shown(), before) << "the line waits a moment for the game's own answer";
    EXPECT_TRUE(TapAnswer::Pending());
    Seconds(0.4);
    EXPECT_EQ(Shown(), before + 1);
    EXPECT_FALSE(TapAnswer::Pending());
    EXPECT_EQ(LineOnBox(), c.line);
    EXPECT_EQ(Starts(sm->errorClip) - errors, c.holdItem ? 1 : 0);
    if (c.holdItem) {
      EXPECT_EQ(ItemManager::HeldItem(), Kind(0));
    }
    Seconds(1);
    EXPECT_EQ(Shown(), before + 1) << "never a second time";
    eo->gameObject()->SetActive(false);
  }
}

TEST_F(TapAnswerTest, AnActionThatAnswersGetsNoExtraLine) {
  rt::SpritePtr other = std::make_shared<rt::Sprite>();
  struct Case {
    const char* name;
    std::function<void(TapScriptedAction&)> does;
  };
  Case cases[] = {
      {"says a line", [](TapScriptedAction&) { DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true); }},
      {"takes the item", [this](TapScriptedAction&) { items->RemoveEquipItem(); }},
      {"sounds", [](TapScriptedAction&) { UIManager::PlayCommonSound(&SoundManager::errorClip); }},
      {"changes its picture",
       [other](TapScriptedAction& a) { a.gameObject()->GetComponent<rt::SpriteRenderer>()->sprite = other; }},
      {"hides something elsewhere", [this](TapScriptedAction&) { itemVisual->SetActive(!itemVisual->ActiveSelf()); }},
      {"starts a tween",
       [](TapScriptedAction& a) { rt::DOMove(a.gameObject(), rt::Vec3{0, 40, 0}, 0.5f); }},
      {"starts a routine", [](TapScriptedAction& a) { a.StartRoutine([]() -> rt::Routine { co_await rt::Seconds(1); }()); }},
      {"takes a lock", [this](TapScriptedAction&) { ui->AddAllLockReason("scene"); }},
      {"walks the hero off", [this](TapScriptedAction&) { mover->isMoving = true; }},
      {"answers a few frames later",
       [](TapScriptedAction& a) { a.gameObject()->GetComponent<TapLateSound>()->framesLeft = 4; }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    dialogue->DialogueOff();
    ui->ClearAllLockReasons();
    mover->MoveOff(false);
    mover->isMoving = false;
    mover->Teleport(rt::Vec2i{0, 0}, false);
    items->ClearItems();
    Hold(Kind(1));
    uint64_t before = Shown();
    EventObject* eo = Thing(c.does);
    eo->gameObject()->AddComponent<TapLateSound>();
    eo->TouchThis({});
    EXPECT_EQ(action->runs, 1);
    Seconds(0.6);
    EXPECT_EQ(Shown(), before);
    eo->gameObject()->SetActive(false);
  }
}

TEST_F(TapAnswerTest, ATapDuringALockOrALineGetsNoFallback) {
  struct Case {
    const char* name;
    std::function<void()> lock;
  };
  Case cases[] = {
      {"hero held by a sequence", [this] { mover->moveLockReason.AddLockReason("cutscene"); }},
      {"screen locked", [this] { ui->AddAllLockReason("scene"); }},
      {"line open", [this] { DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, false); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    dialogue->DialogueOff();
    ui->ClearAllLockReasons();
    mover->moveLockReason.ClearLockReasons();
    Hold(Kind(2));
    c.lock();
    uint64_t before = Shown();
    EventObject* eo = Thing(nullptr);
    eo->TouchThis({});
    Seconds(0.6);
    EXPECT_EQ(Shown(), before);
    EXPECT_FALSE(TapAnswer::Pending());
    eo->gameObject()->SetActive(false);
  }
}

TEST_F(TapAnswerTest, TapsInQuickSuccessionGetOneLine) {
  EventObject* eo = Thing(nullptr);
  eo->TouchThis({});
  Seconds(0.1);
  eo->TouchThis({});
  Seconds(0.1);
  eo->TouchThis({});
  Seconds(1);
  EXPECT_EQ(action->runs, 3);
  EXPECT_EQ(Shown(), 1u);
}

// A thing busy with its answer (a bubble over a head) ignores taps until it is
// done: those taps are not silent ones. Once it is long over, they are.
TEST_F(TapAnswerTest, ATapWhileTheLastAnswerStillPlaysIsNotSilent) {
  EventObject* eo = Thing([](TapScriptedAction& a) {
    if (a.runs == 1) UIManager::PlayCommonSound(&SoundManager::tapClip);
  });
  eo->TouchThis({});
  Seconds(0.5);
  eo->TouchThis({});
  Seconds(0.5);
  EXPECT_EQ(action->runs, 2);
  EXPECT_EQ(Shown(), 0u);
  Seconds(2);
  eo->TouchThis({});
  Seconds(0.5);
  EXPECT_EQ(Shown(), 1u);
}

// The same silent thing tapped from afar: the hero walks there, and the line
// comes on arrival (his stopping there is no answer).
TEST_F(TapAnswerTest, ASilentThingTappedFromAfarAnswersOnArrival) {
  NavHost::ConfigureTiles({-6, -6}, {6, 6});
  NavHost::ScanNow();
  mover->pathAgent->speed = 54;
  for (bool holdItem : {false, true}) {
    SCOPED_TRACE(holdItem ? "item in hand" : "bare hand");
    TapAnswer::Cancel();
    dialogue->DialogueOff();
    items->ClearItems();
    if (holdItem) Hold(Kind(0));
    mover->Teleport(rt::Vec2i{3, -2}, false);
    Frame();
    uint64_t before = Shown();
    EventObject* eo = Thing(nullptr);
    eo->TouchThis({});
    for (int i = 0; i < 250 && action->runs == 0; ++i) Frame();
    ASSERT_EQ(action->runs, 1);
    EXPECT_FALSE(mover->isMoving);
    Seconds(0.4);
    EXPECT_EQ(Shown(), before + 1);
    EXPECT_EQ(LineOnBox(), holdItem ? TapAnswer::kItemNoUseKey : TapAnswer::kNothingKey);
    eo->gameObject()->SetActive(false);
  }
}

TEST_F(TapAnswerTest, ArrivingAtAThingWithNoActionSaysNothingHappens) {
  rt::GameObject* go = MakeObj("Plain");
  go->transform.SetPosition(rt::Vec3(MyExtensions::GetTilePositionToWorldPosition({0, 1})));
  auto* eo = go->AddComponent<EventObject>();
  eo->eventGetPivots = {{0, -1}};
  eo->StartEventFilter();
  Seconds(0.5);
  EXPECT_EQ(Shown(), 1u);
  EXPECT_EQ(LineOnBox(), TapAnswer::kNothingKey);
}

// An item used on a thing that only replays its description is refused;
// a use that does anything else keeps its own answer.
TEST_F(TapAnswerTest, AnItemThatOnlyGetsTheDescriptionIsRefused) {
  struct Case {
    const char* name;
    bool plainDescription;  // the thing is a plain description
    std::function<void(TapScriptedAction&, bool held)> does;
    bool refused;
    const char* lineAfter;  // on the box after the use
  };
  auto same = [](TapScriptedAction&, bool) { DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true); };
  Case cases[] = {
      {"plain description", true, nullptr, true, TapAnswer::kItemNoUseKey},
      {"the line a bare tap got", false, same, true, TapAnswer::kItemNoUseKey},
      {"the same line with a click", false,
       [](TapScriptedAction&, bool) {
         DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true);
         UIManager::PlayCommonSound(&SoundManager::tapClip);
       },
       true, TapAnswer::kItemNoUseKey},
      {"a line of its own for the item", false,
       [](TapScriptedAction&, bool held) {
         DialougeStatic::PlayThis(Lines({held ? "lineB" : "lineA"}), nullptr, true);
       },
       false, "lineB"},
      {"the same line and takes the item", false,
       [this](TapScriptedAction&, bool held) {
         DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true);
         if (held) items->RemoveEquipItem();
       },
       false, "lineA"},
      {"the same line and opens a close-up", false,
       [this](TapScriptedAction& a, bool held) {
         DialougeStatic::PlayThis(Lines({"lineA"}), nullptr, true);
         if (held) ui->PopOn(a.gameObject()->AddComponent<PopEvent>());
       },
       false, "lineA"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    TapAnswer::ForgetDescriptions();
    dialogue->DialogueOff();
    ui->ClearAllLockReasons();
    mover->moveLockReason.ClearLockReasons();
    items->ClearItems();
    uint64_t refusedBefore = TapAnswer::RefusedCount();
    rt::GameObject* go = MakeObj("Described");
    go->transform.SetPosition(rt::Vec3(MyExtensions::GetTilePositionToWorldPosition({0, 1})));
    go->AddComponent<rt::SpriteRenderer>();
    auto* eo = go->AddComponent<EventObject>();
    eo->eventGetPivots = {{0, -1}};
    if (c.plainDescription) {
      auto* d = go->AddComponent<EventActionDialogue>();
      d->dialogueSet2 = Lines({"lineA"});
      eo->eventAction = d;
    } else {
      auto* a = go->AddComponent<TapScriptedAction>();
      auto does = c.does;
      a->does = [this, does](TapScriptedAction& self) { does(self, ItemManager::HeldItem() != nullptr); };
      eo->eventAction = a;
    }
    // Bare-handed first, as a player looks before trying things.
    eo->TouchThis({});
    Seconds(0.5);
    EXPECT_EQ(LineOnBox(), "lineA");
    dialogue->DialogueOff();
    Hold(Kind(0));
    int errors = Starts(sm->errorClip);
    eo->TouchThis({});
    Seconds(0.5);
    EXPECT_EQ(TapAnswer::RefusedCount() - refusedBefore, c.refused ? 1u : 0u);
    EXPECT_EQ(LineOnBox(), c.lineAfter);
    EXPECT_EQ(Starts(sm->errorClip) - errors, c.refused ? 1 : 0);
    if (c.refused) {
      EXPECT_EQ(ItemManager::HeldItem(), Kind(0)) << "a refused item stays in hand";
    }
    if (PopEvent* top = ui->GetTopPopEvent()) ui->PopOff(top);
    go->SetActive(false);
  }
}

// A plain description shown for the first time is shown (a note's words);
// a repeat refuses the item. What a line would run when it closes (a guest
// going back to dancing) still runs.
TEST_F(TapAnswerTest, ARefusalKeepsWhatTheDescriptionRanOnClosing) {
  rt::GameObject* go = MakeObj("Plain");
  go->transform.SetPosition(rt::Vec3(MyExtensions::GetTilePositionToWorldPosition({0, 1})));
  auto* eo = go->AddComponent<EventObject>();
  eo->eventGetPivots = {{0, -1}};
  auto* d = go->AddComponent<EventActionDialogue>();
  d->dialogueSet2 = Lines({"lineA"});
  eo->eventAction = d;
  Hold(Kind(0));
  eo->TouchThis({});
  Frame();
  EXPECT_EQ(LineOnBox(), "lineA") << "never seen before: the description tells something";
  dialogue->DialogueOff();
  eo->TouchThis({});
  Frame();
  EXPECT_EQ(LineOnBox(), TapAnswer::kItemNoUseKey) << "a repeat is refused";
  Seconds(1);
  EXPECT_EQ(Shown(), 1u) << "one line only";

  // The guest's own code: the same line as bare, with an after-action.
  dialogue->DialogueOff();
  items->ClearItems();
  int resumed = 0;
  EventObject* guest = Thing([&resumed](TapScriptedAction&) {
    DialougeStatic::PlayThis(Lines({"lineG"}), [&resumed] { ++resumed; }, true);
  });
  eo->gameObject()->SetActive(false);
  guest->TouchThis({});
  Frame();
  dialogue->TouchThis();
  dialogue->TouchThis();
  EXPECT_EQ(resumed, 1);
  Hold(Kind(0));
  guest->TouchThis({});
  Frame();
  EXPECT_EQ(LineOnBox(), TapAnswer::kItemNoUseKey);
  EXPECT_EQ(resumed, 1);
  dialogue->TouchThis();
  dialogue->TouchThis();
  EXPECT_FALSE(dialogue->isDialogueOn);
  EXPECT_EQ(resumed, 2) << "the description's after-action runs after the refusal";
}

// Doors with an item in hand: a port still leads through, a shut lock door
// rattles, a side door opens its close-up. None is refused and the item
// stays in hand.
TEST_F(TapAnswerTest, ADoorTappedWithAnItemInHandAnswers) {
  auto* room = MakeObj("OtherRoom")->AddComponent<RoomInformation>();
  room->sectionInformations = {SectionInformation{}};
  rt::GameObject* farObj = MakeObj("FarPort");
  farObj->transform.SetPosition({90, 0, 0});
  auto* far = farObj->AddComponent<EventActionPort>();
  far->myRoom = room;
  struct Case {
    const char* name;
    std::function<EventAction*(rt::GameObject*)> make;
    std::function<bool()> answered;
  };
  PopEvent* doorPop = MakeObj("DoorPop")->AddComponent<PopEvent>();
  sm->woodDoorHitClip = Clip("test/doorHit");
  int rattles = 0;
  Case cases[] = {
      {"port",
       [far](rt::GameObject* go) {
         auto* port = go->AddComponent<EventActionPort>();
         port->outPort = far;
         return port;
       },
       [this] { return gm->isRoomChanging || mover->BodyPosition().x == 90; }},
      {"shut lock door",
       [this](rt::GameObject* go) {
         auto* door = go->AddComponent<EventActionLockDoor>();
         door->keyItem = Kind(1);
         return door;
       },
       [this, &rattles] { return Starts(sm->woodDoorHitClip) > rattles; }},
      {"shut side door",
       [doorPop](rt::GameObject* go) {
         auto* door = go->AddComponent<EventActionSideDoor>();
         door->cabinetDoor = go->AddComponent<CabinetDoor>();
         door->doorPopEvent = doorPop;
         return door;
       },
       [this, doorPop] { return ui->GetTopPopEvent() == doorPop; }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    dialogue->DialogueOff();
    items->ClearItems();
    Hold(Kind(0));
    rattles = Starts(sm->woodDoorHitClip);
    uint64_t refused = TapAnswer::RefusedCount();
    rt::GameObject* go = MakeObj(std::string("Door ") + c.name);
    go->transform.SetPosition(rt::Vec3(MyExtensions::GetTilePositionToWorldPosition({0, 1})));
    go->AddComponent<rt::SpriteRenderer>();
    auto* eo = go->AddComponent<EventObject>();
    eo->eventGetPivots = {{0, -1}};
    eo->eventAction = c.make(go);
    mover->Teleport(rt::Vec2i{0, 0}, false);
    eo->TouchThis({});
    Frame();
    EXPECT_TRUE(c.answered());
    Seconds(0.5);
    EXPECT_EQ(TapAnswer::RefusedCount(), refused);
    EXPECT_NE(LineOnBox(), TapAnswer::kItemNoUseKey);
    EXPECT_EQ(ItemManager::HeldItem(), Kind(0)) << "a door leaves the item in hand";
    Seconds(1);  // the room change runs out
    if (PopEvent* top = ui->GetTopPopEvent()) ui->PopOff(top);
    go->SetActive(false);
  }
}

// Close-ups: the press goes through the pointer events to a part.
class TapAnswerPopUpTest : public TapAnswerTest {
 protected:
  void SetUp() override {
    TapAnswerTest::SetUp();
    rt::Input::EnsureSystem();
    rt::EventSystem::Reset();
    rt::EventSystem::SetEnabled(true);
    rt::Input::SetWindowSize(180, 320);
    rt::Input::SetCameraMapping(nullptr, nullptr);
    rt::UsePhysicsWorldRaycast();
    TapAnswer::InstallPressWatcher();
    rt::GameObject* go = MakeObj("Pop");
    pop = go->AddComponent<PopEvent>();
    ui->PopOn(pop);
  }
  void TearDown() override {
    rt::EventSystem::SetWorldRaycast(nullptr);
    TapAnswerTest::TearDown();
  }
  rt::GameObject* Part(const std::string& name, rt::Vec3 at) {
    rt::GameObject* go = MakeObj(name, pop->gameObject());
    go->transform.SetPosition(at);
    go->AddComponent<rt::BoxCollider2D>()->size = {10, 10};
    go->AddComponent<rt::SpriteRenderer>();
    return go;
  }
  void Press(rt::GameObject* part) {
    rt::Input::InjectTap(rt::Input::WorldToPlayArea(part->transform.Position().xy()));
    Frames(2);
  }
  PopEvent* pop = nullptr;
};

// A close-up's own buttons work as buttons whatever is held: only a part
// whose code looks at the held item (a part that takes items) can say the
// item does not work there.
TEST_F(TapAnswerPopUpTest, AnItemOnAPartThatLooksAtItAndDoesNothingGetsOneLine) {
  struct Case {
    const char* name;
    bool looksAtItem;
    bool line;
  };
  int n = 0;
  for (const Case& c : {Case{"a silent button that never looks at the item", false, false},
                        Case{"a part that looks at the item and does nothing", true, true}}) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    dialogue->DialogueOff();
    items->ClearItems();
    uint64_t shown = Shown();
    rt::GameObject* part = Part("Knob" + std::to_string(n++), {60, 100, 0});
    auto* button = part->AddComponent<ButtonObject>();
    int clicks = 0;
    bool looks = c.looksAtItem;
    button->clickEvent.AddListener([&clicks, looks] {
      ++clicks;
      if (looks) (void)ItemManager::HeldItem();
    });
    Hold(Kind(0));
    Press(part);
    EXPECT_EQ(clicks, 1) << "the press reaches the part whatever is held";
    Seconds(0.5);
    EXPECT_EQ(Shown() - shown, c.line ? 1u : 0u);
    EXPECT_EQ(LineOnBox(), c.line ? std::string(TapAnswer::kItemNoUseKey) : std::string());
    EXPECT_EQ(ItemManager::HeldItem(), Kind(0));
    EXPECT_EQ(ui->GetTopPopEvent(), pop);

    // Bare-handed, a part that does nothing is the close-up's own business.
    dialogue->DialogueOff();
    items->SetEquipIndex(-1, true, false);
    shown = Shown();
    Press(part);
    Seconds(0.5);
    EXPECT_EQ(Shown() - shown, 0u);
    part->SetActive(false);
  }
}

// The finger stays down past the answer's wait: a button's click comes with
// the release, and the item is judged by it, not by the wait running out.
TEST_F(TapAnswerPopUpTest, ALongPressOnAButtonWithAnItemGetsNoLine) {
  rt::GameObject* part = Part("Key", {60, 100, 0});
  auto* button = part->AddComponent<ButtonObject>();
  int clicks = 0;
  button->clickEvent.AddListener([&] { ++clicks; });
  Hold(Kind(0));
  rt::Vec2 at = rt::Input::WorldToPlayArea(part->transform.Position().xy());
  rt::Input::InjectDrag(at, at, 0, 0.8f);
  Seconds(1.5);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_EQ(LineOnBox(), "");
}

TEST_F(TapAnswerPopUpTest, PartsThatTakeOrRefuseTheItemAnswerThemselves) {
  rt::GameObject* socket = Part("Socket", {60, 100, 0});
  auto* setter = socket->AddComponent<PopEventItemSetter>();
  setter->setItemInformations.resize(1);
  setter->setItemInformations[0].itemInformation = Kind(1);
  setter->DoInit();
  ButtonObject* zone = socket->AddComponent<ButtonObject>();
  zone->clickEvent.AddListener([setter] { setter->ClickItemZone(); });

  Hold(Kind(0));  // refused: the socket shakes and buzzes
  int errors = Starts(sm->errorClip);
  Press(socket);
  Seconds(0.5);
  EXPECT_EQ(Starts(sm->errorClip) - errors, 1);
  EXPECT_EQ(Shown(), 0u);

  items->ClearItems();
  Hold(Kind(1));  // taken
  Press(socket);
  Seconds(0.5);
  EXPECT_EQ(setter->GetOnItemInformation(), Kind(1));
  EXPECT_EQ(Shown(), 0u);
}

TEST_F(TapAnswerPopUpTest, AnItemOnAPartThatOnlyDescribesItselfIsRefused) {
  rt::SpritePtr other = std::make_shared<rt::Sprite>();
  struct Case {
    const char* name;
    std::function<void(rt::GameObject* part)> alsoDoes;
    bool refused;
  };
  Case cases[] = {
      {"only the description", nullptr, true},
      {"the description and a part moves", [](rt::GameObject* part) {
         part->transform.SetPosition(part->transform.Position() + rt::Vec3{4, 0, 0});
       }, false},
      {"the description and the item is taken", [this](rt::GameObject*) { items->RemoveEquipItem(); }, false},
      {"the description and a routine", [](rt::GameObject* part) {
         part->GetComponent<ButtonObject>()->StartRoutine([]() -> rt::Routine { co_await rt::Seconds(1); }());
       }, false},
  };
  int n = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    dialogue->DialogueOff();
    items->ClearItems();
    uint64_t refusedBefore = TapAnswer::RefusedCount();
    uint64_t shown = Shown();
    rt::GameObject* part = Part("Lace" + std::to_string(n++), {60, 100, 0});
    auto* button = part->AddComponent<ButtonObject>();
    auto* d = part->AddComponent<EventActionDialogue>();
    d->dialogueSet2 = Lines({"laceLine"});
    auto also = c.alsoDoes;
    button->clickEvent.AddListener([d, part, also] {
      (void)ItemManager::HeldItem();  // a part that takes items
      d->StartEventAction();
      if (also) also(part);
    });
    TapAnswer::ForgetDescriptions();
    Hold(Kind(0));
    Press(part);  // the first time the part says its line
    Seconds(0.5);
    EXPECT_EQ(LineOnBox(), "laceLine");
    dialogue->DialogueOff();
    if (!ItemManager::HeldItem()) Hold(Kind(0));
    if (c.alsoDoes) part->transform.SetPosition({60, 100, 0});
    Press(part);
    Seconds(0.5);
    EXPECT_EQ(TapAnswer::RefusedCount() - refusedBefore, c.refused ? 1u : 0u);
    EXPECT_EQ(LineOnBox(), c.refused ? TapAnswer::kItemNoUseKey : "laceLine");
    EXPECT_EQ(Shown() - shown, c.refused ? 1u : 0u) << "one line at most";
    EXPECT_EQ(ui->GetTopPopEvent(), pop);
    part->SetActive(false);
  }
  // Bare-handed the part describes itself as before; so does a button that
  // never looks at the held item, with one in hand, every time.
  for (bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "a button with an item in hand" : "bare hand");
    TapAnswer::Cancel();
    dialogue->DialogueOff();
    items->ClearItems();
    uint64_t refusedBefore = TapAnswer::RefusedCount();
    rt::GameObject* part = Part(hold ? "Plain" : "Bare", {60, 100, 0});
    auto* button = part->AddComponent<ButtonObject>();
    auto* d = part->AddComponent<EventActionDialogue>();
    d->dialogueSet2 = Lines({"laceLine"});
    button->clickEvent.AddListener([d] { d->StartEventAction(); });
    if (hold) Hold(Kind(0));
    for (int i = 0; i < 2; ++i) {
      dialogue->DialogueOff();
      Press(part);
      Seconds(0.5);
      EXPECT_EQ(LineOnBox(), "laceLine");
    }
    EXPECT_EQ(TapAnswer::RefusedCount() - refusedBefore, 0u);
    part->SetActive(false);
  }
}


// A part whose own code says a line (no plain description): a held item that
// gets the very line a bare press got is refused; a line of its own for the
// item, or any change the player can see, is the part's answer.
TEST_F(TapAnswerPopUpTest, AnItemThatGetsTheBarePressLineOnAPartIsRefused) {
  rt::SpritePtr other = std::make_shared<rt::Sprite>();
  struct Case {
    const char* name;
    const char* heldLine;  // what the part says with an item in hand
    std::function<void(rt::GameObject* part)> alsoDoes;  // with an item in hand
    bool refused;
  };
  Case cases[] = {
      {"the same line", "dialLine", nullptr, true},
      {"a line of its own for the item", "dialItemLine", nullptr, false},
      {"the same line and the part's picture changes", "dialLine",
       [other](rt::GameObject* part) { part->GetComponent<rt::SpriteRenderer>()->sprite = other; }, false},
      {"the same line and the item is taken", "dialLine", [this](rt::GameObject*) { items->RemoveEquipItem(); },
       false},
  };
  int n = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAnswer::Cancel();
    TapAnswer::ForgetDescriptions();
    dialogue->DialogueOff();
    items->ClearItems();
    uint64_t refusedBefore = TapAnswer::RefusedCount();
    rt::GameObject* part = Part("Dial" + std::to_string(n++), {60, 100, 0});
    auto* button = part->AddComponent<ButtonObject>();
    std::string heldLine = c.heldLine;
    auto also = c.alsoDoes;
    button->clickEvent.AddListener([part, heldLine, also] {
      bool held = ItemManager::HeldItem() != nullptr;
      DialougeStatic::PlayThis(Lines({held ? heldLine : "dialLine"}), nullptr, true);
      if (held && also) also(part);
    });
    Press(part);  // bare-handed first
    Seconds(0.5);
    EXPECT_EQ(LineOnBox(), "dialLine");
    dialogue->DialogueOff();
    Hold(Kind(0));
    int errors = Starts(sm->errorClip);
    uint64_t shown = Shown();
    Press(part);
    Seconds(0.5);
    EXPECT_EQ(TapAnswer::RefusedCount() - refusedBefore, c.refused ? 1u : 0u);
    EXPECT_EQ(LineOnBox(), c.refused ? std::string(TapAnswer::kItemNoUseKey) : heldLine);
    EXPECT_EQ(Starts(sm->errorClip) - errors, c.refused ? 1 : 0);
    EXPECT_EQ(Shown() - shown, c.refused ? 1u : 0u) << "one line at most";
    if (c.refused) {
      EXPECT_EQ(ItemManager::HeldItem(), Kind(0)) << "a refused item stays in hand";
    }
    EXPECT_EQ(ui->GetTopPopEvent(), pop);
    part->SetActive(false);
  }
}

// A close-up part pressed while a short animation holds the global lock: the
// blocker takes the press, and one tap is pressed again when the lock lifts,
// unless the lock lasted too long or the close-up on top changed.
class KeptTapTest : public TapAnswerPopUpTest {
 protected:
  void SetUp() override {
    TapAnswerPopUpTest::SetUp();
    rt::UiSystem::EnsureSystems();
    rt::GameObject* canvas = MakeObj("Canvas");
    canvas->AddComponent<rt::RectTransform>();
    canvas->AddComponent<rt::Canvas>();
    rt::GameObject* block = MakeObj("UiBlock", canvas, false);
    auto* r = block->AddComponent<rt::RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    block->AddComponent<rt::Image>();
    ui->uiBlockPanel = block;
    part = Part("Tube", {60, 100, 0});
    part->AddComponent<ButtonObject>()->clickEvent.AddListener([this] { ++clicks; });
    other = MakeObj("OtherPop")->AddComponent<PopEvent>();
    BlockedTapKeeper::Forget();
  }
  void TearDown() override {
    BlockedTapKeeper::Forget();
    TapAnswerPopUpTest::TearDown();
  }
  rt::GameObject* part = nullptr;
  PopEvent* other = nullptr;
  int clicks = 0;
};

TEST_F(KeptTapTest, ATapDuringAShortLockIsPressedWhenItLifts) {
  struct Case {
    const char* name;
    double lockSeconds;
    int taps;          // pressed while locked
    bool closeFirst;   // the close-up is closed before the tap
    bool closeAfter;   // ... or after it, while still locked
    bool otherOnTop;   // another close-up opens over it meanwhile
    int clicksAfter;
  };
  const Case cases[] = {
      {"a short pour", 0.3, 1, false, false, false, 1},
      {"two quick taps: one is kept", 0.3, 2, false, false, false, 1},
      {"a long sequence", 1.5, 1, false, false, false, 0},
      {"the close-up closed meanwhile", 0.3, 1, false, true, false, 0},
      {"another close-up on top", 0.3, 1, false, false, true, 0},
      {"no close-up open", 0.3, 1, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    BlockedTapKeeper::Forget();
    ui->PopOff(other);
    if (!pop->isOn) ui->PopOn(pop);
    if (c.closeFirst) ui->PopOff(pop);
    ui->AddAllLockReason("pour");
    Frame();
    Press(part);
    if (c.taps > 1) {
      Seconds(0.05);
      Press(part);
    }
    EXPECT_EQ(clicks, 0) << "the blocker takes the press";
    EXPECT_EQ(BlockedTapKeeper::Holding(), !c.closeFirst);
    if (c.closeAfter) ui->PopOff(pop);
    if (c.otherOnTop) ui->PopOn(other);
    Seconds(c.lockSeconds);
    EXPECT_EQ(clicks, 0) << "nothing before the lock lifts";
    ui->RemoveAllLockReason("pour");
    Frames(4);
    EXPECT_EQ(clicks, c.clicksAfter);
    EXPECT_FALSE(BlockedTapKeeper::Holding());
    Seconds(0.5);
    EXPECT_EQ(clicks, c.clicksAfter) << "pressed once at most";
  }
}

}  // namespace
