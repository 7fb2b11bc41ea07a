#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Mission;

/// Completes a mission when its object is next grabbed, and is then gone.
class TutorialGrabbableMission : public Component {
    DECLARE_TYPE(TutorialGrabbableMission, Component);

public:
    Ref<Mission> m_mission;

private:
    void OnCreate() override;

    void OnGrab();
};

}  // namespace orvex
