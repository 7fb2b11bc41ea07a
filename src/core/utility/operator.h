/*
 * Applies a comparison that is picked as data, with `input` on the left and `value` on the right:
 * `LessThan` holds for 3 and 5.
 */
#pragma once

namespace orvex::Utils {

/// A comparison in authored conditions.
enum class Operator { None, EqualTo, NotEqualTo, LessThan, LessThanOrEqualTo, GreaterThan, GreaterThanOrEqualTo };

/// `None` holds for any two values.
template <class T>
bool PerformOperation(Operator op, const T& input, const T& value) {
    switch (op) {
        case Operator::None: return true;
        case Operator::EqualTo: return input == value;
        case Operator::NotEqualTo: return input != value;
        case Operator::LessThan: return input < value;
        case Operator::LessThanOrEqualTo: return input <= value;
        case Operator::GreaterThan: return input > value;
        case Operator::GreaterThanOrEqualTo: return input >= value;
    }
    // Reached only by a value outside the enum, since each named operator returns above.
    return false;
}

}  // namespace orvex::Utils
