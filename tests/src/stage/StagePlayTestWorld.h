/*
 * Builds a small stage by hand before each test and takes it down afterwards, so that tests can
 * drive the hero, the items and the dialogue without a full stage scene. SetUp clears the engine's
 * global state, redirects saves, sound and strings, and then builds the managers, the hero, the
 * hub and the items, where later parts use pointers set by earlier ones. Tests act through the
 * helpers and move time on with Frame, Frames or Seconds. The object pointers belong to the world
 * and end with it in TearDown, which also puts the global services back.
 */
#pragma once
// A clean world for the hub, inventory, dialogue and puzzle tests: a save store
// in a temporary folder, the null audio back-end, a small string table, the
// game and data managers in a stage ("Sample"), the sound manager, a UI hub
// with its covers, a hero (move controller and looks), the item manager with
// a bar of six slots, and a stage root holding three item kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <map>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/AudioSourcePool.h"
#include "core/GameManager.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundManager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/files.h"
#include "engine/input/input.h"
#include "engine/loc/localization.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/items/FieldItemIcon.h"
#include "stage/hero/Hero.h"
#include "stage/nav/HeroPathAgent.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemSlot.h"
#include "stage/items/ItemUI.h"
#include "stage/nav/PathRequester.h"
#include "stage/popups/OverlapCloseButton.h"
#include "stage/popups/PopEvent.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"

// Serves the test's string tables under "test_strings/" and every other asset from the assets folder.
class TestStringsSource : public rt::AssetSource {
 public:
  // Maps a full path to the file's text. A path found here wins over the same path in the assets
  // folder.
  std::map<std::string, std::string> files;
  rt::FolderAssetSource folder{rt::assets::FindDefaultRoot()};
  std::optional<std::string> Read(const std::string& path) override {
    if (auto it = files.find(path); it != files.end()) return it->second;
    return folder.Read(path);
  }
  // Answers for the test folder from the map and leaves other folders to the real source. Entries
  // come back as whole paths in sorted order: the suffix ".en.json" picks out
  // "test_strings/LocaleTable.en.json".
  std::vector<std::string> List(const std::string& d, const std::string& suffix) override {
    if (d != "test_strings") return folder.List(d, suffix);
    std::vector<std::string> out;
    // The length check comes first because k.size() - suffix.size() is unsigned and would wrap
    // round for a key shorter than the suffix.
    for (auto& [k, v] : files)
      if (k.size() >= suffix.size() && k.compare(k.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(k);
    return out;
  }
};

class StagePlayTestWorld : public ::testing::Test {
 protected:
  // Length of one test frame in seconds. Time moves in these fixed steps, so a test does not
  // depend on how fast the machine runs.
  static constexpr double kDt = 1.0 / 60;

  // The order matters: global state is emptied first, then the save folder, the asset source and
  // the strings are put in place, and the objects that use them come last.
  void SetUp() override {
    rt::World::Get().Clear();
    rt::Input::Reset();
    rt::TweenManager::Current().KillAll();
    backend = rt::Audio::UseNullBackend();
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite, the test name and the process id make the folder unique, so tests running side by
    // side do not share saves. Leftovers under the same name are removed before use.
    dir = fs::temp_directory_path() / (std::string("ts_g4_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Set before the DataManager is created below, so that it works in the temporary folder from
    // the start.
    DataManager::SetSaveFolderOverride(dir.string());
    auto source = std::make_unique<TestStringsSource>();
    // The map has to be filled now, because the next line moves the source away and leaves this
    // pointer null.
    WriteStrings(source->files);
    rt::assets::SetSource(std::move(source));
    // Keeps the table that was installed before, for TearDown to put back. The test's strings are
    // read through the asset source, which is why that was set first.
    previousLoc_ = rt::Localization::Install(&loc);
    loc.InitializeNow("test_strings");

    dm = rt::World::Get().CreateObject("DataManager")->AddComponent<DataManager>();
    dm->mySaveLoadType = DataManager::SaveLoadType::PlainPrefs;
    gm = rt::World::Get().CreateObject("GameManager")->AddComponent<GameManager>();
    gm->gameState = GameManager::GameState::Stage;
    gm->nowStageId = "Sample";
    std::string error;
    rt::GameObject* sound = rt::SceneLoader::InstantiatePrefab("SoundManager", nullptr, &error);
    // A fatal failure here ends SetUp. gtest then skips the test body but still calls TearDown, so
    // TearDown has to cope with a world that is half built.
    ASSERT_NE(sound, nullptr) << error;
    sm = sound->GetComponent<SoundManager>();
    sm->Init();
    // The clips have different names because Starts tells them apart by name.
    sm->pushButtonClip = Clip("test/push");
    sm->closeBackButtonClip = Clip("test/closeBack");
    sm->tapClip = Clip("test/tap");
    sm->getItemClip = Clip("test/getItem");
    sm->errorClip = Clip("test/error");

    camera = rt::World::Get().CreateObject("Camera")->AddComponent<rt::Camera>();
    // MakeItems hangs the item bar on the hub and fills in a field of ui, so MakeHub has to run
    // before it. The hero must exist before it is handed to the game manager below.
    MakeHero();
    MakeHub();
    MakeItems();
    gm->hero = hero;
  }

  // The world goes first, while the strings and the save folder its objects may use are still in
  // place. The global services are restored after that, and the folder is deleted last.
  void TearDown() override {
    rt::World::Get().Clear();
    rt::Input::Reset();
    rt::TweenManager::Current().KillAll();
    // Called after the world has been cleared and before the strings are restored.
    InputArrayPasswordReset();
    // loc is a member of this fixture, so the global pointer must be moved off it before the
    // fixture is destroyed.
    rt::Localization::Install(previousLoc_);
    rt::assets::SetSource(std::make_unique<rt::FolderAssetSource>(rt::assets::FindDefaultRoot()));
    DataManager::SetSaveFolderOverride("");
    std::filesystem::remove_all(dir);
  }
  // A hook for derived fixtures that have state of their own to reset. It does nothing here.
  virtual void InputArrayPasswordReset() {}

  // ---------- parts ----------

  static void WriteStrings(std::map<std::string, std::string>& files) {
    files["test_strings/locales.json"] = R"({"locales": [{"code": "en", "name": "English"}]})";
    files["test_strings/variables.json"] = R"({"global": {"itemName": "", "article": ""}})";
    // The entries that the helpers below name by key. "line40" is exactly 40 characters long,
    // which makes it handy for counting letters as they appear.
    files["test_strings/LocaleTable.en.json"] = R"({
      "_Empty": "",
      "line40": "0123456789012345678901234567890123456789",
      "lineA": "First line.",
      "lineB": "Second line.",
      "lineC": "Third line.",
      "itemKey": "Key",
      "itemKeyExplain": "A small brass key.",
      "gotItem": "Got it!"
    })";
  }

  // Makes a clip in memory, so no sound file is needed. The name is what the null back-end's count
  // goes by.
  static rt::AudioClipRef Clip(const std::string& name) {
    return rt::AudioClip::FromSamples(name, std::vector<int16_t>(2205, 100));
  }
  // Tells how often the clip has been started, counted by name: two clips with the same name would
  // be counted together.
  int Starts(const rt::AudioClipRef& c) { return backend->CountStarts(c->Name()); }

  // Builds the chain Hero, Looks, Pivot2, Item, Visual, each the child of the one before. Hero and
  // animation controller point at each other, so both have to exist before the links are set.
  void MakeHero() {
    rt::GameObject* go = rt::World::Get().CreateObject("Hero");
    go->SetLayer(rt::Layers::Register("Player"));
    go->AddComponent<rt::Rigidbody2D>();
    go->AddComponent<rt::CircleCollider2D>()->radius = 6;
    go->AddComponent<PathRequester>();
    go->AddComponent<HeroPathAgent>();
    mover = go->AddComponent<CharacterMoveController>();
    hero = go->AddComponent<Hero>();
    rt::GameObject* looks = rt::World::Get().CreateObject("Looks", go);
    anim = looks->AddComponent<CharacterAnimationController>();
    pivot2 = rt::World::Get().CreateObject("Pivot2", looks);
    itemObj = rt::World::Get().CreateObject("Item", pivot2);
    itemVisual = rt::World::Get().CreateObject("Visual", itemObj);
    anim->hero = hero;
    anim->pivot2Trf = pivot2;
    anim->itemObj = itemObj;
    anim->itemVisualTrf = itemVisual;
    anim->itemVisualRen = itemVisual->AddComponent<rt::SpriteRenderer>();
    hero->characterMoveController = mover;
    hero->characterAnimationController = anim;
  }

  // A null parent puts the object at the top of the world. Pass false for panels and pool
  // templates that must start hidden.
  rt::GameObject* MakeObj(const std::string& name, rt::GameObject* parent = nullptr, bool active = true) {
    rt::GameObject* go = rt::World::Get().CreateObject(name, parent);
    go->SetActive(active);
    return go;
  }

  // Creates the covers and the dialogue panel switched off, as they would be before anything opens
  // them, and leaves the pause button on.
  void MakeHub() {
    rt::GameObject* go = MakeObj("UIHub");
    ui = go->AddComponent<UIManager>();
    ui->blockCover = MakeObj("BlockCover", go, false);
    ui->uiBlockPanel = MakeObj("UiBlock", go, false);
    ui->uiBlockWDPanel = MakeObj("UiBlockWD", go, false);
    ui->pauseButton = MakeObj("PauseButton", go);
    markerPool = MakeObj("MarkerPool", go)->AddComponent<PoolingManagerBase>();
    rt::GameObject* marker = MakeObj("Marker", markerPool->gameObject(), false);
    marker->AddComponent<rt::SpriteRenderer>();
    auto* m = marker->AddComponent<OverlapCloseButton>();
    m->myRen = marker->GetComponent<rt::SpriteRenderer>();
    // The inactive marker is the pattern the pool works from. It has to be assigned before
    // PoolManagerSet is called, and the same order holds for the icon and sound pools.
    markerPool->poolObject = m;
    markerPool->PoolManagerSet();
    ui->popEventCloseButtonPoolingManager = markerPool;

    rt::GameObject* dialogueObj = MakeObj("Dialogue", go, false);
    dialogue = dialogueObj->AddComponent<DialogueTextPanel>();
    dialogue->myText = MakeObj("Text", dialogueObj)->AddComponent<rt::Text>();
    dialogue->dialogueEndObj = MakeObj("EndMark", dialogueObj, false);
    dialogue->portraitObj = MakeObj("Portrait", dialogueObj, false);
    dialogue->portraitBaseTrf = MakeObj("Base", dialogue->portraitObj.Get())->AddComponent<rt::RectTransform>();
    dialogue->portraitCoverTrf = MakeObj("Cover", dialogue->portraitObj.Get())->AddComponent<rt::RectTransform>();
    for (int i = 0; i < 3; ++i)
      dialogue->portraitImgs.emplace_back(
          MakeObj("P" + std::to_string(i), dialogue->portraitObj.Get())->AddComponent<rt::Image>());
    // The first of the three portrait images starts as the current one.
    dialogue->portraitImg = dialogue->portraitImgs[0];
    ui->dialogueTextPanel = dialogue;
  }

  // Needs ui from MakeHub. It builds the bar and its slots, the pool of field icons, and the stage
  // with its item kinds, and links them to the managers last.
  void MakeItems() {
    rt::GameObject* go = MakeObj("ItemManager");
    items = go->AddComponent<ItemManager>();
    rt::GameObject* bar = MakeObj("ItemBar", ui->gameObject());
    itemUI = bar->AddComponent<ItemUI>();
    itemUI->myTrf = bar->AddComponent<rt::RectTransform>();
    for (int i = 0; i < 6; ++i) {
      rt::GameObject* s = MakeObj("Slot" + std::to_string(i), bar);
      s->AddComponent<rt::RectTransform>();
      // The slot's rectangle and its icon child are in place before the ItemSlot component is
      // added.
      rt::GameObject* icon = MakeObj("ItemSlotIcon", s);
      icon->AddComponent<rt::RectTransform>();
      icon->AddComponent<rt::Image>();
      auto* slot = s->AddComponent<ItemSlot>();
      slot->myItemUI = itemUI;
      itemUI->itemSlots.emplace_back(slot);
    }
    itemUI->targetSlotObj = MakeObj("Frame", bar, false);
    itemUI->targetSlotTrf = itemUI->targetSlotObj->AddComponent<rt::RectTransform>();
    itemUI->BeforeButton = MakeObj("Before", bar, false);
    itemUI->AfterButton = MakeObj("After", bar, false);
    rt::GameObject* panel = MakeObj("ActPanel", bar);
    actPanel = panel->AddComponent<ItemActPanel>();
    actPanel->panelTrf = panel->AddComponent<rt::RectTransform>();
    itemUI->itemActPanel = actPanel;
    items->itemUI = itemUI;
    ui->itemUI = itemUI;

    iconPool = MakeObj("IconPool", go)->AddComponent<PoolingManagerBase>();
    rt::GameObject* icon = MakeObj("Icon", iconPool->gameObject(), false);
    auto* fi = icon->AddComponent<FieldItemIcon>();
    fi->myIconRen = icon->AddComponent<rt::SpriteRenderer>();
    iconPool->poolObject = fi;
    iconPool->PoolManagerSet();
    items->FieldItemIconPoolManager = iconPool;
    items->itemGetDialogueSet = Lines({"gotItem"});

    rt::GameObject* stageObj = MakeObj("Stage");
    stage = stageObj->AddComponent<StageInformation>();
    stage->SetEnabled(false);  // no start sequence: the tests drive the parts
    for (const char* name : {"Key", "Coin", "Note"}) {
      auto* kind = MakeObj(name, stageObj)->AddComponent<ItemInformation>();
      // The three kinds share one display name, so tests have to tell them apart by object or
      // pointer, not by the text shown.
      kind->locale_itemName = rt::LocalizedString("LocaleTable", "itemKey");
      stage->itemInformationCollection.itemInformations.emplace_back(kind);
    }
    // The collection is initialised once the list is complete, and the kinds set up their got
    // flags after that. NewItem keeps the same order.
    stage->itemInformationCollection.Init();
    for (auto& kind : stage->itemInformationCollection.itemInformations) kind->InitGotSaver();
    gm->targetStageInformation = stage;
  }

  ItemInformation* Kind(int i) { return stage->itemInformationCollection.Get(i); }

  // A further item kind of the stage, with its got flag set up as a scene load does.
  ItemInformation* NewItem(const std::string& name) {
    auto* kind = MakeObj(name, stage->gameObject())->AddComponent<ItemInformation>();
    kind->locale_itemName = rt::LocalizedString("LocaleTable", "itemKey");
    stage->itemInformationCollection.itemInformations.emplace_back(kind);
    // Runs again over the whole collection so that it takes in the kind just added.
    stage->itemInformationCollection.Init();
    kind->InitGotSaver();
    return kind;
  }
  // Gives the hero the item and equips it.
  void Hold(ItemInformation* kind) {
    items->AddItemToHero(kind, true);
    // The new item is the last one in the list, so its index is the count minus one: with three
    // items held it is 2.
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
  bool Has(ItemInformation* kind) { return items->ContainsItem(kind); }
  // Tells whether the given reason is among those that currently keep the pop-up from closing.
  // Several reasons can hold at once, so a false answer does not mean the lock is free.
  bool CloseLocked(const std::string& reason) { return ui->popEventCloseLockReason.strings.count(reason) > 0; }
  // The first entry of the line last played ("" when none), and a way to
  // close it and forget it so the next check starts clean.
  std::string SaidLine() const {
    auto& pieces = ui->dialogueTextPanel->nowDialogueSet.dialougePieces;
    // The empty check must come first, as there is no piece 0 before a line has played or after
    // ForgetLine.
    return pieces.empty() ? std::string() : pieces[0].locale_str.entry;
  }
  // Taps the open lines through, as a player reading them would.
  void ReadLines() {
    // At most 40 taps, 0.2 seconds apart, so a dialogue that does not end cannot hang the test.
    // The loop then simply stops after 8 seconds of game time, and a test that needs the dialogue
    // closed should check isDialogueOn itself.
    for (int taps = 0; taps < 40 && ui->dialogueTextPanel->isDialogueOn; ++taps) {
      ui->dialogueTextPanel->TouchThis();
      Seconds(0.2f);
    }
  }
  void ForgetLine() {
    // The panel gets half a second, 30 frames, to close before its lines are replaced by an empty
    // set. After that SaidLine returns an empty string.
    ui->dialogueTextPanel->DialogueOff();
    Seconds(0.5);
    ui->dialogueTextPanel->nowDialogueSet = DialogueSet2();
  }
  // A stage's own scene, loaded beside the test world; its root object.
  rt::GameObject* LoadStageScene(const std::string& scene) {
    std::string err;
    // Reward records and shop goods name goods of the catalogue.
    EXPECT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &err), nullptr) << err;
    // EXPECT is used because ASSERT cannot be used in a function that returns a value. After a
    // failed load the code goes on, so the caller should check the returned root before using it.
    EXPECT_NE(rt::SceneLoader::LoadNow(scene, rt::LoadMode::Additive, &err), nullptr) << err;
    return rt::World::Get().FindByPath(scene);
  }
  // The one component of type T under root (a test failure when there are none or several).
  template <typename T>
  T* One(rt::GameObject* root) {
    std::vector<T*> out;
    // Held in a std::function so that the lambda can call itself for the children. The root's own
    // components count as well.
    std::function<void(rt::GameObject*)> walk = [&](rt::GameObject* g) {
      for (T* c : g->template GetComponents<T>()) out.push_back(c);
      for (rt::GameObject* ch : g->Children()) walk(ch);
    };
    if (root) walk(root);
    // A null root leaves the list empty and fails here too. With several matches the test fails
    // but still gets the first, so the caller has a pointer to go on with.
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? nullptr : out[0];
  }
  // A pool of audio sources for the loops and one-shots close-ups play.
  PoolingManagerBase* UseSoundPool() {
    // Tests that need pooled sounds call this themselves, as SetUp does not. The template is
    // complete and the pool set up before the sound manager receives it.
    rt::GameObject* poolObj = MakeObj("SoundPool");
    auto* pool = poolObj->AddComponent<PoolingManagerBase>();
    rt::GameObject* unit = MakeObj("Source", poolObj, false);
    unit->AddComponent<rt::AudioSource>();
    pool->poolObject = unit->AddComponent<AudioSourcePool>();
    pool->PoolManagerSet();
    sm->AudioSourcePoolManager = pool;
    return pool;
  }

  // Makes one dialogue piece per entry, in the given order. The entries are keys of LocaleTable,
  // not the text to show.
  static DialogueSet2 Lines(std::vector<std::string> entries) {
    DialogueSet2 set;
    for (auto& e : entries) set.dialougePieces.emplace_back(rt::LocalizedString("LocaleTable", e));
    return set;
  }

  // Tells whether the given reason is among those that stop the hero from moving. Other reasons
  // may hold at the same time.
  bool HeroLocked(const std::string& reason) { return mover->moveLockReason.strings.count(reason) > 0; }

  // ---------- time ----------

  void Frame() { rt::World::Get().Frame(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Adding 0.5 rounds to the nearest frame, so 0.2 seconds run 12 frames even when the division
  // lands just under 12. A span shorter than half a frame runs none.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

  std::filesystem::path dir;
  rt::Localization loc;
  rt::NullAudioBackend* backend = nullptr;
  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  SoundManager* sm = nullptr;
  rt::Camera* camera = nullptr;
  Hero* hero = nullptr;
  CharacterMoveController* mover = nullptr;
  CharacterAnimationController* anim = nullptr;
  rt::GameObject* pivot2 = nullptr;
  rt::GameObject* itemObj = nullptr;
  rt::GameObject* itemVisual = nullptr;
  UIManager* ui = nullptr;
  PoolingManagerBase* markerPool = nullptr;
  DialogueTextPanel* dialogue = nullptr;
  ItemManager* items = nullptr;
  ItemUI* itemUI = nullptr;
  ItemActPanel* actPanel = nullptr;
  PoolingManagerBase* iconPool = nullptr;
  StageInformation* stage = nullptr;

 private:
  // Not owned. It is read once, in TearDown, to put back the table that was in use before the
  // test.
  rt::Localization* previousLoc_ = nullptr;
};
