/*
 * Turns a held thread and a hook into one combined item, once. The saved flag blocks a second
 * making and decides at start whether the thread is shown on the hook.
 */
#include "stages/street/PopEventHookThread.h"

#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(PopEventHookThread) {
  RT_FIELD(isHookThreadMadeSaver);
  RT_FIELD(hookItem);
  RT_FIELD(threadItem);
  RT_FIELD(hookThreadItem);
  RT_FIELD(threadObj);
  RT_METHOD(ClickHook);
}

void PopEventHookThread::DoInit() {
  isHookThreadMadeSaver.CheckResetDefault();
  if (threadObj) threadObj->SetActive(isHookThreadMadeSaver.GetValue());
}

void PopEventHookThread::ClickHook() {
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = ItemManager::HeldItem();
  // Empty hands are refused before the comparison, so they cannot match an unset threadItem.
  if (!im || isHookThreadMadeSaver.GetValue() || !held || held != threadItem.Get()) return;
  im->RemoveEquipItem();
  // The thread was the equipped item and is already gone; the hook is removed by its own
  // reference.
  if (ItemInformation* hook = hookItem.Get()) im->RemoveItem(hook);
  if (ItemInformation* made = hookThreadItem.Get()) im->AddItemToHeroWithUI(made, true);
  isHookThreadMadeSaver.SetValue(true);
  if (threadObj) threadObj->SetActive(true);
}
