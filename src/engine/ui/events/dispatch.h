#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events/event_handlers.h"

namespace engine {
namespace detail {

template <class Handler>
Handler* AsHandler(Component* component) {
    return component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

}  // namespace detail

/// The nearest object, from `start` upwards, that would handle such an event.
template <class Handler>
Ref<Object> FindHandler(const Ref<Object>& start) {
    for (Object* object = start.Get(); object; object = object->Parent()) {
        for (Component* component : object->Components()) {
            if (detail::AsHandler<Handler>(component)) return object;
        }
    }
    return nullptr;
}

/// Calls every handler on the object, which may be empty: `Send(target, &IDragHandler::OnDrag, event)`.
template <class Handler, class Data>
void Send(Ref<Object> target, void (Handler::*function)(Data&), std::type_identity_t<Data>& event) {
    for (size_t i = 0; target && i < target->Components().size(); ++i) {
        Component* component = target->Components()[i];
        if (auto* handler = detail::AsHandler<Handler>(component)) {
            Guarded(component, "a UI event", [&] { (handler->*function)(event); });
        }
    }
}

/// Sends the event to the nearest object that handles it, and gives that object.
template <class Handler, class Data>
Ref<Object> Bubble(const Ref<Object>& start, void (Handler::*function)(Data&), std::type_identity_t<Data>& event) {
    const Ref<Object> target = FindHandler<Handler>(start);
    Send(target, function, event);
    return target;
}

}  // namespace engine
