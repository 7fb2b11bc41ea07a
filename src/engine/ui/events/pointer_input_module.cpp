/*
 * Runs the life of a press for each button: the press picks the objects for click and drag,
 * movement may turn it into a drag, and the release ends both. These choices are kept in the event
 * between frames, so the same event must be passed in each time. Hovering follows the left
 * button's event alone. The object needs an event system beside the module.
 */
#include "engine/ui/events/pointer_input_module.h"

#include <algorithm>

#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/event_system.h"

namespace engine {
namespace {

constexpr float kMultipleClickTime = 0.3F;

void ForgetPress(PointerEventData& event) {
    event.eligibleForClick = false;
    // An empty press leaves the last one alone, because this runs again in each frame of a drag
    // and would otherwise wipe it.
    if (event.pointerPress) event.lastPointerPress = event.pointerPress;
    event.pointerPress.Reset();
    event.rawPointerPress.Reset();
}

}  // namespace

DESCRIBE_TYPE(PointerInputModule) {}

RaycastResult PointerInputModule::CastPointer(const PointerEventData& event) {
    GetEventSystem()->RaycastAll(event, m_hits);
    // The hits are already ranked, so the first one that still has an object is the topmost.
    const auto first = std::ranges::find_if(m_hits, [](const RaycastResult& hit) { return hit.object != nullptr; });
    return first == m_hits.end() ? RaycastResult{} : *first;
}

void PointerInputModule::ProcessPointer(const PointerState& pointer) {
    PointerEventData* left = pointer.buttons.front().event;
    const bool changed = std::ranges::any_of(
        pointer.buttons, [](const auto& button) { return button.state.pressed || button.state.released; });
    if (!left || !(changed || left->IsMoving() || left->IsScrolling())) return;

    // Press comes before release, so a button that did both within one frame still gives a click.
    // A release empties `pointerDrag`, so no drag follows it.
    for (const auto& [event, state] : pointer.buttons) {
        if (!event) continue;
        if (state.pressed) ProcessPress(*event);
        if (state.released) ProcessRelease(*event);
        if (event == left) MovePointerOver(*event, event->currentHit.object);
        ProcessDrag(*event);
    }
    if (left->IsScrolling()) Bubble(left->currentHit.object, &IScrollHandler::OnScroll, *left);
}

void PointerInputModule::ProcessPress(PointerEventData& event) {
    const Ref<Object> hit = event.currentHit.object;
    event.eligibleForClick = true;
    // Set before any handler runs, so that one can turn the threshold off for this press.
    event.useDragThreshold = true;
    event.dragging = false;
    event.delta = {};
    event.pressPosition = event.position;
    event.pressHit = event.currentHit;
    // Pressing a child of the selected object keeps the selection. Otherwise it is only cleared
    // here; the new object is not selected.
    if (const auto system = GetEventSystem(); FindHandler<ISelectHandler>(hit) != system->Selected()) {
        system->SetSelected(nullptr);
    }

    Ref<Object> target = Bubble(hit, &IPointerDownHandler::OnPointerDown, event);
    // Lets an object that handles clicks but not presses still get its click.
    if (!target) target = FindHandler<IPointerClickHandler>(hit);
    // The time runs from the previous press, not from the first. Presses on one target at 1.0, 1.2
    // and 1.6 seconds count 1, 2 and 1.
    const bool repeats = target == event.lastPointerPress && Time::UnscaledNow() - event.clickTime < kMultipleClickTime;
    event.clickCount = repeats ? event.clickCount + 1 : 1;
    event.clickTime = Time::UnscaledNow();
    event.pointerPress = target;
    event.rawPointerPress = hit;

    event.pointerDrag = FindHandler<IDragHandler>(hit);
    Send(event.pointerDrag, &IPotentialDragHandler::OnPotentialDrag, event);
}

void PointerInputModule::ProcessRelease(PointerEventData& event) {
    const Ref<Object> hit = event.currentHit.object;
    Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
    // A click needs the release to be over the same object that took the press. A press given up
    // for a drag is no longer eligible, and ends in a drop on what lies under the pointer.
    if (event.eligibleForClick && event.pointerPress == FindHandler<IPointerClickHandler>(hit)) {
        Send(event.pointerPress, &IPointerClickHandler::OnPointerClick, event);
    } else if (event.pointerDrag) {
        Bubble(hit, &IDropHandler::OnDrop, event);
    }
    ForgetPress(event);

    // The flag is cleared after the call, so the handler still sees `dragging` set.
    if (event.dragging) Send(event.pointerDrag, &IEndDragHandler::OnEndDrag, event);
    event.dragging = false;
    event.pointerDrag.Reset();
    // Leaves everything and enters anew, so ancestors common to both places get an exit and an
    // enter as well.
    if (hit != event.pointerEnter) {
        MovePointerOver(event, nullptr);
        MovePointerOver(event, hit);
    }
}

void PointerInputModule::ProcessDrag(PointerEventData& event) {
    if (!event.IsMoving() || !event.pointerDrag) return;
    // The frame that begins a drag also sends its first drag event.
    if (!event.dragging && ShouldStartDrag(event)) BeginDrag(event);
    if (event.dragging) ContinueDrag(event);
}

bool PointerInputModule::ShouldStartDrag(const PointerEventData& event) const {
    // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), which is exactly
    // 10 away.
    return !event.useDragThreshold ||
           Distance(event.pressPosition, event.position) >= GetEventSystem()->PixelDragThreshold();
}

void PointerInputModule::BeginDrag(PointerEventData& event) {
    Send(event.pointerDrag, &IBeginDragHandler::OnBeginDrag, event);
    event.dragging = true;
}

void PointerInputModule::ContinueDrag(PointerEventData& event) {
    // The pressed object gets its up event now and is forgotten, so the release will not click it.
    if (event.pointerPress != event.pointerDrag) {
        Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
        ForgetPress(event);
    }
    Send(event.pointerDrag, &IDragHandler::OnDrag, event);
}

void PointerInputModule::MovePointerOver(PointerEventData& event, Ref<Object> target) {
    // An empty target goes on, so that all that is hovered gets its exit.
    if (target && target == event.pointerEnter) return;
    auto& hovered = event.hovered;
    // Exits run from the innermost object outwards until one contains the target. Entries whose
    // object is gone are dropped on the way.
    while (!hovered.empty() && !(target && hovered.back() && target->IsWithin(*hovered.back()))) {
        const Ref<Object> left = hovered.back();
        hovered.pop_back();
        Send(left, &IPointerExitHandler::OnPointerExit, event);
    }

    event.pointerEnter = target;
    const auto shared = static_cast<ptrdiff_t>(hovered.size());
    const Object* common = hovered.empty() ? nullptr : hovered.back().Get();
    for (Object* object = target.Get(); object && object != common; object = object->Parent()) {
        // Each ancestor goes in before its child, at the end of the shared part: from [Root],
        // entering Button inside Panel gives [Root, Button], then [Root, Panel, Button]. The
        // minimum keeps the position valid if a handler shortens the list.
        hovered.insert(hovered.begin() + std::min(shared, std::ssize(hovered)), object);
        Send(object, &IPointerEnterHandler::OnPointerEnter, event);
    }
}

}  // namespace engine
