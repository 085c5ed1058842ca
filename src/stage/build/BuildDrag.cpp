#include "stage/build/BuildDrag.h"

#include "engine/physics/collider.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"

RT_REGISTER(BuildDrag) {
  b.Field("isHero", &BuildDrag::isHero).Field("buildObject", &BuildDrag::buildObject).Field("myCol", &BuildDrag::myCol);
}

void BuildDrag::SetActive(bool b) {
  gameObject()->SetActive(b);
  if (isHero || !buildObject || !buildObject->myGroundSpace) return;
  for (auto& [child, tile] : buildObject->myGroundSpace->buildObjects)
    if (child && child->myBuildDrag) child->myBuildDrag->SetActive(b);
}
