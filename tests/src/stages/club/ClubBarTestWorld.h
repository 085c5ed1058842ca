/*
 * Builds a working bar from bare objects, so tests can mix and serve drinks without loading the
 * club scene. SetUp makes the items and the club first, then the notices and the shaker, because
 * the later parts keep pointers to the earlier ones; glasses exist only once a test calls
 * MakeGlass. A test usually calls StartBar to initialise the shaker, Open to bring up the
 * close-up, and HandOver or Pour to feed it. It then reads the outcome through List, Notices and
 * Count.
 */
#pragma once
// A small bar for the shaker, serving and vending tests: the six ingredients
// of the club's tray (ice, lemon, kiwi, pineapple, soda, coconut milk), the two
// recipes, the drink table, two glasses with their guests, the recipe panel's
// notices and a camera rig.
#include <nlohmann/json.hpp>

#include "../../stage/StagePlayTestWorld.h"
#include "ClubNotices.h"
#include "core/AudioSourcePool.h"
#include "core/CameraController.h"
#include "core/LackText.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sorting.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popups/PopEventResetButton.h"
#include "stage/touch/ButtonObject.h"
#include "stages/club/ClubDrinkMixing.h"
#include "stages/club/ClubDrinkServing.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUI.h"

class ClubBarTestWorld : public StagePlayTestWorld {
 protected:
  // The values are positions in popEventMakeDrinkObjects, so they must keep the order of the table
  // in MakeShaker. Obj, Pour and the recipes all index by them.
  enum Ingredient { Ice = 0, Lemon = 1, KiwiIn = 2, PineIn = 3, SodaIn = 4, CocoIn = 5 };

  void SetUp() override {
    StagePlayTestWorld::SetUp();
    UseBarStrings();
    rt::GameObject* poolObj = MakeObj("SoundPool");
    auto* spool = poolObj->AddComponent<PoolingManagerBase>();
    // The unit is only the pool's template and stays switched off. poolObject has to be set before
    // PoolManagerSet, which prepares the pool from it.
    rt::GameObject* unit = MakeObj("Source", poolObj, false);
    unit->AddComponent<rt::AudioSource>();
    spool->poolObject = unit->AddComponent<AudioSourcePool>();
    spool->PoolManagerSet();
    sm->AudioSourcePoolManager = spool;

    kiwi = NewItem("Kiwi");
    pine = NewItem("Pineapple");
    soda = NewItem("Soda");
    coco = NewItem("CoconutMilk");
    kiwiDrink = NewItem("KiwiDrink");
    pineDrink = NewItem("PineDrink");
    failDrink = NewItem("FailDrink");

    rt::GameObject* rig = MakeObj("CameraRig");
    cam = rig->AddComponent<CameraController>();
    gm->cameraController = cam;

    rt::GameObject* root = MakeObj("StageClub");
    club = root->AddComponent<StageClub>();
    // The failed drink comes first, then kiwi and pineapple, and tests that index
    // drinkInformations rely on this order. Each drink gets five sprites of its own, so a fill
    // picture identifies both the drink and the level.
    for (ItemInformation* d : {failDrink, kiwiDrink, pineDrink}) {
      StageClub::DrinkInformation info;
      info.drinkItem = d;
      for (int i = 0; i < 5; ++i) info.fillSprites.push_back(std::make_shared<rt::Sprite>());
      club->drinkInformations.push_back(info);
    }
    club->drinkFillZeroSprite = std::make_shared<rt::Sprite>();
    MakeUI();
    // Comes after MakeUI and the items, since the shaker stores clubUI and its recipes point at
    // the drinks.
    MakeShaker();
    club->popEventMakeDrink = shaker;
    club->stageClubUI = clubUI;
  }

  // Gives each bar message its own key as its English text, so a test can compare a notice with
  // "club_shakerEmpty" and does not depend on the real wording.
  void UseBarStrings() {
    auto source = std::make_unique<TestStringsSource>();
    WriteStrings(source->files);
    auto en = nlohmann::json::parse(source->files["test_strings/LocaleTable.en.json"]);
    for (const char* k : {"club_shakerEmpty", "club_shakerTwoOrMore", "club_shakerDrinkKind", "club_shakerAlreadyIn", "club_shakerNotIngredient", "club_pouredIce", "club_pouredLemon", "club_shakerTakenHint", "club_shakerPouredAway"}) en[k] = k;
    source->files["test_strings/LocaleTable.en.json"] = en.dump();
    // The table has to be written back before this line, because the source is moved away here.
    // InitializeNow then loads the strings again from the new source.
    rt::assets::SetSource(std::move(source));
    loc.InitializeNow("test_strings");
  }

  void HoldNothing() { items->SetEquipIndex(-1, true, true); }
  // Compares each owned item's number with the template's index, not pointers, so two kiwis in the
  // bag count as 2.
  int Count(ItemInformation* kind) {
    int n = 0;
    for (int i = 0; i < items->ItemCount(); ++i)
      if (items->GetHaveItemInformation(i)->myItemNumber == kind->myTemplateIndex) ++n;
    return n;
  }

  void MakeUI() {
    clubUI = MakeClubNotices(club);
    noticePool = clubUI->popUpTextPoolManager.Get();
    clubUI->shopUIObj = MakeObj("RecipePanel", clubUI->gameObject(), false);
    clubUI->shopUITrf = clubUI->shopUIObj->AddComponent<rt::RectTransform>();
  }

  // The notice texts shown so far, oldest first.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    // Entries that are no LackText, or have no text object, are passed over and leave no gap in
    // the list.
    for (auto& n : noticePool->popList)
      if (auto* l = dynamic_cast<LackText*>(n.Get()); l && l->myText) out.push_back(l->myText->text);
    return out;
  }

  PopEventMakeDrinkObject* MakeIngredient(rt::GameObject* tray, const std::string& name, PopEventMakeDrinkObject::AnimationType type,
                                          ItemInformation* item, bool isDrink, float x) {
    rt::GameObject* go = MakeObj(name, tray);
    go->transform.SetLocalPosition({x, 0, 0});
    auto* o = go->AddComponent<PopEventMakeDrinkObject>();
    o->myTouchCol = go->AddComponent<rt::BoxCollider2D>();
    o->visualTrf = MakeObj("Visual", go);
    o->myVisualRen = o->visualTrf->AddComponent<rt::SpriteRenderer>();
    o->particleTrf = MakeObj("Spout", o->visualTrf.Get());
    o->shadowTrf = MakeObj("Shadow", go);
    o->myShadowRen = o->shadowTrf->AddComponent<rt::SpriteRenderer>();
    o->myItemInformation = item;
    o->isDrink = isDrink;
    o->myAnimationType = type;
    o->myIcon = std::make_shared<rt::Sprite>();
    // The save name is built from the object's name, so ingredients need different names or they
    // would share one saved state.
    o->isOnSaver.SaveName = name + ".isObjectOn";
    o->fieldObj = MakeObj(name + "Field", nullptr, false);
    return o;
  }

  void MakeShaker() {
    using T = PopEventMakeDrinkObject::AnimationType;
    // The close-up is built switched off, so its parts are wired before it is shown. Open brings
    // it up through PopOn.
    rt::GameObject* popObj = MakeObj("ShakerPop", nullptr, false);
    pop = popObj->AddComponent<PopEvent>();
    shaker = popObj->AddComponent<PopEventMakeDrink>();
    shaker->myPopEvent = pop;
    shaker->stageClubUI = clubUI;
    rt::GameObject* tray = MakeObj("Tray", popObj);
    shaker->UITrf = tray;
    shaker->UIBaseRen = tray->AddComponent<rt::SpriteRenderer>();
    // The row order must match Ingredient. Ice and lemon have no item, so there is nothing to hand
    // over for them, while the other four are each tied to one.
    const struct {
      const char* name;
      T type;
      ItemInformation* item;
      bool drink;
    } table[] = {{"Ice", T::Move, nullptr, false},          {"Lemon", T::Move, nullptr, false},
                 {"KiwiSource", T::Move, kiwi, false},      {"PineSource", T::MoveAnd180, pine, false},
                 {"SodaSource", T::Drink, soda, true},      {"CocoSource", T::Drink, coco, true}};
    // Six ingredients 16 apart starting at -40 stand at -40, -24, -8, 8, 24 and 40, evenly about
    // the middle of the tray.
    float x = -40;
    for (auto& row : table) {
      shaker->popEventMakeDrinkObjects.emplace_back(MakeIngredient(tray, row.name, row.type, row.item, row.drink, x));
      x += 16;
    }
    auto& objs = shaker->popEventMakeDrinkObjects;
    // Each recipe lists the ingredient objects themselves, not their items, which is how ice can
    // be part of both although it has no item.
    shaker->shakeRecipeInformations.push_back({shaker, kiwiDrink, {objs[KiwiIn], objs[SodaIn], objs[Ice]}});
    shaker->shakeRecipeInformations.push_back({shaker, pineDrink, {objs[PineIn], objs[CocoIn], objs[Ice]}});
    shaker->failShakeItem = failDrink;
    shaker->shakerShakeClip = Clip("test/shake");
    rt::GameObject* button = MakeObj("ShakeButton", popObj);
    shaker->shakeButton = button->AddComponent<ButtonObject>();
    shaker->shakeButton->myRen = button->AddComponent<rt::SpriteRenderer>();
    shaker->buttonCol = button->AddComponent<rt::BoxCollider2D>();
    rt::GameObject* reset = MakeObj("ResetButton", popObj);
    reset->AddComponent<rt::SpriteRenderer>();
    shaker->popEventResetButton = reset->AddComponent<PopEventResetButton>();
    rt::GameObject* s = MakeObj("Shaker", popObj);
    shaker->shakerObj = s;
    shaker->shakerTrf = s;
    shaker->shakerRotTrf = MakeObj("Rot", s);
    shaker->shakerRotTrf->transform.SetLocalPosition({0, 4, 0});
    shaker->shakerVisualTrf = MakeObj("Visual", shaker->shakerRotTrf.Get());
    shaker->shakerCoverTrf = MakeObj("Lid", shaker->shakerVisualTrf.Get());
    shaker->shakerShadowTrf = MakeObj("Shadow", s);
    shaker->shakerSortingGroup = s->AddComponent<rt::SortingGroup>();
    shaker->shakerParticleTrf = MakeObj("Piece", s, false);
    shaker->shakerParticleRen = shaker->shakerParticleTrf->AddComponent<rt::SpriteRenderer>();
    shaker->shakerWaterFallTrf = MakeObj("Stream", s, false);
    shaker->shakerWaterFallAnim = shaker->shakerWaterFallTrf->AddComponent<rt::Animator>();
    shaker->form1 = MakeObj("BarForm1");
    shaker->form2 = MakeObj("BarForm2", nullptr, false);
    shaker->fieldShakerObj = MakeObj("FieldShaker");
    rt::GameObject* row = MakeObj("IconRow", popObj);
    auto* iconRow = row->AddComponent<PopEventMakeDrinkRecipeUI>();
    iconRow->popEventMakeDrink = shaker;
    auto* ipool = MakeObj("IconPool", row)->AddComponent<PoolingManagerBase>();
    // Another switched-off template: the icon row takes its icons from this pool, which must be
    // set up before the row is given it.
    rt::GameObject* icon = MakeObj("Icon", ipool->gameObject(), false);
    auto* ri = icon->AddComponent<PopEventMakeDrinkRecipeIcon>();
    ri->myRen = icon->AddComponent<rt::SpriteRenderer>();
    ipool->poolObject = ri;
    ipool->PoolManagerSet();
    iconRow->recipeIconPoolingManager = ipool;
    shaker->popEventMakeDrinkRecipeUI = iconRow;
    iconPoolOfRow = ipool;
  }

  // A glass at the bar with its guest; the guest has no drinking picture, so
  // the glass goes on to the guest's reaction by itself.
  ClubDrinkGlass* MakeGlass(const std::string& name, ItemInformation* wants, rt::Vec2 at) {
    rt::GameObject* go = MakeObj(name);
    go->transform.SetPosition({at.x, at.y, 0});
    auto* g = go->AddComponent<ClubDrinkGlass>();
    g->stageClub = club;
    g->myAnswerDrinkItem = wants;
    // Made from the glass's name, so two glasses with different names keep separate records of
    // being served.
    g->isClearSaver.SaveName = "isDrinkClearSaver" + name;
    g->isDrink = Lines({"lineA"});
    g->clearKeyOnOffer = MakeObj("Key", go, false);
    g->myTouchCol = go->AddComponent<rt::BoxCollider2D>();
    g->glassRen = MakeObj("Glass", go)->AddComponent<rt::SpriteRenderer>();
    g->shakerTrf = MakeObj("PourShaker", go, false);
    g->waterFallAnim = MakeObj("Stream", go, false)->AddComponent<rt::Animator>();
    g->zoomTrf = MakeObj("Zoom", go);
    // Placed in world coordinates although it is a child of the glass: a glass at (20, 5) gets its
    // zoom point at (20, 15).
    g->zoomTrf->transform.SetPosition({at.x, at.y + 10, 0});
    rt::GameObject* guest = MakeObj(name + "Drinker");
    auto* d = guest->AddComponent<ClubDrinker>();
    d->humanNpc = guest->AddComponent<HumanNpc>();
    d->clubDrinkGlass = g;
    d->waterBoom = MakeObj("Spit", guest, false);
    d->myHandsGlassRen = MakeObj("HandGlass", guest, false)->AddComponent<rt::SpriteRenderer>();
    // Glass and guest point at each other, so the link can be closed only after both exist.
    g->clubDrinker = d;
    club->clubDrinkGlasses.emplace_back(g);
    return g;
  }

  // The reset flag holds only during DoInit. Calling this again with false initialises the shaker
  // once more without a reset, as on a return to a saved game.
  void StartBar(bool fresh) {
    gm->isReset = fresh;
    shaker->DoInit();
    gm->isReset = false;
  }
  void Open() { pop->PopOn(); }

  // True while any of the three locks holds, so one check after an animation shows that the player
  // has control again.
  bool AnyBarLock() {
    return HeroLocked("ShakeLock") || HeroLocked("drinkingLock") || ui->allLockReason.IsLock();
  }
  std::vector<int> List() {
    std::vector<int> out;
    for (int i = 0; i < shaker->recipeElementListSaver.GetCount(); ++i) out.push_back(shaker->recipeElementListSaver.GetValue(i));
    return out;
  }
  PopEventMakeDrinkObject* Obj(int i) { return shaker->popEventMakeDrinkObjects[static_cast<size_t>(i)].Get(); }
  // Hands over an ingredient's item, as the close-up's tap area does.
  void HandOver(ItemInformation* kind) {
    // The item has to be in hand before the click, as the click acts on what is held. The 0.3
    // seconds let the reaction play.
    Hold(kind);
    shaker->ClickGlobal();
    Seconds(0.3);
  }
  // Taps ingredients one after another, each once its icon is in the row.
  void Pour(std::initializer_list<int> which) {
    for (int i : which) {
      Obj(i)->ClickThis();
      // Waits for this ingredient's animation before the next tap. The limit of 600 frames keeps a
      // stuck animation from hanging the run, and the test's own checks then report it.
      for (int f = 0; f < 600 && Obj(i)->isAddAnimationPlaying; ++f) Frame();
    }
    // The last ingredient may still be pouring after its icon has landed, so this waits for the
    // drink animation too.
    for (int f = 0; f < 600 && shaker->GetPlayingDrink2(); ++f) Frame();
  }

  // Plain pointers to objects owned by the world. SetUp fills them afresh for each test.
  StageClub* club = nullptr;
  StageClubUI* clubUI = nullptr;
  PoolingManagerBase* noticePool = nullptr;
  PoolingManagerBase* iconPoolOfRow = nullptr;
  PopEvent* pop = nullptr;
  PopEventMakeDrink* shaker = nullptr;
  CameraController* cam = nullptr;
  ItemInformation *kiwi = nullptr, *pine = nullptr, *soda = nullptr, *coco = nullptr;
  ItemInformation *kiwiDrink = nullptr, *pineDrink = nullptr, *failDrink = nullptr;
};
