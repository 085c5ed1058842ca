// The on-screen arrow pad: it rests below its place and invisible, slides up
// and fades in when the hero is on the pad, and back out (hiding itself only
// if no new open came meanwhile); its arrows hop the hero; every landed hop
// sends a sliding arrow of that direction along the strip, which goes back to
// its pool at the end; stepping off gives the hero back his drawing order,
// shadow layer, move lock, footsteps and animation speed.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "core/PoolingManagerUIBase.h"
#include "engine/anim/animator.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "stages/club/ClubDancePad.h"
#include "stages/club/StageClubUI.h"
#include "stages/club/StageClubUIDdrPanel.h"

namespace {

class ClubDdrPanelTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    mover->graphicTrf = MakeObj("Graphic", mover->gameObject());
    club = MakeObj("StageClub")->AddComponent<StageClub>();
    clubUI = MakeObj("ClubUI")->AddComponent<StageClubUI>();
    clubUI->stageClub = club;
    club->stageClubUI = clubUI;
    rt::GameObject* padObj = MakeObj("DancePad");
    padObj->transform.SetPosition({-9, -63, 0});
    pad = padObj->AddComponent<EventActionDdr>();
    pad->stageClub = club;
    club->eventActionDdr = pad;
    pad->visualTrf = MakeObj("Visual", padObj);
    EventActionDdr::DdrButtonInfo* infos[] = {&pad->leftBtnInfo, &pad->downBtnInfo, &pad->upBtnInfo, &pad->rightBtnInfo};
    for (int i = 0; i < 4; ++i) {
      infos[i]->myIndex = i;
      arrowSprites[i] = std::make_shared<rt::Sprite>();
      infos[i]->sprite = arrowSprites[i];
      infos[i]->passRotValue = {0, 0, static_cast<float>(90 * i)};
    }
    code = MakeObj("DdrZone", padObj)->AddComponent<ClubDdrZonePuzzle>();
    code->saveId = "DdrZone";
    code->passwordLength = 4;
    code->passwordKindsLength = 4;
    code->staticPassword = {2, 3, 1, 0};
    code->eventActionDdr = pad;
    code->lastKeyOnOffer = MakeObj("ExitKey", padObj, false);
    code->keyTrf = MakeObj("Key", code->lastKeyOnOffer.Get());
    code->twinkleObjs.push_back(MakeObj("Twinkle", padObj, false));
    pad->clubDdrZonePuzzle = code;
    gm->isReset = true;
    code->DoInit();
    gm->isReset = false;

    // The panel: five buttons, a strip with a pool of sliding arrows.
    rt::GameObject* canvas = MakeObj("Canvas");
    canvas->AddComponent<rt::RectTransform>();
    canvas->AddComponent<rt::Canvas>();
    rt::GameObject* panelObj = MakeObj("Panel", canvas, false);
    panelObj->AddComponent<rt::RectTransform>();
    panel = panelObj->AddComponent<StageClubUIDdrPanel>();
    panel->stageClubUI = clubUI;
    clubUI->stageClubUIDdrPanel = panel;
    for (int i = 0; i < 5; ++i) {
      rt::GameObject* b = MakeObj("Button" + std::to_string(i), panelObj);
      StageClubUIDdrPanel::RtrfAndImg e;
      e.rTrf = b->AddComponent<rt::RectTransform>();
      e.rTrf->anchoredPosition = {static_cast<float>(10 * i), 40};
      e.img = b->AddComponent<rt::Image>();
      panel->rtrfAndImgs.push_back(e);
    }
    rt::GameObject* strip = MakeObj("Strip", panelObj);
    strip->AddComponent<rt::RectTransform>();
    panel->dirPassCg = strip->AddComponent<rt::CanvasGroup>();
    rt::GameObject* poolObj = MakeObj("Passes", strip);
    poolObj->AddComponent<rt::RectTransform>();
    pool = poolObj->AddComponent<PoolingManagerUIBase>();
    pool->myTrf = poolObj;
    rt::GameObject* tmpl = MakeObj("Pass", poolObj, false);
    tmpl->AddComponent<rt::RectTransform>();
    auto* pass = tmpl->AddComponent<StageClubDirPass>();
    pass->dirImg = tmpl->AddComponent<rt::Image>();
    pool->poolObject = pass;
    panel->dirPassPoolingManager = pool;
    club->DoInit();  // initialises the panel through the club's interface
    hero->gameObject()->transform.SetPosition({9, -72, 0});
  }
  std::vector<int> Inputs() {
    std::vector<int> v;
    for (auto& s : code->passwordSavers) v.push_back(s.GetValue());
    return v;
  }
  std::vector<StageClubDirPass*> ShownPasses() {
    std::vector<StageClubDirPass*> out;
    for (auto& p : pool->popList)
      if (p && p->gameObject()->ActiveSelf()) out.push_back(static_cast<StageClubDirPass*>(p.Get()));
    return out;
  }
  StageClub* club = nullptr;
  StageClubUI* clubUI = nullptr;
  EventActionDdr* pad = nullptr;
  ClubDdrZonePuzzle* code = nullptr;
  StageClubUIDdrPanel* panel = nullptr;
  PoolingManagerUIBase* pool = nullptr;
  rt::SpritePtr arrowSprites[4];
};

TEST_F(ClubDdrPanelTest, ThePanelRestsBelowItsPlaceAndSlidesInAndOut) {
  for (size_t i = 0; i < panel->rtrfAndImgs.size(); ++i) {
    auto& e = panel->rtrfAndImgs[i];
    EXPECT_EQ(e.originPosition, (rt::Vec2{static_cast<float>(10 * i), 40}));
    EXPECT_EQ(e.rTrf->anchoredPosition, (rt::Vec2{static_cast<float>(10 * i), 35}));
    EXPECT_FLOAT_EQ(e.img->color.a, 0);
  }
  struct Case {
    double reopenAfter;  // seconds after the close; < 0: no reopen
    bool shownAtEnd;
  };
  for (Case c : {Case{-1, false}, Case{0.1, true}, Case{0.5, true}}) {
    SCOPED_TRACE(c.reopenAfter);
    panel->PlayOnAnimation();
    EXPECT_TRUE(panel->isOn);
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->dirPassCg->alpha, 1);
    Seconds(0.4);
    for (auto& e : panel->rtrfAndImgs) {
      EXPECT_EQ(e.rTrf->anchoredPosition, e.originPosition);
      EXPECT_FLOAT_EQ(e.img->color.a, 1);
    }
    panel->PlayOffAnimation();
    EXPECT_FALSE(panel->isOn);
    if (c.reopenAfter >= 0) {
      Seconds(c.reopenAfter);
      panel->PlayOnAnimation();
    }
    Seconds(0.5);
    EXPECT_EQ(panel->gameObject()->ActiveSelf(), c.shownAtEnd);
    for (auto& e : panel->rtrfAndImgs) {
      rt::Vec2 rest = c.shownAtEnd ? e.originPosition : rt::Vec2{e.originPosition.x, e.originPosition.y - 5};
      EXPECT_EQ(e.rTrf->anchoredPosition, rest);
      EXPECT_FLOAT_EQ(e.img->color.a, c.shownAtEnd ? 1 : 0);
    }
    if (!c.shownAtEnd) {
      EXPECT_FLOAT_EQ(panel->dirPassCg->alpha, 0);
    }
    panel->PlayOffAnimation();
    Seconds(0.5);
  }
}

TEST_F(ClubDdrPanelTest, EveryLandedHopSendsItsArrowAlongTheStripAndBackToThePool) {
  struct Case {
    Dir4 dir;
    int index;  // the arrow's value and record
  };
  const Case cases[] = {{Dir4::Left, 0}, {Dir4::Down, 1}, {Dir4::Up, 2}, {Dir4::Right, 3}};
  // A switch, not a table of member pointers: UBSan's alignment check misreads calls through them.
  auto press = [this](Dir4 d) {
    switch (d) {
      case Dir4::Left: panel->ClickButtonLeft(); break;
      case Dir4::Down: panel->ClickButtonDown(); break;
      case Dir4::Up: panel->ClickButtonUp(); break;
      case Dir4::Right: panel->ClickButtonRight(); break;
      default: break;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    press(c.dir);
    EXPECT_TRUE(ShownPasses().empty());  // sent at the landing, not at the press
    Seconds(0.35);
    std::vector<StageClubDirPass*> shown = ShownPasses();
    ASSERT_EQ(shown.size(), 1u);
    StageClubDirPass* p = shown[0];
    EXPECT_EQ(p->passDir, c.dir);
    EXPECT_EQ(p->dirImg->sprite, arrowSprites[c.index]);
    EXPECT_FLOAT_EQ(p->gameObject()->transform.LocalEulerAngles().z, static_cast<float>(90 * c.index));
    EXPECT_EQ(Inputs().back(), c.index);
    // 210 units at 120 a second: about half way after 0.875 s, gone after 1.75 s.
    Seconds(0.875 - 0.05);
    EXPECT_NEAR(p->gameObject()->GetComponent<rt::RectTransform>()->anchoredPosition.x, -105, 3);
    Seconds(1.0);
    EXPECT_TRUE(ShownPasses().empty());
    EXPECT_FALSE(p->gameObject()->ActiveSelf());
  }
  // One copy served all four hops in turn.
  EXPECT_EQ(pool->poolList.size(), 1u);
  // Two hops in quick succession: two arrows on the strip at once.
  panel->ClickButtonUp();
  Seconds(0.35);
  panel->ClickButtonUp();
  Seconds(0.35);
  EXPECT_EQ(ShownPasses().size(), 2u);
}

TEST_F(ClubDdrPanelTest, SteppingOnShowsThePanelAndSteppingOffGivesTheHeroEverythingBack) {
  std::vector<std::string> layers = rt::SortingLayers::Names();
  rt::SortingLayers::Set({"Shadow", "Default"});
  rt::GameObject* order = MakeObj("Order", anim->gameObject());
  anim->orderGroup = order->AddComponent<rt::SortingGroup>();
  rt::GameObject* shadow = MakeObj("Shadow", anim->gameObject());
  auto* shadowRen = shadow->AddComponent<rt::SpriteRenderer>();
  shadowRen->sortingLayerName = "Shadow";
  anim->shaodowObj = shadow;
  anim->heroAnim = anim->gameObject()->AddComponent<rt::Animator>();
  // The close button does nothing while the hero is not on the pad.
  panel->ClickCloseButton();
  Seconds(0.2);
  EXPECT_FALSE(pad->isPlayerDdrMode);
  pad->StartEventAction();
  EXPECT_TRUE(pad->isPlayerDdrMode);
  EXPECT_TRUE(HeroLocked("move_ddrHeroMove"));
  EXPECT_TRUE(ui->allLockReason.IsLock());
  EXPECT_EQ(anim->orderGroup->sortingOrder, 2);
  EXPECT_EQ(shadowRen->sortingLayerName, "Default");
  EXPECT_EQ(shadowRen->sortingOrder, 1);
  EXPECT_FLOAT_EQ(anim->heroAnim->speed, 0.7f);
  EXPECT_TRUE(mover->isFootstepSoundPlayOn);
  Seconds(2);
  rt::Vec3 p = hero->gameObject()->transform.Position();
  EXPECT_NEAR(p.x, 9, 0.01);
  EXPECT_NEAR(p.y, -36, 0.01);
  EXPECT_TRUE(panel->isOn);
  EXPECT_TRUE(panel->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->allLockReason.IsLock());  // the on-screen buttons answer
  EXPECT_TRUE(HeroLocked("move_ddrHeroMove"));  // the room does not
  // A close during a hop is ignored (the close sound still plays).
  panel->ClickButtonRight();
  panel->ClickCloseButton();
  Seconds(0.4);
  EXPECT_TRUE(pad->isPlayerDdrMode);
  EXPECT_TRUE(panel->isOn);
  panel->ClickCloseButton();
  EXPECT_FALSE(panel->isOn);
  Seconds(3);
  p = hero->gameObject()->transform.Position();
  EXPECT_NEAR(p.x, 9, 0.01);
  EXPECT_NEAR(p.y, -81, 0.01);
  EXPECT_FALSE(panel->gameObject()->ActiveSelf());
  EXPECT_FALSE(pad->isPlayerDdrMode);
  EXPECT_FALSE(HeroLocked("move_ddrHeroMove"));
  EXPECT_EQ(anim->orderGroup->sortingOrder, 0);
  EXPECT_EQ(shadowRen->sortingLayerName, "Shadow");
  EXPECT_EQ(shadowRen->sortingOrder, 0);
  EXPECT_FLOAT_EQ(anim->heroAnim->speed, 1);
  EXPECT_FALSE(mover->isFootstepSoundPlayOn);
  rt::SortingLayers::Set(layers);
}

}  // namespace
