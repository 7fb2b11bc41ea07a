#pragma once

#include "analytics/analytics_service.h"

namespace orvex::Analytics {

/// A service for development, which writes each event to the log and sends nothing.
class AnalyticsServiceLocal : public AnalyticsService {
public:
    static constexpr const char* ServiceName = "Local Analytics Service";

    void EmitEventInternal(const ReflectedEvent& event) override;
    void FlushQueueInternal() override {}
};

}  // namespace orvex::Analytics
