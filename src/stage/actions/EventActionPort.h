/*
 * Holds the settings of one end of a passage. outPort links to the other end, which carries its
 * own room, section and pivots. Pivots are whole-tile offsets from the event centre.
 */
#pragma once
// A tappable exit: fades the hero to its partner port in another room, or,
// as a clearing port, opens the stage-clear panel.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "core/Dir4.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

class RoomInformation;

class EventActionPort : public EventAction, public InitFace {
  RT_COMPONENT(EventActionPort)
 public:
  struct InPivotAndOutPivot {
    rt::Vec2i inPivot;
    rt::Vec2i outPivot;
    static void RtReflect(rt::TypeBuilder<InPivotAndOutPivot>& b);
  };

  rt::Ref<RoomInformation> myRoom;
  bool useSectionSaver = false;
  // Used instead of mySectionIndex when useSectionSaver is set; its default also stands in for a
  // saved section the room lacks.
  IntStageSaver secionIndexSaver{"sectionIndexSaver", 0};
  int mySectionIndex = 0;
  bool isClearPort = false;
  rt::Vec2 clearMoveDir{18, 0};
  rt::Ref<EventActionPort> outPort;
  BoolStageSaver isPortUsedSaver{"isPortUsed", false};
  bool useArrayPivot = false;
  rt::Vec2i inPivot;
  rt::Vec2i outPivot;
  // Used when useArrayPivot is set on the port being left; entries pair with the partner's by
  // index.
  std::vector<InPivotAndOutPivot> inPivotAndOutPivots;
  bool isAfterDirStatic = false;
  Dir4 afterDir = Dir4::Down;

  void StartEventAction() override;
  void DoInit() override;
  int GetMySectionIndex();
  rt::Vec3 GetInPosition();
  rt::Vec3 GetInPosition(int index);
  rt::Vec3 GetOutPosition();
  rt::Vec3 GetOutPosition(int index);
  int GetInPositionIndex();

 private:
  rt::Vec3 EventCenter() const;
};
