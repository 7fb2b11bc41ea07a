#pragma once

#include "tutorial/tutorial_step.h"

namespace orvex {

class Bow;
class IHand;

/// Done when the bow that the player holds is drawn, or shoots.
class TutorialStepBowInteraction : public TutorialStep {
    DECLARE_TYPE(TutorialStepBowInteraction, TutorialStep);

    void OnFrame() override;
    void OnDisable() override { ForgetBow(); }

    void CheckHand(const Ref<IHand>& hand);
    void ForgetBow();
    void OnArrowFired() { IsComplete |= m_completeOnBowFire; }

    bool m_completeOnBowFire = true;
    bool m_completeOnBowDraw = false;
    float m_targetDrawLength = 0;  ///< From 0 to 1.

    Ref<Bow> m_bow;
    Ref<IHand> m_bowHand;
};

}  // namespace orvex
