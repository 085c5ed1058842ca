/*
 * Registers the coin counter's fields by name and defines its calls, which keep no state between
 * them and so need no order.
 */
#include "title/CoinTextPanel.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

RT_REGISTER(CoinTextPanel) {
  b.Field("myObj", &CoinTextPanel::myObj)
      .Field("texts", &CoinTextPanel::texts)
      .Field("coinIconTrf", &CoinTextPanel::coinIconTrf)
      .Field("myCg", &CoinTextPanel::myCg)
      .Field("myTrf", &CoinTextPanel::myTrf)
      .Field("myUiRoot", &CoinTextPanel::myUiRoot);
}

// Callers must test for null, as SettingPanel does before it changes the counter's sort order.
CoinTextPanel* CoinTextPanel::Find() { return nullptr; }
void CoinTextPanel::Init() {}
void CoinTextPanel::SetText(int) {}
void CoinTextPanel::SetTextAnimation(int, int, float, float) {}
void CoinTextPanel::AddCoinWithAnimation(int, std::function<int()>, rt::Vec3, int) {}
void CoinTextPanel::FadeIn(float) {}
void CoinTextPanel::SetActive(bool) {}
void CoinTextPanel::DoUp(float, float) {}
void CoinTextPanel::DoDown(float, float) {}
void CoinTextPanel::SetSortDefault() {}
void CoinTextPanel::SetSortOnSettingPanel() {}
void CoinTextPanel::SetSortMinus() {}
// The value is fixed and does not follow SetText, so don't read it as an amount of coins.
int CoinTextPanel::ShownValue() const { return -1; }
rt::GameObject* CoinTextPanel::Obj() const { return gameObject(); }
rt::RectTransform* CoinTextPanel::Trf() const { return nullptr; }
