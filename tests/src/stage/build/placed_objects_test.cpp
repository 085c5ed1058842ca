// The registry of placed objects, their save slots, surfaces and the faults
// around clearing, facing and handing back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BuildTestWorld.h"
#include "core/DataDictionary.h"
#include "core/PoolingDictionary.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "stage/build/MultipleEventAction.h"

namespace {

class PlacedObjectsTest : public BuildTestWorld {};

// Follows the registry and the saved count together: slots are filled in order, a gap is reused,
// and the count changes just when the end of the list moves.
TEST_F(PlacedObjectsTest, SlotTableOfPlacingAndPickingUp) {
  BuildObject* crate = Template("Crate");
  BuildObject* a = Place(crate, {0, 0});
  EXPECT_EQ(Count(), 1);
  BuildObject* b = Place(crate, {1, 0});
  EXPECT_EQ(Count(), 2);
  BuildObject* c = Place(crate, {2, 0});
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(dm->GetString(Key(1, "GoodsId")), "0") << "a stage slot saves the pool number";
  // The third crate has slot 2 and stands on tile (2,0), which is 2 * 18 = 36 units to the right.
  EXPECT_EQ(dm->GetVector2(Key(2, "position")), rt::Vec2(36, 0));

  // The middle one picked up: its slot is emptied, the count stays.
  b->RemoveObject();
  // The default "x" would come back if the key were missing, so an empty result means that the
  // slot was overwritten with empty text.
  EXPECT_EQ(dm->GetString(Key(1, "GoodsId"), "x"), "");
  EXPECT_EQ(Count(), 3);
  // The entry stays in the list as an empty reference, so crate c keeps index 2 and its save keys
  // stay valid.
  EXPECT_FALSE(um->buildObjects[1]);

  // The next placement takes slot 1 and saves no count.
  dm->SetInt(dm->GetStageSaveTag("BuildObject.Count"), 99);  // would be overwritten by a count save
  BuildObject* d = Place(crate, {4, 0});
  EXPECT_EQ(d->saveIndex, 1);
  EXPECT_EQ(Count(), 99);
  // Puts the true count back, as the removals and the reload below work from it.
  dm->SetInt(dm->GetStageSaveTag("BuildObject.Count"), 3);

  // Picking up the last object saves count 2 even with a free slot before it.
  d->RemoveObject();
  c->RemoveObject();
  EXPECT_EQ(Count(), 2);

  // Reload: slot 0 comes back, slot 1 is a free slot.
  um->ClearAllBuild();
  um->LoadAll();
  // The saved count sets the length of the list, so the empty slot 1 still takes up an entry after
  // loading.
  ASSERT_EQ(um->buildObjects.size(), 2u);
  ASSERT_TRUE(um->buildObjects[0]);
  EXPECT_FALSE(um->buildObjects[1]);
  EXPECT_EQ(um->buildObjects[0]->BodyPosition(), rt::Vec2(0, 0));
  (void)a;
}

TEST_F(PlacedObjectsTest, ClearingForASceneChangeWritesNothing) {
  BuildObject* crate = Template("Crate", {1, 1}, true);
  BuildObject* bo = Place(crate, {0, 0});
  bo->ChangeFlip();
  EXPECT_TRUE(dm->GetBool(Key(0, "fliped")));
  // The whole store is compared as text, so a write to any key, not just to this slot's, would
  // fail the test.
  auto before = dm->Store()->DumpJson();
  um->ClearAllBuild();
  EXPECT_EQ(dm->Store()->DumpJson(), before) << "a scene change or reset saves nothing";
  // Loading again also proves that the slot was not emptied, as RemoveObject would have done.
  um->LoadAll();
  ASSERT_EQ(um->buildObjects.size(), 1u);
  EXPECT_TRUE(um->buildObjects[0]->isFliped) << "the facing survives the exit";
}

TEST_F(PlacedObjectsTest, DamagedSlotTextsAreFreeSlots) {
  // The one template is pool number 0, so of the texts below "banana" is no number and "7" names
  // no pool.
  Template("Crate");
  dm->SetInt(dm->GetStageSaveTag("BuildObject.Count"), 4);
  dm->SetString(Key(0, "GoodsId"), "0");
  dm->SetString(Key(1, "GoodsId"), "banana");
  dm->SetString(Key(2, "GoodsId"), "7");
  dm->SetString(Key(3, "GoodsId"), "0");
  dm->SetVector2(Key(3, "position"), {54, 0});
  // The capture has to exist before LoadAll, whose message about the bad text is checked at the
  // end.
  rt::LogCapture log;
  um->LoadAll();
  ASSERT_EQ(um->buildObjects.size(), 4u);
  EXPECT_TRUE(um->buildObjects[0]);
  EXPECT_FALSE(um->buildObjects[1]);
  EXPECT_FALSE(um->buildObjects[2]);
  ASSERT_TRUE(um->buildObjects[3]);
  // Bad slots are not closed up: the object saved in slot 3 keeps index 3, so later saves go to
  // the keys it was loaded from.
  EXPECT_EQ(um->buildObjects[3]->saveIndex, 3);
  EXPECT_TRUE(log.Contains("banana"));
}

TEST_F(PlacedObjectsTest, AStageResetWritesAuthoredObjectsIntoConsecutiveSlots) {
  BuildObject* crate = Template("Crate");
  BuildObject* stool = Template("Stool");
  // Authored: shown, under their pools.
  for (auto [tmpl, x] : {std::pair{crate, 0}, std::pair{crate, 1}, std::pair{stool, 3}}) {
    // The copy goes under the template's parent, which is how the collection finds an authored
    // object and its pool.
    rt::GameObject* go = rt::Instantiate(tmpl->gameObject(), tmpl->gameObject()->Parent());
    go->SetActive(true);
    go->transform.SetPosition({x * 18.0f, 0, 0});
  }
  // The order matters: Init gathers the authored objects, SaveFirst writes them into slots, and
  // ClearAll takes them away, so that what LoadAll brings back comes from the save.
  stage->buildObjectCollection.Init();
  stage->buildObjectCollection.SaveFirst();
  stage->buildObjectCollection.ClearAll();
  um->ClearAllBuild();
  um->LoadAll();
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(dm->GetString(Key(0, "GoodsId")), "0");
  EXPECT_EQ(dm->GetString(Key(1, "GoodsId")), "0");
  // The stool's template was made second, so its pool number is 1. The slots run on across pools
  // instead of starting again at 0 for each.
  EXPECT_EQ(dm->GetString(Key(2, "GoodsId")), "1");
  ASSERT_EQ(um->buildObjects.size(), 3u);
  EXPECT_EQ(um->buildObjects[2]->BodyPosition(), rt::Vec2(54, 0));
}

TEST_F(PlacedObjectsTest, AnAuthoredPieceTakenAwayStaysAwayWhenTheStageLoadsAgain) {
  BuildObject* crate = Template("Crate");
  for (int x : {0, 2}) {
    rt::GameObject* go = rt::Instantiate(crate->gameObject(), crate->gameObject()->Parent());
    go->SetActive(true);
    go->transform.SetPosition({x * 18.0f, 0, 0});
  }
  stage->buildObjectCollection.Init();
  stage->buildObjectCollection.SaveFirst();
  stage->buildObjectCollection.ClearAll();
  um->ClearAllBuild();
  um->LoadAll();
  ASSERT_EQ(Count(), 2);
  // Counts filled entries, since the size of the list also includes free slots.
  auto live = [&] {
    int n = 0;
    for (auto& r : um->buildObjects) n += r ? 1 : 0;
    return n;
  };
  // Empties slot 0 while the saved count stays at 2, so the coming load meets a free slot followed
  // by a filled one.
  um->buildObjects[0]->RemoveObject();  // the player takes the first away
  ASSERT_EQ(live(), 1);

  // The scene is loaded again: both pieces stand as authored under their pool.
  um->ClearAllBuild();
  for (int x : {0, 2}) {
    rt::GameObject* go = rt::Instantiate(crate->gameObject(), crate->gameObject()->Parent());
    go->SetActive(true);
    go->transform.SetPosition({x * 18.0f, 0, 0});
  }
  stage->buildObjectCollection.Init();
  // Loading the stage must notice that a save exists: the authored pieces give way to the slots
  // and are not saved afresh, which would bring the removed one back.
  stage->LoadLoad();
  // Counts the visible objects under the pool, leaving out the template. The registry alone would
  // miss an authored piece that still stands there without a slot.
  int shown = 0;
  for (rt::GameObject* child : crate->gameObject()->Parent()->Children())
    if (child->ActiveSelf() && child->GetComponent<BuildObject>() != crate) ++shown;
  EXPECT_EQ(live(), 1);
  EXPECT_EQ(shown, 1) << "no piece left standing besides the saved one";
}

TEST_F(PlacedObjectsTest, AHandedBackObjectIsOneFreeEntry) {
  BuildObject* crate = Template("Crate");
  BuildObject* bo = crate->PopObject<BuildObject>();
  PoolingManagerBase* pool = bo->myPoolManager.Get();
  bo->DisableObject();
  // The second call is deliberate. If it added the object to the free list again, the two takes
  // below would both receive it.
  bo->DisableObject();
  EXPECT_EQ(pool->poolList.size(), 1u);
  BuildObject* x = crate->PopObject<BuildObject>();
  BuildObject* y = crate->PopObject<BuildObject>();
  EXPECT_NE(x, y) << "two takes never share one object";
}

TEST_F(PlacedObjectsTest, FacingIsKeptPerPlaceAndNeverInAnotherPlacesSlot) {
  BuildObject* crate = Template("Crate");
  // Added to the template before placing, so the placed copy carries its own component, which is
  // the one the test works with.
  auto* flip = crate->gameObject()->AddComponent<EventActionFlipWithIcon>();
  BuildObject* bo = Place(crate, {0, 0});
  auto* action = bo->gameObject()->GetComponent<EventActionFlipWithIcon>();
  ASSERT_NE(action, nullptr);
  (void)flip;
  action->SetSeeRight(true);
  EXPECT_TRUE(dm->GetBool(Key(0, "isSeeRight")));
  EXPECT_FALSE(dm->Store()->HasKey("isSeeRight.0")) << "no shared global key";
  // Another stage's slot 0 does not see it.
  gm->nowStageId = "Other";
  // The same component answers differently once the stage id changes, so the facing is looked up
  // under the current place and not remembered in the object.
  EXPECT_FALSE(action->GetSeeRight());
  // An old global key is read once into the place's own key.
  dm->SetBool("isSeeRight.0", true);
  EXPECT_TRUE(action->GetSeeRight());
  // Reading was enough to write the place's own key. No SetSeeRight was called for this stage.
  EXPECT_TRUE(dm->GetBool(Key(0, "isSeeRight")));
}

TEST_F(PlacedObjectsTest, APersonalRoomSlotOfUnknownGoodsIsFreeNotTheWholeRoom) {
  // In the Title state the registry works on the personal room, whose keys start with "MyRoom."
  // and whose slots hold goods ids instead of pool numbers.
  gm->gameState = GameManager::GameState::Title;
  std::string error;
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
  // The goods data is loaded before the pools are set up, and both are needed before LoadAll can
  // turn a goods id into an object.
  rt::World::Get().CreateObject("Pools")->AddComponent<PoolingDictionary>()->Init();
  dm->SetInt("MyRoom.BuildObject.Count", 3);
  dm->SetString("MyRoom.BuildObject.0GoodsId", "Stool_Wood");
  dm->SetString("MyRoom.BuildObject.1GoodsId", "Sofa_Gone");
  dm->SetString("MyRoom.BuildObject.2GoodsId", "Crate_Wood");
  dm->SetVector2("MyRoom.BuildObject.2position", {36, 0});
  rt::LogCapture log;
  // An unknown id in the middle neither fails the load nor stops it: slot 2 is still read.
  EXPECT_TRUE(um->LoadAll());
  ASSERT_EQ(um->buildObjects.size(), 3u);
  ASSERT_TRUE(um->buildObjects[0]);
  EXPECT_FALSE(um->buildObjects[1]);
  ASSERT_TRUE(um->buildObjects[2]);
  EXPECT_EQ(um->buildObjects[2]->BodyPosition(), rt::Vec2(36, 0));
  EXPECT_TRUE(log.Contains("Sofa_Gone"));
  EXPECT_EQ(um->buildObjects[0]->GoodsIdValue(), "Stool_Wood") << "a room slot saves the goods id";
  EXPECT_TRUE(um->CheckBuildObjectGoodsType(GoodsInformation::GoodsType::groundObject));
  EXPECT_FALSE(um->CheckBuildObjectGoodsType(GoodsInformation::GoodsType::carpet));
}

// ---- surfaces ----

TEST_F(PlacedObjectsTest, SurfaceFreeTilesAndTileMaths) {
  // The last argument gives the table a surface of 3 by 2 tiles, so x runs from 0 to 2 and y from
  // 0 to 1.
  BuildObject* table = Template("Table", {2, 1}, false, {3, 2});
  BuildObject* wide = Template("Bench", {2, 1});
  BuildObject* cup = Template("Cup");
  BuildObject* rug = Template("Rug");
  rug->isCanBuildOnGroundSpace = false;
  BuildObject* t = Place(table, {0, 0});
  GroundSpace* gs = t->myGroundSpace.Get();
  gs->lockV2List.push_back({1, 1});
  // The bench covers two tiles: from x = 2 it would need 2 and 3, while from x = 1 it needs 1 and
  // 2, which both exist.
  EXPECT_FALSE(gs->CheckCanMakeBuild({2, 0}, wide)) << "its second tile is off the grid";
  EXPECT_TRUE(gs->CheckCanMakeBuild({1, 0}, wide));
  EXPECT_FALSE(gs->CheckCanMakeBuild({1, 1}, cup)) << "a locked tile is never free";
  EXPECT_FALSE(gs->CheckCanMakeBuild({0, 0}, rug)) << "it may not stand on surfaces";
  // The test is of the object under test, not of build mode's held template.
  tc->targetBuildObject = rug;
  EXPECT_TRUE(gs->CheckCanMakeBuild({0, 0}, cup));

  rt::Vec3 o = gs->transform().Position();
  // Measured in tiles from the first centre, 27 / 18 = 1.5 gives 2, and below, -9 / 18 = -0.5
  // gives -1. An exact half goes away from zero, so tile 0 owns neither of its side edges.
  EXPECT_EQ(gs->GetTilePosition({o.x + 18 + 9, o.y}), rt::Vec2i(2, 0)) << "9 right of a centre is the next tile";
  EXPECT_EQ(gs->GetTilePosition({o.x - 9, o.y}), rt::Vec2i(-1, 0));
  EXPECT_EQ(gs->GetTilePosition({o.x, o.y}), rt::Vec2i(0, 0));
}

TEST_F(PlacedObjectsTest, SurfaceChildrenAreSavedUnderTheOwnersSlot) {
  BuildObject* table = Template("Table", {2, 1}, false, {3, 2});
  BuildObject* cup = Template("Cup", {1, 1}, true);
  BuildObject* t = Place(table, {0, 0});
  GroundSpace* gs = t->myGroundSpace.Get();
  // Taken straight from the pool and not through Place(), so the cups get no registry slot of
  // their own.
  BuildObject* c1 = cup->PopObject<BuildObject>();
  BuildObject* c2 = cup->PopObject<BuildObject>();
  TouchController::BuildChildLaunch(gs, c1, {0, 0}, true);
  TouchController::BuildChildLaunch(gs, c2, {2, 1}, true);
  EXPECT_EQ(dm->GetInt(Key(0, "child.Count")), 2);
  // The cup is the second template, so its pool number is 1. The digit at the end of the key is
  // the child's index, here c2.
  EXPECT_EQ(dm->GetString(Key(0, "child.buildDataIndexText1")), "1");
  // The tile of child 1 is stored under "child.Count1", beside the number of children under
  // "child.Count".
  EXPECT_EQ(dm->GetVector2(Key(0, "child.Count1")), rt::Vec2(2, 1));
  EXPECT_EQ(c1->saveIndex, -1);

  // Mirroring a child re-saves the table's slot.
  c2->ChangeFlip();
  EXPECT_TRUE(dm->GetBool(Key(0, "child.fliped1")));

  // Moving one off: the count drops, the stale keys of child 1 are not read.
  um->RemoveBuildObject(c1, true);
  c1->DisableObject();
  EXPECT_EQ(dm->GetInt(Key(0, "child.Count")), 1);
  EXPECT_EQ(um->buildObjects.size(), 1u) << "a child owns no registry slot";

  um->ClearAllBuild();
  um->LoadAll();
  ASSERT_EQ(um->buildObjects.size(), 1u);
  GroundSpace* again = um->buildObjects[0]->myGroundSpace.Get();
  ASSERT_EQ(again->buildObjects.size(), 1u);
  EXPECT_EQ(again->buildObjects[0].second, rt::Vec2i(2, 1));
  EXPECT_TRUE(again->buildObjects[0].first->isFliped);
}

TEST_F(PlacedObjectsTest, ARemovedOwnerTakesItsChildrenHome) {
  BuildObject* table = Template("Table", {2, 1}, false, {3, 2});
  BuildObject* cup = Template("Cup");
  BuildObject* t = Place(table, {0, 0});
  BuildObject* c = cup->PopObject<BuildObject>();
  TouchController::BuildChildLaunch(t->myGroundSpace.Get(), c, {1, 0}, true);
  // Fetched before the removal, so the check below does not depend on what handing the cup back
  // does to its link.
  PoolingManagerBase* cupPool = c->myPoolManager.Get();
  t->RemoveObject();
  EXPECT_TRUE(t->myGroundSpace->buildObjects.empty());
  EXPECT_FALSE(c->parentObject);
  EXPECT_EQ(cupPool->popList.size(), 0u) << "the cup is back in its pool, not left on a hidden table";
  // The default -1 tells a saved zero from a missing key: the owner's slot must state that it has
  // no children.
  EXPECT_EQ(dm->GetInt(Key(0, "child.Count"), -1), 0);
}

}  // namespace
