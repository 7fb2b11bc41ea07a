/*
 * Turns each event into a wire record and hands it to the analytics client, which queues and posts
 * it. Init reads the settings, creates the client and stores the parameters that describe the
 * machine; it has to run before an event is emitted or flushed, since the client lives in an
 * optional that is dereferenced unchecked. Each record then combines the event's own fields, the
 * stored parameters and values read at that moment, such as the language and the multiplayer
 * session.
 */
#include "analytics/analytics_service_tidewell.h"

#include "analytics/client/event_parameter.h"
#include "core/config/game_config.h"
#include "core/logging/logging.h"
#include "engine/content/content.h"
#include "engine/localisation/localisation.h"
#include "engine/scene/runtime.h"
#include "platform/game_status.h"
#include "platform/session.h"

namespace orvex::Analytics {
namespace {

using Tidewell::Analytics::EventParamElement;
using Tidewell::Analytics::ToWireParameter;

// Handed to the client as its default batch size, which applies to each event added.
constexpr int kBatchSize = 10;

void Append(std::vector<EventParamElement>& list, const std::vector<ReflectedEvent::Parameter>& parameters) {
    for (const ReflectedEvent::Parameter& parameter : parameters) list.push_back(ToWireParameter(parameter));
}

}  // namespace

DESCRIBE_TYPE(AnalyticsSettings) {
    FIELD(m_appId);
    FIELD(m_developmentEndpoint);
    FIELD(m_releaseEndpoint);
}

// The base Init comes first and sets the session id. The client must exist before its UserID can
// be assigned, which emplace allows in one step by returning the new object.
void AnalyticsServiceTidewell::Init() {
    AnalyticsService::Init();
    Tidewell::Analytics::AnalyticsService::Settings client{.defaultBatchSize = kBatchSize,
                                                           .dataFolder = Runtime::DataFolder(),
                                                           .deviceId = InstallationId("AnalyticsDeviceId")};
    // Without the settings asset the app id and the endpoint stay empty, and the client then
    // queues events without posting them.
    if (const Ref<AnalyticsSettings> settings = Content::LoadResource<AnalyticsSettings>()) {
        client.appId = settings->m_appId;
        client.endpointUrl =
            Tidewell::Analytics::kIsDevelopmentBuild ? settings->m_developmentEndpoint : settings->m_releaseEndpoint;
    }
    m_tdwlAnalyticsService.emplace(client).UserID = UserID();
    InitializeGenericParams();
}

void AnalyticsServiceTidewell::EmitEventInternal(const ReflectedEvent& event) {
    // One error is logged for each field that could not be converted; the event is still sent with
    // the remaining ones.
    for (int i = 0; i < event.skippedFields; ++i)
        Logging::LogError("Unhandled type for event " + std::string(event.name));
    Parameters parameters;
    Append(parameters, event.parameters);
    // Not stored with the rest: the first event makes this service, usually before the platform has named the user.
    Append(parameters, {{"platformUserID", PlatformUserID()}});
    // An event with 2 fields of its own gets 1 platform id, 9 stored and 3 current parameters, so
    // 15 outside a session and 19 within one.
    parameters.insert(parameters.end(), m_storedGenericParams.begin(), m_storedGenericParams.end());
    AddGenericParamsToEventParams(parameters);

    Tidewell::Analytics::Analyticsevent record = m_tdwlAnalyticsService->NewRecord(event.name, std::move(parameters));
    record.AppInfo.Version = GameVersion();
    if (const Ref<GameConfig> config = GameConfig::Instance()) record.AppInfo.InstallStore = config->SKU();
    // Asked for again at each event and not stored at Init, because the headset may become known
    // only after the service was made.
    record.Device.MobileBrandName = PlatformInfo().vrHeadsetMake;
    record.Device.MobileModelName = PlatformInfo().vrHeadsetModel;
    m_tdwlAnalyticsService->AddEvent(std::move(record));
}

void AnalyticsServiceTidewell::FlushQueueInternal() { m_tdwlAnalyticsService->FlushEventQueue(-1, -1); }

void AnalyticsServiceTidewell::WaitUntilIdle(float timeout) { m_tdwlAnalyticsService->WaitUntilIdle(timeout); }

// Meant to run once per service: Append adds to the stored list without clearing it, so a second
// run would send each of these parameters twice.
void AnalyticsServiceTidewell::InitializeGenericParams() {
    const PlatformInformation& info = PlatformInfo();
    Append(m_storedGenericParams, {{"graphicsDeviceVendor", info.graphicsDeviceVendor},
                                   {"graphicsDeviceName", info.graphicsDeviceName},
                                   {"graphicsDeviceType", info.graphicsDeviceType},
                                   {"graphicsDeviceVersion", info.graphicsDeviceVersion},
                                   {"graphicsMemorySize", info.graphicsMemorySize},
                                   {"processorType", info.processorType},
                                   {"processorCount", info.processorCount},
                                   {"processorFrequency", info.processorFrequency},
                                   {"memorySize", info.memorySize}});
}

void AnalyticsServiceTidewell::AddGenericParamsToEventParams(Parameters& parameters) const {
    Append(parameters, {{"sessionId", SessionID},
                        {"tutorialState", std::string(EnumName(*Platform::TutorialStatus::State))},
                        {"language", Localisation::CurrentLanguage()}});

    // Without an initialised session the four session parameters are left out altogether, and not
    // sent with empty values.
    const Platform::ISession* session = Platform::Session::Current.Get();
    if (!session || !session->Initialized()) return;
    Append(parameters, {{"mpSession", session->SessionName()},
                        {"mpRegion", session->Region()},
                        {"mpPlayerCount", session->NumSpawnedPlayers()},
                        {"mpIsClient", session->IsClient()}});
}

}  // namespace orvex::Analytics
