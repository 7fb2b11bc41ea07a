/*
 * Loads keyed tracks and timed events, and answers where a playhead stands in the clip and which
 * events it has passed. Playing time is unwrapped: it runs on past the end of a looping clip,
 * `Wrap` turns it into a place within the clip, and `CollectEvents` compares two such times.
 * `OnLoad` has to sort the events first, since they are collected by index. Collected events are
 * sent separately through `ClipEvent::Send`, and `CheckAgainst` tries the same look-ups ahead of
 * playing.
 */
#include "engine/animation/clips/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/component.h"
#include "engine/system/log.h"

namespace engine {

DESCRIBE_TYPE(ClipEvent) {
    FIELD(time);
    FIELD(call).Required();
    FIELD(with);
    FIELD(target);
}

DESCRIBE_TYPE(AnimationClip) {
    FIELD_AS("tracks", m_tracks);
    FIELD_AS("events", m_events);
    FIELD_AS("length", m_length);
    FIELD_AS("loop", m_loop);
    FIELD_AS("ease", m_ease);
}

// Whole numbers and fractions become different kinds of `Value`, so [1, 2.5] holds an integer and
// a double.
void ClipEventArguments::FromJson(const Json& json) {
    if (!json.IsArray()) throw ContentFault("expected a list of constants");
    values.clear();
    for (const Json& item : json.Items()) {
        if (item.IsBool()) {
            values.push_back(ToValue(item.AsBool()));
        } else if (item.IsNumber()) {
            values.push_back(item.IsInteger() ? ToValue(item.AsInteger()) : ToValue(item.AsDouble()));
        } else if (item.IsText()) {
            values.push_back(ToValue(item.AsText()));
        } else {
            throw ContentFault("an event's constants are flags, numbers and texts");
        }
    }
}

void ClipEventArguments::ToJson(Json& json) const {
    json = Json::Array();
    const auto append = [&json](const auto& constant) {
        // A `Value` can hold kinds that JSON has no form for, and these are left out. `FromJson`
        // lets in only flags, numbers and texts.
        if constexpr (std::is_constructible_v<Json, decltype(constant)>) json.Append(Json(constant));
    };
    for (const Value& value : values) std::visit(append, value);
}

bool ClipEvent::HasReceiver(Object& root) const {
    const Object* receiver = FindAnimatedObject(root, target);
    return receiver && std::ranges::any_of(receiver->Components(), [this](const Component* component) {
               // The number of constants has to match too: an operation of that name with another
               // number of parameters is no receiver.
               return component->GetType().FindOperation(call, with.values.size()) != nullptr;
           });
}

void ClipEvent::Send(Object& root) const {
    if (!HasReceiver(root)) {
        LogError("{}: nothing takes the animation event \"{}\"", root.DebugName(), call);
        return;
    }
    // The reference turns null if a call destroys the receiver, which ends the loop. The component
    // list is fetched again on each round for the same reason.
    const Ref<Object> receiver = FindAnimatedObject(root, target);
    // A call may add or destroy components.
    for (std::size_t index = 0; receiver && index < receiver->Components().size(); ++index) {
        Component& component = *receiver->Components()[index];
        Guarded(&component, "an animation event", [&] { CallOperation(component, call, with.values); });
    }
}

void AnimationClip::OnLoad() {
    // An insertion sort, which keeps events of one time in their authored order.
    for (auto event = m_events.begin(); event != m_events.end(); ++event) {
        std::rotate(std::ranges::upper_bound(m_events.begin(), event, event->time, {}, &ClipEvent::time), event,
                    event + 1);
    }
    // Keeps a measured length, so that `Length` need not go through the tracks on each call.
    m_length = Length();
}

// An authored length of 0 or less means that the last key or event decides.
float AnimationClip::Length() const { return m_length > 0 ? m_length : MeasureLength(); }

float AnimationClip::MeasureLength() const {
    float length = 0;
    for (const auto& [path, track] : m_tracks) length = std::max(length, track.EndTime());
    for (const ClipEvent& event : m_events) length = std::max(length, event.time);
    return length;
}

// In a loop of 2 seconds, 5 gives 1 and -0.5 gives 1.5, because `floor` rounds down for negative
// times too. Exactly 2 gives 0, the start of the next cycle. Without a loop, or with no length,
// the time is held between 0 and the end.
float AnimationClip::Wrap(double time) const {
    const double length = Length();
    return static_cast<float>(m_loop && length > 0 ? time - std::floor(time / length) * length
                                                   : std::clamp(time, 0.0, length));
}

// Visits each cycle between the two times and places every event on the unwrapped time line. In a
// loop of 2 seconds, going from 1.5 to 4.6 visits cycles 0 to 2, and an event at 0.5 falls at 0.5,
// 2.5 and 4.5. The last two are on the way, so it is added twice. Without a loop there is only
// cycle 0.
void AnimationClip::CollectEvents(double from, double to, bool isFirstStep,
                                  std::vector<const ClipEvent*>& events) const {
    if (m_events.empty()) return;
    const double length = Length();
    const auto cycleAt = [&](double time) {
        return m_loop && length > 0 ? std::llround(std::floor(time / length)) : 0;
    };
    const int direction = to >= from ? 1 : -1;
    // On the way back, an event at the very end of the cycle before may still be met.
    const long long lastCycle = cycleAt(direction > 0 ? to : std::nextafter(to, -kInfinity));

    for (long long cycle = cycleAt(from); (lastCycle - cycle) * direction >= 0; cycle += direction) {
        for (std::size_t turn = 0; turn < m_events.size(); ++turn) {
            const ClipEvent& event = m_events[direction > 0 ? turn : m_events.size() - 1 - turn];
            const double time = static_cast<double>(cycle) * length + event.time;
            // Leaving out `from` and counting `to` means that an event on the border of two steps
            // is met once. A first step has no step before it, so it takes in an event right at
            // its start.
            const bool isAhead = (time - from) * direction > 0 || (isFirstStep && time == from);
            if (isAhead && (to - time) * direction >= 0) events.push_back(&event);
        }
    }
}

void AnimationClip::CheckAgainst(Object& root, Faults& faults) const {
    for (const auto& [path, track] : m_tracks) {
        const AnimatedProperty property(root, PropertyPath(path));
        if (!property) {
            // A track of texts or other values that do not blend is a fault only on a numeric
            // property.
            faults.push_back(fmt::format("the track \"{}\" names nothing under {}", path, root.Name()));
        } else if (property.IsNumeric() && !track.IsNumeric()) {
            faults.push_back(fmt::format("the track \"{}\" needs flags, numbers or colours", path));
        }
    }
    for (const ClipEvent& event : m_events) {
        if (!event.HasReceiver(root)) faults.push_back(fmt::format("nothing takes the event \"{}\"", event.call));
        // Can happen only with an authored length, since a measured one reaches the last event.
        if (event.time > Length())
            faults.push_back(fmt::format("the event \"{}\" lies past the clip's end", event.call));
    }
}

}  // namespace engine
