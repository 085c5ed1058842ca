// The store as authored: the hints about the rice balls wait for the girl.
#include <gtest/gtest.h>

#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/scene/loader.h"
#include "stage/hints/HintCollection.h"
#include "stage/hints/HintInformation.h"
#include "stages/street/StageStoreCustomers.h"

namespace {

class StoreSceneTest : public StagePlayTestWorld {
 protected:
  rt::GameObject* Load() {
    std::string err;
    rt::Scene* s = rt::SceneLoader::LoadNow("StageStore", rt::LoadMode::Additive, &err);
    EXPECT_NE(s, nullptr) << err;
    return rt::World::Get().FindByPath("StageStore");
  }
};

TEST_F(StoreSceneTest, RiceBallHintsAreHeldBackUntilTheGirlHasCome) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  rt::GameObject* hintsObj = rt::World::Get().FindByPath("StageStore/Hints");
  ASSERT_NE(hintsObj, nullptr);
  HintCollection* hints = hintsObj->GetComponent<HintCollection>();
  ASSERT_NE(hints, nullptr);
  rt::GameObject* loopObj = rt::World::Get().FindByPath("StageStore/Customers");
  ASSERT_NE(loopObj, nullptr);
  StageStoreCustomers* loop = loopObj->GetComponent<StageStoreCustomers>();
  ASSERT_NE(loop, nullptr);
  for (int state = 0; state <= 4; ++state) {
    SCOPED_TRACE("customer state " + std::to_string(state));
    loop->SetNowCustomerState(state);
    for (auto& ref : hints->hintInformations) {
      HintInformation* h = ref.Get();
      ASSERT_NE(h, nullptr);
      bool gated = h->HintName() == "Hint_RiceBallsBuy" || h->HintName() == "Hint_Stack";
      EXPECT_EQ(h->isHoldBack, gated) << h->HintName();
      EXPECT_EQ(h->IsOpen(), !gated || state > 1) << h->HintName();
    }
  }
}

}  // namespace
