#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/online/online_services.h"
#include "platform/provider_base.h"

namespace orvex::Platform {

/// The provider on a platform's online services and the headset's runtime.
///
/// Its start-up is a chain: the services, the age category and, for an unrestricted account, the user. Every failure
/// along it still ends in `CompleteInitialisation`.
class Provider : public ProviderBase {
    DECLARE_TYPE(Provider, ProviderBase);

public:
    /// The preference that remembers a child's account for when the platform cannot say.
    static constexpr std::string_view UserAgeCategoryKey = "UserAgeCategory";

    static HeadsetModels ConvertHeadsetModel(HeadsetType systemHeadset);

    OnlineServices& Services() const { return *m_services; }

    void GetUserAvatarTexture(const std::string& userId, AvatarImageSize size,
                              Callback<Ref<Texture>> callback) override;

    bool IsAchievementUnlocked(const std::string& achievementID) override;
    /// Only asks for the unlock, so it always gives false.
    bool UnlockAchievement(const std::string& achievementID) override;
    void IncrementStat(const std::string& statID, int incrementAmount) override;
    void SetStat(const std::string& statID, int toValue) override;
    /// The platform offers no way to take progress back.
    void ResetPlayerStatsAndAchievements() override {}

    void SceneLoaded() override;

    Task<std::optional<AuthenticationValues>> NetworkAuthenticationStart() override;
    void NetworkAuthenticationEnd() override {}

    void RequestMicrophonePermission() override;
    bool HasMicrophonePermission() const override;
    void IsMicrophoneAvailable(Callback<bool> onComplete) override;

    void SetPresenceMultiplayer(bool isJoinable) override;
    void ClearPresence() override;
    void InvitePlayers() override;

private:
    using Progress = Answer<std::vector<AchievementProgress>>;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void SetHighPerformanceModeCPU(bool active) override;
    void SetHighPerformanceModeGPU(bool active) override;

    /// An answer handler that is dropped with this component.
    template <class Data, class Function>
    AnswerHandler<Data> Handler(Function function) {
        return Callback<const Answer<Data>&>(this, std::move(function));
    }

    Routine InitialiseServices();
    void OnUserAgeCategoryReceived(const Answer<AgeCategory>& answer);
    void OnUserLoaded(const Answer<OnlineUser>& answer);
    void OnUserGet(const Answer<OnlineUser>& answer);
    /// Logs why the answer holds no user, if it does not.
    bool HoldsUser(const Answer<OnlineUser>& answer) const;
    void OnJoinIntent(const Answer<JoinIntent>& notification);
    void UpdateFoveatedRendering();

    Routine FetchPlayerImage(std::string url, Callback<Ref<Texture>> callback);

    void OnUnlockStateReceived(const std::string& achievementID, const Progress& answer);
    void RequestCount(const std::string& statID, int toValue);
    void OnCountReceived(const std::string& statID, int toValue, const Progress& answer);

    std::unique_ptr<OnlineServices> m_services;
    std::map<std::string, bool> m_achievementUnlockStates;
    /// The stats whose count has been asked for, each with the highest value set since. Two requests at once would see
    /// the same count, and both add the difference.
    std::map<std::string, std::optional<int>> m_statsInProgress;
    std::map<std::string, Ref<Texture>> m_avatars;  ///< By address. A texture lasts for the run, so none is made twice.
    int m_lastResetCount = 0;
};

}  // namespace orvex::Platform
