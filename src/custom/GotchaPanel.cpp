#include "custom/GotchaPanel.h"

#include <cmath>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/IntSaver.h"
#include "core/LocalizationManager.h"
#include "core/PoolingManagerUIBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/DressRoomCategorySetButton.h"
#include "custom/DressRoomUI.h"
#include "custom/MyRoomUi.h"
#include "custom/PaletteModeButton.h"
#include "custom/PlusOnePool.h"
#include "custom/RandomBoxButton.h"
#include "custom/RandomBoxItemSlot.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/hud/UIManager.h"
#include "title/TitleController.h"
#include "ui/CoinTextPanel.h"
#include "ui/SelectPanel.h"
#include "ui/SettingPanel.h"
#include "ui/UiTween.h"

void GotchaPanel::BoxChangeBoxInformation::RtReflect(rt::TypeBuilder<BoxChangeBoxInformation>& b) {
  RT_FIELD(gotchaPanel);
  RT_FIELD(myTrf);
  RT_FIELD(centerTrf);
  RT_FIELD(myRen);
  RT_FIELD(downSprite);
  RT_FIELD(upSprite);
  RT_FIELD(layoutGroup);
  RT_FIELD(myText);
  RT_FIELD(isDress);
}

RT_REGISTER(GotchaPanel) {
  RT_FIELD(myObj);
  RT_FIELD(randomBoxTrf);
  RT_FIELD(boxCg);
  RT_FIELD(myImg);
  RT_FIELD(myBtn);
  RT_FIELD(btnIcons);
  RT_FIELD(qmTrf);
  RT_FIELD(qmImg);
  RT_FIELD(numText);
  RT_FIELD(numLg);
  RT_FIELD(hammerPivot);
  RT_FIELD(hammerImg);
  RT_FIELD(hammerImgTrf);
  RT_FIELD(hammerFrames);
  RT_FIELD(effectAnim);
  RT_FIELD(startParticleSystem);
  RT_FIELD(targetParticleSystem);
  RT_FIELD(backLightImg);
  RT_FIELD(flashImg);
  RT_FIELD(hammerHitClip);
  RT_FIELD(kiraSoundClip);
  RT_FIELD(jumpSoundClip);
  RT_FIELD(itemNameText);
  RT_FIELD(partNameText);
  RT_FIELD(slotPoolingManager);
  RT_FIELD(progressButtonObj);
  RT_FIELD(coinButtonObj);
  RT_FIELD(coinButtonTrf);
  RT_FIELD(coinButtonCg);
  RT_FIELD(boxChangeCg);
  RT_FIELD(dressChangeInfo);
  RT_FIELD(roomChangeInfo);
  RT_FIELD(leftPosition);
  RT_FIELD(rightPosition);
  RT_FIELD(changeButtonRen);
  RT_FIELD(changeButtonUpSprite);
  RT_FIELD(changeButtonDownSprite);
  RT_FIELD(plusPoolManager);
  RT_FIELD(locale_getEveryRandomBox_Dress);
  RT_FIELD(locale_getEveryRandomBox_Furniture);
  RT_FIELD(backButtonImg);
  RT_METHOD(DoOn);
  RT_METHOD(DoOff);
  RT_METHOD(ClickRandomBox);
  RT_METHOD(ClickProgressButton);
  RT_METHOD(PlayItemInAnimtion);
  RT_METHOD(OpenStorePanel);
  RT_METHOD(ClickCoinButton);
  RT_METHOD(BoxChangeZoneOn);
  RT_METHOD(BoxChangeZoneOff);
  RT_METHOD(ClickChangeButton);
  RT_METHOD(DownChangeButton);
  RT_METHOD(UpChangeButton);
}

RT_REGISTER(GotchaChangeButton) { RT_FIELD(gotchaPanel); }

void GotchaChangeButton::OnPointerDown(rt::PointerEventData&) {
  if (gotchaPanel) gotchaPanel->DownChangeButton();
}
void GotchaChangeButton::OnPointerUp(rt::PointerEventData&) {
  if (gotchaPanel) gotchaPanel->UpChangeButton();
}

namespace {
TitleController* Title() { return TitleController::Find(); }
bool PanelInDressMode() {
  TitleController* t = Title();
  return t && t->titlePanelMode == TitleController::TitlePanelMode::DressMode;
}
void PlayShared(rt::AudioClipRef SoundManager::*clip) {
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->*clip);
}
RandomBoxSprites* Sprites() {
  UIManager* ui = UIManager::Instance();
  return ui ? &ui->randomBoxSprites : nullptr;
}
void SetAnchor(rt::RectTransform* t, rt::Vec2 p) {
  if (t) t->anchoredPosition = p;
}
// A horizontal shake that fades out: `vibrato` swings over the duration.
rt::TweenHandle ShakeX(rt::RectTransform* trf, float duration, float strength, int vibrato) {
  if (!trf) return {};
  rt::Ref<rt::RectTransform> ref(trf);
  rt::Vec2 base = trf->anchoredPosition;
  auto t = std::make_shared<float>(0.0f);
  return rt::DoFloat([t] { return *t; },
                     [ref, base, t, strength, vibrato](float v) {
                       *t = v;
                       if (!ref) return;
                       float swing = std::sin(v * static_cast<float>(vibrato) * 3.14159265f);
                       ref->anchoredPosition = {base.x + strength * (1 - v) * swing, base.y};
                     },
                     1.0f, duration)
      .SetEase(rt::Ease::Linear)
      .SetTarget(trf)
      .SetLink([ref] { return static_cast<bool>(ref); })
      .OnComplete([ref, base] {
        if (ref) ref->anchoredPosition = base;
      });
}
}  // namespace

// ---------- kinds and counts ----------

bool GotchaPanel::GetIsDressRoom() { return PanelInDressMode(); }
bool GotchaPanel::CheckTargetIsDress() { return PanelInDressMode(); }

IntSaver* GotchaPanel::GetTargetSaver() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return nullptr;
  return PanelInDressMode() ? &dm->randomBoxDressIntSaver : &dm->randomBoxMyRoomIntSaver;
}

void GotchaPanel::BackButtonOpaque() {
  GameManager* gm = GameManager::Instance();
  TitleController* tc = gm ? gm->titleController.Get() : nullptr;
  GotchaPanel* g = tc ? tc->gotchaPanel.Get() : nullptr;
  if (g && g->backButtonImg) g->backButtonImg->color.a = 1;
}

int GotchaPanel::ModeBoxCount() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return 0;
  return PanelInDressMode() ? dm->randomBoxDressIntSaver.GetValue() : dm->randomBoxMyRoomIntSaver.GetValue();
}

std::vector<rt::Ref<GoodsInformation>>* GotchaPanel::KindPool() {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return nullptr;
  return PanelInDressMode() ? &dd->dressRandomGoodsInformations : &dd->myRoomRandomGoodsInformations;
}

bool GotchaPanel::PoolsEmpty() {
  DataDictionary* dd = DataDictionary::Instance();
  std::vector<rt::Ref<GoodsInformation>>* kind = KindPool();
  return !dd || ((!kind || kind->empty()) && dd->commonRandomGoodsInformations.empty());
}

GoodsInformation* GotchaPanel::DrawGoods(const std::vector<rt::Ref<GoodsInformation>>& kindPool,
                                         const std::vector<rt::Ref<GoodsInformation>>& commonPool,
                                         rt::Random& random) {
  int n = static_cast<int>(kindPool.size());
  int m = static_cast<int>(commonPool.size());
  if (n + m == 0) return nullptr;
  int i = random.RangeInclusive(0, n + m - 1);
  return i < n ? kindPool[static_cast<size_t>(i)].Get() : commonPool[static_cast<size_t>(i - n)].Get();
}

void GotchaPanel::Sound(const rt::AudioClipRef& clip) { SoundExtensions::FilterPlay(clip); }

// ---------- open and close ----------

void GotchaPanel::DoOn() {
  TitleController* t = Title();
  if (!t || t->titlePanelMode == TitleController::TitlePanelMode::TitleMode) return;
  isOn = true;
  if (myObj) myObj->SetActive(true);
  // Opened afresh: a show cut short by a close does not carry on.
  StopRoutine(hammerRoutine);
  SetSprites();
  SetBoxOnState();
  PlayShared(&SoundManager::pushButtonClip);
  UiTween::Kill(boxChangeCg.Get());
  UiTween::SetAlpha(boxChangeCg.Get(), 0);
  if (boxChangeCg && !isBoxChangeZoneOn) boxChangeCg->gameObject()->SetActive(false);
}

void GotchaPanel::DoOff() {
  isOn = false;
  if (myObj) myObj->SetActive(false);
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetSortDefault();
  PlayShared(&SoundManager::closeBackButtonClip);
}

void GotchaPanel::SetSprites() {
  RandomBoxSprites* s = Sprites();
  if (!s) return;
  bool dress = PanelInDressMode();
  upSprite = dress ? s->randomBoxEmptyDressButtonUp : s->randomBoxEmptyMyRoomButtonUp;
  downSprite = dress ? s->randomBoxEmptyDressButtonDown : s->randomBoxEmptyMyRoomButtonDown;
  if (qmImg) qmImg->sprite = dress ? s->randomBoxDressQm : s->randomBoxMyRoomQm;
  if (rt::ParticleEmitter* p = targetParticleSystem.Get()) {
    p->gameObject()->transform.SetLocalScale(rt::Vec3{1, 1, 1} * (dress ? 1.0f : 2.0f));
    p->gravity = {0, dress ? -40.0f : -80.0f};
  }
  if (myImg) myImg->sprite = upSprite;
  if (myBtn) myBtn->pressedSprite = downSprite;
}

// ---------- resting state ----------

void GotchaPanel::SetBoxOnState() {
  gotchaState = GotchaState::BoxOn;
  StopRoutine(itemInRoutine);
  // A slot still held here never flew (the panel was reset mid-show): put it away.
  if (RandomBoxItemSlot* held = targetSlot.Get()) held->DisableObject();
  targetSlot = nullptr;
  for (rt::Component* c : std::initializer_list<rt::Component*>{hammerImg.Get(), hammerImgTrf.Get(), backLightImg.Get(),
                                                                 itemNameText.Get(), partNameText.Get(),
                                                                 randomBoxTrf.Get(), boxCg.Get(), coinButtonTrf.Get(),
                                                                 coinButtonCg.Get(), flashImg.Get()})
    if (c) UiTween::Kill(c);
  rt::KillTweens(&hammerAngle);
  UiTween::SetAlpha(boxCg.Get(), 1);
  UiTween::SetAlpha(coinButtonCg.Get(), 1);
  if (randomBoxTrf) randomBoxTrf->gameObject()->SetActive(true);
  SetAnchor(randomBoxTrf.Get(), {0, 0});
  SetAnchor(coinButtonTrf.Get(), coinButtonPosition);
  UiTween::SetAlpha(itemNameText.Get(), 0);
  UiTween::SetAlpha(partNameText.Get(), 0);
  UiTween::SetAlpha(backLightImg.Get(), 0);
  UiTween::SetAlpha(hammerImg.Get(), 0);
  UiTween::SetAlpha(flashImg.Get(), 0);
  SetHammerAngle(0);
  SetHammerAngle(-10);
  SetUp();
  if (progressButtonObj) progressButtonObj->SetActive(false);
  StopQuestionMarkHop();
  if (ModeBoxCount() > 0) qmRoutine = StartRoutine(QuestionMarkHop());
  RenewalNumText();
}

void GotchaPanel::RenewalNumText() {
  if (numText) numText->text = std::to_string(ModeBoxCount());
  // The coin button never shows in play.
  if (coinButtonObj) coinButtonObj->SetActive(false);
}

void GotchaPanel::StopQuestionMarkHop() {
  StopRoutine(qmRoutine);
  if (qmTrf) {
    UiTween::Kill(qmTrf.Get());
    qmTrf->anchoredPosition = {0, 0};
  }
}

rt::Routine GotchaPanel::QuestionMarkHop() {
  co_await rt::Seconds(1);
  while (true) {
    for (int hop = 0; hop < 2; ++hop) {
      co_await UiTween::AnchorY(qmTrf.Get(), 6, 0.15f);
      co_await UiTween::AnchorY(qmTrf.Get(), 0, 0.15f).SetEase(rt::Ease::InQuad);
    }
    co_await rt::Seconds(2);
  }
}

void GotchaPanel::SetHammerAngle(float a) {
  hammerAngle = a;
  if (!hammerImg || hammerFrames.empty()) return;
  size_t frame = a < 20 ? 0 : a < 70 ? 1 : 2;
  if (frame >= hammerFrames.size()) frame = hammerFrames.size() - 1;
  hammerImg->sprite = hammerFrames[frame];
}

void GotchaPanel::SetDown() {
  for (auto& icon : btnIcons)
    if (icon) icon->anchoredPosition.y = -2;
  if (myImg && downSprite) myImg->sprite = downSprite;
}

void GotchaPanel::SetUp() {
  for (auto& icon : btnIcons)
    if (icon) icon->anchoredPosition.y = 0;
  if (myImg && upSprite) myImg->sprite = upSprite;
}

// ---------- the tap on the box and the draw ----------

void GotchaPanel::ClickRandomBox() {
  if (gotchaState != GotchaState::BoxOn) return;
  IntSaver* saver = GetTargetSaver();
  if (!saver) return;
  int count = saver->GetValue();
  if (!PoolsEmpty()) {
    if (count <= 0) {
      // No box but goods left to win: the store instead of a draw.
      if (TitleController* t = Title())
        if (SettingPanel* s = t->settingPanel.Get()) {
          s->OnThis(false);
          s->SetPanelState(SettingPanel::SettingPanelState::StoreMode, false);
        }
      return;
    }
    saver->SetValue(count - 1);
    HammerDown();
    PlayShared(&SoundManager::pushButtonClip);
    return;
  }
  // Every goods item this kind can give is owned.
  if (count > 0) BoxChangeZoneOn();
  if (SelectPanel* box = SelectPanel::Find()) {
    LocalizationManager* lm = LocalizationManager::Instance();
    std::string ok = lm ? lm->locale_ok.GetLocalizedString() : "OK";
    rt::Ref<GotchaPanel> self(this);
    box->OnOneButton((PanelInDressMode() ? locale_getEveryRandomBox_Dress : locale_getEveryRandomBox_Furniture)
                         .GetLocalizedString(),
                     ok,
                     [self] {
                       if (self) self->BoxChangeZoneOff();
                     },
                     true);
  }
  PlayShared(&SoundManager::pushButtonClip);
}

void GotchaPanel::HammerDown() {
  DataDictionary* dd = DataDictionary::Instance();
  std::vector<rt::Ref<GoodsInformation>>* kind = KindPool();
  if (!dd || !kind) return;
  GoodsInformation* item = DrawGoods(*kind, dd->commonRandomGoodsInformations, rt::Random::Global());
  if (!item) return;
  getGoodsInfo = item;
  // Saved here, at the tap: the show below only displays it.
  item->AddHaveThis(true);
  SetTexts();
  if (progressButtonObj) progressButtonObj->SetActive(true);
  if (TitleController* t = Title())
    if (t->randomBoxButton) t->randomBoxButton->Renewal();
  StopRoutine(hammerRoutine);
  hammerRoutine = StartRoutine(HammerRoutine());
}

void GotchaPanel::SetTexts() {
  GoodsInformation* g = getGoodsInfo.Get();
  if (!g) return;
  if (itemNameText) itemNameText->text = g->GetGoodsName();
  std::string type;
  if (DataDictionary* dd = DataDictionary::Instance())
    if (auto* info = dd->GetGoodsTypeInformation(g->myGoodsType)) type = info->locale_GoodsTypeName.GetLocalizedString();
  if (partNameText) partNameText->text = "<" + type + ">";
}

// ---------- the hammer ----------

rt::Routine GotchaPanel::HammerRoutine() {
  gotchaState = GotchaState::HammerAnimation;
  SetDown();
  if (hammerImg) hammerImg->gameObject()->SetActive(true);
  UiTween::SetAlpha(hammerImg.Get(), 0);
  SetHammerAngle(0);
  UiTween::Alpha(hammerImg.Get(), 1, 0.2f).SetEase(rt::Ease::Linear);
  rt::Ref<GotchaPanel> self(this);
  auto angle = [self](float a) {
    if (self) self->SetHammerAngle(a);
  };
  auto get = [self] { return self ? self->hammerAngle : 0.0f; };
  rt::DoFloat(get, angle, -10, 0.2f).SetTarget(&hammerAngle).SetLink([self] { return static_cast<bool>(self); });
  co_await rt::Seconds(0.3f);
  // Named before the co_await (a temporary there is destroyed twice by this compiler).
  auto alive = [self] { return static_cast<bool>(self); };
  auto swing = rt::DoFloat(get, angle, 100, 0.3f).SetEase(rt::Ease::InQuad).SetTarget(&hammerAngle).SetLink(alive);
  co_await swing;
  ShowHit();
  if (flashImg) {
    UiTween::SetAlpha(flashImg.Get(), 1);
    UiTween::Alpha(flashImg.Get(), 0, 1).SetEase(rt::Ease::Linear);
  }
  UiTween::Alpha(hammerImg.Get(), 0, 1).SetEase(rt::Ease::Linear);
  UiTween::Alpha(backLightImg.Get(), 1, 1).SetEase(rt::Ease::Linear);
  UiTween::SetAlpha(itemNameText.Get(), 0);
  UiTween::SetAlpha(partNameText.Get(), 0);
  UiTween::Alpha(itemNameText.Get(), 1, 1).SetEase(rt::Ease::Linear);
  UiTween::Alpha(partNameText.Get(), 1, 1).SetEase(rt::Ease::Linear);
  PopSlot();
  SetItemOnState(false);
}

// The moment of the hit: shake, sounds, effects; box and coin button gone.
void GotchaPanel::ShowHit() {
  ShakeX(hammerImgTrf.Get(), 0.2f, 2, 45);
  Sound(hammerHitClip);
  Sound(kiraSoundClip);
  if (effectAnim) effectAnim->Play("Play");
  if (startParticleSystem) startParticleSystem->Play();
  if (randomBoxTrf) randomBoxTrf->gameObject()->SetActive(false);
  if (coinButtonObj) coinButtonObj->SetActive(false);
  StopQuestionMarkHop();
}

void GotchaPanel::PopSlot() {
  if (targetSlot) return;
  RandomBoxItemSlot* slot = slotPoolingManager ? slotPoolingManager->PopObject<RandomBoxItemSlot>() : nullptr;
  if (!slot) return;
  slot->SetIcon(getGoodsInfo.Get());
  slot->Init(slotAppearPosition);
  targetSlot = slot;
}

void GotchaPanel::SetItemOnState(bool ins) {
  gotchaState = GotchaState::ItemOn;
  if (ins) {
    // Skipped: the end of the hit at once, without the flash.
    ShowHit();
    UiTween::Kill(flashImg.Get());
    UiTween::SetAlpha(flashImg.Get(), 0);
    UiTween::Kill(backLightImg.Get());
    UiTween::SetAlpha(backLightImg.Get(), 1);
    for (rt::Text* t : {itemNameText.Get(), partNameText.Get()}) {
      UiTween::Kill(t);
      UiTween::SetAlpha(t, 1);
    }
    UiTween::Kill(hammerImg.Get());
    UiTween::SetAlpha(hammerImg.Get(), 1);
    UiTween::Alpha(hammerImg.Get(), 0, 1).SetEase(rt::Ease::Linear);
    rt::KillTweens(&hammerAngle);
    SetHammerAngle(100);
    PopSlot();
  }
  if (targetSlot) targetSlot->PlayItemLoop(slotPosition, jumpPosition);
  StopRoutine(hammerRoutine);
}

// ---------- progress ----------

void GotchaPanel::ClickProgressButton() {
  switch (gotchaState) {
    case GotchaState::HammerAnimation: SetItemOnState(true); break;
    case GotchaState::ItemOn: PlayItemInAnimtion(); break;
    case GotchaState::ItemInAnimation: SetBoxOnState(); break;
    case GotchaState::BoxOn: break;
  }
}

void GotchaPanel::PlayItemInAnimtion() {
  if (gotchaState != GotchaState::ItemOn) return;
  gotchaState = GotchaState::ItemInAnimation;
  StopRoutine(itemInRoutine);
  itemInRoutine = StartRoutine(ItemInRoutine());
}

rt::Vec2 GotchaPanel::FlyTarget(const GoodsInformation* g, bool* ownTab) {
  if (ownTab) *ownTab = false;
  TitleController* t = Title();
  auto centre = [](rt::Component* c, rt::Vec2& out) {
    rt::GameObject* go = c ? c->gameObject() : nullptr;
    if (!go || !go->ActiveInHierarchy()) return false;
    rt::RectTransform* r = go->GetComponent<rt::RectTransform>();
    if (!r) return false;
    out = r->PlayAreaCenter();
    return true;
  };
  rt::Vec2 p;
  bool dress = PanelInDressMode();
  if (t && g) {
    if (g->CheckThisCommonGoods()) {
      PaletteModeButton* b = dress ? (t->dressRoomUI ? t->dressRoomUI->paletteModeButton.Get() : nullptr)
                                   : (t->myRoomUi ? t->myRoomUi->paletteModeButton.Get() : nullptr);
      if (centre(b, p)) {
        if (ownTab) *ownTab = true;
        return p;
      }
    } else if (g->CheckThisRoomObject()) {
      if (MyRoomUi* room = t->myRoomUi.Get(); room && room->GetButtonByType(g->myGoodsType)) {
        if (ownTab) *ownTab = true;
        rt::Vec2 at = room->FindCategoryButtonPosition(g->myGoodsType);
        return {at.x, at.y - 17};  // just above the tab (play-area y runs down)
      }
    } else if (DressRoomUI* d = t->dressRoomUI.Get()) {
      DressRoomCategorySetButton* tab = d->GetButtonByType(g->myGoodsType);
      if (tab && centre(tab, p)) {
        if (ownTab) *ownTab = true;
        return p;
      }
    }
    // No tab of its own (a type without a tab, or an editor without tabs): the
    // mode's own button on the title, never a tab that is not there.
    rt::GameObject* button = dress ? t->dressButton.Get() : t->myRoomButton.Get();
    if (button)
      if (rt::RectTransform* r = button->GetComponent<rt::RectTransform>()) return r->PlayAreaCenter();
  }
  return randomBoxTrf ? randomBoxTrf->PlayAreaCenter() : rt::Vec2{90, 160};
}

rt::Routine GotchaPanel::ItemInRoutine() {
  RandomBoxItemSlot* slot = targetSlot.Get();
  bool dress = PanelInDressMode();
  if (slot) {
    slot->StopItemLoop();
    slot->JumpStart(FlyTarget(getGoodsInfo.Get()), dress ? 45.0f : 90.0f, 0.7f);
    Sound(jumpSoundClip);
  }
  targetSlot = nullptr;
  for (rt::Graphic* g : {static_cast<rt::Graphic*>(backLightImg.Get()), static_cast<rt::Graphic*>(itemNameText.Get()),
                         static_cast<rt::Graphic*>(partNameText.Get())})
    if (g) UiTween::Alpha(g, 0, 0.7f).SetEase(rt::Ease::Linear);
  SetUp();
  rt::Ref<GotchaPanel> self(this);
  if (randomBoxTrf) randomBoxTrf->gameObject()->SetActive(true);
  UiTween::SetAlpha(boxCg.Get(), 0);
  UiTween::Alpha(boxCg.Get(), 1, 0.5f).SetDelay(0.5f).OnStart([self] {
    if (self) self->RenewalNumText();
  });
  if (ModeBoxCount() <= 0 && coinButtonCg) {
    if (coinButtonObj) coinButtonObj->SetActive(true);
    UiTween::SetAlpha(coinButtonCg.Get(), 0);
    UiTween::Alpha(coinButtonCg.Get(), 1, 0.5f).SetDelay(0.5f).OnStart([self] {
      if (self) self->RenewalNumText();
    });
  }
  if (coinButtonTrf) {
    coinButtonTrf->anchoredPosition = {coinButtonPosition.x, coinButtonPosition.y - 36};
    UiTween::AnchorPos(coinButtonTrf.Get(), coinButtonPosition, 0.5f).SetDelay(0.5f);
  }
  if (randomBoxTrf) {
    randomBoxTrf->anchoredPosition = {0, -36};
    co_await UiTween::AnchorPos(randomBoxTrf.Get(), {0, 0}, 0.5f).SetDelay(0.5f);
  } else {
    co_await rt::Seconds(1);
  }
  SetBoxOnState();
}

// ---------- store and coin buttons ----------

void GotchaPanel::OpenStorePanel() {
  TitleController* t = Title();
  SettingPanel* s = t ? t->settingPanel.Get() : nullptr;
  if (s) {
    s->SetPanelState(SettingPanel::SettingPanelState::StoreMode, true);
    s->OnThis(false);
    if (s->backGroundImg) {
      UiTween::Kill(s->backGroundImg.Get());
      UiTween::SetAlpha(s->backGroundImg.Get(), 0);
    }
  }
  if (backButtonImg) backButtonImg->color.a = 0.5f;
  PlayShared(&SoundManager::pushButtonClip);
}

void GotchaPanel::ClickCoinButton() {
  if (PoolsEmpty()) {
    if (SelectPanel* box = SelectPanel::Find()) {
      LocalizationManager* lm = LocalizationManager::Instance();
      box->OnOneButton((PanelInDressMode() ? locale_getEveryRandomBox_Dress : locale_getEveryRandomBox_Furniture)
                           .GetLocalizedString(),
                       lm ? lm->locale_ok.GetLocalizedString() : "OK", {}, true);
    }
    PlayShared(&SoundManager::pushButtonClip);
    return;
  }
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  int price = PanelInDressMode() ? dm->RandomBoxPrice_Dress : dm->RandomBoxPrice_Room;
  int before = dm->GetCoinValue();
  if (before < price) {
    PlayShared(&SoundManager::errorClip);
    return;
  }
  dm->AddCoinValue(-price);
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetTextAnimation(before, dm->GetCoinValue(), 0.3f, 0);
  HammerDown();
  PlayShared(&SoundManager::buyClip);
}

// ---------- box change ----------

void GotchaPanel::BoxChangeBoxInformation::RenewalText() {
  DataManager* dm = DataManager::Instance();
  if (myText && dm)
    myText->text =
        std::to_string(isDress ? dm->randomBoxDressIntSaver.GetValue() : dm->randomBoxMyRoomIntSaver.GetValue());
}

void GotchaPanel::BoxChangeBoxInformation::SetDown() {
  if (myRen && downSprite) myRen->sprite = downSprite;
  SetAnchor(centerTrf.Get(), {0, -1});
}

void GotchaPanel::BoxChangeBoxInformation::SetUp() {
  if (myRen && upSprite) myRen->sprite = upSprite;
  SetAnchor(centerTrf.Get(), {0, 1});
}

void GotchaPanel::BoxChangeBoxInformation::SetLeft() {
  if (gotchaPanel) SetAnchor(myTrf.Get(), gotchaPanel->leftPosition);
}

void GotchaPanel::BoxChangeBoxInformation::SetRight() {
  if (gotchaPanel) SetAnchor(myTrf.Get(), gotchaPanel->rightPosition);
}

void GotchaPanel::BoxChangeZoneOn() {
  isBoxChangeZoneOn = true;
  if (boxChangeCg) {
    boxChangeCg->gameObject()->SetActive(true);
    UiTween::Kill(boxChangeCg.Get());
    UiTween::Alpha(boxChangeCg.Get(), 1, 0.3f).SetEase(rt::Ease::Linear);
  }
  RenewalChangeTexts();
  if (PanelInDressMode()) {
    dressChangeInfo.SetLeft();
    roomChangeInfo.SetRight();
  } else {
    roomChangeInfo.SetLeft();
    dressChangeInfo.SetRight();
  }
}

void GotchaPanel::BoxChangeZoneOff() {
  isBoxChangeZoneOn = false;
  if (!boxChangeCg) return;
  UiTween::Kill(boxChangeCg.Get());
  rt::Ref<GotchaPanel> self(this);
  UiTween::Alpha(boxChangeCg.Get(), 0, 0.3f).SetEase(rt::Ease::Linear).OnComplete([self] {
    if (self && !self->isBoxChangeZoneOn && self->boxChangeCg) self->boxChangeCg->gameObject()->SetActive(false);
  });
}

void GotchaPanel::DownChangeButton() {
  dressChangeInfo.SetDown();
  roomChangeInfo.SetDown();
  if (changeButtonRen && changeButtonDownSprite) changeButtonRen->sprite = changeButtonDownSprite;
}

void GotchaPanel::UpChangeButton() {
  dressChangeInfo.SetUp();
  roomChangeInfo.SetUp();
  if (changeButtonRen && changeButtonUpSprite) changeButtonRen->sprite = changeButtonUpSprite;
}

void GotchaPanel::RenewalChangeTexts() {
  dressChangeInfo.RenewalText();
  roomChangeInfo.RenewalText();
}

void GotchaPanel::ClickChangeButton() {
  if (!isBoxChangeZoneOn) return;
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  bool dress = PanelInDressMode();
  IntSaver& mine = dress ? dm->randomBoxDressIntSaver : dm->randomBoxMyRoomIntSaver;
  IntSaver& other = dress ? dm->randomBoxMyRoomIntSaver : dm->randomBoxDressIntSaver;
  if (mine.GetValue() >= 1) {
    mine.PlusValue(-1);
    other.PlusValue(1);
    BoxChangeBoxInformation& from = dress ? dressChangeInfo : roomChangeInfo;
    BoxChangeBoxInformation& to = dress ? roomChangeInfo : dressChangeInfo;
    auto rise = [this](BoxChangeBoxInformation& rec, bool plus) {
      PlusOnePool* marker = plusPoolManager ? plusPoolManager->PopObject<PlusOnePool>() : nullptr;
      if (!marker) return;
      if (plus)
        marker->SetPlusSprite();
      else
        marker->SetMinusSprite();
      rt::RectTransform* at = rec.myText ? rec.myText->gameObject()->GetComponent<rt::RectTransform>() : nullptr;
      marker->FadeUp(at ? at->PlayAreaPivot() : rt::Vec2{90, 160}, {6, 0}, 18, 1);
    };
    rise(from, false);
    rise(to, true);
    PlayShared(&SoundManager::buyClip);
  } else {
    PlayShared(&SoundManager::errorClip);
  }
  RenewalChangeTexts();
  if (TitleController* t = Title())
    if (t->randomBoxButton) t->randomBoxButton->Renewal();
  RenewalNumText();
}

