// The lab's close-ups as the school scene lays them out: the book shelf
// stays inside its close-up's frame all through the swaps and the slide and
// fade of its clear (and the room's shelf never shows past the frame); the
// flask bench's front has one door under each flask.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SchoolSceneWorld.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_text.h"
#include "engine/ui/world_raycast.h"
#include "stages/school/PopEventSchoolGlobeDesert.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/PopEventSchoolFlask.h"
#include "stages/school/PopEventSchoolFlaskEvent.h"
#include "stages/school/PopEventSchoolLabBook.h"
#include "stages/school/PopEventSchoolLabBookShelf.h"

namespace {

class SchoolLabSceneTest : public SchoolSceneWorld {};

// The frame's inside: the close-up's back picture less its drawn border.
rt::Rect Inside(rt::SpriteRenderer* back, float border) {
  rt::Rect b;
  EXPECT_TRUE(back->WorldBounds(b));
  return {b.x + border, b.y + border, b.w - 2 * border, b.h - 2 * border};
}

bool Within(const rt::Rect& in, const rt::Rect& r) {
  const float eps = 0.01f;
  return r.x >= in.x - eps && r.y >= in.y - eps && r.x + r.w <= in.x + in.w + eps && r.y + r.h <= in.y + in.h + eps;
}

TEST_F(SchoolLabSceneTest, TheShelfStaysInsideItsCloseUpThroughTheSwapsAndTheClear) {
  rt::GameObject* popGo = rt::World::Get().FindByPath("StageSchool/Room3/ShelfPop");
  ASSERT_NE(popGo, nullptr);
  auto* shelf = popGo->GetComponent<PopEventSchoolLabBookShelf>();
  auto* back = rt::World::Get().FindByPath("StageSchool/Room3/ShelfPop/Back")->GetComponent<rt::SpriteRenderer>();
  ASSERT_TRUE(shelf && back && shelf->bookShelfTrf);
  gm->isReset = true;
  shelf->DoInit();
  gm->isReset = false;
  ui->PopOn(popGo->GetComponent<PopEvent>());
  Seconds(0.6);
  // The frame's border is 6 of its 24 pixels (the cream starts after it).
  const rt::Rect inside = Inside(back, 6);
  float roomShelfRight = -1e9f;
  for (auto* r : shelf->fieldBookShelfTrf->GetComponentsInChildren<rt::SpriteRenderer>(false)) {
    rt::Rect b;
    if (r->Enabled() && r->WorldBounds(b)) roomShelfRight = std::max(roomShelfRight, b.x + b.w);
  }
  int looked = 0;
  auto check = [&](const std::string& when) {
    for (auto* r : shelf->bookShelfTrf->GetComponentsInChildren<rt::SpriteRenderer>(false)) {
      rt::Rect b;
      if (!r->Enabled() || !r->WorldBounds(b)) continue;
      ++looked;
      ASSERT_TRUE(Within(inside, b)) << when << ": " << r->gameObject()->Path() << " at x " << b.x << " to "
                                     << b.x + b.w << ", y " << b.y << " to " << b.y + b.h << "; inside x " << inside.x
                                     << " to " << inside.x + inside.w;
    }
    // The room's shelf behind the close-up: whatever of it still shows keeps
    // within the 3 between it and the frame's edge (sliding on, it showed
    // past the frame, in the wall).
    for (auto* r : shelf->fieldBookShelfTrf->GetComponentsInChildren<rt::SpriteRenderer>(false)) {
      rt::Rect b;
      if (!r->Enabled() || r->color.a < 0.05f || !r->WorldBounds(b)) continue;
      ++looked;
      ASSERT_LE(b.x + b.w, roomShelfRight + 3.01f) << when << ": the room's " << r->gameObject()->Path()
                                                   << " reaches x " << b.x + b.w << " at alpha " << r->color.a;
    }
  };
  auto book = [&](int i) { return shelf->popEventSchoolLabBooks[i].Get(); };
  // The chart's three swaps, the last one deciding, then the whole clear.
  const int swaps[3][2] = {{1, 8}, {2, 4}, {5, 11}};
  for (auto& s : swaps) {
    book(s[0])->ClickThis();
    for (int f = 0; f < 10; ++f) {
      Seconds(0.1);
      check("a book picked");
    }
    book(s[1])->ClickThis();
    for (int f = 0; f < 14; ++f) {
      Seconds(0.1);
      check("books in flight");
    }
  }
  ASSERT_TRUE(shelf->IsSolved());
  for (int f = 0; f < 90; ++f) {
    Seconds(0.1);
    check("the clear at " + std::to_string(f / 10.0) + " s");
  }
  EXPECT_GT(looked, 0);
  EXPECT_FALSE(shelf->bookshelf.eventObj->ActiveSelf()) << "the shelf is gone once the clear ends";
}

// The world x of each door on the bench front's picture: runs, along a row
// through the doors, of pixels unlike the board's at the left edge.
std::vector<float> DoorCentres(rt::SpriteRenderer* front) {
  const rt::Sprite& sp = *front->sprite;
  const int w = static_cast<int>(sp.rect.w), h = static_cast<int>(sp.rect.h);
  const int y = static_cast<int>(sp.rect.y) + h - 1 - 20;  // 20 rows under the top: through the doors
  const int x0 = static_cast<int>(sp.rect.x);
  const uint32_t board = sp.texture->GetPixel32(x0, y);
  const float left = front->gameObject()->transform.Position().x - sp.pivot.x / sp.pixelsPerUnit;
  std::vector<float> out;
  int start = -1;
  for (int x = 0; x <= w; ++x) {
    const bool door = x < w && sp.texture->GetPixel32(x0 + x, y) != board;
    if (door && start < 0) start = x;
    if (!door && start >= 0) {
      out.push_back(left + (start + x) / 2.0f / sp.pixelsPerUnit);
      start = -1;
    }
  }
  return out;
}

// Each spine's number reads alone at phone size: a two-digit number is one
// line read left to right (stacked, "10" read as a 1 and a 0), on a pale
// label that holds it whole, and no two books' labels touch, so "11" and "10"
// never run together as "1110".
TEST_F(SchoolLabSceneTest, EverySpineNumberStandsOnItsOwnLabelApartFromItsNeighbours) {
  rt::GameObject* popGo = rt::World::Get().FindByPath("StageSchool/Room3/ShelfPop");
  ASSERT_NE(popGo, nullptr);
  auto* shelf = popGo->GetComponent<PopEventSchoolLabBookShelf>();
  ASSERT_NE(shelf, nullptr);
  gm->isReset = true;
  shelf->DoInit();
  gm->isReset = false;
  std::vector<rt::Rect> labels;
  for (size_t i = 0; i < shelf->popEventSchoolLabBooks.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "book " << i);
    PopEventSchoolLabBook* b = shelf->popEventSchoolLabBooks[i].Get();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->myText.Get(), nullptr);
    ASSERT_NE(b->myLabelRen.Get(), nullptr);
    EXPECT_EQ(b->myText->text, std::to_string(b->myNumber));
    rt::Rect t, l;
    ASSERT_TRUE(b->myText->WorldBounds(t));
    ASSERT_TRUE(b->myLabelRen->WorldBounds(l));
    EXPECT_LE(l.x, t.x);
    EXPECT_GE(l.x + l.w, t.x + t.w);
    EXPECT_LE(l.y, t.y);
    EXPECT_GE(l.y + l.h, t.y + t.h);
    EXPECT_LT(b->myLabelRen->sortingOrder, b->myText->sortingOrder) << "the label draws under its number";
    labels.push_back(l);
  }
  for (size_t a = 0; a < labels.size(); ++a)
    for (size_t c = a + 1; c < labels.size(); ++c) {
      const rt::Rect &p = labels[a], &q = labels[c];
      float dx = std::max(q.x - (p.x + p.w), p.x - (q.x + q.w));
      float dy = std::max(q.y - (p.y + p.h), p.y - (q.y + q.h));
      if (dy < 0) {
        EXPECT_GE(dx, 1.0f) << "books " << a << " and " << c;
      }
    }
}

// The bench's front under the flasks: as many doors as flasks, one under
// each (a door of the picture is a run of its darker panel pixels).
TEST_F(SchoolLabSceneTest, TheFlaskBenchHasOneDoorUnderEachFlask) {
  rt::GameObject* popGo = rt::World::Get().FindByPath("StageSchool/Room3/FlaskPop");
  ASSERT_NE(popGo, nullptr);
  auto* flasks = popGo->GetComponent<PopEventSchoolFlaskEvent>();
  auto* front = rt::World::Get().FindByPath("StageSchool/Room3/FlaskPop/Front")->GetComponent<rt::SpriteRenderer>();
  ASSERT_TRUE(flasks && front && front->sprite);
  std::vector<float> doors = DoorCentres(front);
  ASSERT_EQ(doors.size(), flasks->popEventSchoolFlasks.size());
  for (size_t i = 0; i < doors.size(); ++i) {
    float x = flasks->popEventSchoolFlasks[i]->gameObject()->transform.Position().x;
    EXPECT_NEAR(doors[i], x, 2.0f) << "door " << i;
  }
}

// The man in the desert is a few pixels tall: taps around his figure, not
// only on it, reach him (ahead of the desert under him), and his tap area is
// the one the rain start switches off.
TEST_F(SchoolLabSceneTest, TapsAroundTheTinyDesertManReachHim) {
  rt::World& w = rt::World::Get();
  rt::GameObject* popGo = w.FindByPath("StageSchool/Room3/GlobePop");
  rt::GameObject* level3 = w.FindByPath("StageSchool/Room3/GlobePop/Level3");
  rt::GameObject* man = w.FindByPath("StageSchool/Room3/GlobePop/Level3/Man");
  ASSERT_TRUE(popGo && level3 && man);
  auto* globe = popGo->GetComponent<PopEventSchoolGlobeDesert>();
  ASSERT_NE(globe, nullptr);
  popGo->SetActive(true);
  w.FindByPath("StageSchool/Room3/GlobePop/Level1")->SetActive(false);
  level3->SetActive(true);
  rt::Rect fig;
  ASSERT_TRUE(man->GetComponent<rt::SpriteRenderer>()->WorldBounds(fig));
  ASSERT_NE(globe->manCol.Get(), nullptr);
  rt::GameObject* touch = globe->manCol->gameObject();
  const float cx = fig.x + fig.w / 2, cy = fig.y + fig.h / 2;
  const rt::Vec2 taps[] = {{cx, cy},
                           {fig.x + fig.w + 4, cy},
                           {fig.x - 4, cy},
                           {cx, fig.y - 3},
                           {cx, fig.y + fig.h + 3}};
  for (const rt::Vec2& p : taps) {
    rt::GameObject* hit = rt::PhysicsPointerHit(p);
    EXPECT_EQ(hit, touch) << "a tap at " << p.x - cx << ", " << p.y - cy << " from his middle reaches "
                          << (hit ? hit->Path() : std::string("nothing"));
  }
  // Far off in the desert, the desert itself takes the tap.
  EXPECT_EQ(rt::PhysicsPointerHit({cx + 45, cy + 20}), level3);
}

}  // namespace
