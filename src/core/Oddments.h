/*
 * Plain data: nothing here looks the parts up or checks them, so a reference stays empty until
 * scene data or other code assigns it.
 */
#pragma once
// Cached references to one object's parts (no behaviour).
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class Oddments : public rt::Component {
  RT_COMPONENT(Oddments)
 public:
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Ref<rt::Collider2D> myCol;
  rt::Ref<rt::Animator> myAnim;
};
