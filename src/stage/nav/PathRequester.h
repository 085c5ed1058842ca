#pragma once
// Per-agent path requester on a scene object: wraps the facility's seeker.
#include <memory>

#include "engine/nav/seeker.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PathRequester : public rt::Component {
  RT_COMPONENT(PathRequester)
 public:
  PathRequester();
  rt::Seeker& Get() { return *seeker_; }

 private:
  std::unique_ptr<rt::Seeker> seeker_;
};
