#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

// Records every pointer event it gets, tagged with its object's name.
std::vector<std::string>& Log() {
  static std::vector<std::string> l;
  return l;
}

class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Log().push_back(gameObject()->Name() + ".down"); }
  void OnPointerUp(PointerEventData&) override { Log().push_back(gameObject()->Name() + ".up"); }
  void OnPointerClick(PointerEventData&) override { Log().push_back(gameObject()->Name() + ".click"); }
  void OnPointerEnter(PointerEventData&) override { Log().push_back(gameObject()->Name() + ".enter"); }
  void OnPointerExit(PointerEventData&) override { Log().push_back(gameObject()->Name() + ".exit"); }
};

class EventsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Log().clear();
    canvas = MakeCanvas("Canvas");
  }
  GameObject* ImageAt(GameObject* parent, const std::string& name, Rect r) {
    GameObject* go = MakeAt(parent, name, r);
    go->AddComponent<Image>();
    return go;
  }
  GameObject* ButtonAt(GameObject* parent, const std::string& name, Rect r, int* clicks) {
    GameObject* go = ImageAt(parent, name, r);
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return go;
  }
  // One mouse event and one frame (one pixel is one unit here).
  static void MouseAt(InputEvent::Type t, Vec2 p) {
    InputEvent e;
    e.type = t;
    e.pixel = p;
    Input::Feed(e);
    Frame();
  }
  static std::string HitName(Vec2 p) {
    RaycastResult r = EventSystem::RaycastUI(p);
    return r.Valid() ? r.gameObject->Name() : "";
  }
  GameObject* canvas = nullptr;
};

TEST_F(EventsTest, LaterSiblingsAndHigherCanvasesAreHitFirst) {
  ImageAt(canvas, "Back", {0, 0, 100, 100});
  ImageAt(canvas, "Front", {50, 50, 100, 100});
  EXPECT_EQ(HitName({25, 25}), "Back");
  EXPECT_EQ(HitName({75, 75}), "Front");
  EXPECT_EQ(HitName({170, 300}), "");

  // A canvas made later but with a lower order stays below; a higher order goes on top.
  GameObject* low = MakeCanvas("Low", -1);
  ImageAt(low, "LowImage", {0, 0, 180, 320});
  EXPECT_EQ(HitName({75, 75}), "Front");
  EXPECT_EQ(HitName({170, 300}), "LowImage");
  GameObject* high = MakeCanvas("High", 5);
  ImageAt(high, "HighImage", {60, 60, 10, 10});
  EXPECT_EQ(HitName({65, 65}), "HighImage");

  // Equal orders: the later canvas in scene order is on top.
  GameObject* same = MakeCanvas("Same", 0);
  ImageAt(same, "SameImage", {0, 0, 30, 30});
  EXPECT_EQ(HitName({10, 10}), "SameImage");
  same->SetSiblingIndex(0);  // now before "Canvas"
  EXPECT_EQ(HitName({10, 10}), "Back");

  // Everything under the point, top first.
  std::vector<std::string> all;
  for (auto& r : EventSystem::RaycastAllUI({65, 65})) all.push_back(r.gameObject->Name());
  EXPECT_EQ(all, (std::vector<std::string>{"HighImage", "Front", "Back", "LowImage"}));
}

TEST_F(EventsTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
  GameObject* other = MakeCanvas("Other", 5);
  ImageAt(other, "OtherImage", {0, 0, 100, 100});
  GameObject* nested = MakeCanvas("Nested", 10, canvas);
  ImageAt(nested, "NestedImage", {0, 0, 100, 100});
  // Without override the nested canvas draws with its parent (order 0), below "Other".
  EXPECT_EQ(HitName({50, 50}), "OtherImage");
  nested->GetComponent<Canvas>()->overrideSorting = true;
  EXPECT_EQ(HitName({50, 50}), "NestedImage");
  EXPECT_EQ(nested->GetComponent<Canvas>()->EffectiveSortingOrder(), 10);
}

TEST_F(EventsTest, RaycastTargetsGroupsMasksAndInactiveObjects) {
  ImageAt(canvas, "Below", {0, 0, 180, 320});
  GameObject* top = ImageAt(canvas, "Top", {0, 0, 100, 100});
  EXPECT_EQ(HitName({50, 50}), "Top");

  top->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitName({50, 50}), "Below");
  top->GetComponent<Image>()->raycastTarget = true;

  // A see-through image still blocks.
  top->GetComponent<Image>()->color = Color::Clear();
  EXPECT_EQ(HitName({50, 50}), "Top");

  auto* group = top->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(HitName({50, 50}), "Below");
  // Interactable has nothing to do with hits.
  group->blocksRaycasts = true;
  group->interactable = false;
  EXPECT_EQ(HitName({50, 50}), "Top");

  // Groups nest: a child group cannot undo its parent's "no"...
  group->blocksRaycasts = false;
  GameObject* child = ImageAt(top, "Child", {10, 10, 10, 10});
  auto* childGroup = child->AddComponent<CanvasGroup>();
  EXPECT_EQ(HitName({15, 15}), "Below");
  // ...unless it ignores its parents.
  childGroup->ignoreParentGroups = true;
  EXPECT_EQ(HitName({15, 15}), "Child");
  group->blocksRaycasts = true;

  // Disabled graphics, inactive objects and disabled canvases are not hit.
  top->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(HitName({50, 50}), "Below");
  top->GetComponent<Image>()->SetEnabled(true);
  top->SetActive(false);
  EXPECT_EQ(HitName({50, 50}), "Below");
  top->SetActive(true);
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitName({50, 50}), "");
  canvas->GetComponent<Canvas>()->SetEnabled(true);

  // A mask clips hits on its children.
  GameObject* view = MakeAt(canvas, "View", {100, 100, 40, 40});
  view->AddComponent<RectMask2D>();
  ImageAt(view, "Item", {0, 0, 180, 320});
  EXPECT_EQ(HitName({120, 120}), "Item");
  EXPECT_EQ(HitName({170, 300}), "Below");

  // Input asks the same raycaster.
  EXPECT_TRUE(Input::IsPointOverUI({120, 120}));
}

TEST_F(EventsTest, ClickOnlyWhenDownAndUpLandOnTheSameButton) {
  int a = 0, b = 0;
  ButtonAt(canvas, "A", {0, 0, 50, 50}, &a);
  ButtonAt(canvas, "B", {100, 0, 50, 50}, &b);

  Tap({25, 25});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Down on A, up on B: neither.
  Input::InjectDrag({25, 25}, {125, 25}, 0.2f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Down on A, up outside any element: no click.
  Input::InjectDrag({25, 25}, {90, 200}, 0.2f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(a, 1);

  // Slid off and back on before lifting: still a click.
  MouseAt(InputEvent::Type::PointerDown, {25, 25});
  MouseAt(InputEvent::Type::PointerMove, {90, 200});
  MouseAt(InputEvent::Type::PointerMove, {30, 30});
  MouseAt(InputEvent::Type::PointerUp, {30, 30});
  EXPECT_EQ(a, 2);
}

TEST_F(EventsTest, ClicksNeedInteractableButtonsAndGroups) {
  int clicks = 0;
  GameObject* go = ButtonAt(canvas, "Button", {0, 0, 50, 50}, &clicks);
  auto* button = go->GetComponent<Button>();
  button->interactable = false;
  Tap({25, 25});
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({25, 25});
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  Tap({25, 25});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, ButtonShowsPressedLookWhilePressedAndInside) {
  int clicks = 0;
  GameObject* go = ButtonAt(canvas, "Button", {0, 0, 50, 50}, &clicks);
  auto* button = go->GetComponent<Button>();
  auto* img = go->GetComponent<Image>();
  Input::InjectDrag({25, 25}, {25, 100}, 0.5f);
  Frame();
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(img->tint, button->pressedColor);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(img->tint, button->normalColor);
  button->interactable = false;
  Frame();
  EXPECT_EQ(img->tint, button->disabledColor);

  // Sprite swap shows the pressed picture.
  auto pressed = std::make_shared<Sprite>();
  button->interactable = true;
  button->transition = Button::Transition::SpriteSwap;
  button->pressedSprite = pressed;
  Input::InjectTap({25, 25});
  Frame();
  EXPECT_EQ(img->ActiveSprite(), pressed);
  Frame();
  EXPECT_EQ(img->ActiveSprite(), nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, EventsBubbleFromAChildToTheNearestHandler) {
  int clicks = 0;
  GameObject* button = ButtonAt(canvas, "Button", {0, 0, 60, 30}, &clicks);
  GameObject* label = MakeAt(button, "Label", {0, 0, 60, 30});
  label->AddComponent<Text>()->text = "OK";
  EXPECT_EQ(HitName({30, 15}), "Label");
  Tap({30, 15});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, EnterAndExitFollowTheFingerAcrossTheHierarchy) {
  GameObject* panel = ImageAt(canvas, "Panel", {0, 0, 100, 100});
  panel->AddComponent<Recorder>();
  GameObject* left = ImageAt(panel, "Left", {0, 0, 50, 100});
  left->AddComponent<Recorder>();
  GameObject* right = ImageAt(panel, "Right", {50, 0, 50, 100});
  right->AddComponent<Recorder>();

  Input::InjectDrag({25, 50}, {75, 50}, 0.1f);
  for (int i = 0; i < 20; ++i) Frame();
  // Down on Left (the nearest down handler), slide to Right: Panel stays entered.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Left.enter", "Panel.enter", "Left.down", "Left.exit", "Right.enter",
                                             "Left.up", "Right.exit", "Panel.exit"}));
}

TEST_F(EventsTest, EventTriggerRunsBoundActionsAndPassesOthersOn) {
  GameObject* target = World::Get().CreateObject("Target");
  auto* rec = target->AddComponent<Recorder>();
  (void)rec;
  GameObject* parent = ImageAt(canvas, "Parent", {0, 0, 100, 100});
  parent->AddComponent<Recorder>();
  GameObject* child = ImageAt(parent, "Child", {0, 0, 100, 100});
  auto* trigger = child->AddComponent<EventTrigger>();
  int downs = 0;
  trigger->onPointerDown.AddListener([&] { ++downs; });

  Tap({50, 50});
  EXPECT_EQ(downs, 1);
  // The trigger took the down; the click it does not listen for goes to no one
  // (the press belongs to the trigger), and Parent saw no down.
  for (const auto& l : Log()) EXPECT_NE(l, "Parent.down");

  std::vector<PointerEventKind> kinds;
  trigger->listeners.Add([&](PointerEventKind k, const PointerEventData&) { kinds.push_back(k); });
  Tap({50, 50});
  EXPECT_EQ(kinds, (std::vector<PointerEventKind>{PointerEventKind::Enter, PointerEventKind::Down,
                                                  PointerEventKind::Up, PointerEventKind::Click,
                                                  PointerEventKind::Exit}));
}

TEST_F(EventsTest, DraggingAScrollViewCancelsTheButtonPress) {
  GameObject* view = ImageAt(canvas, "View", {0, 0, 100, 100});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = MakeAt(view, "Content", {0, 0, 100, 300});
  scroll->content = content->GetComponent<RectTransform>();
  int clicks = 0;
  GameObject* item = ButtonAt(content, "Item", {0, 100, 100, 40}, &clicks);
  auto* button = item->GetComponent<Button>();
  scroll->inertia = false;

  Input::InjectDrag({50, 120}, {50, 90}, 0.2f);
  Frame();
  EXPECT_TRUE(button->IsPressed());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->GetComponent<RectTransform>()->PlayAreaRect().y, -30, 1e-3);

  // A small wobble below the drag threshold still clicks.
  scroll->StopMovement();
  Vec2 at = item->GetComponent<RectTransform>()->PlayAreaCenter();
  ASSERT_GT(at.y, 2);
  Input::InjectDrag(at, at + Vec2{1, 0}, 0.1f);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, WorldObjectsGetEventsWhereNoUIIsHit) {
  GameObject* lever = World::Get().CreateObject("Lever");
  lever->AddComponent<Recorder>();
  Vec2 seenWorld;
  EventSystem::SetWorldRaycast([&](Vec2 w) -> GameObject* {
    seenWorld = w;
    return w.x > 0 ? lever : nullptr;
  });
  Tap({135, 160});  // world (45, 0)
  EXPECT_EQ(seenWorld, Vec2(45, 0));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Lever.enter", "Lever.down", "Lever.up", "Lever.click", "Lever.exit"}));
  EXPECT_FALSE(Input::IsPointOverUI({135, 160}));

  // UI on top blocks the world.
  Log().clear();
  ImageAt(canvas, "Cover", {90, 0, 90, 320});
  Tap({135, 160});
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(Input::IsPointOverUI({135, 160}));
}

// Hides its own object when pressed: the events that follow must cope.
class HideOnDown : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerDown(PointerEventData&) override { gameObject()->SetActive(false); }
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class DestroyOnDown : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Destroy(gameObject()); }
};

TEST_F(EventsTest, HandlersThatHideOrDestroyTheirObjectAreSafe) {
  GameObject* a = ImageAt(canvas, "A", {0, 0, 50, 50});
  auto* hide = a->AddComponent<HideOnDown>();
  Tap({25, 25});
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(hide->clicks, 0);

  GameObject* b = ImageAt(canvas, "B", {0, 0, 50, 50});
  b->AddComponent<DestroyOnDown>();
  b->AddComponent<Recorder>();
  Tap({25, 25});
  Frame();
  EXPECT_EQ(World::Get().FindByPath("Canvas/B"), nullptr);
}

// A cover that closes on a press and hands the press to what lay under it.
class HandOnDown : public Component, public IPointerDownHandler {
 public:
  Ref<GameObject> to;
  void OnPointerDown(PointerEventData& e) override {
    gameObject()->SetActive(false);
    if (to) e.pointerPress = to;
  }
};

// The release (and the click, when it lands there) goes to the object a down
// handler handed the press to; a handler that hands nothing keeps the press.
TEST_F(EventsTest, ADownHandlerCanHandThePressOn) {
  GameObject* lever = World::Get().CreateObject("Lever");
  lever->AddComponent<Recorder>();
  EventSystem::SetWorldRaycast([&](Vec2) -> GameObject* { return lever; });
  GameObject* cover = ImageAt(canvas, "Cover", {0, 0, 180, 320});
  auto* hand = cover->AddComponent<HandOnDown>();
  struct Case {
    const char* name;
    bool handOn;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"handed to the lever", true, {"Lever.up", "Lever.click"}},
      {"kept by the closed cover", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    cover->SetActive(true);
    hand->to = c.handOn ? lever : nullptr;
    Tap({90, 160});
    std::vector<std::string> got;
    for (const std::string& l : Log())
      if (l.find(".enter") == std::string::npos && l.find(".exit") == std::string::npos) got.push_back(l);
    EXPECT_EQ(got, c.log);
  }
}

// Handlers of one kind each, for the order a press looks for them in.
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { Log().push_back(gameObject()->Name() + ".click"); }
};
class UpOnly : public Component, public IPointerUpHandler {
 public:
  void OnPointerUp(PointerEventData&) override { Log().push_back(gameObject()->Name() + ".up"); }
};

// A cover that closes on a press and presses what lies under it.
class PressUnderOnDown : public Component, public IPointerDownHandler {
 public:
  bool refuse = false;
  void OnPointerDown(PointerEventData& e) override {
    gameObject()->SetActive(false);
    EventSystem::PressAt(e, e.position, [this](const RaycastResult&) { return !refuse; });
  }
};

// A press handed on under a point goes where a finger's press would, in
// handler order (down, else click, else release), and the press watcher is
// told of it as of a finger's; a refused hit leaves the press with the cover.
TEST_F(EventsTest, APressUnderAPointFollowsTheHandlerOrderAndIsWatched) {
  GameObject* thing = World::Get().CreateObject("Thing");
  EventSystem::SetWorldRaycast([&](Vec2) -> GameObject* { return thing; });
  GameObject* cover = ImageAt(canvas, "Cover", {0, 0, 180, 320});
  auto* under = cover->AddComponent<PressUnderOnDown>();
  std::vector<std::string> watched;
  EventSystem::SetPressWatcher([&](EventSystem::Dispatch phase, GameObject*, GameObject* taker) {
    if (phase == EventSystem::Dispatch::PressBegin) watched.push_back(taker ? taker->Name() : "-");
  });
  struct Case {
    const char* name;
    int kind;  // 0: every handler, 1: click only, 2: release only
    bool refuse;
    std::vector<std::string> log;
    std::vector<std::string> watched;
  };
  const Case cases[] = {
      {"down first", 0, false, {"Thing.down", "Thing.up", "Thing.click"}, {"Cover", "Thing"}},
      {"a click handler without a down", 1, false, {"Thing.click"}, {"Cover", "Thing"}},
      {"a release handler alone", 2, false, {"Thing.up"}, {"Cover", "Thing"}},
      {"refused", 0, true, {}, {"Cover"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    thing->SetActive(false);
    thing = World::Get().CreateObject("Thing");
    if (c.kind == 0) thing->AddComponent<Recorder>();
    if (c.kind == 1) thing->AddComponent<ClickOnly>();
    if (c.kind == 2) thing->AddComponent<UpOnly>();
    under->refuse = c.refuse;
    cover->SetActive(true);
    Log().clear();
    watched.clear();
    Tap({90, 160});
    std::vector<std::string> got;
    for (const std::string& l : Log())
      if (l.find(".enter") == std::string::npos && l.find(".exit") == std::string::npos) got.push_back(l);
    EXPECT_EQ(got, c.log);
    EXPECT_EQ(watched, c.watched);
  }
  EventSystem::SetPressWatcher(nullptr);
}

// A press that closes the UI it landed on still belongs to the UI until the
// finger lifts, so the world under it does not take the same tap.
TEST_F(EventsTest, PressThatHidesItsUIStaysOverUIUntilReleased) {
  GameObject* a = ImageAt(canvas, "A", {0, 0, 50, 50});
  a->AddComponent<HideOnDown>();
  Input::InjectDrag({25, 25}, {25, 25}, 0.1f);
  Frame();
  ASSERT_FALSE(a->ActiveSelf());
  ASSERT_EQ(Input::TouchCount(), 1);
  int finger = Input::GetTouch(0).fingerId;
  EXPECT_FALSE(Input::IsPointOverUI({25, 25}));
  EXPECT_TRUE(Input::IsPointerOverUI(finger));
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(EventSystem::PressBeganOverUI(finger));

  // A press on nothing is not over UI.
  Input::InjectDrag({25, 25}, {25, 25}, 0.1f);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_FALSE(Input::IsPointerOverUI(Input::GetTouch(0).fingerId));
}

TEST_F(EventsTest, TwoFingersPressTwoButtonsAtOnce) {
  int a = 0, b = 0;
  ButtonAt(canvas, "A", {0, 0, 50, 50}, &a);
  ButtonAt(canvas, "B", {100, 0, 50, 50}, &b);
  Input::InjectTap({25, 25});
  Input::InjectTap({125, 25});
  Frame();
  EXPECT_TRUE(EventSystem::PointerData(0) != nullptr);
  EXPECT_TRUE(EventSystem::PointerData(1) != nullptr);
  Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(EventsTest, DisablingEventsCancelsPressesWithoutClicks) {
  int clicks = 0;
  ButtonAt(canvas, "A", {0, 0, 50, 50}, &clicks);
  Input::InjectDrag({25, 25}, {26, 25}, 0.2f);
  Frame();
  EventSystem::SetEnabled(false);
  for (int i = 0; i < 20; ++i) Frame();
  EventSystem::SetEnabled(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(canvas->Find("A")->GetComponent<Button>()->IsPressed());
  Tap({25, 25});
  EXPECT_EQ(clicks, 1);
}

// Turns pointer events off from inside its own press.
class EventsOffOnDown : public Recorder {
 public:
  void OnPointerDown(PointerEventData& e) override {
    Recorder::OnPointerDown(e);
    EventSystem::SetEnabled(false);
  }
};

TEST_F(EventsTest, PressThatTurnsEventsOffIsCancelledToo) {
  ImageAt(canvas, "Off", {0, 0, 50, 50})->AddComponent<EventsOffOnDown>();
  Input::InjectDrag({25, 25}, {25, 25}, 0.2f);
  Frame();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Off.enter", "Off.down", "Off.up", "Off.exit"}));
  EXPECT_EQ(EventSystem::PointerData(0), nullptr);
}

}  // namespace
}  // namespace rt::uitest
