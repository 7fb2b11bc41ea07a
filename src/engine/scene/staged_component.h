#pragma once

#include "engine/scene/component.h"

namespace engine {

enum class Stage;

/// A component that works at one of the engine's own stages of the frame, and costs nothing while it is idle.
class StagedComponent : public Component {
    DECLARE_TYPE(StagedComponent, Component);

protected:
    /// Has `Step` called at `stage` of every frame until it `IsIdle`, whether the component is enabled or not.
    void KeepStepping(Stage stage);

private:
    class Roster;

    virtual void Step() = 0;
    virtual bool IsIdle() const = 0;

    bool m_isStepping = false;
};

}  // namespace engine
