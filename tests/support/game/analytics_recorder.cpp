#include "support/game/analytics_recorder.h"

#include "analytics/analytics_service.h"
#include "engine/content/content.h"

namespace orvex {
namespace {

constexpr float kPatience = 60;

}  // namespace

using Analytics::AnalyticsService;

std::vector<std::string> AnalyticsRecorder::Record::Keys() const {
    std::vector<std::string> keys;
    for (const Json& parameter : json["event_params"].Items()) keys.push_back(parameter["key"].AsText());
    return keys;
}

const Json& AnalyticsRecorder::Record::operator[](std::string_view key) const {
    const Json& parameters = json["event_params"];
    size_t index = 0;
    while (index < parameters.Size() && parameters[index]["key"].AsText() != key) ++index;
    return parameters[index]["value"];
}

void AnalyticsRecorder::Connect() const {
    const Json settings = Json::Object({{"type", "AnalyticsSettings"},
                                        {"m_appId", "test-app"},
                                        {"m_developmentEndpoint", server.Url()},
                                        {"m_releaseEndpoint", server.Url()}});
    Content::Define("resources/AnalyticsSettings", settings.Dump());
}

std::vector<AnalyticsRecorder::Record> AnalyticsRecorder::TakeSent() {
    AnalyticsService::Instance().WaitUntilIdle(kPatience);
    const std::vector<TestServer::Request> requests = server.Requests();
    std::vector<Record> records;
    for (; m_requestsTaken < requests.size(); ++m_requestsTaken) {
        const Json document = Json::Parse(requests[m_requestsTaken].body).value();
        for (const Json& event : document["events"].Items()) records.push_back({event});
    }
    return records;
}

std::vector<AnalyticsRecorder::Record> AnalyticsRecorder::Take() {
    AnalyticsService::Instance().WaitUntilIdle(kPatience);  // Or the flush could overtake a full batch.
    AnalyticsService::FlushQueue();
    return TakeSent();
}

std::vector<std::string> AnalyticsRecorder::TakeNames() {
    std::vector<std::string> names;
    for (const Record& record : Take()) names.push_back(record.Name());
    return names;
}

}  // namespace orvex
