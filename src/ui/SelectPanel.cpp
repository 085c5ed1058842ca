/*
 * Drives one shared question box through opening, answering and closing. OpenFrame grows the frame
 * and then fades in the contents, while the caller's texts, actions and close flags are stored at
 * once. The click methods first start the close if the flag asks for it and then run the stored
 * action, so an action may open the box again. openSerial_ ties the delayed steps of a close to
 * that close; ReOnPanel swaps the question without a new opening.
 */
#include "ui/SelectPanel.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/hud/UIManager.h"
#include "ui/UiTween.h"

RT_REGISTER(SelectPanel) {
  RT_FIELD(myUiRoot);
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_FIELD(leftBtnTrf);
  RT_FIELD(rightBtnTrf);
  RT_FIELD(leftBtnObj);
  RT_FIELD(questionText);
  RT_FIELD(leftText);
  RT_FIELD(rightText);
  RT_FIELD(leftPosition);
  RT_FIELD(rightPosition);
  RT_FIELD(centerPosition);
  RT_FIELD(yesClose);
  RT_FIELD(noClose);
  RT_FIELD(contentsCg);
  RT_FIELD(myPanelGroup);
  RT_FIELD(locale_Yes);
  RT_FIELD(locale_No);
  RT_METHOD(ClickYes);
  RT_METHOD(ClickNo);
  RT_METHOD(CloseThis);
  RT_METHOD(OffPanel);
  RT_METHOD(OffPanel2);
}

SelectPanel* SelectPanel::Find() {
  if (UIManager* ui = UIManager::Instance())
    if (SelectPanel* p = ui->selectPanel.Get()) return p;
  return rt::World::Get().FindFirstOfType<SelectPanel>(true);
}

void SelectPanel::StopTweens() {
  // Size tweens run on the rect and scale tweens on its game object, so both have to be stopped.
  UiTween::Kill(myTrf.Get());
  if (myTrf) UiTween::Kill(myTrf->gameObject());
  UiTween::Kill(contentsCg.Get());
  UiTween::Kill(myPanelGroup.Get());
}

// Steps 1 and 4 of opening, shared by both forms: shown, on top, and the frame
// growing from its closed size before the contents fade in.
void SelectPanel::OpenFrame() {
  isOn = true;
  ++openSerial_;
  StopTweens();
  if (myObj) myObj->SetActive(true);
  if (rt::Canvas* root = myUiRoot.Get()) {
    if (root->sortingOrder != 11) root->SetSortingOrder(11);
    if (!root->IsRootCanvas()) root->SetOverrideSorting(true);
  }
  // A ReOnPanel cut short can leave the group transparent and the frame at 0.8 scale; both are put
  // back here and on the next line.
  if (myPanelGroup) myPanelGroup->alpha = 1;
  if (myTrf) myTrf->gameObject()->transform.SetLocalScale({1, 1, 1});
  UiTween::SetAlpha(contentsCg.Get(), 0);
  if (rt::RectTransform* frame = myTrf.Get()) {
    frame->sizeDelta = littleScale;
    rt::Ref<rt::CanvasGroup> cg = contentsCg;
    float fade = openTime22;
    // With the default fields the frame goes from 86x30 to 172x60 in 0.15 s, then the contents
    // fade in over 0.1 s.
    UiTween::Size(frame, fullScale, openTime2).OnComplete([cg, fade] {
      UiTween::Alpha(cg.Get(), 1, fade).SetEase(rt::Ease::Linear);
    });
  } else {
    // Without a frame to wait for, a delay of the same length keeps the fade's timing.
    UiTween::Alpha(contentsCg.Get(), 1, openTime22).SetEase(rt::Ease::Linear).SetDelay(openTime2);
  }
}

void SelectPanel::OnPanel(const std::string& question, std::function<void()> yes, std::function<void()> no,
                          bool yesCloses, bool noCloses) {
  OpenFrame();
  // OnOneButton moves the right button and hides the left one, so the two-answer layout is
  // restored in full.
  if (rt::RectTransform* l = leftBtnTrf.Get(); l && !(l->anchoredPosition == leftPosition))
    l->anchoredPosition = leftPosition;
  if (rt::RectTransform* r = rightBtnTrf.Get(); r && !(r->anchoredPosition == rightPosition))
    r->anchoredPosition = rightPosition;
  if (leftBtnObj && !leftBtnObj->ActiveSelf()) leftBtnObj->SetActive(true);
  if (leftText) leftText->SetText(locale_Yes.GetLocalizedString());
  if (rightText) rightText->SetText(locale_No.GetLocalizedString());
  if (questionText) questionText->SetText(question);
  yesAction = std::move(yes);
  noAction = std::move(no);
  yesClose = yesCloses;
  noClose = noCloses;
}

void SelectPanel::OnOneButton(const std::string& mainText, const std::string& buttonText,
                              std::function<void()> okAction, bool okClose) {
  OpenFrame();
  if (rt::RectTransform* r = rightBtnTrf.Get(); r && !(r->anchoredPosition == centerPosition))
    r->anchoredPosition = centerPosition;
  if (leftBtnObj) leftBtnObj->SetActive(false);
  if (rightText) rightText->SetText(buttonText);
  if (questionText) questionText->SetText(mainText);
  // The single button is the no button moved to the centre, so its action and close flag go into
  // the no fields.
  noAction = std::move(okAction);
  noClose = okClose;
}

void SelectPanel::ReOnPanel(const std::string& question, std::function<void()> yes, std::function<void()> no,
                            bool yesCloses, bool noCloses) {
  // Holds a raw this, so the delayed path below calls it only after self has been found alive.
  auto apply = [this, question, yes = std::move(yes), no = std::move(no), yesCloses, noCloses]() mutable {
    if (questionText) questionText->SetText(question);
    yesAction = std::move(yes);
    noAction = std::move(no);
    yesClose = yesCloses;
    noClose = noCloses;
  };
  rt::GameObject* frame = myTrf ? myTrf->gameObject() : nullptr;
  if (!frame) {
    apply();
    return;
  }
  rt::Ref<SelectPanel> self(this);
  float step = openTime;
  UiTween::Scale(frame, littileScale.x, step).OnComplete([self, frame, step, apply]() mutable {
    SelectPanel* p = self.Get();
    if (!p) return;
    // Texts and actions change while the group is transparent; it reappears when the growing tween
    // starts.
    UiTween::SetAlpha(p->myPanelGroup.Get(), 0);
    apply();
    UiTween::Scale(frame, 1, step).SetDelay(0.03f).OnStart([self] {
      if (SelectPanel* q = self.Get()) UiTween::SetAlpha(q->myPanelGroup.Get(), 1);
    });
  });
}

void SelectPanel::ClickYes() {
  if (!isOn) return;
  // Closing comes before the action: if the action opens the box again, a close afterwards would
  // shut the new question.
  if (yesClose) OffPanel();
  if (yesAction) {
    auto act = yesAction;  // the action may open the box again with new actions
    act();
  }
}

void SelectPanel::ClickNo() {
  if (!isOn) return;
  if (noClose) OffPanel();
  if (noAction) {
    auto act = noAction;
    act();
  }
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->closeBackButtonClip);
}

void SelectPanel::OffPanel() {
  // Cleared at once, so taps during the closing animation are ignored.
  isOn = false;
  int serial = ++openSerial_;
  StopTweens();
  rt::Ref<SelectPanel> self(this);
  auto shrink = [self, serial] {
    SelectPanel* p = self.Get();
    // If this close took serial 5 and the box was opened again, the count is 6 and the step gives
    // up.
    if (!p || p->openSerial_ != serial) return;
    auto hide = [self, serial] {
      SelectPanel* q = self.Get();
      if (q && q->openSerial_ == serial && q->myObj) q->myObj->SetActive(false);
    };
    if (rt::RectTransform* frame = p->myTrf.Get())
      UiTween::Size(frame, p->littleScale, p->openTime2).SetEase(rt::Ease::InQuad).OnComplete(hide);
    else
      hide();
  };
  if (contentsCg)
    UiTween::Alpha(contentsCg.Get(), 0, openTime22).SetEase(rt::Ease::Linear).OnComplete(shrink);
  else
    shrink();
}

void SelectPanel::CloseThis() { OffPanel(); }

void SelectPanel::OffPanel2() {
  isOn = false;
  // Voids any earlier close step still waiting.
  ++openSerial_;
  StopTweens();
  if (myObj) myObj->SetActive(false);
}
