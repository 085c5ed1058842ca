#pragma once
// A bomb the hero can carry: fire lights its fuse, the fuse burns on through
// room changes (at half speed while a room change holds the time lock) and
// reloads, and at its end the bomb goes off, a fresh bomb stands where the
// first one was placed and the hero dies if he is too close.
#include <string>
#include <vector>

#include "core/BoolStageIdSaver.h"
#include "core/FloatStageIdSaver.h"
#include "core/IdObject.h"
#include "core/Vector3StageIdSaver.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
class BuildObject;
class EventActionGetBuildItem;
class MakeBombFire;
class ParticlePool;

class TimerBomb : public IdObject {
  RT_COMPONENT(TimerBomb)
 public:
  rt::Ref<BuildObject> myBuildObject;  // none for the bomb in the hero's hands
  rt::Ref<EventActionGetBuildItem> eventActionGetBuildItem;
  rt::Ref<BuildObject> poolBuildObject;  // template of the fresh bomb
  std::vector<rt::SpritePtr> sprites;    // burn stages, first = unlit
  std::vector<rt::Vec2> firePositions;   // the spark's place per burn stage
  rt::Ref<rt::SpriteRenderer> myVisualRen;
  rt::Ref<rt::GameObject> particleTrf;  // the spark, shown while lit
  rt::Ref<ParticlePool> boomParticle;
  BoolStageIdSaver isFireMode{"isFireMode", false};
  FloatStageIdSaver targetTimeSaver{"targetTime", 0};
  FloatStageIdSaver fireTimer{"fireTimer", 0};
  Vector3StageIdSaver originPosi{"originPosition", {0, 0, 0}};
  std::string lockKeyName = "BombFire";
  bool isEuipLockOn = false;
  rt::Ref<MakeBombFire> makeBombFire;
  rt::Ref<rt::SpriteRenderer> shadowRen;

  // The burnt time is written to the store at most this often (fuse seconds)
  // while the fuse burns, and at once on pause, quit, hiding and explosion.
  static constexpr float kSaveInterval = 0.15f;

  void SetSavers() override;
  void SaveDefault() override;
  void Init() override;
  void LoadAll(int idNumber) override;
  void SaveInit(rt::Vec3 point);
  void FireTimerOn(float seconds);
  void SetTimerPercent(float fraction);
  void DoBoom();
  bool CheckEquip();
  void EquipLockOn();
  void EquipLockOff();
  void Updatex();
  void SetVisualActive(bool b);

  bool IsBurning() const { return burning_; }
  // Seconds burnt so far, also the part not yet written to the store.
  float Elapsed() const { return elapsed_; }
  // Writes the burnt time now (nothing while unlit).
  void FlushFuse();

  void OnDisable() override;

 private:
  rt::Routine FireEvent();
  void StopBurning(bool save);
  bool burning_ = false;
  float elapsed_ = 0;
  float target_ = 0;
  float lastSaved_ = 0;
  rt::RoutineHandle fuse_;
  rt::Event<>::Id flushId_ = 0;
};
