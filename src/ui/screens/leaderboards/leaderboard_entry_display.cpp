/*
 * Fills one leaderboard row with a user's name, rank, score, items and avatar, and plays its
 * animations. Rows are reused, so ShowUser first wipes what the last user left behind. Avatars
 * arrive later through a callback, and m_userId together with m_usingFakeData decides whether an
 * answer may still be shown. The cached name and rank allow temporary texts to be replaced again.
 */
#include "ui/screens/leaderboards/leaderboard_entry_display.h"

#include "core/logging/logging.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/animation/tween/tweens.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "gameplay/items/item_manager.h"
#include "platform/provider_base.h"

namespace orvex {

using Platform::ProviderBase;

namespace {

constexpr std::string_view kFakeName = "Kenvo";

/// Hides the image for an item that has no icon.
void ShowItem(Image& image, ItemType item) {
    const Ref<ItemManager> items = ItemManager::Instance();
    const ItemManager::ItemTypeIcon* icon =
        items && item != ItemType::Unassigned ? items->GetItemTypeIcon(item) : nullptr;
    image.Owner().SetActive(icon != nullptr);
    if (!icon) return;
    image.SetSprite(icon->m_sprite);
    image.SetPreserveAspect(icon->m_preserveAspectRatio);
}

}  // namespace

DESCRIBE_TYPE(LeaderboardEntryDisplay) {
    FIELD(m_backingImage).Required();
    FIELD(m_nameText).Required();
    FIELD(m_rankText).Required();
    FIELD(m_scoreText).Required();
    FIELD(m_avatarImage).Required();
    FIELD(m_loadingSpinner);
    FIELD(m_defaultAvatar).Required();
    FIELD(m_infoVisuals).Required();
    FIELD(m_leftHandItem).Required();
    FIELD(m_rightHandItem).Required();
    FIELD(m_singleHandItem).Required();
    FIELD(m_standardBackingColor);
    FIELD(m_alternatingBackingColor);
    FIELD(m_popOutAnimation);
    FIELD(m_popInAnimation);
    FIELD(m_disappearAnimation);
    FIELD(m_passedAnimation);
    FIELD(m_useCustomTweenForPops);
    FIELD(m_visualsHolder);
    FIELD(m_popNormalScale);
    FIELD(m_popOutScale);
    FIELD(m_popInEase);
    FIELD(m_popOutEase);
    FIELD(m_playCompleteAfterPopIn);
    FIELD(m_completeAnimation);
}

LeaderboardEntryDisplay::LeaderboardEntryDisplay() = default;
LeaderboardEntryDisplay::~LeaderboardEntryDisplay() = default;

// ShowUser comes first because it resets the row. The rank is cached before ResetRankText, so that
// a text set during a climb can later give way to it.
void LeaderboardEntryDisplay::SetUp(const LeaderboardEntry& entry, int index) {
    ShowUser(entry.m_userId, entry.m_userName, index);
    m_cachedRank = entry.m_rank;
    ResetRankText();
    SetScoreText(std::to_string(entry.m_score));
    if (entry.m_extraData) {
        SetItemUsed(entry.m_extraData->m_leftHandItem, entry.m_extraData->m_rightHandItem);
    } else {
        Logging::LogError(
            "extra data is null,this should never happen as the leaderboard display should assign some default value "
            "when null");
    }
}

void LeaderboardEntryDisplay::SetDummyActiveUser(int index) {
    ShowUser(ProviderBase::Instance->UserId, ProviderBase::Instance->UserName, index);
    SetRankText("-");
    SetScoreText("-");
    SetItemUsed(ItemType::Unassigned, ItemType::Unassigned);
}

// Animations stop first, or a tween from the row's former use could go on changing it. The default
// avatar stands in until LoadAvatarImage finds a better one. An even index takes the standard
// colour: rank 7 has index 6 and is standard, rank 8 alternates.
void LeaderboardEntryDisplay::ShowUser(const std::string& userId, const std::string& name, int index) {
    StopAnimations();
    m_userId = userId;
    m_cachedName = name;
    m_usingFakeData = false;
    m_nameText->SetText(name);
    m_backingImage->SetColor(index % 2 == 0 ? m_standardBackingColor : m_alternatingBackingColor);
    ShowAvatar(m_defaultAvatar);
    SetInfoVisibility(true);
}

// Two equal items, or one item and an unassigned hand, show as a single icon; two different items
// show one per hand. With both hands unassigned all three images are hidden.
void LeaderboardEntryDisplay::SetItemUsed(ItemType left, ItemType right) {
    const bool isSingle = left == right || left == ItemType::Unassigned || right == ItemType::Unassigned;
    const ItemType single = left == ItemType::Unassigned ? right : left;
    ShowItem(*m_singleHandItem, isSingle ? single : ItemType::Unassigned);
    ShowItem(*m_leftHandItem, isSingle ? ItemType::Unassigned : left);
    ShowItem(*m_rightHandItem, isSingle ? ItemType::Unassigned : right);
}

// Covers only the name and avatar; rank, score and items stay. The flag also keeps an avatar that
// arrives meanwhile from showing, and switching back picks it up from the cache.
void LeaderboardEntryDisplay::SetFakeDataActive(bool active) {
    m_usingFakeData = active;
    m_nameText->SetText(active ? kFakeName : m_cachedName);
    const Ref<Texture> own = active ? nullptr : Avatars->TryGetAvatarTexture(m_userId);
    ShowAvatar(own ? own : m_defaultAvatar);
}

void LeaderboardEntryDisplay::SetRankText(std::string_view rank) { m_rankText->SetText(rank); }

void LeaderboardEntryDisplay::SetScoreText(std::string_view score) { m_scoreText->SetText(score); }

void LeaderboardEntryDisplay::LoadAvatarImage() {
    if (m_userId.empty()) return ShowAvatar(m_defaultAvatar);
    if (m_loadingSpinner) m_loadingSpinner->SetEnabled(false);
    m_avatarImage->Owner().SetLocalRotation(Quat());
    m_avatarImage->SetColor(kWhite);
    if (const Ref<Texture> cached = Avatars->TryGetAvatarTexture(m_userId)) {
        if (!m_usingFakeData) ShowAvatar(cached);
        return;
    }
    // The id is captured by value, because m_userId may belong to another user when the answer
    // comes.
    const auto onAnswer = [this, userId = m_userId](const Ref<Texture>& texture) { GotAvatarImage(userId, texture); };
    ProviderBase::Instance->GetUserAvatarTexture(m_userId, ProviderBase::AvatarImageSize::Large, {this, onAnswer});
}

// The texture is cached under the id it was requested for, even when this row can no longer show
// it. A failed answer without a texture leads to the default avatar.
void LeaderboardEntryDisplay::GotAvatarImage(const std::string& userId, const Ref<Texture>& texture) {
    if (texture) Avatars->CacheAvatarTexture(userId, texture);
    // The row may have been given to somebody else meanwhile.
    if (userId == m_userId && !m_usingFakeData) ShowAvatar(texture ? texture : m_defaultAvatar);
}

// Returns early for the texture already shown, which spares a new sprite. Otherwise the image gets
// the new sprite before m_avatar is replaced, so it never points to one already destroyed. The
// texture is dereferenced and must not be empty.
void LeaderboardEntryDisplay::ShowAvatar(const Ref<Texture>& texture) {
    if (m_avatar && m_avatar->GetTexture() == texture.Get()) return;
    auto avatar = std::make_unique<Sprite>(*texture);
    m_avatarImage->SetSprite(*avatar);
    m_avatar = std::move(avatar);
}

// The custom tween takes precedence over the authored one. With neither, the row keeps its scale,
// but its running tweens are still killed.
void LeaderboardEntryDisplay::Pop(const Ref<AuthoredTween>& authored, Vec3 from, Vec3 to, Ease ease, float seconds) {
    Tweens::Kill(*this);
    if (m_useCustomTweenForPops) {
        Tweens::Vector(*this, from, to, seconds, [this](Vec3 scale) {
            m_visualsHolder->SetLocalScale(scale);
        }).SetEase(ease);
    } else if (authored) {
        authored->RestartWithDuration(seconds);
    }
}

void LeaderboardEntryDisplay::PlayPopOutAnimation(float seconds) {
    Pop(m_popOutAnimation, m_popNormalScale, m_popOutScale, m_popOutEase, seconds);
}

// The delay must follow Pop, whose Kill would otherwise drop it. For the same reason another pop
// before the delay is over cancels the complete animation. With the custom tween, a row that was
// never popped out jumps to the out scale and returns from there.
void LeaderboardEntryDisplay::PlayPopInAnimation(float seconds) {
    Pop(m_popInAnimation, m_popOutScale, m_popNormalScale, m_popInEase, seconds);
    if (m_playCompleteAfterPopIn) Tweens::Delay(*this, seconds, [this] { PlayCompleteAnimation(); });
}

void LeaderboardEntryDisplay::PlayPassedAnimation(float seconds) {
    if (m_passedAnimation) m_passedAnimation->RestartWithDuration(seconds);
}

void LeaderboardEntryDisplay::PlayDisappearAnimation(float seconds) {
    if (m_disappearAnimation) m_disappearAnimation->RestartWithDuration(seconds);
}

void LeaderboardEntryDisplay::PlayCompleteAnimation() {
    if (m_completeAnimation) m_completeAnimation->Play();
}

// Killing a tween leaves its last value in place, so the authored ones are rewound and the scale
// is put back to normal explicitly.
void LeaderboardEntryDisplay::StopAnimations() {
    Tweens::Kill(*this);
    for (const Ref<AuthoredTween>& animation :
         {m_popOutAnimation, m_popInAnimation, m_disappearAnimation, m_passedAnimation})
        if (animation) animation->Rewind();
    if (m_visualsHolder) m_visualsHolder->SetLocalScale(m_popNormalScale);
}

}  // namespace orvex
