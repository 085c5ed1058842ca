/*
 * Registers CountingAction with the engine's reflection, naming EventAction as its base.
 */
#include "CountingAction.h"

RT_REGISTER(CountingAction) { b.Base<EventAction>(); }
