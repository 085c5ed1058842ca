#pragma once
// Placement rules of one build layer (floor, wall, carpet, sky).
#include <string>

#include "core/UnitManager.h"
#include "engine/scene/reflect.h"
#include "stage/build/LayerMask.h"

struct BuildLayerInformation {
  UnitManager::BuildPosition mybuildPosition = UnitManager::BuildPosition::Ground;
  std::string ghostSortingLayerName = "ObjectUI";  // drawing layer of a dragged object
  std::string buildSortingLayerName = "Default";   // drawing layer of a placed object
  LayerMask cantBuildLayerMask;        // anything here blocks the cell
  LayerMask GroundCanBuildLayerMask;   // anything here allows the cell
  LayerMask GroundCantBuildLayerMask;  // without an allow, anything here blocks it
  LayerMask groundSpaceLayerMask;      // surfaces that take objects

  static void RtReflect(rt::TypeBuilder<BuildLayerInformation>& b) {
    RT_FIELD(mybuildPosition);
    RT_FIELD(ghostSortingLayerName);
    RT_FIELD(buildSortingLayerName);
    RT_FIELD(cantBuildLayerMask);
    RT_FIELD(GroundCanBuildLayerMask);
    RT_FIELD(GroundCantBuildLayerMask);
    RT_FIELD(groundSpaceLayerMask);
  }
};
