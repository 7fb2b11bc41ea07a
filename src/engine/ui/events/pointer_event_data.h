#pragma once

#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class Camera;
class Raycaster;
class RectTransform;

/// Something that a pointer is over. Without an object it stands for no hit.
struct RaycastResult {
    Ref<Object> object;
    Ref<Raycaster> raycaster;
    float distance = 0;
    int index = 0;
    int depth = 0;  ///< A graphic's place in the drawing order of its root canvas.
    Vec3 worldPosition;
    Vec3 worldNormal;
};

class EventData {
public:
    virtual ~EventData() = default;

    /// Tells the input module that the event needs no further handling.
    void Use() { m_used = true; }
    bool IsUsed() const { return m_used; }
    void Reset() { m_used = false; }

private:
    bool m_used = false;
};

/// A step from one control to its neighbour.
class MoveEventData : public EventData {
public:
    /// Takes the stronger axis of `move`; no direction when it is shorter than `deadZone`.
    MoveEventData(Vec2 move, float deadZone);

    Vec2 direction;  ///< A unit vector along an axis, or zero.
};

enum class PointerButton { Left, Right, Middle };

/// The state of one button of one pointer. Its input module keeps it from frame to frame.
class PointerEventData : public EventData {
public:
    /// The camera through which `pressPosition` and, during a drag, `position` are seen.
    Ref<Camera> PressCamera() const;
    /// Where `position` lies in the rectangle's own space, seen through the press camera.
    std::optional<Vec2> PositionIn(const RectTransform& rectangle) const;
    virtual bool IsMoving() const { return delta != Vec2(); }
    bool IsScrolling() const { return scrollDelta != Vec2(); }

    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position;  ///< Screen pixels.
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;
    RaycastResult currentHit;
    RaycastResult pressHit;

    Ref<Object> pointerEnter;
    std::vector<Ref<Object>> hovered;  ///< `pointerEnter` and its ancestors, outermost first.
    Ref<Object> pointerPress;          ///< What handles the press.
    Ref<Object> rawPointerPress;       ///< What was hit by it.
    Ref<Object> lastPointerPress;
    Ref<Object> pointerDrag;

    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0;  ///< Unscaled seconds.
};

}  // namespace engine
