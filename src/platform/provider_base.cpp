/*
 * Sets up the run's single provider, then turns session events into presence and deep links into a
 * pending invite. `OnCreate` claims `Instance`, fills in the folders and hooks the headset and the
 * performance locks; `CompleteInitialisation` later opens the `IsReady` gate. `SceneLoaded`
 * subscribes to a session's start and end, and between those two the player count events keep the
 * presence up to date.
 */
#include "platform/provider_base.h"

#include <fmt/format.h>

#include "analytics/analytics_service.h"
#include "analytics/events/progression_events.h"
#include "core/logging/logging.h"
#include "engine/content/project.h"
#include "engine/scene/runtime.h"
#include "platform/session.h"

namespace orvex::Platform {
namespace {

/// Where a room is looked for when a deep link holds nothing but its name.
constexpr const char* kBareLobbyRegion = "eu";

}  // namespace

DESCRIBE_TYPE(ProviderBase) {
    FIELD(m_defaultAvatar);
    type.SetOrder(-1000);  // Others read the folders and the headset model when they are created.
}

const std::string& ProviderBase::GetBuildVersionLabel() { return ProjectSettings::Get().version; }

bool ProviderBase::UnlockAchievement(const std::string& achievementID) {
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::AchievementUnlocked{.id = achievementID});
    return true;
}

void ProviderBase::SceneLoaded() {
    Session::OnStartGame->Subscribe(this, &ProviderBase::MultiplayerStart);
    Session::OnSessionEnded->Subscribe(this, &ProviderBase::MultiplayerEnd);
}

void ProviderBase::SetInvite(std::optional<InviteData> invite) {
    // Stored before the event is raised, so a handler can already read it through `Invite`. It
    // replaces a pending invite.
    m_inviteData = std::move(invite);
    if (m_inviteData) OnInviteReceived.Raise();
}

void ProviderBase::HandleDeeplink(std::string_view apiName, const std::optional<std::string>& message,
                                  const std::optional<std::string>& lobbySessionId) {
    // The age flag is read at the moment of the call, so it has to be set before a link is
    // handled.
    if (AgeRestrictionsEnabled || apiName != DeepLinkSocialHub) return;
    if (message && message->starts_with('{')) {
        // JSON that gives no invite leaves the pending one as it was, even if a lobby id came
        // along. A message that does not start with a brace falls through to the branches below.
        if (std::optional<InviteData> invite = InviteData::FromJsonString(*message)) SetInvite(std::move(invite));
    } else if (lobbySessionId) {
        SetInvite(InviteData::Create(*lobbySessionId, false, kBareLobbyRegion));
    } else {
        SetInvite(InviteData::Create("", true, std::nullopt));
    }
}

void ProviderBase::OnCreate() {
    Logging::LogAlways(fmt::format("Version: {} {}", ProjectSettings::Get().name, ProjectSettings::Get().version));
    // Tested before anything is subscribed or written, so a second provider leaves no handlers
    // behind and does not replace `Instance`.
    if (Instance) return DestroyImmediate(*this);

    Headset::Get().OnDeviceConnected.Subscribe(this, &ProviderBase::OnDeviceConnected);
    Headset::Get().OnDeviceDisconnected.Subscribe(this, &ProviderBase::OnDeviceDisconnected);
    Instance = this;
    Owner().Persist();
    // Joining an empty name adds the closing separator: "/data/game" becomes "/data/game/", while
    // an empty path stays empty.
    UserDataPath = (Runtime::DataFolder() / "").string();
    // No data folder, no cache folder either: "LocalCache/" alone would be the working folder's.
    CacheUserDataPath = UserDataPath.empty() ? std::string() : UserDataPath + "LocalCache/";
    HighPerformanceModeCPU.m_onChange.Subscribe(this, &ProviderBase::SetHighPerformanceModeCPU);
    HighPerformanceModeGPU.m_onChange.Subscribe(this, &ProviderBase::SetHighPerformanceModeGPU);
}

void ProviderBase::CompleteInitialisation() {
    // Set before the event, so that a handler which tests `IsReady` finds it true.
    IsInitialized = true;
    Logging::LogAlways("Userdata path: " + UserDataPath);
    OnPlatformProviderInitialized->Raise();
}

void ProviderBase::MultiplayerStart(bool success) {
    if (!success) return;
    PublishMultiplayerPresence();
    Session::OnPlayerConnected->Subscribe(this, &ProviderBase::MultiplayerPlayerCountChanged);
    Session::OnPlayerDisconnected->Subscribe(this, &ProviderBase::MultiplayerPlayerCountChanged);
}

void ProviderBase::MultiplayerPlayerCountChanged(engine::net::Runner& /*runner*/, engine::net::PlayerRef /*player*/) {
    PublishMultiplayerPresence();
}

// Reads `Session::Current` without a test, so it may only run while a session manager is
// registered.
void ProviderBase::PublishMultiplayerPresence() { SetPresenceMultiplayer(!Session::Current->IsFull()); }

void ProviderBase::MultiplayerEnd(engine::net::ShutdownReason /*reason*/) {
    ClearPresence();
    // Undoes what `MultiplayerStart` subscribed, or a second session would publish each change
    // twice. The start and end handlers stay for that next session.
    Session::OnPlayerConnected->UnsubscribeAll(this);
    Session::OnPlayerDisconnected->UnsubscribeAll(this);
}

}  // namespace orvex::Platform
