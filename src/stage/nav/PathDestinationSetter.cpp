/*
 * Copies the target's position into the first component on the same object that implements
 * IPathAgent, doing nothing if either is missing.
 */
#include "stage/nav/PathDestinationSetter.h"

#include "stage/nav/IPathAgent.h"

RT_REGISTER(PathDestinationSetter) { RT_FIELD(target); }

IPathAgent* PathDestinationSetter::Agent() const {
  for (auto& c : gameObject()->Components())
    if (auto* a = dynamic_cast<IPathAgent*>(c.get())) return a;
  return nullptr;
}

void PathDestinationSetter::Update() {
  if (rt::GameObject* t = target.Get())
    if (IPathAgent* a = Agent()) a->SetDestination(t->transform.Position());
}
