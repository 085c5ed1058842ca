/*
 * Writes a translated string into a text and checks on each update whether the locale or the
 * localization object has changed, rewriting only then.
 */
#include "ui/LocalizedLabel.h"

#include "engine/loc/localization.h"
#include "engine/ui/text.h"

RT_REGISTER(LocalizedLabel) {
  RT_FIELD(locale_text);
  RT_FIELD(myText);
}

void LocalizedLabel::Refresh() {
  rt::Localization& loc = rt::Localization::Current();
  // Leaves the remembered locale untouched, so Update tries again once loading is done.
  if (!loc.IsDone()) return;
  rt::Text* t = myText ? myText.Get() : gameObject()->GetComponent<rt::Text>();
  if (t) t->SetText(locale_text.GetLocalizedString(loc));
  shownLocale_ = loc.SelectedLocale().code;
  shownFacility_ = &loc;
}

void LocalizedLabel::OnEnable() { Refresh(); }

void LocalizedLabel::Update() {
  rt::Localization& loc = rt::Localization::Current();
  if (!loc.IsDone()) return;
  if (&loc != shownFacility_ || loc.SelectedLocale().code != shownLocale_) Refresh();
}
