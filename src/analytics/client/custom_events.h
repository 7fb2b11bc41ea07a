#pragma once

#include <string>

#include "analytics/client/analytics_client.h"
#include "core/prelude.h"
#include "engine/reflection/describe.h"

// Ready-made events that go straight to the client, without the game's generic parameters.

namespace orvex::Tidewell::Analytics {

/// The base of custom events, which says where they come from.
class AnalyticsEvent : public Described {
    DECLARE_TYPE(AnalyticsEvent, Described);

public:
    AnalyticsEvent();

    std::string sku;
    std::string version;
    std::string deviceLanguage;
    std::string deviceModel;
    bool isDev = kIsDevelopmentBuild;
};

struct CustomEvent {
    /// Sends the event's described fields, leaving out any of a type that has no wire form. A flag goes as text only.
    static void Emit(const AnalyticsEvent& event, AnalyticsService& service);
};

struct PostButtonClickEvent {
    static void Emit(const std::string& postId, AnalyticsService& service);
};

struct PostImpressionEvent {
    static void Emit(const std::string& postId, AnalyticsService& service);
};

struct PostOpenEvent {
    static void Emit(const std::string& postId, AnalyticsService& service);
};

}  // namespace orvex::Tidewell::Analytics
