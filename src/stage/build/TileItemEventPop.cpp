/*
 * Runs the bubble of icon buttons from opening to closing. MakeButtons takes the actions of one
 * MultipleEventAction, lays out the frame, fills the buttons and arms the catcher; a click travels
 * back through EventAct to the action with the same index, and closing is left to that action.
 * Each way of closing passes through CloseCommon, which undoes the hooks made for the opening.
 * isOn turns false there, while the object itself may stay active until the shrink has ended.
 */
#include "stage/build/TileItemEventPop.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/build/MultipleEventAction.h"
#include "title/TitleController.h"

RT_REGISTER(TileItemEventPopButton) {
  RT_FIELD(myTileItemEventPop);
  RT_FIELD(myIndex);
  RT_FIELD(myRen);
  RT_FIELD(downSprite);
  RT_FIELD(upSprite);
  RT_FIELD(myIconRen);
  RT_FIELD(iconTrf);
  RT_FIELD(downValue);
}
RT_REGISTER(GroundBlockButton) {
  RT_FIELD(myObj);
  RT_METHOD(ButtonOff);
}
RT_REGISTER(TileItemEventPop) {
  RT_FIELD(pivotTrf);
  RT_FIELD(BoxRen);
  RT_FIELD(BoxTrf);
  RT_FIELD(tileItemEventPopButtons);
  RT_FIELD(basicSize);
  RT_FIELD(addSize);
  RT_FIELD(boxBasicPosition);
  RT_FIELD(addBoxLength);
  RT_METHOD(DoClose);
  RT_METHOD(DoCloseWithSound);
  RT_METHOD(EventAct);
}

namespace {
// Can be null when neither the UIManager nor the world has a catcher; the bubble then opens and
// closes without one.
GroundBlockButton* ButtonCatcher() {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->groundBlockButton) return ui->groundBlockButton.Get();
  return rt::World::Get().FindFirstOfType<GroundBlockButton>(true);
}
}  // namespace

// ---- buttons ----

void TileItemEventPopButton::Awake() {
  if (!myRen) myRen = gameObject()->GetComponent<rt::Image>();
  // The rest position is read once. Press and release both work from it, so repeated presses
  // cannot make the icon drift.
  if (iconTrf) originPosition = iconTrf->anchoredPosition;
}

void TileItemEventPopButton::Init() {
  gameObject()->SetActive(true);
  TileItemEventPop* pop = myTileItemEventPop.Get();
  MultipleEventAction* m = pop ? pop->myMultipleEventAction.Get() : nullptr;
  // A button can be hidden while it is still held down, so its raised look is restored before it
  // is shown again.
  if (myRen && upSprite) myRen->SetSprite(upSprite);
  if (iconTrf) iconTrf->anchoredPosition = originPosition;
  if (m && myIconRen && myIndex < static_cast<int>(m->eventActionWithIcons.size()))
    if (EventActionWithIcon* a = m->eventActionWithIcons[static_cast<size_t>(myIndex)].Get()) myIconRen->SetSprite(a->icon);
}

void TileItemEventPopButton::OnPointerDown(rt::PointerEventData&) {
  if (myRen && downSprite) myRen->SetSprite(downSprite);
  // With the default downValue an icon resting at (0, 4) moves to (0, 2) while pressed.
  if (iconTrf) iconTrf->anchoredPosition = originPosition + downValue;
}

void TileItemEventPopButton::OnPointerUp(rt::PointerEventData&) {
  if (myRen && upSprite) myRen->SetSprite(upSprite);
  if (iconTrf) iconTrf->anchoredPosition = originPosition;
}

void TileItemEventPopButton::OnPointerClick(rt::PointerEventData&) {
  if (TileItemEventPop* pop = myTileItemEventPop.Get()) pop->EventAct(myIndex);
}

// ---- catcher ----

void GroundBlockButton::Awake() {
  if (UIManager* ui = UIManager::Instance(); ui && !ui->groundBlockButton) ui->groundBlockButton = this;
}

void GroundBlockButton::ButtonOn(std::function<void()> action) {
  clickAction = std::move(action);
  (myObj ? myObj.Get() : gameObject())->SetActive(true);
}

void GroundBlockButton::ButtonOff() {
  // Dropping the action also lets go of the bubble pointer captured in it.
  clickAction = nullptr;
  (myObj ? myObj.Get() : gameObject())->SetActive(false);
}

void GroundBlockButton::OnPointerDown(rt::PointerEventData&) {
  // Runs a copy, because the action closes the bubble and so reaches ButtonOff, which clears
  // clickAction; called directly, the function would be destroyed while still running.
  if (auto fn = clickAction) fn();
}

// ---- bubble ----

void TileItemEventPop::Awake() {
  if (UIManager* ui = UIManager::Instance(); ui && !ui->tileItemEventPop) ui->tileItemEventPop = this;
  for (size_t i = 0; i < tileItemEventPopButtons.size(); ++i)
    if (TileItemEventPopButton* b = tileItemEventPopButtons[i].Get()) {
      b->myTileItemEventPop = this;
      // The position in the list is also the index into the actions, so the order of buttons
      // decides which action each one starts.
      b->myIndex = static_cast<int>(i);
    }
}

// With the default sizes, three actions leaning right give a lean of 7 * 5 = 35, a frame of 89 by
// 34 at (35.5, 18), and buttons at x 7, 35 and 63. Leaning left puts them at -63, -35 and -7, so
// list order runs left to right on both sides.
TileItemEventPop::Layout TileItemEventPop::ComputeLayout(int n, int side) const {
  Layout l;
  // Each further action adds 14 to the lean, half of the 28 the frame widens by, so a frame
  // centred on its position keeps its inner edge still and grows outward.
  float lean = addBoxLength * static_cast<float>(side) * static_cast<float>(2 * n - 1);
  l.frameSize = basicSize + addSize * static_cast<float>(n - 1);
  l.framePosition = boxBasicPosition + rt::Vec2{lean, 0};
  for (int k = 0; k < n; ++k)
    l.buttonPositions.push_back(addSize * static_cast<float>(k) + rt::Vec2{0, 18} -
                                addSize * (0.5f * static_cast<float>(n - 1)) + rt::Vec2{lean, 0});
  return l;
}

void TileItemEventPop::MakeButtons(MultipleEventAction* m) {
  if (!m) return;
  myMultipleEventAction = m;
  int n = static_cast<int>(m->eventActionWithIcons.size());
  rt::Vec3 at = m->GetMakePosition();
  rt::RectTransform* root = pivotTrf ? pivotTrf.Get() : gameObject()->GetComponent<rt::RectTransform>();
  gameObject()->SetActive(true);
  if (root) root->SetWorldPosition(at);
  isOn = true;
  // Stays 0 on the title, or when no current section is found; the side is then chosen by the sign
  // of the bubble's x.
  float cx = 0;
  if (!GameManager::IsOnTitle())
    if (StageInformation* stage = StageInformation::Current())
      if (RoomInformation* room = stage->targetRoomInformation.Get())
        if (SectionInformation* s = room->GetSection(stage->targetSectionNumber)) cx = s->GetCameraPosition().x;
  // A bubble at x 120 with the camera at 80 leans left, back toward the middle of the view.
  Layout l = ComputeLayout(n, SideFor(at.x, cx));
  if (BoxTrf) {
    BoxTrf->sizeDelta = l.frameSize;
    BoxTrf->anchoredPosition = l.framePosition;
  }
  for (size_t k = 0; k < tileItemEventPopButtons.size(); ++k) {
    TileItemEventPopButton* b = tileItemEventPopButtons[k].Get();
    if (!b) continue;
    // Spare buttons are hidden, as an earlier bubble may have used them. Actions beyond the number
    // of buttons are not shown.
    if (static_cast<int>(k) >= n) {
      b->gameObject()->SetActive(false);
      continue;
    }
    b->Init();
    // k is below n here, so buttonPositions has an entry for it.
    if (auto* rt = b->gameObject()->GetComponent<rt::RectTransform>()) rt->anchoredPosition = l.buttonPositions[k];
  }
  // A shrink from an earlier close may still be running and would pull the scale against the
  // growth started below.
  scaleTween_.Kill();
  if (root) {
    rt::GameObject* node = root->gameObject();
    node->transform.SetLocalScale({0.3f, 0.3f, 1});
    rt::Ref<rt::GameObject> ref = node;
    scaleTween_ = rt::DoFloat([ref] { return ref ? ref->transform.LocalScale().x : 1.0f; },
                              [ref](float v) {
                                if (ref) ref->transform.SetLocalScale({v, v, 1});
                              },
                              1.0f, 0.15f);
  }
  if (GroundBlockButton* catcher = ButtonCatcher()) catcher->ButtonOn([this] { DoCloseWithSound(); });
  OnTitleUICloseAction();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

// Shared by the animated and the instant close. The catcher is released here, before any shrink,
// so presses elsewhere are not held up by the animation.
void TileItemEventPop::CloseCommon() {
  isOn = false;
  if (MultipleEventAction* m = myMultipleEventAction.Get()) m->DisableActionActive(false);
  OffTitleUICloseAction();
  if (GroundBlockButton* catcher = ButtonCatcher()) catcher->ButtonOff();
}

void TileItemEventPop::DoClose() {
  CloseCommon();
  scaleTween_.Kill();
  rt::RectTransform* root = pivotTrf ? pivotTrf.Get() : gameObject()->GetComponent<rt::RectTransform>();
  // With no transform to scale there is no shrink to wait for.
  if (!root) {
    gameObject()->SetActive(false);
    return;
  }
  rt::Ref<rt::GameObject> node = root->gameObject();
  rt::Ref<rt::GameObject> self = gameObject();
  // Starts from the current scale, so closing a half-grown bubble does not make it jump to full
  // size first.
  scaleTween_ = rt::DoFloat([node] { return node ? node->transform.LocalScale().x : 1.0f; },
                            [node](float v) {
                              if (node) node->transform.SetLocalScale({v, v, 1});
                            },
                            0.3f, 0.15f)
                    .SetEase(rt::Ease::InQuad)
                    .OnComplete([this, self] {
                      // A bubble opened again in the meantime has isOn set and must stay active.
                      if (self && !isOn) self->SetActive(false);
                    });
}

void TileItemEventPop::DoCloseWithSound() {
  DoClose();
  SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
}

void TileItemEventPop::DoCloseInstant() {
  CloseCommon();
  scaleTween_.Kill();
  gameObject()->SetActive(false);
}

void TileItemEventPop::EventAct(int index) {
  MultipleEventAction* m = myMultipleEventAction.Get();
  // A click is ignored when the owner is gone or the index has no action.
  if (!m || index < 0 || index >= static_cast<int>(m->eventActionWithIcons.size())) return;
  if (EventActionWithIcon* a = m->eventActionWithIcons[static_cast<size_t>(index)].Get()) a->StartEventAction();
}

void TileItemEventPop::OnTitleUICloseAction() {
  // One hook at a time: a second would overwrite titleCloseId_ and leave the first without an id
  // to remove it by.
  if (!GameManager::IsOnTitle() || titleHooked_) return;
  GameManager* gm = GameManager::Instance();
  TitleController* tc = gm ? gm->titleController.Get() : nullptr;
  if (!tc) return;
  titleCloseId_ = tc->titleUiClickEvent.Add([this] { DoClose(); }, this);
  titleHooked_ = true;
}

void TileItemEventPop::OffTitleUICloseAction() {
  if (!titleHooked_) return;
  // Cleared even when the controller is gone, so a later opening can hook again. The title state
  // is not asked, so a hook made there is also removed after leaving it.
  titleHooked_ = false;
  GameManager* gm = GameManager::Instance();
  if (TitleController* tc = gm ? gm->titleController.Get() : nullptr) tc->titleUiClickEvent.Remove(titleCloseId_);
  titleCloseId_ = 0;
}
