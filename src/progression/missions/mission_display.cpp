/*
 * Fills a board from one mission and keeps it current. Initialize stores the mission and shows it
 * at once, or once the manager reports that its missions are initialised. ShowMission then sets
 * each part and has Follow subscribe to the mission's events, and from there those events drive
 * the refreshes. The mission holds all the state, so each refresh reads it anew. The completed
 * view, the collection view and the bar are used untested after ShowMission, so nothing that
 * touches them may run before it.
 */
#include "progression/missions/mission_display.h"

#include "core/unlockables/unlockable_template.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "progression/missions/mission_manager.h"
#include "ui/kit/tint_children.h"

namespace orvex {
namespace {

bool IsCounted(const Mission& mission) { return mission.m_completionType == Mission::CompletionType::Incremental; }

// A reward flagged as an unlock but without an unlockable counts as none, so callers may
// dereference the unlockable after this test.
bool GivesUnlock(const Mission::MissionReward& reward) { return reward.m_giveUnlock && reward.m_unlockable; }

}  // namespace

DESCRIBE_TYPE(MissionDisplay) {
    FIELD(m_mission);
    FIELD(m_activeHolder).Required();
    FIELD(m_completionHolder).Required();
    FIELD(m_collectionUI);
    FIELD(m_completedUI);
    FIELD(m_lockUI).Required();
    FIELD(m_tintChildren).Required();
    FIELD(m_nameText).Required();
    FIELD(m_descriptionText);
    FIELD(m_completionText).Required();
    FIELD(m_starFruitRewardHolder).Required();
    FIELD(m_starFruitRewardText).Required();
    FIELD(m_unlockRewardHolder).Required();
    FIELD(m_unlockRewardText).Required();
    FIELD(m_trophyRewardName);
    FIELD(m_completionBar);
    FIELD(m_inverseCompletionBar);
    FIELD(m_lockedColor);
    FIELD(m_displayImages);
    FIELD(m_displayTexts);
    FIELD(m_onCollect);
    OPERATION(Initialize);
    OPERATION(SetVisualsActive);
    OPERATION(CollectReward);
}

void MissionDisplay::Initialize(const Ref<Mission>& mission) {
    m_mission = mission;
    SetVisualsActive(false);
    if (MissionManager::IsReady()) return ShowMission();
    MissionManager::OnMissionsInitialized->Subscribe(this, &MissionDisplay::ShowMission);
}

void MissionDisplay::ShowMission() {
    // Ends the wait begun in Initialize, so a later raise does not set the board up again.
    MissionManager::OnMissionsInitialized->UnsubscribeAll(this);
    if (!m_completedUI || !m_collectionUI || !m_completionBar) return Destroy(*this);

    UpdateTranslatedMissionAndUnlockName();
    SetCompletedUI();
    SetCollectedUI();
    SetupRewardUI();
    // Has to follow the two calls above: they show this holder for any incomplete mission, and
    // this hides it again for a binary one.
    m_completionHolder->SetActive(!m_mission->IsComplete() && IsCounted(*m_mission));
    Follow();
    SetActive(m_mission->IsActive());
}

void MissionDisplay::Follow() {
    // A board can be given another mission. The old one's events are dropped first, and the
    // language event, which does not depend on the mission, is subscribed only the first time.
    if (m_followed) {
        for (Event<>* event : {&m_followed->OnUpdate, &m_followed->OnComplete, &m_followed->OnCollect}) {
            event->UnsubscribeAll(this);
        }
    } else {
        Localisation::OnLocalize->Subscribe(this, &MissionDisplay::OnLocalize);
    }
    m_followed = m_mission;
    m_mission->OnUpdate.Subscribe(this, &MissionDisplay::UpdateUI);
    m_mission->OnComplete.Subscribe(this, &MissionDisplay::SetCollectedUI);
    m_mission->OnCollect.Subscribe(this, &MissionDisplay::OnMissionCollected);
}

void MissionDisplay::UpdateTranslatedMissionAndUnlockName() {
    m_nameText->SetText(m_mission->m_name.Text());
    if (m_descriptionText) m_descriptionText->SetText(m_mission->m_description.Text());
    ShowUnlockName(m_trophyRewardName.Text());
}

void MissionDisplay::ShowUnlockName(std::string_view trophyName) {
    const Mission::MissionReward& reward = m_mission->Reward();
    if (!GivesUnlock(reward)) return;
    // Compares the exact type, so a subclass of UnlockableTemplate also takes the mission's name.
    // Only a template itself goes on to the test of its item type.
    if (&reward.m_unlockable->GetType() != &TypeOf<UnlockableTemplate>()) {
        m_unlockRewardText->SetText(m_mission->m_name.Text());
    } else if (reward.m_unlockable.As<UnlockableTemplate>()->m_itemType == ItemType::Unassigned) {
        m_unlockRewardText->SetText(trophyName);
    } else {
        m_unlockRewardText->SetText(reward.m_unlockable->DisplayName().Text());
    }
}

void MissionDisplay::SetupRewardUI() {
    const Mission::MissionReward& reward = m_mission->Reward();
    m_starFruitRewardHolder->SetActive(reward.m_giveCurrency);
    if (reward.m_giveCurrency) m_starFruitRewardText->SetText(std::to_string(reward.m_amount));
    m_unlockRewardHolder->SetActive(GivesUnlock(reward));
    ShowUnlockName("Trophy");
}

void MissionDisplay::SetCompletedUI() {
    const bool isComplete = m_mission->IsComplete();
    m_completedUI->SetActive(isComplete);
    ShowProgressParts(!isComplete);
}

void MissionDisplay::SetCollectedUI() {
    m_collectionUI->SetActive(m_mission->IsCompleteNotCollected());
    ShowProgressParts(!m_mission->IsComplete());
    if (!m_mission->IsComplete()) UpdateUI();
}

void MissionDisplay::OnMissionCollected() {
    // A chain may have moved on to its next step.
    SetCompletedUI();
    // Reward is asked again as well, because a chain answers with the reward of its new step.
    SetCollectedUI();
    SetupRewardUI();
}

void MissionDisplay::ShowProgressParts(bool shown) {
    m_completionBar->Owner().SetActive(shown);
    m_completionHolder->SetActive(shown);
}

void MissionDisplay::SetActive(bool active) {
    m_activeHolder->SetActive(active);
    m_tintChildren->SetColor(active ? kWhite : m_lockedColor);
    m_lockUI->SetActive(!active);
    UpdateUI();
}

void MissionDisplay::UpdateUI() {
    m_completionBar->Owner().SetActive(!m_mission->IsComplete());
    if (!IsCounted(*m_mission)) return;

    const float current = m_mission->GetCompletionCurrentValue();
    m_completionText->SetText(Format("{0}/{1}", current, m_mission->GetCompletionMaxValue()));
    // At zero the percentage is not asked for. A percentage of 0.75 fills 0.75 of the bar, or 0.25
    // when inverted, and an inverted bar starts full.
    const float fill = current > 0 ? m_mission->GetCompletionPercent() : 0;
    m_completionBar->SetFillAmount(m_inverseCompletionBar ? 1 - fill : fill);
}

void MissionDisplay::SetVisualsActive(bool isActive) {
    // The flag starts as true, so the first call from Initialize, with false, does switch the
    // parts off. Repeated calls with the same value do nothing.
    if (std::exchange(m_visualsActive, isActive) == isActive) return;
    for (const Ref<Image>& image : m_displayImages) image->SetEnabled(isActive);
    for (const Ref<TextGraphic>& text : m_displayTexts) text->SetEnabled(isActive);
}

void MissionDisplay::CollectReward() {
    // Raised before the claim, while the mission still has the reward that is about to be given.
    // Whether there is something to claim is not tested here.
    m_onCollect.Raise();
    m_mission->CollectReward();
}

}  // namespace orvex
