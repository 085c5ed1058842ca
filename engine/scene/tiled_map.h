#pragma once
// Rooms drawn in Tiled: a Tiled JSON map (.tmj) read into the scene file's own
// object entries, which the scene loader then builds like any other object.
// A scene object names its room's map with "map": "maps/room1.tmj".
//
// The map (orthogonal, 18 x 18 tiles; map properties `cellLeft`, `cellBottom`:
// the room-local cell of the map's lower-left tile, tile c is centred on 18 c):
// - tile layers become Tilemap objects named after the layer; a tile's sprite
//   comes from its tileset tile's property `sprite` ("art/tiles#floor/wood0")
//   or `tile` (a named tile, "tiles/sample_wall", rule tiles included). Every
//   other layer property is a Tilemap field (`sortingOrder`).
// - a tile layer with the property `blocked` = true is not drawn: each of its
//   cells blocks, as boxes on the physics layer `physicsLayer` (default
//   "Obstacle") that the path graph scans.
// - object layers: each object (a point, or a rectangle for its centre) is a
//   prefab instance named by its type (or class, or property `prefab`), or an
//   empty group object when it names none. Its other properties are overrides:
//   a parameter the prefab declares ("params": {"key": "EventActionGetItem.targetItemInformation"}),
//   or a target written out: "[Child/Path:]Component.field[.sub]" or
//   "[Child/Path:]active". Values keep their Tiled type; a string that starts
//   with '[' or '{' is JSON; an object property names the other object's path.
//   Reserved properties: `parent` (object: nest inside that object, in its
//   prefab's "contents" child or the property `slot`), `z`.
// Group layers are read through. Problems name the map file and the layer or object.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/reflect.h"

namespace rt {

struct TiledMapResult {
  Json objects = Json::array();  // object entries for the room's children
  std::vector<std::string> errors;
};

// Reads assets/<mapPath>. `roomPath` is the scene path of the room object the
// entries are built under (object references become paths below it).
TiledMapResult TiledMapObjects(const std::string& mapPath, const std::string& roomPath);
// The same from text; external tilesets are looked up beside `mapPath`.
TiledMapResult TiledMapObjectsFromText(const std::string& text, const std::string& mapPath,
                                       const std::string& roomPath);

}  // namespace rt
