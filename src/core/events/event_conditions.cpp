/*
 * Compares fields of game events with values that authors wrote as text. Fields are found by name
 * in the event's type description. GetComparable parses the text according to the field's kind,
 * and ReadField takes the event's own value out into the same variant, so that two like values
 * reach PerformOperation. IsConditionMet requires all comparisons to hold, while GetNumericalValue
 * hands out a single number. The Check methods use the same lookups to report wrong names as
 * faults.
 */
#include "core/events/event_conditions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace orvex {
namespace {

using Comparable = GameEventMultiPropertyCondition::Comparable;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // For blank text the search finds nothing, and the minimum turns its huge result into the
    // whole length. The text is then empty, and below the search for the last letter wraps from
    // its highest value to 0 when 1 is added.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

Comparable ParseBool(std::string_view text) {
    // The parameter is unsigned because tolower is undefined for negative characters.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    if (std::ranges::equal(text, std::string_view("true"), {}, lower)) return true;
    if (std::ranges::equal(text, std::string_view("false"), {}, lower)) return false;
    return {};
}

template <class Number, class Stored>
Comparable ParseNumber(std::string_view text) {
    // from_chars takes no leading plus, so one is removed: "+5" gives 5. "+-5" keeps its plus and
    // is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be used up, so "5m" is no number. Overflow and empty text set an
    // error, and the last test refuses the "inf" and "nan" that from_chars reads as floats.
    const bool isNumber = error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
    // Integers are parsed as int, which refuses 3000000000, but stored as 64 bits to match what
    // ReadField returns.
    return isNumber ? Comparable(Stored{number}) : Comparable();
}

Comparable ParseEnumerator(std::string_view text, const EnumInfo& enumeration) {
    // Names come before numbers. A number is taken as it is, even when no enumerator has that
    // value.
    if (const auto value = enumeration.ValueOf(text)) return *value;
    if (Comparable number = ParseNumber<int, std::int64_t>(text); number != Comparable()) return number;

    std::vector<std::string_view> names;
    for (const EnumInfo::Enumerator& enumerator : enumeration.Enumerators()) names.push_back(enumerator.name);
    throw std::invalid_argument(fmt::format("there is no enumerator \"{}\"{}", text, SuggestName(text, names)));
}

/// None for a field of a kind that cannot be compared.
Comparable ReadField(const GameEvent& event, const Field& field) {
    const void* value = field.In(event.GetType().Address(event));
    switch (field.type->kind) {
        case ValueKind::Bool: return *static_cast<const bool*>(value);
        case ValueKind::Integer:
        case ValueKind::Enum: return field.type->ReadInteger(value);
        case ValueKind::Float: return *static_cast<const float*>(value);
        case ValueKind::Text: return *static_cast<const std::string*>(value);
        default: return {};
    }
}

const Field* CheckFieldName(const Type& eventType, std::string_view name, Faults& faults) {
    if (const Field* field = eventType.FindField(name)) return field;
    std::vector<std::string_view> names;
    for (const Field& field : eventType.Fields()) names.push_back(field.name);
    faults.push_back(fmt::format("{} has no field \"{}\"{}", eventType.Name(), name, SuggestName(name, names)));
    return nullptr;
}

}  // namespace

DESCRIBE_TYPE(GameEventAndProperty) {
    FIELD(m_gameEvent);
    FIELD(m_property);
}

DESCRIBE_TYPE(GameEventAndNumericalProperty) {}

DESCRIBE_TYPE(GameEventMultiPropertyCondition::PropertyCondition) {
    FIELD(m_fieldName);
    FIELD(m_operator);
    FIELD(m_compareValue);
}

DESCRIBE_TYPE(GameEventMultiPropertyCondition) {
    FIELD(m_eventTypeName);
    FIELD(m_propertyConditions);
}

void GameEventAndProperty::Check(Faults& faults) const {
    // An empty event name means that the property is not in use, which is no fault.
    if (m_gameEvent.empty()) return;
    const Type* eventType = CheckEventName(m_gameEvent, faults);
    if (eventType && !m_property.empty()) CheckFieldName(*eventType, m_property, faults);
}

bool GameEventAndNumericalProperty::GetNumericalValue(const GameEvent& event, float& value) const {
    // The value is reset first, so callers get 0 along with every false.
    value = 0;
    const Field* field = IsCorrectGameEvent(event) ? event.GetType().FindField(m_property) : nullptr;
    if (!field) return false;
    switch (field->type->kind) {
        case ValueKind::Integer:
            // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
            value = static_cast<float>(std::get<std::int64_t>(ReadField(event, *field)));
            return true;
        case ValueKind::Float: value = std::get<float>(ReadField(event, *field)); return true;
        default: return false;
    }
}

Comparable GameEventMultiPropertyCondition::PropertyCondition::GetComparable(const ValueType& fieldType) const {
    const std::string_view text = Trimmed(m_compareValue);
    switch (fieldType.kind) {
        case ValueKind::Bool: return ParseBool(text);
        case ValueKind::Integer: return ParseNumber<int, std::int64_t>(text);
        case ValueKind::Float: return ParseNumber<float, float>(text);
        case ValueKind::Enum: return ParseEnumerator(text, fieldType.enumInfo());
        // Text is compared as written, with its outer blanks; the other kinds use the trimmed
        // form.
        case ValueKind::Text: return m_compareValue;
        default: return {};
    }
}

bool GameEventMultiPropertyCondition::IsConditionMet(const GameEvent& event) const {
    if (!IsCorrectGameEvent(event)) return false;

    // No early way out: a bad enumerator throws wherever it stands in the list.
    bool isMet = true;
    for (const PropertyCondition& condition : m_propertyConditions) {
        const Field* field = event.GetType().FindField(condition.m_fieldName);
        // A condition on an unknown field is passed over and does not make the result false; Check
        // reports it.
        if (!field) continue;
        // Parsing comes before the operator is looked at, so a bad enumerator throws even where
        // the operator is None.
        const Comparable wanted = condition.GetComparable(*field->type);
        if (condition.m_operator == Utils::Operator::None) continue;
        const Comparable actual = ReadField(event, *field);
        // A field of a kind that cannot be compared reads as empty and fails the condition.
        isMet = isMet && actual != Comparable() && Utils::PerformOperation(condition.m_operator, actual, wanted);
    }
    return isMet;
}

void GameEventMultiPropertyCondition::Check(Faults& faults) const {
    // A condition left blank is accepted, but one with entries needs a valid event name.
    if (m_eventTypeName.empty() && m_propertyConditions.empty()) return;
    const Type* eventType = CheckEventName(m_eventTypeName, faults);
    if (!eventType) return;

    for (const PropertyCondition& condition : m_propertyConditions) {
        const Field* field = CheckFieldName(*eventType, condition.m_fieldName, faults);
        try {
            // The value is parsed only for the exception that a bad enumerator throws; the result
            // is dropped.
            if (field) condition.GetComparable(*field->type);
        } catch (const std::invalid_argument& error) {
            faults.push_back(fmt::format("{}: {}", condition.m_fieldName, error.what()));
        }
    }
}

}  // namespace orvex
