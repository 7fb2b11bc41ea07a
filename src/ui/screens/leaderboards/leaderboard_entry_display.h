#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/types/leaderboard_entry.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"
#include "ui/screens/leaderboards/avatar_cache.h"

namespace engine {
class AuthoredTween;
class ClipPlayer;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace orvex {

/// One row of a leaderboard: rank, picture, name, what was held, and score.
class LeaderboardEntryDisplay : public Component {
    DECLARE_TYPE(LeaderboardEntryDisplay, Component);

public:
    static inline PerRun<AvatarCache> Avatars;

    LeaderboardEntryDisplay();
    ~LeaderboardEntryDisplay() override;

    /// `index` picks the backing's colour. The entry must have extra data.
    void SetUp(const LeaderboardEntry& entry, int index);
    /// Stands for the player, who has no score.
    void SetDummyActiveUser(int index);
    /// Hides who it is behind another name and picture, until the player's rise reveals it.
    void SetFakeDataActive(bool active);
    void LoadAvatarImage();

    void SetRankText(std::string_view rank);
    void ResetRankText() { SetRankText(std::to_string(m_cachedRank)); }
    void SetScoreText(std::string_view score);
    void SetInfoVisibility(bool visible) { m_infoVisuals->SetActive(visible); }

    void PlayPopOutAnimation(float seconds);
    void PlayPopInAnimation(float seconds);
    void PlayPassedAnimation(float seconds);
    void PlayDisappearAnimation(float seconds);
    void PlayCompleteAnimation();

private:
    void OnDisable() override { StopAnimations(); }

    void ShowUser(const std::string& userId, const std::string& name, int index);
    void SetItemUsed(ItemType left, ItemType right);
    void GotAvatarImage(const std::string& userId, const Ref<Texture>& texture);
    void ShowAvatar(const Ref<Texture>& texture);

    void Pop(const Ref<AuthoredTween>& authored, Vec3 from, Vec3 to, Ease ease, float seconds);
    void StopAnimations();

    Ref<Image> m_backingImage;
    Ref<TextGraphic> m_nameText;
    Ref<TextGraphic> m_rankText;
    Ref<TextGraphic> m_scoreText;
    Ref<Image> m_avatarImage;
    Ref<Component> m_loadingSpinner;  ///< Optional. Disabled when the picture starts to load.
    Ref<Texture> m_defaultAvatar;
    Ref<Object> m_infoVisuals;
    Ref<Image> m_leftHandItem;
    Ref<Image> m_rightHandItem;
    Ref<Image> m_singleHandItem;
    Color m_standardBackingColor;
    Color m_alternatingBackingColor;
    Ref<AuthoredTween> m_popOutAnimation;  ///< Optional, like all its animations.
    Ref<AuthoredTween> m_popInAnimation;
    Ref<AuthoredTween> m_disappearAnimation;
    Ref<AuthoredTween> m_passedAnimation;
    bool m_useCustomTweenForPops = false;  ///< Scales `m_visualsHolder` in place of the authored pops.
    Ref<Object> m_visualsHolder;
    Vec3 m_popNormalScale{1};
    Vec3 m_popOutScale{1};
    Ease m_popInEase = Ease::Unset;
    Ease m_popOutEase = Ease::Unset;
    bool m_playCompleteAfterPopIn = false;
    Ref<ClipPlayer> m_completeAnimation;

    std::string m_userId;
    std::string m_cachedName;
    int m_cachedRank = 0;
    bool m_usingFakeData = false;
    std::unique_ptr<Sprite> m_avatar;
};

}  // namespace orvex
