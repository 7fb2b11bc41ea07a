/*
 * Fills in wire records and passes them to the emitter, which does the queueing and posting. The
 * device description is made once in the constructor and copied, with the user id and the user
 * properties, into each new record. A change to any of these therefore shows only in records made
 * afterwards.
 */
#include "analytics/client/analytics_client.h"

#include "engine/system/digest.h"
#include "engine/system/system_info.h"

namespace orvex::Tidewell::Analytics {
namespace {

Device UserDevice(std::string_view deviceId) {
    const engine::SystemInfo& system = engine::SystemInfo::Get();
    return {.AdvertisingId = AnalyticsService::Encrypt(deviceId),
            .Category = "mobile",
            .Language = system.language,
            .MobileOsHardwareModel = system.deviceModel,
            .OperatingSystem = system.operatingSystem,
            .OperatingSystemVersion = system.operatingSystemVersion,
            .TimeZoneOffsetSeconds = std::to_string(engine::TimezoneOffsetSeconds())};
}

}  // namespace

// Members are initialised in the order of their declaration, so the path and the log must stay
// declared ahead of the emitter that is built from them. An empty data folder gives an empty path
// and not a bare file name, which would land in the working directory.
AnalyticsService::AnalyticsService(const Settings& settings)
    : device(UserDevice(settings.deviceId)),
      m_appId(settings.appId),
      m_defaultBatchSize(settings.defaultBatchSize),
      m_storageFilePath(settings.dataFolder.empty() ? settings.dataFolder
                                                    : settings.dataFolder / "Tidewell-analytics-event-queue.json"),
      m_log{settings.enableLogs},
      m_emitter(m_storageFilePath, settings.endpointUrl, m_log) {}

// Equal ids give equal text, so the result can stand in for the id. The 32 bytes of a digest make
// 44 characters.
std::string AnalyticsService::Encrypt(std::string_view id) { return engine::ToBase64(engine::Sha256(id)); }

Analyticsevent AnalyticsService::NewRecord(std::string_view name, std::vector<EventParamElement> parameters) const {
    return {.AppInfo = {.FirebaseAppId = m_appId},
            .Device = device,
            .EventDate = DateTime::Now(DateTime::Zone::Offset),
            .EventName = std::string(name),
            .EventParams = std::move(parameters),
            .UserId = UserID,
            .UserProperties = UserProperties};
}

// The queue entry gets its own date in UTC, apart from the record's EventDate, which NewRecord
// takes with Zone::Offset.
void AnalyticsService::AddEvent(Analyticsevent record) {
    m_emitter.Add({.analyticsEvent = std::move(record), .eventDate = DateTime::Now(DateTime::Zone::Utc)},
                  m_defaultBatchSize);
}

void AnalyticsService::FlushEventQueue(int minBatchSize, int maxBatchSize) {
    m_emitter.Flush(minBatchSize, maxBatchSize);
}

void AnalyticsService::WaitUntilIdle(float timeout) { m_emitter.WaitUntilIdle(timeout); }

// This and the three methods below append an entry with just one of its value fields set. A key is
// not looked up first, so adding it twice leaves two entries.
void AnalyticsService::AddUserPropertyString(std::string key, Text value) {
    UserProperties.push_back({std::move(key), {.StringValue = std::move(value)}});
}

void AnalyticsService::AddUserPropertyInt(std::string key, int value) {
    UserProperties.push_back({std::move(key), {.IntValue = value}});
}

void AnalyticsService::AddUserPropertyDouble(std::string key, double value) {
    UserProperties.push_back({std::move(key), {.DoubleValue = value}});
}

void AnalyticsService::AddUserPropertyFloat(std::string key, float value) {
    UserProperties.push_back({std::move(key), {.FloatValue = value}});
}

}  // namespace orvex::Tidewell::Analytics
