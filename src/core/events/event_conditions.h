#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/events/game_event.h"
#include "core/utility/operator.h"

namespace orvex {

/// A field of an event class, both by name.
struct GameEventAndProperty {
    DECLARE_RECORD(GameEventAndProperty);

    bool IsCorrectGameEvent(const GameEvent& event) const { return event.Name() == m_gameEvent; }
    void Check(Faults& faults) const;

    std::string m_gameEvent;
    std::string m_property;
};

struct GameEventAndNumericalProperty : GameEventAndProperty {
    DECLARE_RECORD(GameEventAndNumericalProperty, GameEventAndProperty);

    /// False, with a value of 0, unless the event is of the named class and the field is an integer or a float.
    bool GetNumericalValue(const GameEvent& event, float& value) const;
};

/// An authored test of game events: a class, and comparisons of its fields that must all hold.
///
///     { "m_eventTypeName": "GameEventGameOver", "m_propertyConditions": [["m_score", "GreaterThan", "100"]] }
struct GameEventMultiPropertyCondition {
    DECLARE_RECORD(GameEventMultiPropertyCondition);

    /// A field's value, with enumerators as integers. The first alternative is less than all others.
    using Comparable = std::variant<std::monostate, bool, std::int64_t, float, std::string>;

    struct PropertyCondition {
        DECLARE_RECORD(PropertyCondition);

        /// The compare text as a value of that type, or none. Throws for an enumeration that has no such member.
        Comparable GetComparable(const ValueType& fieldType) const;

        std::string m_fieldName;  ///< An unknown field counts as met.
        Utils::Operator m_operator = Utils::Operator::None;
        std::string m_compareValue;
    };

    bool IsCorrectGameEvent(const GameEvent& event) const { return event.Name() == m_eventTypeName; }
    bool IsConditionMet(const GameEvent& event) const;
    void Check(Faults& faults) const;

    std::string m_eventTypeName;
    std::vector<PropertyCondition> m_propertyConditions;
};

}  // namespace orvex
