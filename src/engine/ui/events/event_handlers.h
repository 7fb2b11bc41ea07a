/*
 * Gives each kind of UI event an interface with a single method, so that a component takes part in
 * just the events it needs. `Send` and `FindHandler` recognise a handler by a dynamic cast. The
 * event is passed by reference, so what one handler changes in it is seen by the next.
 */
#pragma once

#include "engine/ui/events/pointer_event_data.h"

// A component receives an event by implementing its interface, for as long as it is active and enabled.

namespace engine {

class IPointerEnterHandler : public Interface {
public:
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler : public Interface {
public:
    // Leaving goes from the innermost object outwards, and `pointerEnter` still names the old
    // target.
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

class IPointerDownHandler : public Interface {
public:
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler : public Interface {
public:
    // Goes to what took the press, wherever the pointer is now, and comes early when the drag of
    // another object takes over.
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler : public Interface {
public:
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

/// Told at the press that a drag may follow.
class IPotentialDragHandler : public Interface {
public:
    virtual void OnPotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler : public Interface {
public:
    // `dragging` is still false during this call.
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler : public Interface {
public:
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler : public Interface {
public:
    // Follows any drop; `pointerPress` is already empty by then.
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IDropHandler : public Interface {
public:
    virtual void OnDrop(PointerEventData& event) = 0;
};

class IScrollHandler : public Interface {
public:
    virtual void OnScroll(PointerEventData& event) = 0;
};

class ISelectHandler : public Interface {
public:
    virtual void OnSelect(EventData& event) = 0;
};

class IDeselectHandler : public Interface {
public:
    // The event system has already replaced its selection when this is sent.
    virtual void OnDeselect(EventData& event) = 0;
};

/// Told in every frame while its object is selected.
class IUpdateSelectedHandler : public Interface {
public:
    virtual void OnUpdateSelected(EventData& event) = 0;
};

class IMoveHandler : public Interface {
public:
    virtual void OnMove(MoveEventData& event) = 0;
};

class ISubmitHandler : public Interface {
public:
    virtual void OnSubmit(EventData& event) = 0;
};

class ICancelHandler : public Interface {
public:
    virtual void OnCancel(EventData& event) = 0;
};

}  // namespace engine
