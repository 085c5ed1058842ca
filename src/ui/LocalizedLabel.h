#pragma once
// A fixed interface label shown in the selected language; it follows a
// language change on the next frame.
#include <string>

#include "core/LocaleUtils.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Text;
}

class LocalizedLabel : public rt::Component {
  RT_COMPONENT(LocalizedLabel)
 public:
  rt::LocalizedString locale_text{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  rt::Ref<rt::Text> myText;  // none: the text on this object

  // Writes the text for the selected language now (when the texts are loaded).
  void Refresh();

  void OnEnable() override;
  void Update() override;

 private:
  // The locale the text was written for; polled rather than subscribed, so a
  // label never outlives the facility it listens to.
  std::string shownLocale_;
  const void* shownFacility_ = nullptr;
};
