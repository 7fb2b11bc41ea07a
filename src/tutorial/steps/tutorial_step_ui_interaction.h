#pragma once

#include <vector>

#include "tutorial/tutorial_step.h"

namespace orvex {

class TutorialSceneReference;

/// Done on a panel, whose button or toggle is wired to `UIInteraction`. Meanwhile it can hide other objects, and lend
/// its panel to an object outside the tutorial; both are named by the ids of their `TutorialSceneReference`s.
class TutorialStepUIInteraction : public TutorialStep {
    DECLARE_TYPE(TutorialStepUIInteraction, TutorialStep);

public:
    void StartStep() override;
    void Complete() override;
    void Abandon() override;

    void UIInteraction() { MarkComplete(); }
    void SetMovementMethodToBlink(bool isOn);
    void SetMovementMethodToDash(bool isOn);

private:
    void SetOtherUIActive(bool active) const;
    void PlacePanelUnder(Object& parent) const;
    void PutEverythingBack() const;

    Ref<Object> m_customUI;  ///< Optional.
    bool m_disableOtherUI = false;
    std::vector<std::string> m_disableUINames;
    bool m_parentCustomUIToObject = false;
    std::string m_parentObjectName;
    bool m_setLocalPositionOnParent = false;
    Vec3 m_wantedLocalPosition;

    std::vector<Ref<TutorialSceneReference>> m_objectsToDisable;
};

}  // namespace orvex
