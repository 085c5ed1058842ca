#include "core/UiRootCameraSetter.h"

void UiRootCameraSetter::Awake() {}

RT_REGISTER(UiRootCameraSetter) {}
