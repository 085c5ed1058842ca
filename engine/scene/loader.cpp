/*
 * Turns scene and prefab JSON into live objects and copies live subtrees. Text is parsed and
 * checked, Builder creates objects, components and fields while a LoadContext gathers errors and
 * postponed references, and ResolveAll then runs those references. Only when no error was gathered
 * are the objects woken, so their hooks start with references filled in. Scenes are built in a
 * staging scene that replaces or joins the others in Commit, either within one call or spread over
 * several StepPending calls. Instantiate follows the same order for copies: build, point
 * references at the copies, wake.
 */
#include "engine/scene/loader.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <unordered_map>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/tiled_map.h"

namespace rt {

std::string LineColumn(const std::string& text, size_t byteOffset) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byteOffset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Returns false with a message in error and out reset to null; exceptions from the parser do not
// reach the caller. The catch order matters: parse_error derives from Json::exception, which
// derives from std::exception, so the narrower types must come first.
bool ParseAssetJson(const std::string& text, Json& out, std::string& error) {
  struct TooDeep {};
  try {
    out = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
      // Throwing is how the callback stops the parse; returning false would merely discard the
      // value and carry on.
      if (depth > kMaxJsonDepth) throw TooDeep{};
      return true;
    });
    return true;
  } catch (const TooDeep&) {
    error = "JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1 and LineColumn takes an offset from 0: byte 5 on the first
    // line becomes offset 4, shown as column 5.
    error = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + e.what();
  } catch (const Json::exception& e) {
    // A number too large for a double: the message quotes it, so find its place.
    std::string what = e.what();
    size_t q = what.find('\'');
    size_t q2 = q == std::string::npos ? q : what.find('\'', q + 1);
    // Searches the text for the quoted part of the message, so the place given is its first
    // occurrence. Without a pair of quotes, at stays npos and the message goes out without a
    // position.
    size_t at = q2 == std::string::npos ? std::string::npos : text.find(what.substr(q + 1, q2 - q - 1));
    error = (at == std::string::npos ? std::string() : LineColumn(text, at) + ": ") + what;
  } catch (const std::exception& e) {
    error = e.what();
  }
  out = Json();
  return false;
}

// State of one load, shared by Builder and the FieldCtx objects that point to it. Errors are
// gathered instead of stopping the build, so one attempt can report many. It must outlive the
// deferred functions, which ResolveAll runs and clears.
class LoadContext {
 public:
  std::string file;
  Scene* scene = nullptr;
  std::vector<std::string> errors;
  std::vector<std::pair<FieldCtx, std::function<bool(std::string&)>>> deferred;
  std::unordered_map<const GameObject*, GameObject*> prefabRoot;  // object -> its instance root
  std::vector<GameObject*> built;                                 // roots made by this load
  int prefabDepth = 0;
  std::vector<std::string> prefabStack;  // prefabs being built, outermost first
  int objectDepth = 0;
  size_t objects = 0;  // objects made by this load

  void Error(const std::string& where, const std::string& msg) { errors.push_back(where + ": " + msg); }
};

// The message goes to one place: the sink if there is one, joined with "; ", else the load's error
// list, which makes the load fail, else the log.
void FieldCtx::Error(const std::string& msg) {
  ok = false;
  if (sink) {
    if (!sink->empty()) *sink += "; ";
    *sink += msg;
  } else if (load) load->Error(where, msg);
  else LogError("{}: {}", where, msg);
}

void FieldCtx::Defer(std::function<bool(std::string& err)> fn) {
  if (load) {
    // Stores a copy of this context, because callers such as ApplyTransform change where as they
    // go on. The function waits for ResolveAll, when objects later in the file exist too.
    load->deferred.push_back({*this, std::move(fn)});
  } else {
    std::string err;
    if (!fn(err)) Error(err);
  }
}

// Resolves by prefix: "./" and "../" start at self, "~" at the root of the prefab instance, and
// the rest are paths from a scene root. Returns null when nothing matches.
GameObject* FieldCtx::ResolvePath(const std::string& path) const {
  if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "." || path == "..")
    return self ? self->Find(path) : nullptr;
  if (path.rfind("~/", 0) == 0 || path == "~") {
    GameObject* root = nullptr;
    if (load && self) {
      // Climbing from self meets the innermost instance first, so "~" inside a nested prefab means
      // that prefab and not the one around it. If no instance is found, the topmost parent serves
      // as the root.
      for (const GameObject* g = self; g && !root; g = g->Parent()) {
        auto it = load->prefabRoot.find(g);
        if (it != load->prefabRoot.end()) root = it->second;
      }
    }
    if (!root && self) {
      root = self;
      while (root->Parent()) root = root->Parent();
    }
    if (!root) return nullptr;
    // "~" and "~/" are at most 2 characters long and mean the root itself; "~/Door" looks up
    // "Door" below it.
    return path.size() <= 2 ? root : root->Find(path.substr(2));
  }
  // A leading slash is optional: "/Room/Door" and "Room/Door" are the same path. The load's own
  // scene is searched before the world, so a scene being loaded finds its own objects ahead of
  // equal paths elsewhere.
  std::string p = path[0] == '/' ? path.substr(1) : path;
  if (load && load->scene)
    if (GameObject* g = load->scene->Find(p)) return g;
  // Built but not yet attached roots of this load (additive builds).
  if (load)
    for (GameObject* r : load->built) {
      // "Room/Door" splits into the root name "Room" and the rest "Door". If a root has the right
      // name but lacks the rest, the search goes on, since root names may repeat.
      size_t slash = p.find('/');
      if (r->Name() == p.substr(0, slash)) {
        GameObject* g = slash == std::string::npos ? r : r->Find(p.substr(slash + 1));
        if (g) return g;
      }
    }
  return World::Get().FindByPath(p);
}

// Takes the first hit in scene order. With activeOnly, an inactive hit moves the search on to the
// next scene.
GameObject* World::FindByPath(std::string_view path, bool activeOnly) const {
  for (Scene* s : LoadedScenes()) {
    if (GameObject* g = s->Find(path))
      if (!activeOnly || g->ActiveInHierarchy()) return g;
  }
  return nullptr;
}

namespace {

// Creates objects from JSON without waking them. Its methods report problems to ctx and mostly
// carry on with the next entry; the callers decide through ResolveAll whether the result is kept.
struct Builder {
  LoadContext& ctx;

  std::optional<Json> LoadPrefabJson(const std::string& name, const std::string& where) {
    std::string file = "prefabs/" + name + ".json";
    auto text = assets::Read(file);
    if (!text) {
      ctx.Error(where, "prefab '" + name + "' not found (" + file + ")");
      return std::nullopt;
    }
    Json j;
    std::string err;
    if (!ParseAssetJson(*text, j, err)) {
      ctx.Error(file, err + " (used at " + where + ")");
      return std::nullopt;
    }
    if (!j.is_object()) {
      ctx.Error(file, "a prefab file holds one object (used at " + where + ")");
      return std::nullopt;
    }
    // What rooms' maps read (parameter names, where nested things go), not the object.
    j.erase("params");
    // Left in, both keys would be reported as unknown when BuildObject checks the prefab's object.
    j.erase("contents");
    return j;
  }

  // Touches just the keys that are present, so it serves both for new objects and for overrides on
  // a prefab instance, where missing keys keep the prefab's values.
  void ApplyTransform(GameObject* go, const Json& j, const std::string& where) {
    FieldCtx fc{&ctx, go, where, true};
    if (auto it = j.find("position"); it != j.end()) {
      Vec3 v;
      fc.where = where + ".position";
      if (FieldIO<Vec3>::Read(v, *it, fc)) go->transform.SetLocalPosition(v);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      fc.where = where + ".rotation";
      float z = 0;
      // A single number turns in the plane: 90 becomes {0, 0, 90}. Otherwise a full vector is
      // read.
      if (it->is_number()) {
        if (FieldIO<float>::Read(z, *it, fc)) go->transform.SetLocalEulerAngles({0, 0, z});
      } else {
        Vec3 v;
        if (FieldIO<Vec3>::Read(v, *it, fc)) go->transform.SetLocalEulerAngles(v);
      }
    }
    if (auto it = j.find("scale"); it != j.end()) {
      fc.where = where + ".scale";
      float s = 1;
      if (it->is_number()) {
        if (FieldIO<float>::Read(s, *it, fc)) go->transform.SetLocalScale({s, s, s});
      } else {
        // The list may hold 2 or 3 numbers, and z stays 1 when left out: [2, 3] gives {2, 3, 1}. A
        // single number scales all three axes.
        float f[3] = {1, 1, 1};
        if (ReadFloats(*it, f, 2, 3, fc)) go->transform.SetLocalScale({f[0], f[1], f[2]});
      }
    }
    if (auto it = j.find("active"); it != j.end()) {
      // Set raw, without hooks: the tree is still being built and gets its hooks from
      // ActivateTree.
      if (it->is_boolean()) go->SetActiveSelfRaw(it->get<bool>());
      else ctx.Error(where + ".active", "expected true or false");
    }
    if (auto it = j.find("layer"); it != j.end()) {
      // A layer is given by name or as a whole number from 0 to 31.
      if (it->is_string()) {
        int l = Layers::Index(it->get<std::string>());
        if (l < 0) ctx.Error(where + ".layer", "unknown layer '" + it->get<std::string>() + "'");
        else go->SetLayer(l);
      } else if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) {
        go->SetLayer(static_cast<int>(it->get<int64_t>()));
      } else {
        ctx.Error(where + ".layer", "expected a layer name");
      }
    }
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) go->SetTag(it->get<std::string>());
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string()) go->SetName(it->get<std::string>());
      else ctx.Error(where + ".name", "expected a string");
    }
  }

  // A bad entry is reported and skipped, and the rest of the list is still added.
  void AddComponents(GameObject* go, const Json& list, const std::string& where) {
    if (!list.is_array()) {
      ctx.Error(where + ".components", "expected a list");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& cj = list[i];
      std::string cw = where + ".components[" + std::to_string(i) + "]";
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        ctx.Error(cw, "a component needs a \"type\"");
        continue;
      }
      std::string type = cj["type"].get<std::string>();
      const TypeInfo* t = TypeRegistry::Get().Find(type);
      if (!t || !t->create) {
        ctx.Error(cw, "unknown component type '" + type + "'");
        continue;
      }
      Component* c = go->AddComponentUnique(t->create());
      FieldCtx fc{&ctx, go, where + ": " + type, true};
      // Works on a copy, because "enabled" belongs to every component and is taken out before the
      // type's own fields are read.
      Json fields = cj;
      if (auto en = fields.find("enabled"); en != fields.end()) {
        if (en->is_boolean()) c->SetEnabled(en->get<bool>());
        else ctx.Error(cw + ".enabled", "expected true or false");
        fields.erase(en);
      }
      ReadFields(*t, t->cast(c), fields, fc, "type");
    }
  }

  // Applies "set" overrides of a prefab instance.
  void ApplyOverrides(GameObject* root, const Json& set, const std::string& where) {
    if (!set.is_object()) {
      ctx.Error(where + ".set", "expected an object of path -> overrides");
      return;
    }
    for (auto it = set.begin(); it != set.end(); ++it) {
      std::string ow = where + ".set[" + it.key() + "]";
      // An empty key addresses the instance's root, other keys a path below it.
      GameObject* target = it.key().empty() ? root : root->Find(it.key());
      if (!target) {
        ctx.Error(ow, "the prefab has no object '" + it.key() + "'");
        continue;
      }
      const Json& o = it.value();
      if (!o.is_object()) {
        ctx.Error(ow, "expected an object");
        continue;
      }
      for (auto k = o.begin(); k != o.end(); ++k) {
        static const char* known[] = {"position", "rotation", "scale", "active", "layer", "tag", "name",
                                      "components", "addComponents"};
        // Keys that start with '_' are accepted and otherwise ignored, so files can carry notes;
        // the checks in BuildObject do the same.
        bool ok = k.key()[0] == '_';
        for (auto* n : known) ok = ok || k.key() == n;
        if (!ok) ctx.Error(ow, "unknown key '" + k.key() + "'");
      }
      ApplyTransform(target, o, ow);
      if (auto c = o.find("components"); c != o.end()) {
        if (!c->is_object()) {
          ctx.Error(ow + ".components", "expected an object of type -> fields");
        } else {
          for (auto ct = c->begin(); ct != c->end(); ++ct) {
            // Here components are keyed by type name, and a type missing on the target is an
            // error; new ones go through "addComponents".
            Component* comp = FindComponentByType(target, ct.key());
            if (!comp) {
              ctx.Error(ow + ".components", "the object has no component " + ct.key());
              continue;
            }
            const TypeInfo* t = TypeRegistry::Get().Of(comp);
            FieldCtx fc{&ctx, target, ow + ": " + ct.key(), true};
            if (!ct.value().is_object()) {
              fc.Error("expected an object of fields");
              continue;
            }
            Json fields = ct.value();
            if (auto en = fields.find("enabled"); en != fields.end()) {
              if (en->is_boolean()) comp->SetEnabled(en->get<bool>());
              else fc.Error("\"enabled\" expects true or false");
              fields.erase(en);
            }
            ReadFields(*t, t->cast(comp), fields, fc);
          }
        }
      }
      if (auto c = o.find("addComponents"); c != o.end()) AddComponents(target, *c, ow);
    }
  }

  // Applies the limits, then hands over to BuildObject. A prefab's root is built by BuildObject
  // directly, so a chain of prefabs does not add to objectDepth and has its own limit there.
  GameObject* Build(const Json& j, GameObject* parent, const std::string& parentWhere) {
    if (!j.is_object()) {
      ctx.Error(ctx.file + ": " + parentWhere, "an object entry must be a JSON object");
      return nullptr;
    }
    if (ctx.objectDepth >= kMaxObjectDepth) {
      ctx.Error(ctx.file + ": " + parentWhere, "objects nest deeper than " + std::to_string(kMaxObjectDepth));
      return nullptr;
    }
    if (ctx.objects >= kMaxObjectsPerLoad) {
      // Said once; the rest of the file is not built.
      if (ctx.objects == kMaxObjectsPerLoad)
        ctx.Error(ctx.file + ": " + parentWhere,
                  "more than " + std::to_string(kMaxObjectsPerLoad) + " objects in one load (prefabs that repeat?)");
      // Moves the count past the limit, so later calls still return early but no longer equal it
      // and stay silent.
      ctx.objects = kMaxObjectsPerLoad + 1;
      return nullptr;
    }
    ++ctx.objectDepth;
    GameObject* made = BuildObject(j, parent, parentWhere);
    --ctx.objectDepth;
    return made;
  }

  // A plain entry creates its object here. A prefab entry builds the prefab's file in the same
  // place first, then lays its own values over the result, so the instance's values win. Returns
  // null if the prefab cannot be built; errors inside a usable object leave it standing and are
  // caught by ResolveAll.
  GameObject* BuildObject(const Json& j, GameObject* parent, const std::string& parentWhere) {
    std::string name = j.value("name", std::string());
    GameObject* go = nullptr;
    std::string where;
    if (j.contains("prefab")) {
      if (!j["prefab"].is_string()) {
        ctx.Error(ctx.file + ": " + parentWhere, "\"prefab\" must be a name");
        return nullptr;
      }
      std::string pname = j["prefab"].get<std::string>();
      where = parentWhere.empty() ? (name.empty() ? pname : name) : parentWhere + "/" + (name.empty() ? pname : name);
      // Finds a prefab that is still being built further out. With a and b on the stack, meeting a
      // again reports the chain "a > b > a" and stops the endless recursion.
      for (const std::string& outer : ctx.prefabStack)
        if (outer == pname) {
          std::string chain;
          for (const std::string& p : ctx.prefabStack) chain += p + " > ";
          ctx.Error(ctx.file + ": " + where, "prefab '" + pname + "' contains itself (" + chain + pname + ")");
          return nullptr;
        }
      // Sixteen levels are allowed; the seventeenth is refused.
      if (ctx.prefabDepth + 1 > 16) {
        ctx.Error(ctx.file + ": " + where, "prefabs nest deeper than 16");
        return nullptr;
      }
      auto pj = LoadPrefabJson(pname, ctx.file + ": " + where);
      if (!pj) return nullptr;
      // Inside the prefab, messages name the prefab's file and where it is used.
      const std::string outerFile = ctx.file;
      // A door used in a hall scene reads like "prefabs/door.json (in scenes/hall.json:
      // Room/Door1)". It is put back below before the result is tested, so a failed prefab leaves
      // the outer name in place.
      ctx.file = "prefabs/" + pname + ".json (in " + outerFile + ": " + where + ")";
      ++ctx.prefabDepth;
      ctx.prefabStack.push_back(pname);
      go = BuildObject(*pj, parent, parentWhere);
      // Popped before this entry's "into" and "children" are built: these are placed in the
      // instance from outside, so they may use the same prefab again without counting as a loop.
      ctx.prefabStack.pop_back();
      --ctx.prefabDepth;
      ctx.file = outerFile;
      if (!go) return nullptr;
      // Entered after the prefab's contents are built, which is early enough for "~" paths because
      // references wait for ResolveAll.
      ctx.prefabRoot[go] = go;
      for (auto k = j.begin(); k != j.end(); ++k) {
        static const char* known[] = {"prefab", "name", "position", "rotation", "scale", "active",
                                      "layer", "tag", "set", "children", "components", "into"};
        bool ok = k.key()[0] == '_';
        for (auto* n : known) ok = ok || k.key() == n;
        if (!ok) ctx.Error(ctx.file + ": " + where, "unknown key '" + k.key() + "'");
      }
      ApplyTransform(go, j, ctx.file + ": " + where);
      if (auto s = j.find("set"); s != j.end()) ApplyOverrides(go, *s, ctx.file + ": " + where);
      if (auto c = j.find("components"); c != j.end()) AddComponents(go, *c, ctx.file + ": " + where);
      // "into": {"Open": [children]}: extra children of an object inside the instance.
      if (auto in = j.find("into"); in != j.end() && in->is_object()) {
        for (auto it = in->begin(); it != in->end(); ++it) {
          // Looked up after "set" was applied, so an object renamed there is found under its new
          // name.
          GameObject* slot = go->Find(it.key());
          if (!slot || !it.value().is_array()) {
            ctx.Error(ctx.file + ": " + where + ".into", "the prefab has no object '" + it.key() + "'");
            continue;
          }
          for (auto& c : it.value()) Build(c, slot, where + "/" + it.key());
        }
      }
    } else {
      if (name.empty()) {
        ctx.Error(ctx.file + ": " + (parentWhere.empty() ? "<root>" : parentWhere), "an object needs a \"name\"");
        name = "?";
      }
      where = parentWhere.empty() ? name : parentWhere + "/" + name;
      for (auto k = j.begin(); k != j.end(); ++k) {
        static const char* known[] = {"name", "position", "rotation", "scale", "active", "layer",
                                      "tag", "components", "children", "map"};
        bool ok = k.key()[0] == '_';
        for (auto* n : known) ok = ok || k.key() == n;
        if (!ok) ctx.Error(ctx.file + ": " + where, "unknown key '" + k.key() + "'");
      }
      ++ctx.objects;
      // The scene is passed for roots alone, as children take theirs from their root. Counting
      // happens here, so a prefab instance counts once for its root and not again for the entry
      // that names it.
      go = World::Get().CreateObjectInactiveHooks(name, parent, parent ? nullptr : ctx.scene);
      if (!parent) ctx.built.push_back(go);
      ApplyTransform(go, j, ctx.file + ": " + where);
      if (auto c = j.find("components"); c != j.end()) AddComponents(go, *c, ctx.file + ": " + where);
      if (auto m = j.find("map"); m != j.end()) {  // the room's layout, drawn in Tiled
        // A value that is not a string gives an empty result, so both loops below do nothing and
        // the one error stands.
        TiledMapResult r = m->is_string() ? TiledMapObjects(m->get<std::string>(), where) : TiledMapResult{};
        if (!m->is_string()) ctx.Error(ctx.file + ": " + where + ".map", "expected a map path (\"maps/room.tmj\")");
        for (auto& e : r.errors) ctx.Error(ctx.file + ": " + where, e);
        // Entries from the map are built like listed children, under the same limits, and come
        // before those in "children".
        for (auto& c : r.objects) Build(c, go, where);
      }
    }
    // Shared by both kinds of entry: for a prefab instance these children come after the prefab's
    // own.
    if (auto ch = j.find("children"); ch != j.end()) {
      if (!ch->is_array()) ctx.Error(ctx.file + ": " + where, "\"children\" must be a list");
      else
        for (auto& c : *ch) Build(c, go, where);
    }
    return go;
  }
};

// Returns true only if the whole load, building included, gathered no errors. Functions run in the
// order queued: an override is read after the prefab's own fields, so a reference it defers is
// applied last and wins.
bool ResolveAll(LoadContext& ctx) {
  for (auto& [fc, fn] : ctx.deferred) {
    std::string err;
    if (!fn(err)) ctx.errors.push_back(err.empty() ? fc.where + ": bad reference" : err);
  }
  ctx.deferred.clear();
  return ctx.errors.empty();
}

// Shows the first 20 errors, one per line: 23 errors give 20 lines and "(3 more)".
std::string JoinErrors(const std::vector<std::string>& errs) {
  std::string s;
  for (size_t i = 0; i < errs.size() && i < 20; ++i) s += (i ? "\n" : "") + errs[i];
  if (errs.size() > 20) s += "\n(" + std::to_string(errs.size() - 20) + " more)";
  return s;
}

// What an asynchronous load keeps from one step to the next, such as the parsed JSON and the scene
// under construction.
struct AsyncState {
  std::string text;
  Json json;
  std::unique_ptr<LoadContext> ctx;
  Scene* staging = nullptr;
};

// Loads wait here in the order requested, and StepPending works on the front one alone.
std::deque<std::shared_ptr<SceneLoadOp>>& Pending() {
  static std::deque<std::shared_ptr<SceneLoadOp>> p;
  return p;
}

void EnsureSystem() {
  static World* registered = nullptr;
  // Registers once for a given World; a second registration would step the queue twice a frame.
  if (registered == &World::Get()) return;
  registered = &World::Get();
  World::Get().AddSystem(FramePhase::EndFrame, [] { SceneLoader::StepPending(); }, 100);
}

// Checks the outer shape, on which BuildScene relies. "format" may be left out, but if present it
// must be the whole number 1.
bool ParseScene(const std::string& text, const std::string& file, Json& out, std::string& err) {
  if (!ParseAssetJson(text, out, err)) {
    err = file + ": " + err;
    return false;
  }
  if (!out.is_object() || !out.contains("objects") || !out["objects"].is_array()) {
    err = file + ": a scene file is {\"objects\": [...]}";
    return false;
  }
  if (out.contains("format") && (!out["format"].is_number_integer() || out["format"] != 1)) {
    err = file + ": unsupported scene format " + out["format"].dump();
    return false;
  }
  return true;
}

// Builds into a staging scene (not yet visible to lookups by other code).
bool BuildScene(const Json& j, LoadContext& ctx) {
  Builder b{ctx};
  // Reading a missing key of a const Json with [] is undefined, so j must have passed ParseScene.
  for (auto& o : j["objects"]) b.Build(o, nullptr, "");
  return ResolveAll(ctx);
}

// Makes a finished scene live. The order counts: in Single mode the other scenes are unloaded
// first, except kept ones, then the new scene becomes active, and last its objects wake, so their
// hooks already see it as the active scene.
void Commit(Scene* staging, LoadMode mode) {
  World& w = World::Get();
  if (mode == LoadMode::Single) {
    for (Scene* s : w.LoadedScenes())
      if (s != staging && !s->IsKept()) w.UnloadScene(s);
  }
  if (mode == LoadMode::Single || !w.ActiveScene()) w.SetActiveScene(staging);
  // Loops over a copy of the roots, because hooks run by ActivateTree may add or remove roots.
  for (GameObject* r : std::vector<GameObject*>(staging->Roots())) w.ActivateTree(r);
}

}  // namespace

bool SceneLoader::IsSceneInBuild(const std::string& name) {
  return !name.empty() && assets::Exists("scenes/" + name + ".json");
}

// All or nothing: other scenes are unloaded only in Commit, after an error-free build, so a
// refused file leaves them loaded. Returns null on refusal, with the reason in the log and in
// error if given.
Scene* SceneLoader::LoadFromText(const std::string& sceneName, const std::string& text, const std::string& file,
                                 LoadMode mode, std::string* error) {
  Json j;
  std::string err;
  if (!ParseScene(text, file, j, err)) {
    LogError("scene refused: {}", err);
    if (error) *error = err;
    return nullptr;
  }
  World& w = World::Get();
  Scene* prevActive = w.ActiveScene();
  Scene* staging = w.CreateScene(sceneName);
  // Keeps the previous scene active during the build; the staging scene takes that role only if
  // there was none.
  w.SetActiveScene(prevActive ? prevActive : staging);
  LoadContext ctx;
  ctx.file = file;
  ctx.scene = staging;
  if (!BuildScene(j, ctx)) {
    err = JoinErrors(ctx.errors);
    LogError("scene refused: {}", err);
    if (error) *error = err;
    w.UnloadScene(staging);
    w.SetActiveScene(prevActive);
    return nullptr;
  }
  Commit(staging, mode);
  return staging;
}

Scene* SceneLoader::LoadNow(const std::string& name, LoadMode mode, std::string* error) {
  std::string file = "scenes/" + name + ".json";
  auto text = assets::Read(file);
  if (!text) {
    std::string err = file + ": scene not found";
    LogError("{}", err);
    if (error) *error = err;
    return nullptr;
  }
  return LoadFromText(name, *text, file, mode, error);
}

// Builds the scene for real and then throws it away, so bad references and components show up as
// well as bad JSON. The objects are not woken, as Commit is not called. Returns the full list,
// empty when the scene can load.
std::vector<std::string> SceneLoader::Check(const std::string& name) {
  std::string file = "scenes/" + name + ".json";
  auto text = assets::Read(file);
  if (!text) return {file + ": scene not found"};
  Json j;
  std::string err;
  if (!ParseScene(*text, file, j, err)) return {err};
  World& w = World::Get();
  Scene* prevActive = w.ActiveScene();
  Scene* staging = w.CreateScene("__check__" + name);
  w.SetActiveScene(prevActive ? prevActive : staging);
  LoadContext ctx;
  ctx.file = file;
  ctx.scene = staging;
  BuildScene(j, ctx);
  auto errors = ctx.errors;
  w.UnloadScene(staging);
  w.SetActiveScene(prevActive);
  return errors;
}

// Only queues the request: even a missing file is reported later, through the returned operation.
std::shared_ptr<SceneLoadOp> SceneLoader::LoadAsync(const std::string& name, LoadMode mode) {
  EnsureSystem();
  auto op = std::make_shared<SceneLoadOp>();
  op->name = name;
  op->mode = mode;
  op->state = std::make_shared<AsyncState>();
  Pending().push_back(op);
  return op;
}

bool SceneLoader::AnyPending() { return !Pending().empty(); }

// Advances the front load by one stage per call, so a successful load takes three calls and later
// requests wait until it is done or has failed.
void SceneLoader::StepPending() {
  if (Pending().empty()) return;
  // A copy of the shared pointer, so the operation outlives its removal from the queue.
  auto op = Pending().front();
  auto* st = static_cast<AsyncState*>(op->state.get());
  World& w = World::Get();
  auto fail = [&](const std::string& err) {
    LogError("scene refused: {}", err);
    op->failed = true;
    op->error = err;
    // A failed load also counts as done, so code waiting on isDone does not wait forever; failed
    // tells the two apart.
    op->isDone = true;
    op->progress = 1;
    op->state.reset();
    Pending().pop_front();
  };
  std::string file = "scenes/" + op->name + ".json";
  switch (op->stage) {
    case 0: {  // read and parse
      auto text = assets::Read(file);
      if (!text) return fail(file + ": scene not found");
      std::string err;
      if (!ParseScene(*text, file, st->json, err)) return fail(err);
      op->stage = 1;
      op->progress = 0.3f;
      return;
    }
    case 1: {  // build objects, fill fields, resolve references
      Scene* prevActive = w.ActiveScene();
      st->staging = w.CreateScene(op->name);
      w.SetActiveScene(prevActive ? prevActive : st->staging);
      st->ctx = std::make_unique<LoadContext>();
      st->ctx->file = file;
      st->ctx->scene = st->staging;
      if (!BuildScene(st->json, *st->ctx)) {
        std::string err = JoinErrors(st->ctx->errors);
        w.UnloadScene(st->staging);
        w.SetActiveScene(prevActive);
        return fail(err);
      }
      op->stage = 2;
      op->progress = 0.9f;
      return;
    }
    default: {  // swap scenes and wake the new objects
      // Hooks run in here while the operation still reads as not done. A load they request joins
      // the back of the queue, so pop_front below still removes this one.
      Commit(st->staging, op->mode);
      op->scene = st->staging;
      op->progress = 1;
      op->isDone = true;
      // Frees the state that st points to, so the scene pointer has to be taken before this.
      op->state.reset();
      Pending().pop_front();
      return;
    }
  }
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& name, GameObject* parent, std::string* error) {
  World& w = World::Get();
  LoadContext ctx;
  ctx.file = "prefabs/" + name + ".json";
  // With a parent the instance belongs to the parent's scene; otherwise it goes to the active
  // scene, created here if there is none.
  ctx.scene = parent ? nullptr : (w.ActiveScene() ? w.ActiveScene() : w.CreateScene("Untitled"));
  Builder b{ctx};
  // Makes the object {"prefab": name}, so the call takes the same path and checks as a prefab
  // entry in a scene file.
  Json j = {{"prefab", name}};
  GameObject* go = b.Build(j, parent, "");
  // Resolving comes before waking, so an instance with a bad reference is removed below without
  // being activated.
  if (go && ResolveAll(ctx)) {
    w.ActivateTree(go);
    return go;
  }
  if (ctx.errors.empty()) ctx.errors.push_back(ctx.file + ": prefab could not be built");
  std::string err = JoinErrors(ctx.errors);
  LogError("prefab refused: {}", err);
  if (error) *error = err;
  if (go) {
    Destroy(go);
    w.FlushDestroyed();
  }
  return nullptr;
}

// ---------- Instantiate (copy of a live subtree) ----------

namespace {
// Copies one object and, by recursion, its children, skipping what is being destroyed. Each
// original and its copy go into table, and the new components into made, for the remapping in
// Instantiate.
GameObject* CloneTree(GameObject* src, GameObject* parent, Scene* scene, RemapTable& table,
                      std::vector<std::pair<Component*, const TypeInfo*>>& made) {
  World& w = World::Get();
  GameObject* dst = w.CreateObjectInactiveHooks(src->Name(), parent, scene);
  table.map[src] = dst;
  dst->SetLayer(src->Layer());
  dst->SetTag(src->Tag());
  dst->transform.SetLocalPosition(src->transform.LocalPosition());
  dst->transform.SetLocalEulerAngles(src->transform.LocalEulerAngles());
  dst->transform.SetLocalScale(src->transform.LocalScale());
  for (auto& c : src->Components()) {
    if (c->IsDestroying()) continue;
    const TypeInfo* t = TypeRegistry::Get().Of(c.get());
    if (!t || !t->create) {
      LogWarning("Instantiate: component of unregistered type on '{}' not copied", src->Path());
      continue;
    }
    Component* n = dst->AddComponentUnique(t->create());
    // Copied references still point at the originals until Instantiate remaps them.
    for (auto& f : t->fields) f.copy(t->cast(n), t->cast(c.get()));
    n->SetEnabled(c->Enabled());
    table.map[c.get()] = n;
    made.push_back({n, t});
  }
  for (GameObject* ch : src->Children())
    if (!ch->IsDestroying()) CloneTree(ch, dst, nullptr, table, made);
  return dst;
}
}  // namespace

GameObject* Instantiate(GameObject* original, GameObject* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  World& w = World::Get();
  RemapTable table;
  std::vector<std::pair<Component*, const TypeInfo*>> made;
  // A copy without a parent goes to the original's scene, unless that is the kept one or there is
  // none; then it goes to the active scene.
  Scene* scene = parent ? nullptr : (original->GetScene() && !original->GetScene()->IsKept() ? original->GetScene()
                                                                                              : w.ActiveScene());
  GameObject* copy = CloneTree(original, parent, scene, table, made);
  // Self-active state is set after building so no hooks ran half-way.
  copy->SetActiveSelfRaw(original->ActiveSelf());
  std::function<void(GameObject*, GameObject*)> actives = [&](GameObject* s, GameObject* d) {
    for (int i = 0; i < s->ChildCount() && i < d->ChildCount(); ++i) {
      d->Child(i)->SetActiveSelfRaw(s->Child(i)->ActiveSelf());
      actives(s->Child(i), d->Child(i));
    }
  };
  actives(original, copy);
  // A separate pass after the whole tree is copied, because a field may refer to an object cloned
  // later than its own component.
  for (auto& [c, t] : made)
    for (auto& f : t->fields) f.remap(t->cast(c), table);
  // CloneTree copied the local values, so without this the copy sits at the same offset from its
  // new parent. This restores the world position only; rotation and scale stay local.
  if (worldPositionStays && parent) copy->transform.SetPosition(original->transform.Position());
  w.ActivateTree(copy);
  return copy;
}

}  // namespace rt
