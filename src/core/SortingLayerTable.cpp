#include "core/SortingLayerTable.h"

#include "engine/render/sorting.h"

namespace sorting_layer_table {

void Declare() { rt::SortingLayers::SetInside(kWallObject, "Default", kWallObjectOffset); }

// Before any scene names them.
const bool kDeclared = [] {
  Declare();
  return true;
}();

}  // namespace sorting_layer_table
