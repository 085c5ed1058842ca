/*
 * Expands scene and prefab JSON into one tree of nodes and collects every content mistake the
 * checks find as a list of problems. CheckScene and CheckPrefab first gather the engine loader's
 * own errors, then hand the JSON to Run, which builds the tree with Expander and passes it to the
 * checks through a shared Context. The item and lock check runs for scenes only, the parameter
 * check for prefabs only. All roots must be expanded before a check starts, because references may
 * lead anywhere in the tree. The string tables and the boot data are loaded once and kept for
 * later calls.
 */
#include "tools/stage_check/stage_check.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/core/files.h"
#include "engine/loc/localization.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/loader.h"
#include "engine/scene/reflect.h"
#include "engine/scene/tiled_map.h"
#include "engine/scene/world.h"

namespace stagecheck {

namespace {

using rt::Json;

// ---------- the scene as one tree: prefabs, overrides and maps expanded ----------

struct Node {
  // Path is the names from the root down, joined by slashes. Objects inside a nested prefab carry
  // the file that placed the prefab, and objects from a map carry the map's name.
  std::string name, path, file;  // file: where it was placed (scene, map or prefab)
  // World is the plain sum of the local positions up the tree; rotation and scale play no part in
  // it.
  rt::Vec3 local, world;
  bool active = true;
  // Set on the top node of an expanded prefab; it is where a "~" reference stops climbing.
  bool instanceRoot = false;
  std::string layer;
  std::vector<Json> components;  // each with "type"
  std::vector<std::unique_ptr<Node>> children;
  Node* parent = nullptr;

  bool ActiveInHierarchy() const { return active && (!parent || parent->ActiveInHierarchy()); }
  Node* Child(const std::string& n) const {
    // With duplicate names the first child in order wins, so later ones cannot be reached by path.
    for (auto& c : children)
      if (c->name == n) return c.get();
    return nullptr;
  }
  // Walks the path one segment at a time from this node. Empty and "." segments stay put, ".."
  // goes to the parent, and a missing child or a step above the root ends the walk with null. From
  // node A, "../B/C" goes to A's parent, then to its child B, then to C.
  Node* Find(const std::string& p) {
    Node* g = this;
    size_t start = 0;
    while (g && start <= p.size()) {
      size_t slash = p.find('/', start);
      std::string seg = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (seg == "..") g = g->parent;
      else if (!seg.empty() && seg != ".") g = g->Child(seg);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return g;
  }
  // An exact type name wins over a derived type, hence the two passes. The result points into the
  // components vector, so it must be used before anything is added to that vector.
  Json* Component(const std::string& type) {
    for (auto& c : components)
      if (c.value("type", std::string()) == type) return &c;
    // An override may name a base type.
    for (auto& c : components) {
      const rt::TypeInfo* t = rt::TypeRegistry::Get().Find(c.value("type", std::string()));
      if (t && t->IsA(type)) return &c;
    }
    return nullptr;
  }
};

// Objects merge key by key, while anything else, arrays included, is replaced whole.
// {"a":{"x":1,"y":2}} merged with {"a":{"y":3}} gives {"a":{"x":1,"y":3}}. A key that is new to
// the target starts as null and so takes the override's value as it is.
void Merge(Json& into, const Json& from) {
  if (into.is_object() && from.is_object()) {
    for (auto it = from.begin(); it != from.end(); ++it) Merge(into[it.key()], it.value());
  } else {
    into = from;
  }
}

// Elements that are missing or are no numbers keep the vector's default, so a two-element array
// works for 2D offsets and sizes as well.
rt::Vec3 ReadVec(const Json& j) {
  rt::Vec3 v;
  if (j.is_array()) {
    if (j.size() > 0 && j[0].is_number()) v.x = j[0].get<float>();
    if (j.size() > 1 && j[1].is_number()) v.y = j[1].get<float>();
    if (j.size() > 2 && j[2].is_number()) v.z = j[2].get<float>();
  }
  return v;
}

// Builds the node tree from JSON. Each returned node owns its subtree, and null means the object
// was skipped, which AddChild accepts.
class Expander {
 public:
  std::vector<Problem>* problems;

  // The depth limit ends the recursion when a prefab places itself, directly or through another
  // one. Each child, prefab and map step counts as one level, and an object deeper than 16 gives
  // null.
  std::unique_ptr<Node> Expand(const Json& j, Node* parent, const std::string& file, int depth = 0) {
    if (!j.is_object() || depth > 16) return nullptr;
    std::unique_ptr<Node> n;
    // A placement is built in layers: the prefab's own body, then the placement's keys, "set"
    // overrides, added components, "into" children and last its own children. Later layers can
    // change or add to what earlier ones made, so the order matters.
    if (j.contains("prefab") && j["prefab"].is_string()) {
      std::string pname = j["prefab"].get<std::string>();
      auto text = rt::assets::Read("prefabs/" + pname + ".json");
      if (!text) return nullptr;  // the loader reports it
      Json pj = Json::parse(*text, nullptr, false);
      if (!pj.is_object()) return nullptr;
      pj.erase("params");
      pj.erase("contents");
      // The placing file is passed on, not the prefab's, so a problem inside the prefab is
      // reported against the place that used it.
      n = Expand(pj, parent, file, depth + 1);
      if (!n) return nullptr;
      n->instanceRoot = true;
      // Only keys present in the placement are written, so one that gives just a position keeps
      // the prefab's name, layer and active state.
      ApplyObjectKeys(*n, j);
      Rename(*n);
      // Each "set" key is a path below the instance, and an empty key means the instance root.
      // Paths are looked up as the tree stands now, so an entry that renames an object changes the
      // path later entries must use.
      if (auto s = j.find("set"); s != j.end() && s->is_object())
        for (auto it = s->begin(); it != s->end(); ++it) {
          Node* t = it.key().empty() ? n.get() : n->Find(it.key());
          if (!t || !it.value().is_object()) continue;
          ApplyObjectKeys(*t, it.value());
          // Here "components" is an object keyed by type, whose values are merged into the
          // component already there. Types the object lacks are passed over.
          if (auto c = it.value().find("components"); c != it.value().end() && c->is_object())
            for (auto ct = c->begin(); ct != c->end(); ++ct)
              if (Json* comp = t->Component(ct.key())) Merge(*comp, ct.value());
          if (auto c = it.value().find("addComponents"); c != it.value().end() && c->is_array())
            for (auto& cj : *c) t->components.push_back(cj);
          if (t != n.get()) Rename(*t);
        }
      // On the placement itself "components" is an array, and it adds to the prefab's components
      // instead of overriding them.
      if (auto c = j.find("components"); c != j.end() && c->is_array())
        for (auto& cj : *c) n->components.push_back(cj);
      // Each "into" key is the path of an object inside the prefab, and its array lists objects to
      // be placed under that object.
      if (auto in = j.find("into"); in != j.end() && in->is_object())
        for (auto it = in->begin(); it != in->end(); ++it)
          if (Node* slot = n->Find(it.key()); slot && it.value().is_array())
            for (auto& c : it.value()) AddChild(*slot, Expand(c, slot, file, depth + 1));
    } else {
      n = std::make_unique<Node>();
      n->parent = parent;
      n->file = file;
      ApplyObjectKeys(*n, j);
      // The path must be set before the map is expanded below, since the map reader is given it.
      Rename(*n);
      if (auto c = j.find("components"); c != j.end() && c->is_array())
        for (auto& cj : *c) n->components.push_back(cj);
      if (auto m = j.find("map"); m != j.end() && m->is_string()) {
        rt::TiledMapResult r = rt::TiledMapObjects(m->get<std::string>(), n->path);
        // The map's name becomes the file of its objects. CheckSavers looks for its "maps/" prefix
        // to tell map placements from others.
        for (auto& o : r.objects) AddChild(*n, Expand(o, n.get(), m->get<std::string>(), depth + 1));
      }
    }
    // Runs for plain objects and placements alike; a placement's children come after those its
    // prefab brought.
    if (auto ch = j.find("children"); ch != j.end() && ch->is_array())
      for (auto& c : *ch) AddChild(*n, Expand(c, n.get(), file, depth + 1));
    return n;
  }

  // Takes ownership and drops null. Nodes are held by unique_ptr, so growing the child list moves
  // only the pointers, and parent links and Node pointers stay valid.
  static void AddChild(Node& parent, std::unique_ptr<Node> c) {
    if (!c) return;
    c->parent = &parent;
    parent.children.push_back(std::move(c));
    Rename(*parent.children.back());
  }

 private:
  // Writes only keys that are present; name, active and layer must also have the right type. Path
  // and world position are stale afterwards until Rename runs.
  static void ApplyObjectKeys(Node& n, const Json& j) {
    if (auto it = j.find("name"); it != j.end() && it->is_string()) n.name = it->get<std::string>();
    if (auto it = j.find("position"); it != j.end()) n.local = ReadVec(*it);
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) n.active = it->get<bool>();
    if (auto it = j.find("layer"); it != j.end() && it->is_string()) n.layer = it->get<std::string>();
  }
  // Paths and world positions follow the parent (renames and moves included).
  static void Rename(Node& n) {
    // Refreshes the whole subtree, because every path and position below depends on this one. A
    // parent at (10,5) and a local position of (2,-1) give (12,4).
    n.path = n.parent ? n.parent->path + "/" + n.name : n.name;
    n.world = n.parent ? n.parent->world + n.local : n.local;
    for (auto& c : n.children) {
      c->parent = &n;
      Rename(*c);
    }
  }
};

// Visits a node before its children, in order, inactive ones included.
void ForNodes(Node& n, const std::function<void(Node&)>& fn) {
  fn(n);
  for (auto& c : n.children) ForNodes(*c, fn);
}

// ---------- the checks ----------

struct Context {
  // Refers to the list that Run returns, so a Context must not outlive it.
  std::vector<Problem>& out;
  std::vector<std::unique_ptr<Node>> roots;
  // False when a prefab is checked alone; savers may then stay unnamed.
  bool isScene = true;
  rt::Localization* loc = nullptr;

  void Add(const Node& n, const std::string& msg) { out.push_back({n.file, n.path, msg}); }

  // Takes a path with or without the leading slash; the first segment names a root.
  // "/Room/Desk/Lamp" picks the root Room and searches it for "Desk/Lamp". When several roots
  // share the name, the search goes on to the next if the rest is not found in one.
  Node* FindAbs(const std::string& p) {
    std::string path = !p.empty() && p[0] == '/' ? p.substr(1) : p;
    size_t slash = path.find('/');
    for (auto& r : roots)
      if (r->name == path.substr(0, slash)) {
        if (slash == std::string::npos) return r.get();
        if (Node* g = r->Find(path.substr(slash + 1))) return g;
      }
    return nullptr;
  }
  // A reference as the loader reads it, from `self`.
  Node* Resolve(Node& self, const std::string& p) {
    if (p.empty()) return nullptr;
    // Only a leading dot makes a reference relative. A bare "Desk" is read as a root's name, not
    // as a child of self.
    if (p == "." || p == ".." || p.rfind("./", 0) == 0 || p.rfind("../", 0) == 0) return self.Find(p);
    if (p == "~" || p.rfind("~/", 0) == 0) {
      Node* root = &self;
      while (root && !root->instanceRoot) root = root->parent;
      // Outside any prefab, "~" means the topmost ancestor.
      if (!root) {
        root = &self;
        while (root->parent) root = root->parent;
      }
      // "~" and "~/" are at most two characters long and mean the root itself; "~/Door" searches
      // it for "Door".
      return p.size() <= 2 ? root : root->Find(p.substr(2));
    }
    return FindAbs(p);
  }
};

// Calls fn(key, value) for every member of a component's fields, nested.
void ForValues(const Json& j, const std::string& key, const std::function<void(const std::string&, const Json&)>& fn) {
  // Containers are reported as well as their contents, and array elements keep the array's key.
  // "items": ["a","b"] calls fn three times with the key "items": for the array, for "a" and for
  // "b".
  fn(key, j);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) ForValues(it.value(), it.key(), fn);
  else if (j.is_array())
    for (auto& e : j) ForValues(e, key, fn);
}

void CheckNames(Context& c, Node& n) {
  for (auto& comp : n.components) {
    std::string type = comp.value("type", std::string());
    ForValues(comp, "", [&](const std::string& key, const Json& v) {
      // Localised texts: "locale_x": "entry" or {"table", "entry"}; dialogue lines' "locale_str".
      if (key.rfind("locale_", 0) == 0 && c.loc) {
        // A plain string names an entry in the default table; an object may name its own table.
        std::string table = "LocaleTable", entry;
        if (v.is_string()) entry = v.get<std::string>();
        else if (v.is_object()) {
          table = v.value("table", table);
          entry = v.value("entry", std::string());
        }
        // An empty entry or "_Empty" counts as deliberately without text. Otherwise each language
        // is checked by itself, so an entry missing in both gives two problems.
        if (!entry.empty() && entry != "_Empty")
          for (const char* code : {"en", "ko"}) {
            const rt::StringTable* t = c.loc->FindTable(table, code);
            if (!t || !t->Find(entry))
              c.Add(n, type + "." + key + ": string '" + entry + "' has no " + (code[0] == 'e' ? "English" : "Korean") +
                           " text (" + table + ")");
          }
      }
      if (!v.is_string()) return;
      const std::string& s = v.get_ref<const std::string&>();
      // Asset names are stored without extension: "sounds/door" is looked up as "sounds/door.sfx".
      // Strings with a '#' or a space are not taken for such a name and pass unchecked.
      auto need = [&](const std::string& prefix, const std::string& ext, const char* what) {
        if (s.rfind(prefix, 0) == 0 && s.find('#') == std::string::npos && s.find(' ') == std::string::npos &&
            !rt::assets::Exists(s + ext))
          c.Add(n, type + "." + key + ": " + what + " '" + s + "' does not exist (" + s + ext + ")");
      };
      // Only names with a '#' are looked up as sprites; an "art/" name without one is not checked
      // here.
      if (s.rfind("art/", 0) == 0 && s.find('#') != std::string::npos) {
        if (!rt::SpriteAtlas::Get().TryFind(s)) c.Add(n, type + "." + key + ": sprite '" + s + "' does not exist");
      }
      need("sounds/", ".sfx", "sound");
      need("music/", ".song", "song");
      need("tiles/", ".json", "tile");
      need("anim/", ".json", "animation");
    });
  }
}

void CheckSavers(Context& c) {
  // Shared by all roots, so saver names must be unique across the whole scene, not just within one
  // object.
  std::map<std::string, Node*> seen;
  for (auto& r : c.roots)
    ForNodes(*r, [&](Node& n) {
      for (auto& comp : n.components) {
        std::string type = comp.value("type", std::string());
        ForValues(comp, "", [&](const std::string& key, const Json& v) {
          // ForValues also passes whole objects, so a saver record is recognised by its SaveName
          // member, however deep it is nested.
          if (!v.is_object() || !v.contains("SaveName") || !v["SaveName"].is_string()) return;
          std::string s = v["SaveName"].get<std::string>();
          if (s.empty()) {
            // Prefabs leave them for each placement to name; a placed one must.
            if (c.isScene && n.file.rfind("maps/", 0) == 0)
              c.Add(n, type + "." + key + ": the saver has no name (set it on the map object)");
            return;
          }
          // emplace leaves an existing entry alone, so the first object keeps the name and each
          // later one is reported with the first one's path.
          auto [at, fresh] = seen.emplace(s, &n);
          if (!fresh) c.Add(n, type + "." + key + ": saver name '" + s + "' is also used by " + at->second->path);
        });
      }
    });
}

// Fields that hand an item to the hero, and fields that take one.
bool IsSourceField(const std::string& type, const std::string& field) {
  // Items in pop-ups: one lying there, and the pieces of a pile taken back.
  if ((type == "PopEventItem" && field == "itemInformation") ||
      (type == "ItemStackElement" && field == "myItemInformation"))
    return true;
  // Things that turn what they took into something else (a stove, a toaster).
  static const std::set<std::pair<std::string, std::string>> made = {
      {"PopEventApartBurner", "fryEggItem"}, {"PopEventToaster", "bakedBreadItem"},
      {"PopEventSchoolWaterDesk", "wateringCanOnWaterItemInfo"}, {"EventActionAirPump", "soccerBall"},
      {"PopEventSchoolGlobeDesert", "keyItemInfo"},
      {"PopEventClubWashStand", "fillWaterGunItem"}, {"PopEventClubWashStand", "watertongWaterItem"},
      // A shelf that sells its goods.
      {"StageStoreBuyButton", "targetItem"}, {"PopEventWaterMaker", "waterCupItemInfo"},
      {"PopEventStoreMicrowave", "hothotDogItem"}, {"PopEventTongueCandy", "candyKeyItem"},
      {"PopEventHookThread", "hookThreadItem"},
      // A drink machine that drops its cans; a shaker that mixes what it took.
      {"PopEventVendingMachine", "answerInformations"}, {"PopEventMakeDrink", "shakeRecipeInformations"},
      {"PopEventMakeDrink", "failShakeItem"}};
  // Beyond the table the type's name decides: with a type that starts with "EventActionGet" or
  // contains "Give" or "Reward", every field except eventObject counts as handing out an item. A
  // new component outside that pattern needs a table entry, or its items are reported as having no
  // source.
  if (made.count({type, field})) return true;
  return (type.rfind("EventActionGet", 0) == 0 || type.find("Give") != std::string::npos ||
          type.find("Reward") != std::string::npos) &&
         field != "eventObject";
}
bool IsUseField(const std::string& type, const std::string& field) {
  static const std::set<std::pair<std::string, std::string>> uses = {
      {"EventActionLockDoor", "keyItem"},         {"FieldLockerEvent", "unLockItem"},
      {"CabinetDoor", "UnLockItem"},              {"CabinetDoorUnlocker", "targetItemInformation"},
      {"PopEventLocker", "needItem"},             {"PopEventToilet", "capItem"},
      {"OneRoomItemSpot", "needItem"},
      {"PopEventItemSetter", "setItemInformations"}, {"ItemStackElement", "myItemInformation"},
      {"PopEventApartBurner", "frypanItem"},      {"PopEventApartBurner", "eggItem"},
      {"PopEventApartTv", "remoconItemInfo"},     {"PopEventBear", "shoesItem"},
      {"PopEventDish", "foodStackInformations"},  {"PopEventToaster", "breadItem"},
      {"ApartCandlePopEvent", "matchstickItemInfo"}, {"PopEventSchoolLastDoor", "doorKeyItem"},
      {"PopEventSchoolFlaskEvent", "spoidItemInformation"}, {"SchoolFlowerPlantPuzzle", "wateringCanItemInfo"},
      {"PopEventSchoolFirePlace", "woodItem"},    {"PopEventSchoolFirePlace", "paperItem"},
      {"PopEventSchoolFirePlace", "matchItem"},   {"EventActionSchoolChimney", "cloudItemInfo"},
      {"PopEventSchoolWindow", "eraserItemInfo"},  {"PopEventSchoolKeyInTile", "magnetItem"},
      {"PopEventSchoolGlobeDesert", "darkCloudItemInformation"}, {"EventActionWeightBoy", "plateItemInfo"},
      {"EventActionBasketBall", "basketBallItem"},
      {"SchoolPopEventBag", "scissorsItem"},
      {"SchoolPopEventPaperPuzzle2", "redpencilItem"}, {"PopEventPenHand", "penItemInfo"},
      {"SchoolPopEventBackBoard", "boardEraserItemInformation"}, {"PopEventSchoolDeskGlass", "glassItemInfo"},
      {"PopEventSchoolDoodle", "eraserItemInfo"},
      {"EventActionAirPump", "deSoccerBall"},     {"SchoolSoccerBoyPuzzle", "soccerballItem"},
      {"EventActionTennisGirl", "tennisBallItem"}, {"EventActionTennisGirl", "racketNetItem"},
      {"EventActionToiletDoor", "unLockItem"},    {"PopEventUrinal", "watergunItem"},
      {"PopEventClubWashStand", "mopItemInformation"}, {"EventActionToiletMan", "tissueItem"},
      {"EventActionBartenderToilet", "waterTongFillItem"},
      {"StageClub", "helmetItem"},                {"EventActionMouseMan", "helmetItem"},
      {"EventActionMouseHole", "cheezeItem"},
      {"PopEventTableDish", "screwDriverItemInfo"},   {"PopEventStoreStain", "mopItem"},
      {"PopEventWaterMaker", "emptyCupItemInfo"}, {"PopEventStoreMicrowave", "hotDogItem"},
      {"PopEventTongueCandy", "candyItem"},          {"PopEventBarcodeScanner", "batteryItem"},
      {"PopEventSnackZone", "scannerItem"},
      {"AlleyPoleCase", "openItem"},              {"PopEventPowerPole", "rubberGlovesItem"},
      {"PowerPoleLine", "rubberItem"},
      {"DowntownBirdStep", "birdFoodItem"},       {"PopEventHookThread", "threadItem"},
      {"PopEventHookThread", "hookItem"},         {"PopEventDrainKey", "threadKeyItemInfo"},
      {"PopEventDowntownMailbox", "mailInformations"},
      // The shaker's tray takes its ingredients; a bar glass takes any drink of
      // the club's drink table.
      {"PopEventMakeDrinkObject", "myItemInformation"}, {"StageClub", "drinkInformations"},
  };
  // ItemStackElement's myItemInformation stands in both tables, so an item named there has a
  // source and a use at once.
  if (uses.count({type, field})) return true;
  // Slots, recipes and build actions of what comes: named for what they take.
  for (const char* w : {"Slot", "Recipe", "Build", "Combine"})
    if (type.find(w) != std::string::npos && type.rfind("EventActionGet", 0) != 0) return true;
  return false;
}

// Works in two passes: the first records who names whom, the second judges items and locks. They
// cannot be joined, since a lock's opener may come later in the tree than the lock.
void CheckItemsAndLocks(Context& c) {
  std::vector<Node*> items;
  std::map<Node*, std::vector<std::string>> sources, uses, refsTo;  // object -> who names it
  // Maps an object to those that name it. The object itself is left out, so a lock cannot count as
  // its own opener.
  std::map<Node*, std::vector<Node*>> refsFrom;
  for (auto& r : c.roots)
    ForNodes(*r, [&](Node& n) {
      for (auto& comp : n.components) {
        std::string type = comp.value("type", std::string());
        if (type == "ItemInformation") {
          items.push_back(&n);
          if (comp.contains("itemActInformations") && comp["itemActInformations"].is_array() &&
              !comp["itemActInformations"].empty())
            uses[&n].push_back(n.path + " (its own actions)");
          // An item looked at in its own close-up (a box with a lock) is used there.
          if (comp.value("explainType", std::string()) == "Pop" && comp.contains("popEvent"))
            uses[&n].push_back(n.path + " (its close-up)");
        }
        // The outer loop holds on to the top-level field name while ForValues goes down into it,
        // because the source and use tables are keyed by that field. An array under
        // PopEventVendingMachine's answerInformations thus counts every item it names as handed
        // out.
        for (auto it = comp.begin(); it != comp.end(); ++it) {
          std::string field = it.key();
          ForValues(it.value(), field, [&](const std::string& key, const Json& v) {
            if (!v.is_string() || key == "type") return;
            // Field types are not known here, so each string is tried as a reference and those
            // that lead to no object are dropped.
            Node* t = c.Resolve(n, v.get<std::string>());
            if (!t) return;
            if (t != &n) refsFrom[t].push_back(&n);
            if (IsSourceField(type, field)) sources[t].push_back(n.path);
            if (IsUseField(type, field)) uses[t].push_back(n.path);
          });
        }
      }
    });
  // The two tests are independent, so one item can be reported for both.
  for (Node* item : items) {
    if (sources[item].empty())
      c.Add(*item, "item has no source: no pickup or event gives it");
    if (uses[item].empty())
      c.Add(*item, "item has no use: no lock, slot, recipe or build action takes it");
  }
  auto isItem = [&](Node* n) { return n && std::find(items.begin(), items.end(), n) != items.end(); };
  // Reports two different mistakes: a field that is absent or leads nowhere, and one that leads to
  // an object without an ItemInformation component.
  auto keyOk = [&](Node& n, const Json& comp, const char* field, const std::string& what) {
    const Json& v = comp.value(field, Json());
    Node* key = v.is_string() ? c.Resolve(n, v.get<std::string>()) : nullptr;
    if (!key) c.Add(n, what + " has no opener: " + comp.value("type", std::string()) + "." + field + " names no item");
    else if (!isItem(key)) c.Add(n, what + ": " + field + " names " + key->path + ", which is no item");
  };
  for (auto& r : c.roots)
    ForNodes(*r, [&](Node& n) {
      for (auto& comp : n.components) {
        std::string type = comp.value("type", std::string());
        if (type == "EventActionLockDoor") {
          // A keyless door may be opened by a stage controller that names it.
          bool openedByController = false;
          // Only a door with no keyItem at all gets this way out; one that has the field is judged
          // by it, even if a controller names the door.
          if (!comp.contains("keyItem"))
            for (Node* from : refsFrom[&n])
              for (auto& fc : from->components) {
                std::string ft = fc.value("type", std::string());
                // StageInformation shares the prefix but does not count as a controller.
                if (ft.rfind("Stage", 0) == 0 && ft != "StageInformation") openedByController = true;
              }
          if (!openedByController) keyOk(n, comp, "keyItem", "the locked door");
        }
        if (type == "FieldLockerEvent") keyOk(n, comp, "unLockItem", "the padlock");
        bool lockedCabinet = type == "CabinetDoor" && comp.value("doorType", std::string()) == "Lock";
        // isLock is the padlock's saver record ({"SaveName": ...}); it starts locked.
        const Json& isLock = comp.value("isLock", Json());
        // Only a plain false means unlocked; a missing isLock or a saver record counts as locked.
        bool lockedPop = type == "PopEventLocker" && !(isLock.is_boolean() && !isLock.get<bool>());
        if (lockedCabinet || lockedPop) {
          const char* field = lockedCabinet ? "UnLockItem" : "needItem";
          // A cabinet takes a key unless canUnlockByItem says otherwise, while a close-up expects
          // one only if it has the needItem field.
          bool byItem = lockedCabinet ? comp.value("canUnlockByItem", true) : comp.contains(field);
          const Json& v = comp.value(field, Json());
          bool hasKey = byItem && v.is_string() && isItem(c.Resolve(n, v.get<std::string>()));
          // Or something else that opens it (a code lock's target, an unlocker, a binding).
          bool opened = false;
          // The opener is judged by type name alone: any component on an object that names this
          // one will do. A FieldLockerEvent there counts, since its name contains "Lock".
          for (Node* from : refsFrom[&n])
            for (auto& fc : from->components) {
              std::string ft = fc.value("type", std::string());
              if (ft.find("Pop") != std::string::npos || ft.find("Unlock") != std::string::npos ||
                  ft.find("Lock") != std::string::npos || ft.find("Code") != std::string::npos)
                opened = true;
            }
          if (!hasKey && !opened)
            c.Add(n, std::string("the locked ") + (lockedCabinet ? "cabinet" : "close-up") +
                         " has no opener: no key item and nothing that unlocks it");
        }
      }
    });
}

// Picture and touch area of tappable objects: each must cover most of the other.
void CheckTouchAreas(Context& c) {
  for (auto& r : c.roots)
    ForNodes(*r, [&](Node& n) {
      bool tappable = false;
      Json* box = nullptr;
      for (auto& comp : n.components) {
        std::string t = comp.value("type", std::string());
        if (t == "TouchThing" || t == "ButtonObject") tappable = true;
        if (t == "BoxCollider2D") box = &comp;
      }
      // Hidden ones too: what a cabinet holds or a close-up shows is tapped once it shows.
      if (!tappable || !box) return;
      // The fallbacks give a collider without these fields no offset and a size of 1 by 1.
      rt::Vec3 off = ReadVec(box->value("offset", Json::array({0, 0})));
      rt::Vec3 size = ReadVec(box->value("size", Json::array({1, 1})));
      // The offset leads to the box's centre, so half the size is taken off to reach the lower
      // corner. World (10,5), offset (0,1) and size (4,2) give a box from (8,5) to (12,7).
      rt::Rect touch{n.world.x + off.x - size.x / 2, n.world.y + off.y - size.y / 2, size.x, size.y};
      // What is drawn for it: its own sprites and its active children's, not those of
      // children that take their own taps.
      bool any = false;
      rt::Rect pic;
      // The top flag exempts the object itself from the active and tap tests. Without it the walk
      // would stop at once, as the object always has a tap component of its own. A child that
      // fails either test takes its whole branch with it.
      std::function<void(Node&, bool)> gather = [&](Node& g, bool top) {
        if (!top && !g.active) return;
        if (!top)
          for (auto& comp : g.components)
            if (comp.value("type", std::string()) == "TouchThing" || comp.value("type", std::string()) == "ButtonObject")
              return;
        for (auto& comp : g.components) {
          if (comp.value("type", std::string()) != "SpriteRenderer" || !comp.value("enabled", true)) continue;
          const Json& s = comp.value("sprite", Json());
          if (!s.is_string()) continue;
          rt::SpritePtr sp = rt::SpriteAtlas::Get().TryFind(s.get<std::string>());
          if (!sp) continue;
          rt::Rect b = sp->LocalBounds();
          // A sliced sprite is drawn at the component's size, so its bounds come from that size
          // and the pivot. Pivot (0.5,0) with size (6,4) gives x -3, y 0, width 6, height 4.
          if (comp.value("drawMode", std::string()) == "Sliced" && comp.contains("size")) {
            rt::Vec3 sz = ReadVec(comp["size"]);
            rt::Vec2 pn = sp->PivotNormalized();
            b = {-pn.x * sz.x, -pn.y * sz.y, sz.x, sz.y};
          }
          b.x += g.world.x;
          b.y += g.world.y;
          // The first sprite sets the rectangle; joining it to the empty one would stretch the
          // picture to the origin.
          if (!any) pic = b;
          else {
            // Grows the picture to the smallest rectangle around both: (0,0) sized 2 by 2 and
            // (3,1) sized 2 by 4 give (0,0) sized 5 by 5.
            float x0 = std::min(pic.x, b.x), y0 = std::min(pic.y, b.y);
            float x1 = std::max(pic.x + pic.w, b.x + b.w), y1 = std::max(pic.y + pic.h, b.y + b.h);
            pic = {x0, y0, x1 - x0, y1 - y0};
          }
          any = true;
        }
        for (auto& ch : g.children) gather(*ch, false);
      };
      gather(n, true);
      if (!any) return;  // nothing drawn: an invisible area (a close-up's backdrop, a zone)
      // Each axis is clamped at zero, because two negative overlaps would otherwise multiply into
      // a positive area.
      float ix = std::max(0.0f, std::min(touch.x + touch.w, pic.x + pic.w) - std::max(touch.x, pic.x));
      float iy = std::max(0.0f, std::min(touch.y + touch.h, pic.y + pic.h) - std::max(touch.y, pic.y));
      float inter = ix * iy, ta = touch.w * touch.h, pa = pic.w * pic.h;
      // Adding 0.5 before the cut rounds to the nearest percent, so 2 of 3 shows as 67; a zero
      // area gives 0.
      auto pct = [](float a, float b) { return std::to_string(static_cast<int>(b > 0 ? 100 * a / b + 0.5f : 0)); };
      // Exactly half already counts as too little: a 4 by 4 area with 8 units on the picture is
      // reported at 50%. The picture's share is tested only when this passes, so an object gets at
      // most one of the two messages.
      if (ta > 0 && inter <= ta / 2)
        c.Add(n, "its touch area lies mostly off its picture (" + pct(inter, ta) + "% of it on the picture)");
      else if (pa > 0 && inter <= pa / 2)
        c.Add(n, "its touch area covers only " + pct(inter, pa) + "% of its picture");
    });
}

// A prefab's parameters name objects and components it has.
void CheckParams(Context& c, const Json& prefab, const std::string& file) {
  auto ps = prefab.find("params");
  if (ps == prefab.end()) return;
  if (!ps->is_object()) {
    c.out.push_back({file, "", "\"params\" must map parameter names to targets"});
    return;
  }
  // The prefab's root, below the room it was placed in.
  Node* root = c.roots.empty() || c.roots[0]->children.empty() ? nullptr : c.roots[0]->children[0].get();
  if (!root) return;
  for (auto it = ps->begin(); it != ps->end(); ++it) {
    const Json& spec = it.value();
    // A parameter is either the target itself or an object holding it under "to"; both forms may
    // give one string or an array of them.
    const Json& to = spec.is_object() ? spec.value("to", Json()) : spec;
    std::vector<std::string> targets;
    if (to.is_string()) targets.push_back(to.get<std::string>());
    for (auto& t : to.is_array() ? to : Json::array())
      if (t.is_string()) targets.push_back(t.get<std::string>());
    if (targets.empty()) c.out.push_back({file, "", "parameter '" + it.key() + "' has no target"});
    for (const std::string& t : targets) {
      std::string obj, rest = t;
      // A target reads "object:Component.field", and without a colon it means the prefab's root.
      // "Door/Lock:CabinetDoor.doorType" looks for the object "Door/Lock" and the component
      // CabinetDoor on it.
      if (size_t colon = t.find(':'); colon != std::string::npos) obj = t.substr(0, colon), rest = t.substr(colon + 1);
      Node* n = obj.empty() ? root : root->Find(obj);
      std::string comp = rest.substr(0, rest.find('.'));
      if (!n) c.out.push_back({file, "", "parameter '" + it.key() + "' names object '" + obj + "', which the prefab lacks"});
      else if (rest.find('.') != std::string::npos && !n->Component(comp))
        c.out.push_back({file, "", "parameter '" + it.key() + "' names component " + comp + " on '" +
                                       (obj.empty() ? n->name : obj) + "', which has none"});
    }
  }
  if (auto ct = prefab.find("contents"); ct != prefab.end())
    if (!ct->is_string() || !root->Find(ct->get<std::string>()))
      c.out.push_back({file, "", "\"contents\" names no object of the prefab"});
}

// Static, so the tables are read once and the pointer kept in each Context stays valid.
rt::Localization& Strings() {
  static rt::Localization loc;
  static bool loaded = false;
  if (!loaded) {
    loc.InitializeNow();
    loaded = true;
  }
  return loc;
}

void AddLoaderErrors(std::vector<Problem>& out, const std::string& file, const std::vector<std::string>& errors,
                     bool prefabAlone) {
  for (const std::string& e : errors) {
    // A prefab alone may point at the scene that places it; those are checked there.
    if (prefabAlone && (e.find(": no object at '") != std::string::npos ||
                        e.find("has no component of the field's type") != std::string::npos))
      continue;
    // Problem holds the file separately, so a leading "file: " is cut off to keep it from being
    // printed twice.
    std::string msg = e.rfind(file + ": ", 0) == 0 ? e.substr(file.size() + 2) : e;
    out.push_back({file, "", msg});
  }
}

// The JSON must have an "objects" member, since reading a missing key of a const object is
// undefined; both callers see to that. A null prefab skips the parameter check.
std::vector<Problem> Run(const Json& sceneJson, const std::string& file, bool isScene, const Json* prefab) {
  std::vector<Problem> out;
  Context c{out, {}};
  c.isScene = isScene;
  c.loc = &Strings();
  Expander ex{&out};
  // Objects that expand to null are left out, so every root in the list is valid.
  for (auto& o : sceneJson["objects"])
    if (auto n = ex.Expand(o, nullptr, file)) c.roots.push_back(std::move(n));
  for (auto& r : c.roots) ForNodes(*r, [&](Node& n) { CheckNames(c, n); });
  CheckSavers(c);
  CheckTouchAreas(c);
  if (isScene) CheckItemsAndLocks(c);
  if (prefab) CheckParams(c, *prefab, file);
  return out;
}

// A value of the wrong kind throws from the JSON library: a problem of the file, not a crash.
void Guarded(std::vector<Problem>& out, const std::string& file, const std::function<std::vector<Problem>()>& fn) {
  try {
    // If fn throws, whatever it had found is lost with its own list, while problems already in
    // out, such as the loader's, remain.
    auto more = fn();
    out.insert(out.end(), more.begin(), more.end());
  } catch (const std::exception& e) {
    out.push_back({file, "", std::string("malformed: ") + e.what()});
  }
}

}  // namespace

// The boot keeps the data dictionary (and the goods catalogue under it) for the
// whole run, and stage scenes name goods through it: load it once, as the boot does.
void EnsureBootData() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a failed load is not tried again.
  done = true;
  rt::World& w = rt::World::Get();
  // The active scene is switched only for the load and then put back; when there was none, the
  // boot scene stays active.
  rt::Scene* prev = w.ActiveScene();
  rt::Scene* boot = w.CreateScene("__boot_data__");
  w.SetActiveScene(boot);
  rt::SceneLoader::InstantiatePrefab("DataDictionary");
  if (prev) w.SetActiveScene(prev);
}

std::vector<Problem> CheckScene(const std::string& name) {
  std::string file = "scenes/" + name + ".json";
  std::vector<Problem> out;
  // Must come before the loader's check, which would otherwise meet goods names with no catalogue
  // loaded.
  EnsureBootData();
  AddLoaderErrors(out, file, rt::SceneLoader::Check(name), false);
  auto text = rt::assets::Read(file);
  // With exceptions off, broken text parses to a discarded value, which fails the is_object test
  // below.
  Json j = text ? Json::parse(*text, nullptr, false) : Json();
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) return out;  // reported by the loader
  Guarded(out, file, [&] { return Run(j, file, true, nullptr); });
  return out;
}

std::vector<Problem> CheckPrefab(const std::string& name) {
  std::string file = "prefabs/" + name + ".json";
  std::vector<Problem> out;
  auto text = rt::assets::Read(file);
  Json pj = text ? Json::parse(*text, nullptr, false) : Json();
  if (!pj.is_object()) {
    out.push_back({file, "", text ? "not a JSON object" : "not found"});
    return out;
  }
  // Placed in a room, as rooms' maps place them (".." is the room).
  Json scene = {{"format", 1},
                {"objects", Json::array({{{"name", "Room"}, {"children", Json::array({{{"prefab", name}}})}}})}};
  // The loader's own check of the prefab, placed alone in a scratch scene.
  {
    rt::World& w = rt::World::Get();
    std::string error;
    // The file name is passed along so that the loader's errors can name the prefab rather than
    // the scratch scene.
    rt::Scene* s = rt::SceneLoader::LoadFromText("__stagecheck_" + name, scene.dump(), file, rt::LoadMode::Additive,
                                                 &error);
    if (!s) {
      std::vector<std::string> lines;
      size_t from = 0;
      // Splits the error text into one problem per line; the last line may lack a newline, and
      // then from jumps to the end to stop the loop.
      while (from < error.size()) {
        size_t nl = error.find('\n', from);
        lines.push_back(error.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        from = nl == std::string::npos ? error.size() : nl + 1;
      }
      AddLoaderErrors(out, file, lines, true);
    } else {
      // Unloaded at once, so that scratch scenes do not pile up in the world over a full run.
      w.UnloadScene(s);
    }
  }
  // Run expands the wrapper scene, while the prefab's own JSON goes along for its "params" and
  // "contents".
  Guarded(out, file, [&] { return Run(scene, file, false, &pj); });
  return out;
}

std::vector<Problem> CheckAll() {
  std::vector<Problem> out;
  auto stem = [](const std::string& p) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // name. "scenes/StageSample.json" becomes "StageSample".
    std::string n = p.substr(p.find_last_of('/') + 1);
    return n.substr(0, n.find('.'));
  };
  for (const auto& p : rt::assets::List("scenes", ".json")) {
    auto r = CheckScene(stem(p));
    out.insert(out.end(), r.begin(), r.end());
  }
  for (const auto& p : rt::assets::List("prefabs", ".json")) {
    auto r = CheckPrefab(stem(p));
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

}  // namespace stagecheck
