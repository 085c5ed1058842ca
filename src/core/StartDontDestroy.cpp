/*
 * Hands its object's root, not the object itself, to DontDestroyOnLoad.
 */
#include "core/StartDontDestroy.h"

#include "core/MySingleton.h"

void StartDontDestroy::Start() { rt::DontDestroyOnLoad(singleton_detail::RootOf(gameObject())); }

RT_REGISTER(StartDontDestroy) {}
