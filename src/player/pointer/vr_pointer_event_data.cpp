/*
 * Formats the state of the hand's pointer as labelled lines, with bold tags around the labels,
 * from inherited fields and its own.
 */
#include "player/pointer/vr_pointer_event_data.h"

namespace orvex {

std::string VRPointerEventData::ToString() const {
    // The pointer's object references may be empty, and then the label stands with nothing after
    // it.
    const auto nameOf = [](const Ref<Object>& object) { return object ? object->Name() : std::string(); };
    return fmt::format(
        "<b>Position</b>: {}\n<b>delta</b>: {}\n<b>eligibleForClick</b>: {}\n<b>pointerEnter</b>: {}\n"
        "<b>pointerPress</b>: {}\n<b>lastPointerPress</b>: {}\n<b>pointerDrag</b>: {}\n"
        "<b>worldSpaceRay</b>: from {} along {}\n<b>swipeStart</b>: {}\n<b>Use Drag Threshold</b>: {}\n",
        position, delta, eligibleForClick, nameOf(pointerEnter), nameOf(pointerPress), nameOf(lastPointerPress),
        nameOf(pointerDrag), m_worldSpaceRay.origin, m_worldSpaceRay.direction, m_swipeStart, useDragThreshold);
}

}  // namespace orvex
