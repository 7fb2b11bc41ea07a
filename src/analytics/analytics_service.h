#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analytics/platform_information.h"
#include "analytics/reflected_event.h"
#include "core/prelude.h"
#include "engine/scene/event.h"
#include "engine/scene/per_run.h"

namespace orvex::Analytics {

/// Where the game reports what the player does:
///
///     AnalyticsService::EmitEvent(Events::PadClosed{.timeSpentInPad = seconds});
///
/// Events wait until the platform has said who is playing, and those of an age-restricted account are dropped.
class AnalyticsService : public Entity {
public:
    /// Raised for each event that is passed on as it is emitted: not for those that had to wait.
    static inline PerRun<Event<>> OnEventEmitted;

    /// Made on first use.
    static AnalyticsService& Instance();

    /// `event` is one of the records in analytics/events. Its fields are read before this returns.
    template <class T>
    static void EmitEvent(const T& event) {
        Emit(ReflectedEvent::Of(event));
    }

    /// Sends everything that is queued, without waiting for it.
    static void FlushQueue();
    static void GenerateNewSessionID();

    const PlatformInformation& PlatformInfo();
    /// The hash of the platform's user id. Empty until the platform is ready, and when it gave no id.
    const std::string& PlatformUserID();
    const std::string& PlatformUserIdEncrypted() { return PlatformUserID(); }
    /// Random, and the same for as long as the game stays installed.
    static std::string UserID();
    static const std::string& GameVersion();

    /// Blocks until what was emitted and flushed has been dealt with, but at most `timeout` seconds for a server.
    virtual void WaitUntilIdle(float /*timeout*/) {}

    std::string SessionID;

    virtual void Init();
    virtual void EmitEventInternal(const ReflectedEvent& event) = 0;
    virtual void FlushQueueInternal() = 0;

protected:
    /// The random id kept in the preferences under `key`, which is made at the first call.
    static std::string InstallationId(std::string_view key);

private:
    static void Emit(ReflectedEvent event);
    void OnPlatformProviderInitialized();

    bool m_hasCachedPlatformInfo = false;
    PlatformInformation m_cachedPlatformInfo;
    std::vector<ReflectedEvent> m_eventsHeld;
    std::string m_cachedPlatformUserID;
};

}  // namespace orvex::Analytics
