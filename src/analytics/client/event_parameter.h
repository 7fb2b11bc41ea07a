#pragma once

#include "analytics/client/wire_record.h"
#include "analytics/reflected_event.h"

namespace orvex::Tidewell::Analytics {

/// Puts a value into the member of the wire parameter that its type calls for. A flag fills two: 1 and "true".
EventParamElement ToWireParameter(const orvex::Analytics::ReflectedEvent::Parameter& parameter);

}  // namespace orvex::Tidewell::Analytics
