/*
 * Connects the game to the localisation facility. SingletonAwake registers the formatters and
 * starts loading, and Update moves that loading on. A language number passes through
 * ResolveLocaleCode to the locale code that gets selected, and SaveLocaleChange stores the number
 * too. When the facility reports a changed locale, the handler added by Init refreshes the stage
 * names on the title screen.
 */
#include "core/LocalizationManager.h"

#include <algorithm>

#include "core/CapitalFormatter.h"
#include "core/GameManager.h"
#include "core/ReulFormatter.h"
#include "stage/items/ItemInformation.h"
#include "title/StageListPanel.h"
#include "title/TitleController.h"
#include "engine/core/log.h"

RT_REGISTER(LocalizationManager) {
  RT_FIELD(localeSaver);
  RT_FIELD(parentLanguageDic);
  RT_FIELD(passLanguages);
  RT_FIELD(eulLeulDic);
  RT_FIELD(locale_ok);
  RT_FIELD(locale_QuestionBuy);
  RT_FIELD(systemLanguages);
  RT_METHOD(SaveLocaleChange);
  RT_METHOD(ChangeLocalization);
}

void LocalizationManager::SingletonAwake() {
  rt::Localization& loc = rt::Localization::Current();
  CapitalFormatter::Register(loc);
  // The dictionary is read through the live manager, so editor changes apply at once.
  rt::Ref<LocalizationManager> self = this;
  ReulFormatter::Register(loc, [self]() -> const std::map<std::string, bool>* {
    return self ? &self->eulLeulDic : nullptr;
  });
  // Loading starts only when it is neither under way nor done, so waking again does not restart
  // it.
  if (!loc.IsLoading() && !loc.IsDone()) loc.Initialize();
}

void LocalizationManager::Update() { rt::Localization::Current().Update(); }

void LocalizationManager::Init() {
  // A second subscription would overwrite localeHandler_, and OnDestroy could then no longer
  // remove the first handler.
  if (subscribed_) return;
  subscribed_ = true;
  rt::Ref<LocalizationManager> self = this;
  localeHandler_ = rt::Localization::Current().selectedLocaleChanged.Add([self](const rt::Locale& locale) {
    if (self) self->TryRenewalStageListButtonTexts(locale);
  });
}

void LocalizationManager::OnDestroy() {
  if (subscribed_) rt::Localization::Current().selectedLocaleChanged.Remove(localeHandler_);
  subscribed_ = false;
}

int LocalizationManager::GetLocaleSaver() { return localeSaver.GetValue(); }

void LocalizationManager::SetLocaleSaver(int systemLanguage) { localeSaver.SetValue(systemLanguage); }

// The parent dictionary is applied before the pass list, so a passed-over code can still lead to a
// locale through its parent. A parent code without a locale, like an unknown language number, ends
// in English, and the fixed fallback code serves when English is not there either.
std::string LocalizationManager::ResolveLocaleCode(int targetLanguage) const {
  const rt::Localization& loc = rt::Localization::Current();
  const rt::Locale* l = loc.GetLocale(static_cast<rt::SystemLanguage>(targetLanguage));
  if (l) {
    if (auto it = parentLanguageDic.find(l->code); it != parentLanguageDic.end()) l = loc.GetLocale(it->second);
    if (l && std::find(passLanguages.begin(), passLanguages.end(), l->code) != passLanguages.end()) l = nullptr;
  }
  if (!l) l = loc.GetLocale(rt::SystemLanguage::English);
  return l ? l->code : std::string(rt::kFallbackLocaleCode);
}

void LocalizationManager::ChangeLocalization(int targetLanguage) {
  rt::Localization::Current().SetSelectedLocale(ResolveLocaleCode(targetLanguage));
}

void LocalizationManager::SaveLocaleChange(int targetLanguage) {
  SetLocaleSaver(targetLanguage);
  ChangeLocalization(targetLanguage);
}

void LocalizationManager::ApplySavedLanguage(rt::SystemLanguage deviceLanguage) {
  // Once a number is stored it wins on later starts, so changing the device language then has no
  // effect.
  if (GetLocaleSaver() == -1) SetLocaleSaver(static_cast<int>(deviceLanguage));
  ChangeLocalization(GetLocaleSaver());
}

void LocalizationManager::SetGlobalVariable(const std::string& key, const std::string& value) {
  rt::Localization::Current().Global().Set(key, value);
}

// Each article brings its own trailing space, so a text can put the item name directly after it
// and none leaves no gap.
void LocalizationManager::SetGlobalArticle(EnglishArticle value) {
  switch (value) {
    case EnglishArticle::a: SetGlobalVariable(articleStr, "a "); break;
    case EnglishArticle::an: SetGlobalVariable(articleStr, "an "); break;
    case EnglishArticle::the: SetGlobalVariable(articleStr, "the "); break;
    case EnglishArticle::none: SetGlobalVariable(articleStr, ""); break;
  }
}

void LocalizationManager::SetItemNameWithArticle(ItemInformation* itemInformation) {
  if (!itemInformation) return;
  // The name is resolved to plain text here, so after a language switch the variable keeps the old
  // wording until it is set again.
  SetGlobalVariable("itemName", itemInformation->locale_itemName.GetLocalizedString());
  SetGlobalArticle(itemInformation->englishArticle);
}

void LocalizationManager::TryRenewalStageListButtonTexts(const rt::Locale&) {
  GameManager* gm = GameManager::Instance();
  // The stage list is refreshed only while the game is in its title state.
  if (!gm || gm->gameState != GameManager::GameState::Title) return;
  TitleController* tc = gm->titleController.Get();
  if (tc && tc->stageListPanel) tc->stageListPanel->RenewalStageNameTexts();
}
