#include "title/TapToStart.h"

#include "engine/ui/text.h"

RT_REGISTER(TapToStart) { b.Field("myText", &TapToStart::myText); }

void TapToStart::BlankOn() {}
void TapToStart::BlankOff() {}
void TapToStart::FadeIn(float, float) {}
void TapToStart::FadeOut(float, float) {}
void TapToStart::Start() {}
rt::Routine TapToStart::BlankRoutine() { co_return; }
rt::Text* TapToStart::TextOrOwn() const { return myText.Get(); }
