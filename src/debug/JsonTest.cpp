/*
 * Moves a small JSON record between a file and the scene's Test component. Test::Start publishes
 * the component through a shared reference, and JsonLoad does nothing until that is set. Starto
 * builds the path before loading, while JsonLoad and JsonSave use whatever path holds.
 */
#include "debug/JsonTest.h"

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_io.h"

RT_REGISTER(Test) {
  RT_FIELD(testDataA);
  RT_FIELD(testDataB);
  RT_FIELD(playerGold);
  RT_FIELD(playerPower);
}

RT_REGISTER(JsonTest) {
  RT_FIELD(path);
  RT_METHOD(Starto);
  RT_METHOD(JsonLoad);
  RT_METHOD(JsonSave);
}

RT_REGISTER(MyJsonTest) {}

// Returned by reference so that Start can assign it; the last Test to start is the one used.
rt::Ref<Test>& Test::instance() {
  static rt::Ref<Test> shared;
  return shared;
}

void Test::Start() { instance() = this; }

std::string JsonTest::ToText(const SaveData& d) {
  nlohmann::json j = {{"testDataA", d.testDataA}, {"testDataB", d.testDataB}, {"gold", d.gold}, {"power", d.power}};
  return j.dump(4);
}

bool JsonTest::FromText(const std::string& text, SaveData& out, std::string& error) {
  // With exceptions off, malformed text gives a discarded value, which the next test catches along
  // with arrays and bare numbers.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // A missing key takes its default, but a key of the wrong type throws. `out` may then be partly
  // filled: a text under "gold" fails after both lists are set.
  try {
    out.testDataA = j.value("testDataA", std::vector<std::string>{});
    out.testDataB = j.value("testDataB", std::vector<int>{});
    out.gold = j.value("gold", 0);
    out.power = j.value("power", 0);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

void JsonTest::Starto() {
  rt::App* app = rt::App::Current();
  path = rt::prefs_io::Join(app ? app->SaveFolder() : ".", "database.json");
  JsonLoad();
}

void JsonTest::JsonLoad() {
  Test* t = Test::instance().Get();
  if (!t) return;
  std::string text, error;
  rt::prefs_io::ReadStatus st = rt::prefs_io::ReadFile(path, text, error);
  // A missing file counts as a first run: starting values are set and written out at once.
  if (st == rt::prefs_io::ReadStatus::Missing) {
    t->playerGold = 100;
    t->playerPower = 4;
    JsonSave();
    return;
  }
  SaveData d;
  if (st != rt::prefs_io::ReadStatus::Ok || !FromText(text, d, error)) {
    // Returning here leaves the component's values and the file as they were.
    rt::LogError("{}: cannot be read: {}", path, error);
    return;
  }
  t->testDataA.insert(t->testDataA.end(), d.testDataA.begin(), d.testDataA.end());
  t->testDataB.insert(t->testDataB.end(), d.testDataB.begin(), d.testDataB.end());
  t->playerGold = d.gold;
  t->playerPower = d.power;
}

void JsonTest::JsonSave() {
  Test* t = Test::instance().Get();
  SaveData d;
  // The lists are generated, numbered 0 to 9; only gold and power come from the component, or 0
  // without one.
  for (int i = 0; i < 10; ++i) {
    d.testDataA.push_back("테스트 데이터 no " + std::to_string(i));
    d.testDataB.push_back(i);
  }
  d.gold = t ? t->playerGold : 0;
  d.power = t ? t->playerPower : 0;
  std::string error;
  if (!rt::prefs_io::WriteFileAtomic(path, ToText(d), "", error)) rt::LogError("{}: cannot be written: {}", path, error);
}
