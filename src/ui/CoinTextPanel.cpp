/*
 * Writes the coin balance to a set of texts and moves, fades and sorts the panel that holds them.
 * The number changes either by a plain count in textTween or by a coin flight that
 * PoolingDictionary runs and that reports back through a setter. Both paths kill textTween first,
 * so an old count cannot overwrite the new number. The panel never changes the balance itself; it
 * shows values it is given or reads.
 */
#include "ui/CoinTextPanel.h"

#include <cstdlib>
#include <string>

#include "core/DataManager.h"
#include "core/PoolingDictionary.h"
#include "engine/motion/motion.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/hud/UIManager.h"
#include "ui/UiTween.h"

RT_REGISTER(CoinTextPanel) {
  RT_FIELD(myObj);
  RT_FIELD(texts);
  RT_FIELD(coinIconTrf);
  RT_FIELD(myCg);
  RT_FIELD(myTrf);
  RT_FIELD(myUiRoot);
}

CoinTextPanel* CoinTextPanel::Find() {
  if (UIManager* ui = UIManager::Instance())
    if (CoinTextPanel* p = ui->coinTextPanel.Get()) return p;
  return rt::World::Get().FindFirstOfType<CoinTextPanel>(true);
}

rt::GameObject* CoinTextPanel::Obj() const { return myObj ? myObj.Get() : gameObject(); }

rt::RectTransform* CoinTextPanel::Trf() const {
  if (myTrf) return myTrf.Get();
  return gameObject()->GetComponent<rt::RectTransform>();
}

void CoinTextPanel::Init() {
  DataManager* dm = DataManager::Instance();
  SetText(dm ? dm->GetCoinValue() : 0);
}

void CoinTextPanel::SetText(int value) {
  std::string s = std::to_string(value);
  for (auto& t : texts)
    if (t) t->SetText(s);
}

int CoinTextPanel::ShownValue() const {
  // Unset entries are skipped and the first live text alone decides, since SetText gives them all
  // the same number.
  for (auto& t : texts) {
    if (!t) continue;
    const std::string& s = t->GetText();
    if (s.empty()) return -1;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole text must be a number: "120" gives 120, but "120x" gives -1.
    return end && *end == '\0' ? static_cast<int>(v) : -1;
  }
  return -1;
}

void CoinTextPanel::SetTextAnimation(int startValue, int endValue, float dur, float delay) {
  if (textTween) textTween.Kill();
  rt::Ref<CoinTextPanel> self(this);
  // Holds the running value of the count, so the tween need not parse it back from the texts. Both
  // lambdas share ownership, which keeps it alive as long as the tween.
  auto value = std::make_shared<int>(startValue);
  textTween = rt::DoInt([value] { return *value; },
                        [self, value](int v) {
                          *value = v;
                          if (CoinTextPanel* p = self.Get()) p->SetText(v);
                        },
                        endValue, dur)
                  .SetEase(rt::Ease::Linear)
                  .SetDelay(delay)
                  .SetTarget(this)
                  .SetLink(rt::AliveLink(this));
}

void CoinTextPanel::AddCoinWithAnimation(int beforeValue, std::function<int()> afterValue, rt::Vec3 point,
                                         int coinParticleCount) {
  if (textTween) textTween.Kill();
  rt::Ref<CoinTextPanel> self(this);
  auto setText = [self](int v) {
    if (CoinTextPanel* p = self.Get()) p->SetText(v);
  };
  PoolingDictionary* pools = PoolingDictionary::Instance();
  rt::GameObject* icon = coinIconTrf ? coinIconTrf->gameObject() : nullptr;
  // Without pools, beforeValue, point and the particle count are ignored.
  if (!pools) {
    // No coin pool (a bare test scene): the number simply ends on the new balance.
    if (afterValue) SetText(afterValue());
    return;
  }
  // afterValue is handed over as a function, not a number, so the balance can be read later than
  // this call. The icon may be null here.
  pools->MakeCoinFly({point.x, point.y}, coinParticleCount, icon, setText, beforeValue, std::move(afterValue));
}

void CoinTextPanel::FadeIn(float time) {
  Obj()->SetActive(true);
  if (rt::CanvasGroup* cg = myCg.Get()) {
    UiTween::Kill(cg);
    // Alpha restarts from 0 even if the panel was already visible, so a repeated call fades in
    // again from nothing.
    cg->alpha = 0;
    UiTween::Alpha(cg, 1, time).SetEase(rt::Ease::Linear);
  }
}

void CoinTextPanel::SetActive(bool b) { Obj()->SetActive(b); }

void CoinTextPanel::DoUp(float time, float delay) {
  rt::RectTransform* trf = Trf();
  // DoUp and DoDown tween the same transform, so each one cancels a slide that the other left
  // unfinished or still waiting on its delay.
  UiTween::Kill(trf);
  UiTween::AnchorY(trf, 14, time).SetDelay(delay);
}

void CoinTextPanel::DoDown(float time, float delay) {
  // Lowering also activates the panel; DoUp leaves the active state alone.
  Obj()->SetActive(true);
  rt::RectTransform* trf = Trf();
  UiTween::Kill(trf);
  UiTween::AnchorY(trf, -24, time).SetDelay(delay);
}

void CoinTextPanel::SetSortDefault() {
  if (rt::Canvas* c = myUiRoot.Get()) c->SetOverrideSorting(false);
}

void CoinTextPanel::SetSortOnSettingPanel() {
  if (rt::Canvas* c = myUiRoot.Get()) {
    // The override stays in force until SetSortDefault clears it or SetSortMinus replaces the
    // order.
    c->SetOverrideSorting(true);
    c->SetSortingOrder(11);
  }
}

void CoinTextPanel::SetSortMinus() {
  if (rt::Canvas* c = myUiRoot.Get()) {
    c->SetOverrideSorting(true);
    c->SetSortingOrder(-1);
  }
}
