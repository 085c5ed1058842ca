/*
 * Reports a hero who stays move-locked while nothing that explains the lock is running. Each
 * sample sets the mover's lock reasons against the first running holder found. The start of an
 * unexplained lock is remembered between samples and forgotten once the lock ends or a holder
 * appears. A script check feeds one lasting watch with the world's time.
 */
#include "core/HeroLockWatch.h"

#include <fmt/format.h>

#include "core/FirstLoadingScene.h"
#include "core/GameManager.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/hero/Hero.h"
#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"

std::string HeroLockWatch::RunningHolder() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return "boot";
  // A missing loading scene counts as boot too, so no lock is counted against the hero then.
  if (FirstLoadingScene* boot = gm->firstLoadingScene.Get(); !boot || !boot->bootDone) return "boot";
  if (gm->isLoading) return "loading";
  if (gm->isRoomChanging) return "room change";
  if (UIManager* ui = UIManager::Instance()) {
    for (const rt::Ref<PopEvent>& p : ui->onPopEvents)
      if (p) return "pop-up";
    if (DialogueTextPanel* d = ui->dialogueTextPanel.Get(); d && d->isDialogueOn) return "dialogue";
    // Panels over the play that hold the hero while they show.
    if (ui->isPausePanelOn) return "pause panel";
    if (SelectPanel* q = ui->selectPanel.Get(); q && q->isOn) return "question box";
    if (StageClearPanel* c = ui->stageClearPanel.Get()) {
      // The panel may show itself through a separate object; its own object is tested only when
      // myObj is unset.
      rt::GameObject* shown = c->myObj ? c->myObj.Get() : c->gameObject();
      if (shown->ActiveInHierarchy()) return "clear panel";
    }
  }
  if (gm->speedRunExplaining) return "dialogue";
  // Finds dialogue panels other than the one the UI manager refers to.
  for (DialogueTextPanel* d : rt::World::Get().FindAllOfType<DialogueTextPanel>())
    if (d->isDialogueOn) return "dialogue";
  return "";
}

std::string HeroLockWatch::HeldReasons() {
  CharacterMoveController* mc = Hero::GetMover();
  if (!mc) return "";
  std::string out;
  for (const std::string& r : mc->moveLockReason.strings) out += (out.empty() ? "" : ", ") + r;
  return out;
}

rt::CheckResult HeroLockWatch::Sample(double now) {
  // Samples at 10.0 and 10.4 belong to one span, while 10.0 and 10.6 start a new one. A negative
  // lastSample_ means there is no earlier sample.
  if (lastSample_ >= 0 && now - lastSample_ > 0.5) stuckSince_ = -1;
  lastSample_ = now;
  std::string held = HeldReasons();
  if (held.empty() || !RunningHolder().empty()) {
    stuckSince_ = -1;
    return std::nullopt;
  }
  if (stuckSince_ < 0) stuckSince_ = now;
  // With the default limit of 5, a lock first seen at 12.0 still passes at 17.0 and fails at 17.1,
  // then on each further sample until the span is reset.
  if (now - stuckSince_ <= limitSeconds_) return std::nullopt;
  rt::Scene* scene = rt::World::Get().ActiveScene();
  return fmt::format("the hero has been locked by [{}] for {:.1f} s with no pop-up, dialogue or scene change "
                     "running (scene '{}')",
                     held, now - stuckSince_, scene ? scene->Name() : "(none)");
}

namespace {
const bool registeredHeroLockWatch = [] {
  rt::ScriptRunner::AddCheck("hero-not-stuck", [](const std::vector<std::string>& a) -> rt::CheckResult {
    // Static so that the span survives between calls; a fresh watch each time would never reach
    // the limit.
    static HeroLockWatch watch;
    if (!a.empty()) return std::string("usage: hero-not-stuck");
    return watch.Sample(rt::World::Get().time.time);
  });
  return true;
}();
}  // namespace
