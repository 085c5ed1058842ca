/*
 * Asks an Animator about a parameter right after it gets a controller name, with no frame run in
 * between, and expects false from both queries.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

namespace rt {
namespace {

TEST(AnimatorBeforeWake, ParameterQueriesAreSafeBeforeTheControllerBinds) {
  World::Get().Clear();
  GameObject* go = World::Get().CreateObjectInactiveHooks("Looks", nullptr, nullptr);
  auto* a = go->AddComponent<Animator>();
  a->SetController(std::string("NoSuchController"));
  EXPECT_FALSE(a->HasParameter("walk"));
  EXPECT_FALSE(a->GetBool("walk"));
  World::Get().Clear();
}

}  // namespace
}  // namespace rt
