/*
 * Opens a sliding window once its lock allows it and keeps the close-up pane and the room's open
 * and closed objects in agreement. ClickWindow checks the lock, saves the open flag and starts the
 * slide; DoInit uses the same setters without animation. Both end in PlacePane's position, which
 * closing the close-up early also forces.
 */
#include "stages/home/PopEventWindow.h"

#include "core/SaverSupport.h"
#include "engine/physics/collider.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventLocker.h"

RT_REGISTER(PopEventWindow) {
  RT_FIELD(myPopEvent);
  RT_FIELD(isOpenSaver);
  RT_FIELD(windowCol);
  RT_FIELD(popEventLocker);
  RT_FIELD(leftWindowTrf);
  RT_FIELD(closePosition);
  RT_FIELD(openPosition);
  RT_FIELD(openClip);
  RT_FIELD(lockedEvent);
  RT_FIELD(fieldOpenObject);
  RT_FIELD(fieldCloseObject);
  RT_METHOD(ClickWindow);
  RT_METHOD(SetWindowOpen);
  RT_METHOD(SetWindowClose);
}

void PopEventWindow::PlacePane(rt::Vec2 at) {
  // Open is told by exact equality, so callers must pass openPosition itself, and closePosition
  // must differ from it.
  bool open = at.x == openPosition.x && at.y == openPosition.y;
  if (fieldOpenObject) fieldOpenObject->SetActive(open);
  if (fieldCloseObject) fieldCloseObject->SetActive(!open);
  if (!leftWindowTrf) return;
  // A slide still running would overwrite the position set below.
  rt::KillTweensOf(leftWindowTrf.Get());
  rt::Vec3 p = leftWindowTrf->transform.LocalPosition();
  leftWindowTrf->transform.SetLocalPosition({at.x, at.y, p.z});
}

void PopEventWindow::DoInit() {
  if (saver_support::IsResetRequested()) isOpenSaver.SetDefault();
  if (isOpenSaver.GetValue()) SetWindowOpen(false);
  else SetWindowClose(false);
}

void PopEventWindow::ClickWindow() {
  // The lock is asked first, so a locked window answers with lockedEvent whatever its saved flag
  // says. With no locker set it counts as unlocked.
  if (popEventLocker && popEventLocker->isLock.GetValue()) {
    lockedEvent.Invoke();
    return;
  }
  if (isOpenSaver.GetValue()) return;
  isOpenSaver.SetValue(true);
  SetWindowOpen(true);
}

void PopEventWindow::SetWindowOpen(bool withAnimation) {
  if (!withAnimation) {
    PlacePane(openPosition);
    return;
  }
  rt::Ref<PopEventWindow> self(this);
  PopEvent* pop = myPopEvent.Get();
  if (pop)
    pop->onceCloseAction.Add(
        [self] {
          if (self) self->PlacePane(self->openPosition);
        },
        this);
  if (fieldOpenObject) fieldOpenObject->SetActive(true);
  if (fieldCloseObject) fieldCloseObject->SetActive(false);
  if (rt::GameObject* pane = leftWindowTrf.Get()) {
    rt::Vec3 p = pane->transform.LocalPosition();
    rt::Ref<PopEvent> popRef(pop);
    // Once the pane has arrived the hook is no longer needed; Clear drops all the close-up's
    // pending close actions with it.
    rt::DOLocalMove(pane, {openPosition.x, openPosition.y, p.z}, 0.35f).SetEase(rt::Ease::Linear).OnComplete([popRef] {
      if (popRef) popRef->onceCloseAction.Clear();
    });
  }
  SoundExtensions::FilterPlay(openClip);
}

// Closing has no slide: the flag is ignored, and the saved state is left as it is.
void PopEventWindow::SetWindowClose(bool) { PlacePane(closePosition); }
