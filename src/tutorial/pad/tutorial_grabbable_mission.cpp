/*
 * Completes the mission on the first grab after creation, then destroys this component alone and
 * leaves the grabbable itself in place.
 */
#include "tutorial/pad/tutorial_grabbable_mission.h"

#include "player/grabbing/grabbable.h"
#include "progression/missions/mission.h"

namespace orvex {

DESCRIBE_TYPE(TutorialGrabbableMission) { FIELD(m_mission).Required(); }

void TutorialGrabbableMission::OnCreate() { GetComponent<Grabbable>()->OnGrab.Subscribe(this, &Self::OnGrab); }

void TutorialGrabbableMission::OnGrab() {
    m_mission->Complete();
    Destroy(*this);
}

}  // namespace orvex
