/*
 * Reduces a move to one axis, and maps pointer positions through the camera of the ray caster that
 * was hit at the press.
 */
#include "engine/ui/events/pointer_event_data.h"

#include "engine/render/components/camera.h"
#include "engine/ui/events/raycaster.h"
#include "engine/ui/rect_transform.h"

namespace engine {

MoveEventData::MoveEventData(Vec2 move, float deadZone) {
    if (Length(move) < deadZone) return;
    // A move of (0.3, -0.8) gives (0, -1), and a tie goes to the vertical axis.
    direction = std::abs(move.x) > std::abs(move.y) ? Vec2(Sign(move.x), 0) : Vec2(0, Sign(move.y));
}

Ref<Camera> PointerEventData::PressCamera() const {
    return pressHit.raycaster ? pressHit.raycaster->EventCamera() : nullptr;
}

std::optional<Vec2> PointerEventData::PositionIn(const RectTransform& rectangle) const {
    const Ref<Camera> camera = PressCamera();
    return camera ? rectangle.LocalPointOn(camera->ScreenPointToRay(position)) : std::nullopt;
}

}  // namespace engine
