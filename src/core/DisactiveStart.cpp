/*
 * Switches its own object off as soon as it awakes.
 */
#include "core/DisactiveStart.h"

void DisactiveStart::Awake() { gameObject()->SetActive(false); }

RT_REGISTER(DisactiveStart) {}
