#pragma once
// Debug components that scenes may place and that do nothing themselves.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class GoodsBuildMaker : public rt::Component {
  RT_COMPONENT(GoodsBuildMaker)
};
class TestGoodsPartChange : public rt::Component {
  RT_COMPONENT(TestGoodsPartChange)
};
class TestPartChange : public rt::Component {
  RT_COMPONENT(TestPartChange)
};
class TestSkinChange : public rt::Component {
  RT_COMPONENT(TestSkinChange)
};

// Data records for the same tests.
struct TestChild {
  static void RtReflect(rt::TypeBuilder<TestChild>&) {}
};
struct TestParent {
  TestChild mySpriteCollector;
  static void RtReflect(rt::TypeBuilder<TestParent>& b) { RT_FIELD(mySpriteCollector); }
};
