/*
 * Rebuilds the labels every frame: Update clears those handed out before, then takes one per
 * current touch, places it and writes the finger id.
 */
#include "debug/DebugTouchController.h"

#include <string>

#include "core/PoolingManagerBase.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

RT_REGISTER(TextPool) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myText);
}

RT_REGISTER(DebugTouchController) { RT_FIELD(poolingManager); }

void DebugTouchController::Update() {
  PoolingManagerBase* pool = poolingManager.Get();
  if (!pool) return;
  // Clearing first removes the label of a lifted finger without matching labels to fingers.
  pool->ClearPopList();
  for (const rt::Touch& t : rt::Input::Touches()) {
    TextPool* label = pool->PopObject<TextPool>();
    if (!label) continue;
    rt::GameObject* go = label->Obj();
    go->SetActive(true);
    rt::Vec2 w = rt::Input::PlayAreaToWorld(t.position);
    // UI labels are placed through their RectTransform, others through the plain transform.
    if (rt::RectTransform* trf = go->GetComponent<rt::RectTransform>()) trf->SetWorldPosition({w.x, w.y, 0});
    else label->Trf()->transform.SetPosition({w.x, w.y, 0});
    if (label->myText) label->myText->SetText(std::to_string(t.fingerId));
  }
}
