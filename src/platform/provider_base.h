#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/locks/value_locks.h"
#include "core/prelude.h"
#include "core/types/headset_models.h"
#include "engine/input/headset.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"
#include "platform/invite_data.h"

namespace engine {
class Texture;
}

namespace engine::net {
class Runner;
}

namespace orvex::Platform {

/// What a session's server needs to check who is logging in.
struct AuthenticationValues {
    std::string authType;  ///< The platform that vouches for the user.
    std::string userId;
    /// In order. They hold a credential: never log them.
    std::vector<std::pair<std::string, std::string>> parameters;
};

/// The one place through which the game reaches the headset's platform. It lives for the whole run.
///
/// Whatever depends on the user tests `IsReady`, and subscribes to `OnPlatformProviderInitialized` while it is false.
class ProviderBase : public Component {
    DECLARE_TYPE(ProviderBase, Component);

public:
    using HeadsetModels = orvex::HeadsetModels;
    using InviteData = Platform::InviteData;
    enum class HighPerformanceType { Medium, High };
    enum class AvatarImageSize { Small, Medium, Large };
    enum class PlayerLocales { Global, China, Unknown };

    static constexpr std::string_view DeepLinkSocialHub = "socialhub";

    static inline PerRun<Ref<ProviderBase>> Instance;
    /// Raised once in a run.
    static inline PerRun<Event<>> OnPlatformProviderInitialized;

    /// Whether there is a provider and it is initialised.
    static bool IsReady() { return Instance && Instance->IsInitialized; }
    static const std::string& GetBuildVersionLabel();

    Ref<Texture> DefaultAvatar() const { return m_defaultAvatar; }
    /// Calls back once, possibly before returning, with the user's picture or with nothing.
    virtual void GetUserAvatarTexture(const std::string& userId, AvatarImageSize size,
                                      Callback<Ref<Texture>> callback) = 0;

    /// False until the platform has answered a first call for that id.
    virtual bool IsAchievementUnlocked(const std::string& achievementID) = 0;
    /// The base only reports the unlock to analytics.
    virtual bool UnlockAchievement(const std::string& achievementID);
    virtual void IncrementStat(const std::string& statID, int incrementAmount) = 0;
    /// Raises the platform's count to `toValue`. A count never falls.
    virtual void SetStat(const std::string& statID, int toValue) = 0;
    virtual void ResetPlayerStatsAndAchievements() = 0;

    /// To be called once, when the first area has loaded. From then on presence follows the session.
    virtual void SceneLoaded();

    /// Gives nothing when the platform would not vouch for the user.
    virtual Task<std::optional<AuthenticationValues>> NetworkAuthenticationStart() = 0;
    virtual void NetworkAuthenticationEnd() = 0;

    /// Asks the user for the microphone, unless the permission has been given already.
    virtual void RequestMicrophonePermission() {}
    /// Whether the system lets the game record.
    virtual bool HasMicrophonePermission() const { return true; }
    virtual void IsMicrophoneAvailable(Callback<bool> onComplete) { onComplete(true); }
    virtual Task<bool> IsLatestVersion() { co_return true; }
    virtual void OpenStorePage() {}

    virtual void SetPresenceMultiplayer(bool /*isJoinable*/) {}
    virtual void ClearPresence() {}
    virtual void InvitePlayers() {}

    bool HasInvite() const { return m_inviteData.has_value(); }
    const std::optional<InviteData>& Invite() const { return m_inviteData; }
    /// Raises `OnInviteReceived` unless it clears the invite.
    void SetInvite(std::optional<InviteData> invite);
    /// Turns a join intent or a deep link into the pending invite. An age-restricted account gets none.
    void HandleDeeplink(std::string_view apiName, const std::optional<std::string>& message,
                        const std::optional<std::string>& lobbySessionId);

    // Only the provider writes these.
    std::string UserDataPath;       ///< Ends in "/"; empty when there is no data folder, and nothing is written.
    std::string CacheUserDataPath;  ///< Ends in "/"; empty when there is no data folder.
    std::string UserName;
    std::string UserId;  ///< In decimal, except for an age-restricted account. Empty when the platform gave none.
    std::string HeadsetModel;
    std::optional<std::string> HeadsetMake;
    HeadsetModels GenericHeadsetModel = HeadsetModels::Unidentified;
    TrackedDevice ActiveDevice;  ///< The one that connected last.
    PlayerLocales PlayerLocale = PlayerLocales::Global;
    bool IsInitialized = false;
    bool AgeRestrictionsEnabled = false;

    std::vector<std::string> DeveloperUserIDs;
    FeatureLockOf<HighPerformanceType> HighPerformanceModeCPU;
    FeatureLockOf<HighPerformanceType> HighPerformanceModeGPU;
    /// The tracking space has been recentred.
    Event<> OnHmdReset;
    Event<> OnInviteReceived;

protected:
    /// A second provider removes itself here: an override goes on only if it is the `Instance` afterwards.
    void OnCreate() override;
    virtual void CompleteInitialisation();
    virtual void OnDeviceConnected(TrackedDevice device) { ActiveDevice = device; }
    virtual void OnDeviceDisconnected(TrackedDevice /*device*/) {}
    /// `active` tells whether anybody holds the lock.
    virtual void SetHighPerformanceModeCPU(bool active) = 0;
    virtual void SetHighPerformanceModeGPU(bool active) = 0;

private:
    void MultiplayerStart(bool success);
    void MultiplayerPlayerCountChanged(engine::net::Runner& runner, engine::net::PlayerRef player);
    void MultiplayerEnd(engine::net::ShutdownReason reason);
    void PublishMultiplayerPresence();

    Ref<Texture> m_defaultAvatar;
    std::optional<InviteData> m_inviteData;
};

}  // namespace orvex::Platform
