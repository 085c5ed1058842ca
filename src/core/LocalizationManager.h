#pragma once
// The game's layer over the localisation facility: the language chosen at start
// and by the player, the global text variables, the English article of item
// names, and the "Capital" and "Reul" formatters.
#include <map>
#include <string>
#include <vector>

#include "core/IntSaver.h"
#include "core/LocaleUtils.h"
#include "core/MySingleton.h"
#include "engine/loc/localization.h"
#include "engine/scene/reflect.h"

class ItemInformation;

class LocalizationManager : public MySerializedSingleton<LocalizationManager> {
  RT_COMPONENT(LocalizationManager)
 public:
  enum class EnglishArticle { a = 0, an = 1, the = 2, none = 3 };

  // Chosen language as a system-language number (English 10); -1 = never chosen.
  IntSaver localeSaver{"localeSaver", -1, false, -1};
  std::map<std::string, std::string> parentLanguageDic;  // locale code -> locale shown instead
  std::vector<std::string> passLanguages;                // locale codes never selected
  std::map<std::string, bool> eulLeulDic;                // final character -> true "을", false "를"
  rt::LocalizedString locale_ok{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  rt::LocalizedString locale_QuestionBuy{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  // System languages offered by the language buttons, in their order (editor data).
  std::vector<int> systemLanguages{static_cast<int>(rt::SystemLanguage::English),
                                   static_cast<int>(rt::SystemLanguage::Korean)};
  static inline const std::string articleStr = "article";

  void Init();
  int GetLocaleSaver();
  void SetLocaleSaver(int systemLanguage);
  // Selects the locale for a system-language number (English when none fits).
  void ChangeLocalization(int targetLanguage);
  void SaveLocaleChange(int targetLanguage);
  void SetGlobalVariable(const std::string& key, const std::string& value);
  void SetGlobalArticle(EnglishArticle value);
  void SetItemNameWithArticle(ItemInformation* itemInformation);
  void TryRenewalStageListButtonTexts(const rt::Locale& locale);
  // The start-up choice: stores the device language when nothing was chosen yet
  // (call once localisation has finished loading), then selects it.
  void ApplySavedLanguage(rt::SystemLanguage deviceLanguage);
  // The locale code ChangeLocalization would select for a language number.
  std::string ResolveLocaleCode(int targetLanguage) const;

  // Steps the facility's loading once a frame.
  void Update() override;
  void OnDestroy() override;

 protected:
  void SingletonAwake() override;

 private:
  uint64_t localeHandler_ = 0;
  bool subscribed_ = false;
};

RT_ENUM_NAMES(LocalizationManager::EnglishArticle, "a", "an", "the", "none")
