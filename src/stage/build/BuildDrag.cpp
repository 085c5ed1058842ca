/*
 * Toggling runs down through each object's ground space, so handles stacked several levels deep
 * follow the bottom one; a hero handle toggles alone.
 */
#include "stage/build/BuildDrag.h"

#include "engine/physics/collider.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"

RT_REGISTER(BuildDrag) {
  RT_FIELD(isHero);
  RT_FIELD(buildObject);
  RT_FIELD(myCol);
}

void BuildDrag::SetActive(bool b) {
  gameObject()->SetActive(b);
  if (isHero || !buildObject || !buildObject->myGroundSpace) return;
  for (auto& [child, tile] : buildObject->myGroundSpace->buildObjects)
    if (child && child->myBuildDrag) child->myBuildDrag->SetActive(b);
}
