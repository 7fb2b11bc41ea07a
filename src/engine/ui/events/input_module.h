#pragma once

#include "engine/scene/component.h"

namespace engine {

class EventSystem;

/// Turns a device into UI events. It sits beside an `EventSystem`, which runs one module at a time.
class InputModule : public Component {
    DECLARE_TYPE(InputModule, Component);

public:
    /// In each frame while this is the current module.
    virtual void Process() = 0;
    /// In each frame before that, for every enabled module.
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return IsActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}

protected:
    /// Empty when its object has none.
    Ref<EventSystem> GetEventSystem() const;
};

}  // namespace engine
