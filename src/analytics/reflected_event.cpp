/*
 * Turns any described event into a name and a list of copied values. Of walks from the event's own
 * type up through its bases, and ReadParameter picks the matching value type for each field.
 */
#include "analytics/reflected_event.h"

#include "analytics/events/event_text.h"

namespace orvex::Analytics {
namespace {

using Parameter = ReflectedEvent::Parameter;

// Compares type descriptors by address, so only an exact match counts; an enum field, for
// instance, is not read as an int.
template <class T>
const T* ValueIfA(const Field& field, const void* event) {
    return field.type == &ValueTypeOf<T>() ? static_cast<const T*>(field.In(event)) : nullptr;
}

std::optional<Parameter> ReadParameter(const Field& field, const void* event) {
    if (const auto* text = ValueIfA<Events::EventText>(field, event)) return Parameter{field.name, text->value};
    if (const auto* text = ValueIfA<std::string>(field, event)) return Parameter{field.name, *text};
    if (const auto* integer = ValueIfA<int>(field, event)) return Parameter{field.name, *integer};
    if (const auto* flag = ValueIfA<bool>(field, event)) return Parameter{field.name, *flag};
    if (const auto* single = ValueIfA<float>(field, event)) return Parameter{field.name, *single};
    if (const auto* wide = ValueIfA<double>(field, event)) return Parameter{field.name, *wide};
    return std::nullopt;
}

}  // namespace

ReflectedEvent ReflectedEvent::Of(const Type& type, const void* event) {
    ReflectedEvent reflected{.name = type.Name()};
    // Fields() includes inherited fields, so each pass keeps those declared at one level. For
    // LevelQuit that gives quitTime first, then the ten fields of LevelEvent.
    for (const Type* level = &type; level; level = level->Base()) {
        for (const Field& field : type.Fields()) {
            if (field.declaredBy != level) continue;
            if (std::optional<Parameter> parameter = ReadParameter(field, event)) {
                reflected.parameters.push_back(std::move(*parameter));
            } else {
                // A field of an unsupported type is counted and the rest of the event is still
                // built.
                ++reflected.skippedFields;
            }
        }
    }
    return reflected;
}

}  // namespace orvex::Analytics
