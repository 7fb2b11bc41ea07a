/*
 * Routes events to the one service of the run, depending on the state of the platform provider.
 * Until the provider is ready events are held in memory; after that they are passed on, or dropped
 * for an age-restricted account. Making the service runs Init, which subscribes to the provider's
 * ready event, and that callback empties the held list.
 */
#include "analytics/analytics_service.h"

#include <memory>

#include <fmt/format.h>

#include "analytics/analytics_service_tidewell.h"
#include "core/logging/logging.h"
#include "engine/content/project.h"
#include "engine/scene/runtime.h"
#include "engine/system/digest.h"
#include "engine/system/preferences.h"
#include "platform/provider_base.h"

namespace orvex::Analytics {
namespace {

using Platform::ProviderBase;

PerRun<std::unique_ptr<AnalyticsService>> s_instance;

bool IsAgeRestricted() { return ProviderBase::Instance && ProviderBase::Instance->AgeRestrictionsEnabled; }

/// A random (version 4) GUID in lower case, with hyphens.
std::string NewGuid() {
    std::string bytes = SecureRandomBytes(16);
    // Sets the version and variant bits: byte 6 gets the high digit 4 (0xAB becomes 0x4B) and byte
    // 8 the top bits 10 (0xFF becomes 0xBF).
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = ToHex(bytes);
    // The positions ascend and count the hyphens already inserted: 13 is 8 digits, one hyphen and
    // 4 digits.
    for (const size_t at : {8, 13, 18, 23}) text.insert(at, "-");
    return text;
}

}  // namespace

AnalyticsService& AnalyticsService::Instance() {
    // The pointer is stored before Init runs, so a call to Instance from within Init finds this
    // service instead of making another.
    if (!*s_instance) {
        *s_instance = std::make_unique<AnalyticsServiceTidewell>();
        (*s_instance)->Init();
    }
    return **s_instance;
}

void AnalyticsService::FlushQueue() {
    // The queue file may hold events from before the account was known to be restricted.
    if (!IsAgeRestricted()) Instance().FlushQueueInternal();
}

void AnalyticsService::GenerateNewSessionID() { Instance().SessionID = NewGuid(); }

const PlatformInformation& AnalyticsService::PlatformInfo() {
    // The result is kept for good only once the provider has a valid device. Until then each call
    // gathers again and overwrites what earlier references point to.
    if (!m_hasCachedPlatformInfo) {
        m_hasCachedPlatformInfo = ProviderBase::Instance && ProviderBase::Instance->ActiveDevice.IsValid();
        m_cachedPlatformInfo = PlatformInformation::Gather();
    }
    return m_cachedPlatformInfo;
}

const std::string& AnalyticsService::PlatformUserID() {
    // An empty id is not hashed, because its hash would be non-empty and would be cached as if it
    // named a user.
    if (m_cachedPlatformUserID.empty() && ProviderBase::IsReady() && !ProviderBase::Instance->UserId.empty()) {
        const std::string& id = ProviderBase::Instance->UserId;
        m_cachedPlatformUserID = Tidewell::Analytics::AnalyticsService::Encrypt(id);
        LOG_INFO(fmt::format("PlatformUserId: {} Encrypted: {}", id, m_cachedPlatformUserID));
    }
    return m_cachedPlatformUserID;
}

std::string AnalyticsService::UserID() { return InstallationId("AnalyticsUserId"); }

const std::string& AnalyticsService::GameVersion() { return ProjectSettings::Get().version; }

void AnalyticsService::Init() {
    if (!ProviderBase::IsReady()) {
        ProviderBase::OnPlatformProviderInitialized->Subscribe(this, &AnalyticsService::OnPlatformProviderInitialized);
    }
    m_hasCachedPlatformInfo = false;
    SessionID = NewGuid();
}

std::string AnalyticsService::InstallationId(std::string_view key) {
    Preferences& preferences = Runtime::Prefs();
    // An empty value counts as missing. The new id is saved at once, so the next start finds the
    // same one.
    if (preferences.GetString(key).empty()) {
        preferences.SetString(key, NewGuid());
        preferences.Save();
    }
    return preferences.GetString(key);
}

void AnalyticsService::Emit(ReflectedEvent event) {
    if (!ProviderBase::IsReady()) {
        // Instance makes the service if need be, and its Init subscribes the callback that later
        // releases this event.
        Instance().m_eventsHeld.push_back(std::move(event));
    } else if (!IsAgeRestricted()) {
        OnEventEmitted->Raise();
        Instance().EmitEventInternal(event);
    }
}

void AnalyticsService::OnPlatformProviderInitialized() {
    ProviderBase::OnPlatformProviderInitialized->Unsubscribe(this, &AnalyticsService::OnPlatformProviderInitialized);
    // Taken out before the check, so that the held events of a restricted account are discarded
    // and not kept.
    const std::vector<ReflectedEvent> held = std::exchange(m_eventsHeld, {});
    if (IsAgeRestricted()) return;
    for (const ReflectedEvent& event : held) EmitEventInternal(event);
}

}  // namespace orvex::Analytics
