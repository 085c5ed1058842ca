// Value events: what scene bindings and code listeners receive, fixed
// arguments, copies, and reading from scene data.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/ValueEvent.h"
#include "engine/scene/world.h"

// Typed events are invoked and followed into scene bindings and code listeners. A binding reaches
// the recorder by class name and method name, both strings, and each Take method appends its
// argument as Json to one vector, so the tests check entries by call order. The fixture clears the
// shared world and builds a new target before each test.
class EventArgRecorder : public rt::Component {
  RT_COMPONENT(EventArgRecorder)
 public:
  std::vector<rt::Json> got;
  void TakeBool(bool v) { got.push_back(v); }
  void TakeInt(int v) { got.push_back(v); }
  void TakeVector(rt::Vec3 v) { got.push_back(rt::Json::array({v.x, v.y, v.z})); }
  void TakeText(std::string v) { got.push_back(std::move(v)); }
};

// Bind looks the methods up by these names, so renaming a Take method means changing the strings
// in the tests too.
RT_REGISTER(EventArgRecorder) {
  RT_METHOD(TakeBool);
  RT_METHOD(TakeInt);
  RT_METHOD(TakeVector);
  RT_METHOD(TakeText);
}

namespace {

class ValueEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::World::Get().Clear();
    target = rt::World::Get().CreateObject("Target");
    rec = target->AddComponent<EventArgRecorder>();
  }
  void TearDown() override { rt::World::Get().Clear(); }
  template <typename T>
  void Bind(ValueEvent<T>& e, const char* method) {
    e.bindings.Bind(target, "EventArgRecorder", method);
  }
  template <typename T>
  void Bind(ValueEvent<T>& e, const char* method, const rt::Json& fixed) {
    e.bindings.Bind(target, "EventArgRecorder", method, fixed);
  }
  rt::GameObject* target = nullptr;
  EventArgRecorder* rec = nullptr;
};

TEST_F(ValueEventTest, BindingsReceiveTheValueAsSceneData) {
  MyBoolEvent b;
  MyIntEvent i;
  MyVector3Event v;
  GoodsEvent g;
  Bind(b, "TakeBool");
  Bind(i, "TakeInt");
  Bind(v, "TakeVector");
  Bind(g, "TakeText");
  b.Invoke(true);
  i.Invoke(-7);
  v.Invoke({1.5f, 2, -3});
  g.Invoke(nullptr);  // no item: no path
  ASSERT_EQ(rec->got.size(), 4u);
  EXPECT_EQ(rec->got[0], rt::Json(true));
  EXPECT_EQ(rec->got[1], rt::Json(-7));
  EXPECT_EQ(rec->got[2], rt::Json::array({1.5f, 2.0f, -3.0f}));
  EXPECT_EQ(rec->got[3], rt::Json(""));
}

TEST_F(ValueEventTest, FixedArgumentWinsAndListenersGetTheValue) {
  MyIntEvent e;
  // The event carries 3 but the binding holds 42, so TakeInt records 42 while the listener hears
  // 3.
  Bind(e, "TakeInt", 42);
  std::vector<int> heard;
  e.AddListener([&](int x) { heard.push_back(x); }, this);
  e.Invoke(3);
  // The owner given to AddListener is the key for removal. Only the listener goes: Invoke(4) still
  // reaches the binding, hence two recorded entries.
  e.RemoveListeners(this);
  e.Invoke(4);
  EXPECT_EQ(heard, std::vector<int>{3});
  ASSERT_EQ(rec->got.size(), 2u);
  EXPECT_EQ(rec->got[0], rt::Json(42));
}

TEST_F(ValueEventTest, CopiesCarryBindingsNotListeners) {
  MyBoolEvent e;
  Bind(e, "TakeBool");
  int heard = 0;
  e.AddListener([&](bool) { ++heard; });
  // The copy's binding points at the same target, so the copy and the assigned event add to one
  // recorder, whose size goes from 1 to 2.
  MyBoolEvent copy = e;
  copy.Invoke(false);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(rec->got.size(), 1u);
  MyBoolEvent assigned;
  assigned = e;
  assigned.Invoke(true);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(rec->got.size(), 2u);
}

TEST_F(ValueEventTest, SceneDataIsAPlainSceneAction) {
  MyBoolEvent e;
  rt::FieldCtx ctx;
  ctx.where = "test";
  EXPECT_TRUE(rt::FieldIO<MyBoolEvent>::Read(e, rt::Json::array(), ctx));
  EXPECT_TRUE(e.bindings.bindings.empty());
  EXPECT_FALSE(rt::FieldIO<MyBoolEvent>::Read(e, rt::Json(5), ctx));
}

}  // namespace
