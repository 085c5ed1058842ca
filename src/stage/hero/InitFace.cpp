/*
 * Reads a stage-start reference from scene data in two steps: the text is checked and split at
 * once, and the object is looked up later in a deferred callback.
 */
#include "stage/hero/InitFace.h"

#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"

bool rt::FieldIO<InitFaceRef>::Read(InitFaceRef& v, const rt::Json& j, rt::FieldCtx& ctx) {
  v.component = nullptr;
  // Null and an empty string are valid and leave the reference empty.
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
  if (!j.is_string()) {
    ctx.Error("expected an object path, found " + rt::JsonTypeName(j));
    return false;
  }
  std::string text = j.get<std::string>();
  std::string path = text, typeName;
  // The last colon splits the text, so "Room1/Key:EventActionGetItem" gives the path "Room1/Key"
  // and the type after it.
  if (auto colon = text.rfind(':'); colon != std::string::npos) {
    path = text.substr(0, colon);
    typeName = text.substr(colon + 1);
  }
  // This address is written to when the callback runs, so the value must not move before then.
  rt::Ref<rt::Component>* slot = &v.component;
  rt::FieldCtx copy = ctx;
  ctx.Defer([slot, path, typeName, copy](std::string& err) {
    rt::GameObject* go = copy.ResolvePath(path);
    if (!go) {
      err = copy.where + ": no object at '" + path + "'";
      return false;
    }
    for (auto& c : go->Components()) {
      if (!dynamic_cast<InitFace*>(c.get())) continue;
      if (!typeName.empty()) {
        const rt::TypeInfo* info = rt::TypeRegistry::Get().Of(c.get());
        // A component of another type is passed over, and the search goes on.
        if (!info || !info->IsA(typeName)) continue;
      }
      *slot = c.get();
      return true;
    }
    err = copy.where + ": object '" + path + "' has no stage-start component" +
          (typeName.empty() ? std::string() : " of type " + typeName);
    return false;
  });
  return true;
}
