// The held-item panel as the hub prefab lays it out, for items with no to
// three actions: its icon and buttons stay inside it and apart, it keeps off
// the inventory slots, it hides wholly off screen, and it rises little above
// the bar, so the room's lowest floor row stays open to taps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../StagePlayTestWorld.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemInformation.h"

namespace {

class ItemActPanelLayoutTest : public StagePlayTestWorld {};

rt::Rect RectOf(rt::GameObject* go) { return go->GetComponent<rt::RectTransform>()->PlayAreaRect(); }

TEST_F(ItemActPanelLayoutTest, ThePanelStaysSmallAndClearOfTheSlots) {
  rt::Destroy(ui->gameObject());  // the fixture's own hub
  rt::World::Get().FlushDestroyed();
  std::string error;
  rt::GameObject* hub = rt::SceneLoader::InstantiatePrefab("UIHub", nullptr, &error);
  ASSERT_NE(hub, nullptr) << error;
  rt::GameObject* bar = hub->Find("InGamePanel/ItemBar");
  ASSERT_NE(bar, nullptr);
  rt::GameObject* panelObj = bar->Find("ItemActPanel");
  ASSERT_NE(panelObj, nullptr);
  auto* panel = panelObj->GetComponent<ItemActPanel>();
  ASSERT_NE(panel, nullptr);
  auto* trf = panelObj->GetComponent<rt::RectTransform>();
  const rt::Rect barRect = RectOf(bar);
  const float barTop = barRect.y;  // play-area y grows downwards

  for (int acts = 0; acts <= 3; ++acts) {
    SCOPED_TRACE(std::to_string(acts) + " actions");
    panelObj->SetActive(true);
    trf->sizeDelta = {panel->PanelWidth(acts), panel->defaultPanelSize.y};
    trf->anchoredPosition = panel->onPosition;
    std::vector<std::pair<std::string, rt::Rect>> parts = {{"Icon", RectOf(panelObj->Find("Icon"))},
                                                           {"Explain", RectOf(panelObj->Find("Explain"))}};
    for (int k = 0; k < acts; ++k) {
      std::string name = "Act" + std::to_string(k);
      parts.emplace_back(name, RectOf(panelObj->Find(name)));
    }
    rt::Rect inside = RectOf(panelObj);
    for (auto& [name, r] : parts)
      EXPECT_TRUE(inside.Contains({r.x, r.y}) && inside.Contains({r.x + r.w, r.y + r.h})) << name;
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second)) << parts[i].first << " and " << parts[j].first;
    for (int s = 0; s < 6; ++s) {
      rt::GameObject* slot = bar->Find("Slot" + std::to_string(s));
      ASSERT_NE(slot, nullptr);
      EXPECT_FALSE(inside.Overlaps(RectOf(slot))) << "slot " << s;
    }
    // Sitting on the bar and no taller than a floor tile and a half: the
    // room's bottom row is covered by a few units at most.
    EXPECT_LE(inside.y + inside.h, barTop + 0.01f);
    EXPECT_GE(inside.y + inside.h, barTop - 2);
    EXPECT_LE(inside.h, 26);

    trf->anchoredPosition = {panel->OffX(trf->sizeDelta.x), panel->offPosition.y};
    rt::Rect off = RectOf(panelObj);
    EXPECT_LE(off.x + off.w, 0.01f) << "put away, it is wholly off screen";
  }
}

}  // namespace

namespace {

// A tap on the held item's picture examines it, as the bulb beside it does.
TEST_F(ItemActPanelLayoutTest, TheItemsPictureExaminesLikeTheBulb) {
  rt::Destroy(ui->gameObject());
  rt::World::Get().FlushDestroyed();
  std::string error;
  rt::GameObject* hub = rt::SceneLoader::InstantiatePrefab("UIHub", nullptr, &error);
  ASSERT_NE(hub, nullptr) << error;
  Frame();
  Kind(0)->explainType = ItemInformation::ExplainType::Text;
  Kind(0)->isExplainByName = true;
  Hold(Kind(0));
  for (rt::GameObject* g = hub->Find("InGamePanel/ItemBar/ItemActPanel"); g; g = g->Parent()) g->SetActive(true);
  Frame();
  auto* panel = UIManager::Instance()->dialogueTextPanel.Get();
  ASSERT_NE(panel, nullptr);
  for (const char* part : {"Explain", "Icon"}) {
    SCOPED_TRACE(part);
    panel->DialogueOff();
    Frame();
    uint64_t before = panel->playCount;
    auto* button = hub->Find(std::string("InGamePanel/ItemBar/ItemActPanel/") + part)->GetComponent<rt::Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    EXPECT_EQ(panel->playCount, before + 1);
    EXPECT_TRUE(panel->isDialogueOn);
  }
}

}  // namespace
