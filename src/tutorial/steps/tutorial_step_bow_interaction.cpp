/*
 * Searches both hands every frame for a bow, keeps the first one found, and completes on its pull
 * value or its shot event.
 */
#include "tutorial/steps/tutorial_step_bow_interaction.h"

#include "gameplay/weapons/bow/bow.h"
#include "tutorial/hands.h"

namespace orvex {

DESCRIBE_TYPE(TutorialStepBowInteraction) {
    FIELD(m_completeOnBowFire);
    FIELD(m_completeOnBowDraw);
    FIELD(m_targetDrawLength);
}

void TutorialStepBowInteraction::OnFrame() {
    if (!Player::Instance) return;
    for (const Ref<IHand>& hand : BothHands()) CheckHand(hand);
    if (m_completeOnBowDraw && m_bow && m_bow->PullValue() >= m_targetDrawLength) IsComplete = true;
}

void TutorialStepBowInteraction::CheckHand(const Ref<IHand>& hand) {
    const Ref<Grabbable> held = hand->CurrentGrabbedObject();
    if (!held) {
        // Only emptying the hand that holds the bow drops it; the other hand may be empty
        // throughout.
        if (hand == m_bowHand) ForgetBow();
        return;
    }
    // Keeps a bow already found from being subscribed to again each frame.
    if (m_bow) return;
    m_bow = held->GetComponent<Bow>();
    if (!m_bow) return;
    m_bowHand = hand;
    m_bow->OnArrowFired.Subscribe(this, &Self::OnArrowFired);
}

void TutorialStepBowInteraction::ForgetBow() {
    if (m_bow) m_bow->OnArrowFired.UnsubscribeAll(this);
    m_bow = nullptr;
    m_bowHand = nullptr;
}

}  // namespace orvex
