/*
 * Turns a mission's reward into small views under one parent and passes a claim on to the mission.
 * `MissionRewardDisplay` picks the mission whose reward counts, instantiates a template for the
 * currency and one for the unlocked item, and initializes each view with that mission. A view
 * keeps the mission and fills in its text through its own `UpdateLocalisation`, once at the start
 * and again whenever `OnLocalize` is raised.
 */
#include "ui/pad/missions/reward_displays.h"

#include "core/logging/logging.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "progression/missions/mission_incremental.h"

namespace orvex {

DESCRIBE_TYPE(RewardDisplay) {}

void RewardDisplay::Initialize(Mission& mission) {
    // This must come first, since `UpdateLocalisation` reads the mission in the subclasses.
    m_mission = mission;
    UpdateLocalisation();
    // The method is virtual, so this one subscription reaches the override of whichever view this
    // is.
    Localisation::OnLocalize->Subscribe(this, &RewardDisplay::UpdateLocalisation);
    mission.OnActivated.Subscribe(this, &RewardDisplay::OnMissionActivated);
}

// The first activation event ends the subscription, so a view reacts to it once.
void RewardDisplay::OnMissionActivated(bool /*active*/) { m_mission->OnActivated.UnsubscribeAll(this); }

Ref<UnlockableTemplate> RewardDisplay::RewardItem() const {
    return m_mission->m_reward.m_unlockable.As<UnlockableTemplate>();
}

bool RewardDisplay::ShowRewardItem(Image& image) const {
    const Ref<UnlockableTemplate> item = RewardItem();
    if (item) {
        image.SetSprite(item->m_itemSprite);
    } else {
        Logging::LogError("The reward of the mission " + m_mission->Name() + " is no item", this);
    }
    return static_cast<bool>(item);
}

DESCRIBE_TYPE(RewardDisplayCurrency) { FIELD(m_amountText).Required(); }

void RewardDisplayCurrency::UpdateLocalisation() {
    m_amountText->SetText(fmt::format("{} <sprite name=StarFruit>", m_mission->Reward().m_amount));
}

DESCRIBE_TYPE(RewardDisplayTrophy) {
    FIELD(m_trophyImage).Required();
    FIELD(m_trophyNameText).Required();
}

void RewardDisplayTrophy::Initialize(Mission& mission) {
    // The base has to store the mission before `ShowRewardItem` can look up its item.
    RewardDisplay::Initialize(mission);
    ShowRewardItem(*m_trophyImage);
}

void RewardDisplayTrophy::UpdateLocalisation() {
    if (RewardItem()) m_trophyNameText->SetText(RewardItem()->DisplayName().Text());
}

DESCRIBE_TYPE(RewardDisplayWeapon) {
    FIELD(m_weaponImage).Required();
    FIELD(m_weaponNameText).Required();
}

void RewardDisplayWeapon::Initialize(Mission& mission) {
    RewardDisplay::Initialize(mission);
    // Without an item the error is already logged, and the view's colour and name stay as the
    // template has them.
    if (ShowRewardItem(*m_weaponImage)) SetRevealed(mission.IsActive());
}

void RewardDisplayWeapon::UpdateLocalisation() {
    if (RewardItem()) m_weaponNameText->SetText(RewardItem()->DisplayName().Text());
}

void RewardDisplayWeapon::OnMissionActivated(bool active) {
    RewardDisplay::OnMissionActivated(active);
    SetRevealed(true);
}

void RewardDisplayWeapon::SetRevealed(bool revealed) {
    // Black tints the sprite down to its outline, while the name is hidden by disabling its text.
    m_weaponImage->SetColor(revealed ? Color() : Color{0, 0, 0, 1});
    m_weaponNameText->SetEnabled(revealed);
}

DESCRIBE_TYPE(MissionRewardDisplay) {
    FIELD(m_rewardDisplayParent).Required();
    FIELD(m_rewardDisplayCurrencyTemplate).Required();
    FIELD(m_rewardDisplayWeaponTemplate).Required();
    FIELD(m_rewardDisplayTrophyTemplate).Required();
    OPERATION(ClaimReward);
}

void MissionRewardDisplay::DisplayReward(Mission& mission) {
    m_mission = mission;
    // The old views go at once, so the parent never holds two missions' rewards together.
    for (; !m_rewardDisplays.empty(); m_rewardDisplays.pop_back()) DestroyImmediate(m_rewardDisplays.back()->Owner());

    const auto* chain = Cast<MissionIncremental>(&mission);
    if (!chain || chain->Increments().empty()) return SetUpRewardVisual(mission);
    // With no valid current step the last one stands in: of three steps, the third's reward is
    // shown. `m_mission` still holds the chain itself, so a claim goes to the chain and not to the
    // step.
    const auto& step = chain->IsCurrentIncrementValid() ? chain->CurrentIncrement() : chain->Increments().back();
    SetUpRewardVisual(*step.m_mission);
}

void MissionRewardDisplay::SetUpRewardVisual(Mission& mission) {
    const Mission::MissionReward& reward = mission.m_reward;
    // Currency and item are checked independently, so a reward of 50 currency and a trophy gives
    // two views, the currency first.
    if (reward.m_giveCurrency && reward.m_currency && reward.m_amount > 0) {
        AddView(*m_rewardDisplayCurrencyTemplate, mission);
    }
    if (!reward.m_giveUnlock || !reward.m_unlockable) return;

    const Ref<UnlockableTemplate> item = reward.m_unlockable.As<UnlockableTemplate>();
    if (!item) {
        Logging::LogError("not recognised unlockable type " + reward.m_unlockable->Name(), this);
    } else if (item->m_itemType == ItemType::Trophy) {
        // Trophies have their own view and every other assigned type shares the weapon view. An
        // unassigned type adds nothing and logs nothing.
        AddView(*m_rewardDisplayTrophyTemplate, mission);
    } else if (item->m_itemType != ItemType::Unassigned) {
        AddView(*m_rewardDisplayWeaponTemplate, mission);
    }
}

void MissionRewardDisplay::AddView(const RewardDisplay& viewTemplate, Mission& mission) {
    RewardDisplay& view = Instantiate(viewTemplate, m_rewardDisplayParent.Get());
    view.Initialize(mission);
    m_rewardDisplays.emplace_back(view);
}

void MissionRewardDisplay::ClaimReward() {
    if (!m_mission) return Logging::LogError("tried to claim reward for a null mission", this);
    m_mission->CollectReward();
}

}  // namespace orvex
