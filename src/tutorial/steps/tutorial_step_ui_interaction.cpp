/*
 * Runs a step that the player finishes on a panel. StartStep looks up the ids of other objects,
 * hides those objects and moves the panel under a named host; Complete and Abandon both reverse
 * this through PutEverythingBack before the base class ends the step. Two further methods let
 * toggles on the panel save the locomotion mode.
 */
#include "tutorial/steps/tutorial_step_ui_interaction.h"

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "tutorial/scene/tutorial_scene_reference.h"
#include "tutorial/tutorial.h"

namespace orvex {
namespace {

void SetLocomotionMode(LocomotionMode mode) {
    PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetLocomotionMode(mode);
}

}  // namespace

DESCRIBE_TYPE(TutorialStepUIInteraction) {
    FIELD(m_customUI);
    FIELD(m_disableOtherUI);
    FIELD(m_disableUINames);
    FIELD(m_parentCustomUIToObject);
    FIELD(m_parentObjectName);
    FIELD(m_setLocalPositionOnParent);
    FIELD(m_wantedLocalPosition);
    OPERATION(UIInteraction);
    OPERATION(SetMovementMethodToBlink);
    OPERATION(SetMovementMethodToDash);
}

void TutorialStepUIInteraction::StartStep() {
    TutorialStep::StartStep();
    if (m_disableOtherUI) {
        for (const std::string& id : m_disableUINames) {
            // An id that nobody has registered gives an empty reference, which SetOtherUIActive
            // passes over.
            if (!id.empty()) m_objectsToDisable.push_back(Tutorial::GetSceneReference(id));
        }
        SetOtherUIActive(false);
    }
    if (!m_customUI || !m_parentCustomUIToObject || m_parentObjectName.empty()) return;
    // Without a registered host the panel stays where it is and the step still runs.
    if (const auto host = Tutorial::GetSceneReference(m_parentObjectName)) PlacePanelUnder(host->Owner());
}

void TutorialStepUIInteraction::Complete() {
    PutEverythingBack();
    TutorialStep::Complete();
}

void TutorialStepUIInteraction::Abandon() {
    PutEverythingBack();
    TutorialStep::Abandon();
}

void TutorialStepUIInteraction::PutEverythingBack() const {
    // The list is empty unless StartStep filled it, so this does nothing when no objects were to
    // be hidden.
    SetOtherUIActive(true);
    if (m_parentCustomUIToObject && m_customUI) PlacePanelUnder(Owner());
}

void TutorialStepUIInteraction::SetOtherUIActive(bool active) const {
    for (const Ref<TutorialSceneReference>& other : m_objectsToDisable) {
        if (other) other->Owner().SetActive(active);
    }
}

void TutorialStepUIInteraction::PlacePanelUnder(Object& parent) const {
    m_customUI->SetParent(&parent);
    // Set after the parent, because the position is relative to it.
    if (m_setLocalPositionOnParent) m_customUI->SetLocalPosition(m_wantedLocalPosition);
}

void TutorialStepUIInteraction::SetMovementMethodToBlink(bool isOn) {
    // A toggle also reports being switched off. Ignoring that means that Blink going on and Dash
    // going off leaves Blink, in whichever order the two calls come.
    if (isOn) SetLocomotionMode(LocomotionMode::Blink);
}

void TutorialStepUIInteraction::SetMovementMethodToDash(bool isOn) {
    if (isOn) SetLocomotionMode(LocomotionMode::Dash);
}

}  // namespace orvex
