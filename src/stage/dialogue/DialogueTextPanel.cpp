#include "stage/dialogue/DialogueTextPanel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/loc/utf8.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/event_system.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemSlot.h"
#include "stage/items/ItemUI.h"
#include "stage/touch/TouchController.h"
#include "stage/hud/UIManager.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(DialogueTextPanel) {
  RT_FIELD(myText);
  RT_FIELD(tpStart);
  RT_FIELD(tpEnd);
  RT_FIELD(characterPerSeconds);
  RT_FIELD(dialougeMoveLockStr);
  RT_FIELD(dialogueEndObj);
  RT_FIELD(dotGap);
  RT_FIELD(portraitObj);
  RT_FIELD(portraitBaseTrf);
  RT_FIELD(portraitCoverTrf);
  RT_FIELD(portraitImg);
  RT_FIELD(portraitImgs);
  RT_FIELD(basicScale);
  RT_FIELD(upScale);
  RT_FIELD(dialogueFadeImg);
  RT_FIELD(myObj);
  RT_METHOD(TouchThis);
  RT_METHOD(DialogueOff);
  RT_METHOD(DialougeFadeOutIns);
}

void DialogueTextPanel::Awake() {
  touchThisAction = [r = rt::Ref<DialogueTextPanel>(this)] {
    if (r) r->TouchThis();
  };
}

// ---------- text ----------

int DialogueTextPanel::Utf16Length(const std::string& line) {
  int n = 0;
  for (size_t pos = 0; pos < line.size();) {
    size_t len = 1;
    char32_t cp = rt::DecodeUtf8At(line, pos, &len);
    n += cp > 0xFFFF ? 2 : 1;
    pos += len;
  }
  return n;
}

// The untyped tail stays in place, fully transparent, so the typed part never
// moves as the line grows.
std::string DialogueTextPanel::TypedText(const std::string& line, int n, const std::string& tpStart,
                                         const std::string& tpEnd) {
  size_t pos = 0;
  int units = 0;
  while (pos < line.size()) {
    size_t len = 1;
    char32_t cp = rt::DecodeUtf8At(line, pos, &len);
    int w = cp > 0xFFFF ? 2 : 1;
    if (units + w > n) break;  // half of a pair counts as not typed yet
    units += w;
    pos += len;
  }
  return line.substr(0, pos) + tpStart + line.substr(pos) + tpEnd;
}

void DialogueTextPanel::SetTextPanel() {
  if (myText) myText->SetText(targetString);
}

void DialogueTextPanel::SetTextPanel(int targetCharLength) {
  if (myText) myText->SetText(TypedText(targetString, targetCharLength, tpStart, tpEnd));
}

// ---------- playing ----------

void DialogueTextPanel::PlayDialogue(const DialogueSet2& dialougeSet, std::function<void()> after, bool isMoveLock) {
  // Someone waits on the open line's end (a hands-up holds the hero until it):
  // dropping it would leave that wait, and its lock, for good. The new line
  // shows once the open one is read.
  if (isDialogueOn && afterAction) {
    waiting_.push_back({dialougeSet, std::move(after), isMoveLock});
    return;
  }
  LockReason* heroLock = UIManager::HeroMoveLock();
  // A dialogue started over an open one takes over its lock: drop the old
  // reason when the new one does not want it, or nothing would ever remove it.
  if (isDialogueOn && moveLock && !isMoveLock && heroLock) heroLock->RemoveLockReason(dialougeMoveLockStr);
  isDialogueOn = true;
  ++playCount;
  BoxObj()->SetActive(true);
  nowDialogueSet = dialougeSet;
  dialogueIndex = 0;
  afterAction = std::move(after);
  moveLock = isMoveLock;
  if (isMoveLock && heroLock) heroLock->AddLockReason(dialougeMoveLockStr);
  if (nowDialogueSet.Count() == 0) {
    rt::Log("DialogueTextPanel: a dialogue without lines was played; closing it");
    dialogueIndex = -1;
    PlayNext2();
    return;
  }
  StartPiece(0);
}

void DialogueTextPanel::StartPiece(int pieceIndex) {
  if (textCor) textCor.Stop();
  textCor = StartRoutine(TypeRoutine(pieceIndex));
}

rt::Routine DialogueTextPanel::TypeRoutine(int pieceIndex) {
  dialogueTextPanelState = DialogueTextPanelState::Playing;
  DialogueDotAnimationSetActive(false);
  float timer = 0;
  const DialougePiece& piece = nowDialogueSet.dialougePieces[pieceIndex];
  targetString = piece.locale_str.GetLocalizedString();
  SetPortraits(piece);
  int length = Utf16Length(targetString);
  int shown = -1;
  while (true) {
    timer += rt::Time::deltaTime();
    int n = static_cast<int>(std::floor(timer * characterPerSeconds));
    if (n > length) {
      SetTextPanel();
      dialogueTextPanelState = DialogueTextPanelState::Stop;
      DialogueDotAnimationSetActive(true);
      co_return;
    }
    // At 32 characters a second most frames add no character: the text is
    // only rebuilt when one does.
    if (n != shown) {
      SetTextPanel(n);
      shown = n;
    }
    co_await rt::Frames(1);
  }
}

void DialogueTextPanel::SetPortraits(const DialougePiece& piece) {
  for (size_t i = 1; i < portraitImgs.size(); ++i)
    if (portraitImgs[i]) portraitImgs[i]->gameObject()->SetActive(false);
  auto setSize = [this](rt::Vec2 size) {
    if (portraitBaseTrf) portraitBaseTrf->sizeDelta = size;
    if (portraitCoverTrf) portraitCoverTrf->sizeDelta = size;
  };
  if (piece.multiplePotrait) {
    if (portraitObj) portraitObj->SetActive(true);
    int count = static_cast<int>(piece.potraitImgs.size());
    for (int k = 0; k < count && k < static_cast<int>(portraitImgs.size()); ++k)
      if (rt::Image* img = portraitImgs[k].Get()) {
        img->sprite = piece.potraitImgs[k];
        img->gameObject()->SetActive(true);
      }
    setSize(basicScale + upScale * static_cast<float>(count > 0 ? count - 1 : 0));
  } else if (piece.potraitImg) {
    setSize(basicScale);
    if (portraitObj) portraitObj->SetActive(true);
    if (portraitImg) portraitImg->sprite = piece.potraitImg;
  } else if (portraitObj) {
    portraitObj->SetActive(false);
  }
}

void DialogueTextPanel::FinishLine() {
  SetTextPanel();
  dialogueTextPanelState = DialogueTextPanelState::Stop;
  DialogueDotAnimationSetActive(true);
  if (textCor) textCor.Stop();
}

void DialogueTextPanel::TouchThis() {
  if (!isDialogueOn) return;
  if (dialogueTextPanelState == DialogueTextPanelState::Stop) PlayNext2();
  else FinishLine();
}

// The box closes before the after-action runs, so an after-action that starts
// another dialogue leaves that one open (and its lock in place).
void DialogueTextPanel::PlayNext2() {
  ++dialogueIndex;
  if (dialogueIndex >= nowDialogueSet.Count()) {
    std::function<void()> after = std::move(afterAction);
    afterAction = nullptr;
    DialogueOff();
    if (after) after();
    // An after-action that opened a line of its own goes first; the waiting
    // ones follow it.
    if (!isDialogueOn && !waiting_.empty()) {
      Waiting next = std::move(waiting_.front());
      waiting_.erase(waiting_.begin());
      PlayDialogue(next.set, std::move(next.after), next.isMoveLock);
    }
    return;
  }
  StartPiece(dialogueIndex);
}

void DialogueTextPanel::DialogueOff() {
  isDialogueOn = false;
  if (textCor) textCor.Stop();
  DialogueDotAnimationSetActive(false);
  dialogueTextPanelState = DialogueTextPanelState::Stop;
  BoxObj()->SetActive(false);
  if (TouchController* tc = TouchController::Instance()) tc->touchAction.RemoveOwner(this);
  if (moveLock)
    if (LockReason* lock = UIManager::HeroMoveLock()) lock->RemoveLockReason(dialougeMoveLockStr);
  moveLock = false;
}

// ---------- end mark ----------

rt::Routine DialogueTextPanel::DotRoutine() {
  if (dialogueEndObj) dialogueEndObj->SetActive(true);
  while (true) {
    co_await rt::Seconds(dotGap);
    if (dialogueEndObj) dialogueEndObj->SetActive(!dialogueEndObj->ActiveSelf());
  }
}

void DialogueTextPanel::DialogueDotAnimationSetActive(bool b) {
  if (dialogueDotAnimationCor) dialogueDotAnimationCor.Stop();
  dialogueDotAnimationCor = {};
  if (b) dialogueDotAnimationCor = StartRoutine(DotRoutine());
  else if (dialogueEndObj) dialogueEndObj->SetActive(false);
}

// ---------- fade cover ----------

rt::TweenHandle DialogueTextPanel::DialougeFadeOut(float dur) {
  isFadeOut = true;
  if (!dialogueFadeImg) return {};
  dialogueFadeImg->gameObject()->SetActive(true);
  rt::KillTweensOf(dialogueFadeImg.Get());
  return rt::DOFade(dialogueFadeImg.Get(), 1, dur).SetEase(rt::Ease::Linear);
}

rt::TweenHandle DialogueTextPanel::DialougeFadeIn(float dur) {
  isFadeOut = false;
  if (!dialogueFadeImg) return {};
  rt::KillTweensOf(dialogueFadeImg.Get());
  rt::Ref<DialogueTextPanel> self(this);
  return rt::DOFade(dialogueFadeImg.Get(), 0, dur).SetEase(rt::Ease::Linear).OnComplete([self] {
    if (self && !self->isFadeOut && self->dialogueFadeImg) self->dialogueFadeImg->gameObject()->SetActive(false);
  });
}

void DialogueTextPanel::DialougeFadeOutIns() {
  isFadeOut = true;
  if (!dialogueFadeImg) return;
  dialogueFadeImg->gameObject()->SetActive(true);
  rt::KillTweensOf(dialogueFadeImg.Get());
  dialogueFadeImg->color.a = 1;
}

// The tap zone covers the item bar too: a press on a slot moves the line on
// and also takes the slot, so picking an item while reading is not lost.
// A press on the pause button closes the line shown (typing or not) and
// opens the pause panel: one tap, as on a screen without a line.
void DialogueTextPanel::OnPointerDown(rt::PointerEventData& e) {
  if (PauseButtonUnder(e.position)) {
    if (dialogueTextPanelState == DialogueTextPanelState::Playing) FinishLine();
    if (isDialogueOn) PlayNext2();
    if (UIManager* ui = UIManager::Instance())
      if (!ui->isPausePanelOn) ui->PausePanelOn();
    return;
  }
  ItemSlot* slot = SlotUnder(e.position);
  bool toRoom = !slot && !OnLineBox(e.position) && HitsOutsideBox(e.position).empty();
  // Looked up before the line closes: a close-up its closing opens takes nothing.
  UIManager* ui = UIManager::Instance();
  PopEvent* topBefore = ui ? ui->GetTopPopEvent() : nullptr;
  TouchThis();
  // The box hides the bar, and with it the frame on the held item: a press on
  // that item's slot is meant to take it up, not to put it away (after "can't
  // use that here" the item is still in hand). It only closes the line; the
  // frame shows then that the item is held.
  ItemManager* im = ItemManager::Instance();
  if (slot && !(im && im->equipIndex >= 0 && im->equipIndex == slot->myIndex)) slot->ClickThis();
  if (!toRoom || isDialogueOn) return;
  // A press on a thing in the room that closed the line also taps that thing,
  // as if the line had already gone: a player who has read it taps what they
  // want next. A press on bare floor only closes the line (the hero stays).
  if (!topBefore) {
    if (TouchController* tc = TouchController::Instance()) tc->TapThingAt(e.position);
    return;
  }
  // So does a press on a part of the close-up the line was read over: the
  // part takes the press (and its release) as a fresh tap would.
  if (ui->GetTopPopEvent() == topBefore) PressPartUnder(e, topBefore);
}

void DialogueTextPanel::PressPartUnder(rt::PointerEventData& e, PopEvent* pop) {
  // The box is closed now: this is what a tap at the point reaches, if it
  // lies in the close-up.
  rt::EventSystem::PressAt(e, e.position, [pop](const rt::RaycastResult& hit) {
    if (hit.isUI) return false;
    for (rt::GameObject* p = hit.gameObject.Get(); p; p = p->Parent())
      if (p == pop->Obj()) return true;
    return false;
  });
}

bool DialogueTextPanel::OnLineBox(rt::Vec2 playAreaPoint) const {
  rt::GameObject* root = gameObject();
  rt::GameObject* box = root->Find("Box");
  rt::GameObject* band = root->Find("Band");
  for (const rt::RaycastResult& hit : rt::EventSystem::RaycastAllUI(playAreaPoint))
    for (rt::GameObject* p = hit.gameObject.Get(); p && p != root; p = p->Parent())
      if ((box && p == box) || (band && p == band)) return true;
  return false;
}

std::vector<rt::GameObject*> DialogueTextPanel::HitsOutsideBox(rt::Vec2 playAreaPoint) const {
  std::vector<rt::GameObject*> out;
  rt::GameObject* box = BoxObj();
  for (const rt::RaycastResult& hit : rt::EventSystem::RaycastAllUI(playAreaPoint)) {
    rt::GameObject* g = hit.gameObject.Get();
    if (!g) continue;
    bool inBox = false;
    for (rt::GameObject* p = g; p && !inBox; p = p->Parent()) inBox = p == box || p == gameObject();
    if (!inBox) out.push_back(g);
  }
  return out;
}

bool DialogueTextPanel::PauseButtonUnder(rt::Vec2 playAreaPoint) const {
  UIManager* ui = UIManager::Instance();
  rt::GameObject* pause = ui ? ui->pauseButton.Get() : nullptr;
  if (!pause || !pause->ActiveInHierarchy() || ui->pauseButtonLockReason.IsLock()) return false;
  for (rt::GameObject* g : HitsOutsideBox(playAreaPoint)) {
    for (rt::GameObject* p = g; p; p = p->Parent())
      if (p == pause) return true;
    return false;  // something else (a sequence's cover) lies over it
  }
  return false;
}

ItemSlot* DialogueTextPanel::SlotUnder(rt::Vec2 playAreaPoint) const {
  for (rt::GameObject* g : HitsOutsideBox(playAreaPoint)) {
    if (ItemSlot* slot = g->GetComponentInParent<ItemSlot>()) return slot;
    // The bar's own frame and buttons lie over the slots; anything else (a
    // cover of a sequence) keeps the press from the bar.
    if (!g->GetComponentInParent<ItemUI>()) return nullptr;
  }
  return nullptr;
}
