/*
 * Checks the 2D physics on small scenes built in code or loaded from JSON text. The first tests
 * place colliders and ask point, circle, box and rectangle queries about them, with no simulation
 * step in between. The trigger tests move bodies or triggers, run the world for a step and compare
 * the enter and exit lines that probe components wrote to one shared log. World and Physics2D hold
 * process-wide state, so the base fixture resets the world and the trigger flag around every test.
 * The last test compares the contacts that physics keeps with a plain check of all pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace rt {
namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Clear();
    // The flag is static and is not part of the world, so a test that switched it off would
    // otherwise change the results of later tests.
    Physics2D::queriesHitTriggers = true;
  }
  void TearDown() override {
    World::Get().Clear();
    Physics2D::queriesHitTriggers = true;
  }

  GameObject* Make(const std::string& name, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* go = World::Get().CreateObject(name, parent);
    // Set after parenting, and in world space: a child made at (100, 0) under a parent at (100, 0)
    // sits right on it.
    go->transform.SetPosition(pos);
    return go;
  }
  BoxCollider2D* Box(const std::string& name, Vec3 pos, Vec2 size, const char* layer = "Default") {
    GameObject* go = Make(name, pos);
    go->SetLayer(Layers::Index(layer));
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = size;
    return c;
  }
  // A null entry becomes "null", so an unexpected hole shows up in the failure text instead of
  // crashing the test.
  static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c ? c->gameObject()->Name() : "null");
    return out;
  }
};

using Strings = std::vector<std::string>;

// The boxes are created in mixed depth order on purpose. Cup and Lamp at z = -1 come before Table
// and Cloth at z = 0, and within one depth the earlier created comes first. Size plays no part:
// Lamp is larger than Cup and still follows it.
TEST_F(PhysicsTest, ResultsComeNearestFirstThenInCreationOrder) {
  Box("Table", {0, 0, 0}, {18, 18});
  Box("Cup", {0, 0, -1}, {4, 4});
  Box("Cloth", {0, 0, 0}, {10, 10});
  Box("Lamp", {0, 0, -1}, {6, 6});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (Strings{"Cup", "Lamp", "Table", "Cloth"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject()->Name(), "Cup");
  // The same order for area queries.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (Strings{"Cup", "Lamp", "Table", "Cloth"}));
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {1, 1})), (Strings{"Cup", "Lamp", "Table", "Cloth"}));
}

// All five boxes cover the same spot, so layer, flags and active state alone decide which ones a
// query returns.
TEST_F(PhysicsTest, MasksHiddenDisabledAndTriggerFilters) {
  Box("Wall", {0, 0}, {10, 10}, "Obstacle");
  auto* thing = Box("Thing", {0, 0}, {10, 10}, "Touch");
  auto* trap = Box("Trap", {0, 0}, {10, 10}, "Trigger");
  trap->isTrigger = true;
  auto* off = Box("Off", {0, 0}, {10, 10}, "Touch");
  off->SetEnabled(false);
  Box("Hidden", {0, 0}, {10, 10}, "Touch")->gameObject()->SetActive(false);

  uint32_t touch = Layers::Mask({"Touch"});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 1}, touch)), (Strings{"Thing"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 1}, Layers::Mask({"Obstacle", "Trigger"}))),
            (Strings{"Wall", "Trap"}));
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, Layers::Mask({"UI"})), nullptr);
  // Without a mask Wall, Thing and Trap answer; the disabled Off and the inactive Hidden do not.
  EXPECT_EQ(Physics2D::OverlapPointAll({1, 1}).size(), 3u);

  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 1})), (Strings{"Wall", "Thing"}));

  // Moving to another layer and switching back on take effect at once.
  thing->gameObject()->SetLayer(Layers::Index("Obstacle"));
  off->SetEnabled(true);
  // Thing has left the Touch layer and Off is enabled again, so the same mask now finds the other
  // box.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 1}, touch)), (Strings{"Off"}));
}

TEST_F(PhysicsTest, BufferedQueryNeverWritesPastTheBuffer) {
  for (int i = 0; i < 5; ++i) Box("B" + std::to_string(i), {0, 0}, {4, 4});
  // A made-up address that no collider has. It is only compared, never dereferenced.
  Collider2D* sentinel = reinterpret_cast<Collider2D*>(0x1);
  std::array<Collider2D*, 6> slots;
  slots.fill(sentinel);

  // Five boxes match but the span covers three of the six slots. The result counts what was
  // written, and slot 3 must still hold the sentinel.
  int n = Physics2D::OverlapPointAll({0, 0}, std::span<Collider2D*>(slots.data(), 3));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(slots[0]->gameObject()->Name(), "B0");
  EXPECT_EQ(slots[2]->gameObject()->Name(), "B2");
  EXPECT_EQ(slots[3], sentinel);

  // A larger buffer: every hit, then nulls, not stale pointers of an earlier query.
  n = Physics2D::OverlapPointAll({0, 0}, std::span<Collider2D*>(slots.data(), 6));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(slots[4]->gameObject()->Name(), "B4");
  EXPECT_EQ(slots[5], nullptr);
  // The boxes reach from -2 to 2, so nothing is hit here. Slot 0 held B0 from the query before and
  // must be nulled.
  n = Physics2D::OverlapPointAll({50, 50}, std::span<Collider2D*>(slots.data(), 6));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(slots[0], nullptr);

  // No room means a count of 0, even though five boxes lie under the point.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, std::span<Collider2D*>()), 0);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, std::span<Collider2D*>(slots.data(), 2)), 2);
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, std::span<Collider2D*>(slots.data(), 1)), 1);
}

// One row of the table below. The radius is looked at first, then the size, so a row with a
// positive radius is a circle query whatever its size says.
struct EdgeCase {
  const char* what;
  Vec2 queryCenter;
  Vec2 querySize;  // zero: a point query
  float radius;    // > 0: a circle query
  bool hit;
};

TEST_F(PhysicsTest, EdgesAndCorners) {
  Box("Tile", {9, 9}, {18, 18});  // covers [0, 18] x [0, 18]
  // Points on the border count as hits, while boxes and circles that merely touch it do not. The
  // box at x = 27 starts at 27 - 9 = 18, exactly on the tile's edge, and misses; at 26 it starts
  // at 17 and hits. In the last row the circle's bounding square reaches 22 - 5.5 = 16.5, inside
  // the tile, so a test of bounds alone would report a false hit.
  const EdgeCase cases[] = {
      {"point inside", {5, 5}, {}, 0, true},
      {"point on the edge", {18, 5}, {}, 0, true},
      {"point on the corner", {0, 0}, {}, 0, true},
      {"point just outside", {18.1f, 5}, {}, 0, false},
      {"box sharing an edge", {27, 9}, {18, 18}, 0, false},
      {"box overlapping by a unit", {26, 9}, {18, 18}, 0, true},
      {"circle touching the edge", {23, 9}, {}, 5, false},
      {"circle crossing the edge", {22, 9}, {}, 5, true},
      {"circle near the corner, inside reach", {21, 21}, {}, 4.5f, true},   // corner distance 4.24
      {"circle near the corner, out of reach", {22, 22}, {}, 5.5f, false},  // corner distance 5.66
  };
  for (const auto& c : cases) {
    Collider2D* hit = c.radius > 0               ? Physics2D::OverlapCircle(c.queryCenter, c.radius)
                      : c.querySize == Vec2{}    ? Physics2D::OverlapPoint(c.queryCenter)
                                                 : Physics2D::OverlapBox(c.queryCenter, c.querySize);
    EXPECT_EQ(hit != nullptr, c.hit) << c.what;
  }
}

TEST_F(PhysicsTest, TurnedQueryBoxUsesItsOwnAxes) {
  Box("Right", {4, 0}, {1, 1});
  Box("Up", {0, 4}, {1, 1});
  // A long flat box: turned a quarter it stands upright.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {10, 2}, 0)), (Strings{"Right"}));
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {10, 2}, 90)), (Strings{"Up"}));
  // At 45 degrees it passes between both.
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {10, 2}, 45).empty());
}

TEST_F(PhysicsTest, WorldShapeFollowsOffsetMirrorAndScale) {
  GameObject* parent = Make("Parent", {100, 0});
  parent->transform.SetLocalScale({2, 2, 1});
  GameObject* child = Make("Child", {100, 0}, parent);
  auto* box = child->AddComponent<BoxCollider2D>();
  box->offset = {5, 0};
  box->size = {2, 2};
  // Offset scaled by the parent: centre at 110, size 4.
  EXPECT_EQ(box->Bounds(), (Rect{108, -2, 4, 4}));
  // A half turn about y mirrors x: the offset flips to the left.
  child->transform.SetLocalEulerAngles({0, 180, 0});
  // The scaled offset of 10 now points left: 100 - 10 = 90. The point at 110, inside the box a
  // moment ago, must miss, so no earlier world shape may be used.
  EXPECT_NEAR(box->WorldCenter().x, 90, 1e-3);
  EXPECT_EQ(Physics2D::OverlapPoint({90, 0}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({110, 0}), nullptr);

  auto* circle = Make("Ball", {0, 0})->AddComponent<CircleCollider2D>();
  circle->radius = 3;
  circle->gameObject()->transform.SetLocalScale({1, -2, 1});
  // The scales 1 and -2 give 3 * 2 = 6: the sign is dropped and the larger size counts. The point
  // at 5.5 lies outside the unscaled radius of 3.
  EXPECT_FLOAT_EQ(circle->WorldRadius(), 6);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5.5f}), circle);
}

// Trap covers x from 0 to 18 and Wall from 18 to 36, both on the Obstacle layer, so the two share
// an edge without overlapping.
TEST_F(PhysicsTest, ObstacleScanIgnoresTriggersAndTouchingEdges) {
  Box("Wall", {27, 9}, {18, 18}, "Obstacle");
  auto* trap = Box("Trap", {9, 9}, {18, 18}, "Obstacle");
  trap->isTrigger = true;
  uint32_t mask = Layers::Mask({"Obstacle"});
  // The mask is bound once; the result is a callable that takes just the rectangle to test.
  auto blocked = Physics2D::BlockedQuery(mask);
  EXPECT_FALSE(blocked(Rect{0, 0, 18, 18}));   // only the trap, and the wall's edge
  EXPECT_TRUE(blocked(Rect{18, 0, 18, 18}));
  // With the last argument true, triggers count as well, and the same rectangle is now occupied by
  // the trap.
  EXPECT_TRUE(Physics2D::AnyOverlap(Rect{0, 0, 18, 18}, mask, true));
  EXPECT_FALSE(Physics2D::AnyOverlap(Rect{18, 0, 18, 18}, Layers::Mask({"Touch"})));
  // The trigger is left out of the list too. Wall's centre (27, 9) and size 18 give a corner of
  // (18, 0).
  EXPECT_EQ(Physics2D::ObstacleRects(mask), (std::vector<Rect>{{18, 0, 18, 18}}));
}

TEST_F(PhysicsTest, CollidersLoadFromSceneData) {
  std::string err;
  Scene* s = SceneLoader::LoadFromText("T", R"({"format": 1, "objects": [
      {"name": "Door", "layer": "Touch", "position": [36, 0],
       "components": [{"type": "BoxCollider2D", "size": [18, 36], "offset": [0, 9], "isTrigger": true}]},
      {"name": "Hero", "components": [{"type": "CircleCollider2D", "radius": 6}, {"type": "Rigidbody2D"}]}]})",
                                       "scenes/T.json", LoadMode::Single, &err);
  ASSERT_NE(s, nullptr) << err;
  auto* door = s->Find("Door")->GetComponent<BoxCollider2D>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->isTrigger);
  // Size 36 and offset 9 put the door between y = -9 and y = 27. Without the offset it would end
  // at 18 and the point would miss.
  EXPECT_EQ(Physics2D::OverlapPoint({36, 26}, Layers::Mask({"Touch"})), door);
  EXPECT_EQ(s->Find("Hero")->GetComponent<Collider2D>()->AttachedRigidbody(),
            s->Find("Hero")->GetComponent<Rigidbody2D>());

  // A value of the wrong type fails the whole load: null comes back, and the message must name
  // both the scene file and the field.
  Scene* bad = SceneLoader::LoadFromText(
      "U", R"({"format": 1, "objects": [{"name": "X", "components": [{"type": "CircleCollider2D", "radius": "big"}]}]})",
      "scenes/U.json", LoadMode::Single, &err);
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(err.find("scenes/U.json"), std::string::npos) << err;
  EXPECT_NE(err.find("radius"), std::string::npos) << err;
}

// ---------- triggers ----------

struct TriggerLog {
  // One line per callback, listener first, as in "Trap enter Hero". All probes of a test write
  // here, so the order across objects can be compared as well.
  std::vector<std::string> lines;
};

// Writes its line before it runs the hook, so whatever the hook sets off, such as an exit, is
// logged after the enter that caused it.
class TriggerProbe : public Component, public TriggerListener {
 public:
  // Must be set before the first callback, since both handlers use it unchecked.
  TriggerLog* log = nullptr;
  // Optional; an empty hook is skipped.
  std::function<void(Collider2D*)> onEnter;
  void OnTriggerEnter2D(Collider2D* other) override {
    log->lines.push_back(gameObject()->Name() + " enter " + other->gameObject()->Name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    log->lines.push_back(gameObject()->Name() + " exit " + other->gameObject()->Name());
  }
};

// Trap covers -9 to 9 on both axes. Hero, a circle of radius 4 with a body, waits at x = 100, out
// of reach until a test moves it.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    trap = Box("Trap", {0, 0}, {18, 18}, "Trigger");
    trap->isTrigger = true;
    trap->gameObject()->AddComponent<TriggerProbe>()->log = &log;
    GameObject* h = Make("Hero", {100, 0});
    heroCol = h->AddComponent<CircleCollider2D>();
    heroCol->radius = 4;
    body = h->AddComponent<Rigidbody2D>();
    h->AddComponent<TriggerProbe>()->log = &log;
  }
  // Empties the log as it reads it, so each check sees just the lines since the last one.
  std::vector<std::string> Take() {
    auto l = log.lines;
    log.lines.clear();
    return l;
  }
  // At 0.02 seconds a velocity of 500 moves a body by 10 units.
  void Step() { World::Get().Frame(0.02); }

  // TearDown clears the world while this member still exists, so the probes' pointers to it stay
  // valid as long as the probes do.
  TriggerLog log;
  BoxCollider2D* trap = nullptr;
  CircleCollider2D* heroCol = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(TriggerTest, TeleportInAndOut) {
  Step();
  EXPECT_TRUE(Take().empty());
  body->SetPosition({3, 3});
  EXPECT_TRUE(Take().empty());  // found at the step, not at the write
  Step();
  EXPECT_EQ(Take(), (Strings{"Trap enter Hero", "Hero enter Trap"}));
  Step();
  EXPECT_TRUE(Take().empty());  // staying says nothing
  EXPECT_EQ(Physics2D::TriggerContacts(trap), (std::vector<Collider2D*>{heroCol}));
  // A plain transform write is a teleport too.
  body->transform().SetPosition({-200, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Strings{"Trap exit Hero", "Hero exit Trap"}));
  EXPECT_TRUE(Physics2D::TriggerContacts(trap).empty());
}

TEST_F(TriggerTest, MovePositionLandsAtTheNextStep) {
  body->MovePosition({0, 0});
  // The move is queued: until the step runs, Position still returns the old place.
  EXPECT_EQ(body->Position(), (Vec2{100, 0}));
  Step();
  EXPECT_EQ(body->Position(), (Vec2{0, 0}));
  EXPECT_EQ(Take(), (Strings{"Trap enter Hero", "Hero enter Trap"}));
  // In and out again between two steps: no visit is seen.
  body->SetPosition({200, 0});
  Step();
  // Drops the exit lines that leaving the trap has just caused.
  Take();
  body->SetPosition({0, 0});
  body->SetPosition({200, 0});
  Step();
  EXPECT_TRUE(Take().empty());
  // Velocity moves the body step by step.
  body->SetPosition({-30, 0});
  body->velocity = {500, 0};  // 10 units a step
  Step();
  EXPECT_TRUE(Take().empty());  // at -20 the circle reaches -16; the trap starts at -9
  // At -10 the circle reaches -6, past the trap's edge at -9.
  Step();
  EXPECT_EQ(Take(), (Strings{"Trap enter Hero", "Hero enter Trap"}));
}

// The body never moves here, so pairs must follow changes on the trigger's side too.
TEST_F(TriggerTest, MovingTheTriggerOntoARestingBody) {
  Step();
  trap->transform().SetPosition({100, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Strings{"Trap enter Hero", "Hero enter Trap"}));
  trap->size = {1, 1};
  trap->offset = {-20, 0};
  // The trap now spans x from 79.5 to 80.5, while the circle ends at 96. Its transform did not
  // change; size and offset alone end the contact.
  Step();
  EXPECT_EQ(Take(), (Strings{"Trap exit Hero", "Hero exit Trap"}));
}

// Exits are sent inside the call that removes a collider, before it returns. Enters wait for the
// next step, even when the two already overlap.
TEST_F(TriggerTest, DisableHideAndDestroySendExitsAtOnce) {
  body->SetPosition({0, 0});
  Step();
  Take();

  trap->SetEnabled(false);
  EXPECT_EQ(Take(), (Strings{"Trap exit Hero", "Hero exit Trap"}));
  Step();
  EXPECT_TRUE(Take().empty());
  trap->SetEnabled(true);
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_EQ(Take(), (Strings{"Trap enter Hero", "Hero enter Trap"}));

  body->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (Strings{"Trap exit Hero", "Hero exit Trap"}));
  body->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Strings{"Trap enter Hero", "Hero enter Trap"}));

  Destroy(body->gameObject());
  // The exit lines read the names of both objects, so the hero must still be readable while
  // Destroy sends them.
  EXPECT_EQ(Take(), (Strings{"Trap exit Hero", "Hero exit Trap"}));
  Step();
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, PairsNeedATriggerAndABody) {
  // Trigger against a collider without any body: no pair.
  Box("Rug", {0, 0}, {18, 18})->gameObject()->AddComponent<TriggerProbe>()->log = &log;
  Step();
  EXPECT_TRUE(Take().empty());
  // Body against a solid collider: no pair either (no trigger on either side).
  trap->isTrigger = false;
  body->SetPosition({0, 0});
  Step();
  EXPECT_TRUE(Take().empty());
  // Switching the flag on makes it a trigger pair at the next step.
  trap->isTrigger = true;
  Step();
  // Rug overlaps both and stays silent: with Trap it has no body in the pair, with Hero no
  // trigger.
  EXPECT_EQ(Take(), (Strings{"Trap enter Hero", "Hero enter Trap"}));
}

// Cart has the body but no collider, Wheel the collider but no body. Moving Cart carries Wheel
// into the trap, and the contact is told to the trap, to the collider's object and then to the
// body's object. The trap hears it once, with Wheel as the other side.
TEST_F(TriggerTest, BodyOnAParentHearsItsChildColliders) {
  GameObject* cart = Make("Cart", {300, 0});
  cart->AddComponent<Rigidbody2D>();
  cart->AddComponent<TriggerProbe>()->log = &log;
  GameObject* wheel = Make("Wheel", {300, 0}, cart);
  wheel->AddComponent<CircleCollider2D>()->radius = 2;
  wheel->AddComponent<TriggerProbe>()->log = &log;
  cart->transform.SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Strings{"Trap enter Wheel", "Wheel enter Trap", "Cart enter Trap"}));
}

TEST_F(TriggerTest, CallbackThatDestroysItsOwnObject) {
  // Destroys the trap in the middle of its own enter callback, before the hero's side has been
  // told.
  trap->gameObject()->GetComponent<TriggerProbe>()->onEnter = [this](Collider2D*) { Destroy(trap->gameObject()); };
  int codeEnters = 0, codeExits = 0;
  heroCol->onTriggerEnter.Add([&](Collider2D*) { ++codeEnters; });
  heroCol->onTriggerExit.Add([&](Collider2D*) { ++codeExits; });
  body->SetPosition({0, 0});
  Step();
  // The trap left at once while telling of its enter; the hero hears both, in that order.
  EXPECT_EQ(Take(), (Strings{"Trap enter Hero", "Trap exit Hero", "Hero exit Trap"}));
  // The pair had ended before the hero's turn came, so its enter is not delivered and only the
  // exit reaches the code listeners.
  EXPECT_EQ(codeEnters, 0);
  EXPECT_EQ(codeExits, 1);
  Step();
  EXPECT_TRUE(Take().empty());
}

// The grid that finds candidate pairs must find every pair a test of all
// against all finds: bodies of many sizes, some on cell lines exactly, some
// touching only at an edge, one far larger than the grid's cells, one far off.
TEST_F(PhysicsTest, TriggerPairsMatchAnAllAgainstAllCheck) {
  // Remembers next to each collider whether its object got a body, which the pair rule below
  // needs.
  struct Placed {
    Collider2D* c;
    bool body;
  };
  std::vector<Placed> all;
  uint32_t seed = 12345;
  // A fixed seed gives the same layout on every run. Unsigned overflow wraps by definition, and
  // the shift drops the low bits, which repeat soonest in such a generator. Returns 0 to n - 1; n
  // must be positive.
  auto next = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int i = 0; i < 160; ++i) {
    // Calls inside braces run left to right, so x is drawn before y with every compiler.
    GameObject* go = Make("C" + std::to_string(i), {float(next(400) - 200), float(next(400) - 200), 0});
    Collider2D* c;
    if (i % 3 == 0) {
      auto* circle = go->AddComponent<CircleCollider2D>();
      circle->radius = float(1 + next(30));
      c = circle;
    } else {
      auto* box = go->AddComponent<BoxCollider2D>();
      // Every 17th object, unless it is a circle, may be up to 200 wide instead of 40.
      box->size = {float(1 + next(i % 17 == 0 ? 200 : 40)), float(1 + next(40))};
      c = box;
    }
    // The two divisors mix all four kinds: 10 is a trigger with a body, 2 a trigger alone, 5 a
    // body alone, 1 neither.
    c->isTrigger = i % 2 == 0;
    bool body = i % 5 == 0;
    if (body) go->AddComponent<Rigidbody2D>();
    all.push_back({c, body});
  }
  // Exactly on a cell line, touching edges, a screen-sized cover, one far away.
  for (Vec3 p : {Vec3{36, 36, 0}, Vec3{54, 36, 0}, Vec3{-36, 0, 0}}) {
    GameObject* go = Make("Edge", p);
    auto* box = go->AddComponent<BoxCollider2D>();
    // The boxes at x = 36 and x = 54 both end at x = 45 and share that edge, which must not count
    // as an overlap.
    box->size = {18, 18};
    box->isTrigger = true;
    go->AddComponent<Rigidbody2D>();
    all.push_back({box, true});
  }
  GameObject* cover = Make("Cover", {0, 0, 0});
  auto* big = cover->AddComponent<BoxCollider2D>();
  // Lies over all the others placed so far, yet without a body of its own it pairs only with those
  // that have one.
  big->size = {4800, 1600};
  big->isTrigger = true;
  all.push_back({big, false});
  // At ten million neighbouring floats are 1 apart, so a box of size 10 still keeps its shape.
  GameObject* far = Make("Far", {1e7f, -1e7f, 0});
  auto* farBox = far->AddComponent<BoxCollider2D>();
  farBox->size = {10, 10};
  far->AddComponent<Rigidbody2D>();
  all.push_back({farBox, true});

  Physics2D::Step();
  for (const Placed& a : all) {
    std::vector<Collider2D*> want;
    for (const Placed& b : all) {
      // A pair needs two different colliders, at least one trigger and at least one body. The
      // outer loop visits every collider, so each pair is checked from both sides.
      if (a.c == b.c || (!a.c->isTrigger && !b.c->isTrigger) || (!a.body && !b.body)) continue;
      // Overlaps serves as the reference, so this checks which pairs are found, not the overlap
      // arithmetic itself.
      if (a.c->Overlaps(*b.c)) want.push_back(b.c);
    }
    std::vector<Collider2D*> got = Physics2D::TriggerContacts(a.c);
    // Contact order is not compared; sorting both lists by address makes them match as sets.
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << a.c->gameObject()->Name();
  }
}

}  // namespace
}  // namespace rt
