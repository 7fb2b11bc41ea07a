#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_service.h"
#include "analytics/client/analytics_client.h"
#include "engine/content/asset.h"

namespace orvex::Analytics {

/// Where analytics go: `resources/AnalyticsSettings`. Without an endpoint nothing leaves the machine.
class AnalyticsSettings : public Asset {
    DECLARE_TYPE(AnalyticsSettings, Asset);

public:
    std::string m_appId;
    std::string m_developmentEndpoint;  ///< For builds with assertions.
    std::string m_releaseEndpoint;
};

/// The service that the game uses: it makes a wire record of each event and hands that to the back end's client.
class AnalyticsServiceTidewell : public AnalyticsService {
public:
    void Init() override;
    void EmitEventInternal(const ReflectedEvent& event) override;
    void FlushQueueInternal() override;
    void WaitUntilIdle(float timeout) override;

    const std::string& FirebaseAppId() const { return m_tdwlAnalyticsService->AppId(); }

private:
    using Parameters = std::vector<Tidewell::Analytics::EventParamElement>;

    void InitializeGenericParams();
    void AddGenericParamsToEventParams(Parameters& parameters) const;

    std::optional<Tidewell::Analytics::AnalyticsService> m_tdwlAnalyticsService;
    Parameters m_storedGenericParams;
};

}  // namespace orvex::Analytics
