#pragma once

#include <array>
#include <vector>

#include "engine/ui/events/input_module.h"
#include "engine/ui/events/pointer_event_data.h"

namespace engine {

/// What happened to a button in one frame.
struct FramePressState {
    bool pressed = false;
    bool released = false;
};

/// A pointer's buttons in one frame, indexed by `PointerButton`. The events belong to the input module.
struct PointerState {
    struct Button {
        PointerEventData* event = nullptr;
        FramePressState state;
    };

    std::array<Button, 3> buttons;
};

/// The base of modules that point: it turns hits and button states into enter, exit, down, up, click, drag, drop and
/// scroll events.
class PointerInputModule : public InputModule {
    DECLARE_TYPE(PointerInputModule, InputModule);

protected:
    /// The first thing under the pointer.
    RaycastResult CastPointer(const PointerEventData& event);
    void ProcessPointer(const PointerState& pointer);

    virtual void ProcessPress(PointerEventData& event);
    virtual void ProcessDrag(PointerEventData& event);
    virtual bool ShouldStartDrag(const PointerEventData& event) const;
    static void BeginDrag(PointerEventData& event);
    static void ContinueDrag(PointerEventData& event);

    /// Sends exits and enters so that the pointer is over `target`, which may be empty, and its ancestors.
    static void MovePointerOver(PointerEventData& event, Ref<Object> target);

private:
    static void ProcessRelease(PointerEventData& event);

    std::vector<RaycastResult> m_hits;
};

}  // namespace engine
