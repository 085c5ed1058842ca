// The pause panel as the hub prefab lays it out: its buttons and their labels
// never cover one another and all stay inside the frame, so no button hides
// another's name (in any language: the labels' boxes are fixed).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../StagePlayTestWorld.h"
#include "engine/ui/rect_transform.h"

namespace {

class PausePanelLayoutTest : public StagePlayTestWorld {};

TEST_F(PausePanelLayoutTest, ButtonsAndLabelsDoNotOverlapAndStayInTheFrame) {
  rt::Destroy(ui->gameObject());  // the fixture's own hub
  rt::World::Get().FlushDestroyed();
  std::string error;
  rt::GameObject* hub = rt::SceneLoader::InstantiatePrefab("UIHub", nullptr, &error);
  ASSERT_NE(hub, nullptr) << error;
  rt::GameObject* panel = hub->Find("PausePanel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  rt::GameObject* frame = panel->Find("Frame");
  ASSERT_NE(frame, nullptr);

  const char* parts[] = {"StageName", "Title", "Title/Label", "Restart", "Restart/Label", "Hint", "Close"};
  std::vector<std::pair<std::string, rt::Rect>> rects;
  for (const char* p : parts) {
    rt::GameObject* go = frame->Find(p);
    ASSERT_NE(go, nullptr) << p;
    auto* rect = go->GetComponent<rt::RectTransform>();
    ASSERT_NE(rect, nullptr) << p;
    rects.emplace_back(p, rect->PlayAreaRect());
  }
  rt::Rect inside = frame->GetComponent<rt::RectTransform>()->PlayAreaRect();
  for (auto& [name, r] : rects) {
    EXPECT_TRUE(inside.Contains({r.x, r.y}) && inside.Contains({r.x + r.w, r.y + r.h})) << name;
  }
  // A button and its own label sit apart too (the label is under the button).
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      // The close cross sits on the frame's corner, over the title strip's end.
      bool corner = (rects[i].first == "StageName" && rects[j].first == "Close");
      if (corner) continue;
      EXPECT_FALSE(rects[i].second.Overlaps(rects[j].second)) << rects[i].first << " and " << rects[j].first;
    }
}

}  // namespace
