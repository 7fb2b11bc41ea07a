/*
 * Builds the tiles of the customization page once the catalogue is ready, marks the saved options,
 * and switches the dummy avatar's camera as the pad changes panels. Initialize runs straight from
 * OnCreate or later from the manager's completion event. The tiles are kept in m_customizationUIs
 * so that OnDestroy can end their subscriptions.
 */
#include "ui/pad/customization/customization_ui_handler.h"

#include "progression/avatar/customization_manager.h"
#include "progression/avatar/dummy_avatar_handler.h"
#include "ui/pad/customization/customization_ui.h"
#include "ui/pad/panels/pad_ui_controller.h"
#include "ui/touch/pad_drag_widgets.h"

namespace orvex {

DESCRIBE_TYPE(CustomizationUIHandler::CustomizationType) {
    FIELD(m_area);
    FIELD(m_type);
    FIELD(m_contentHolder).Required();
    FIELD(m_customizationUITemplate).Required();
    FIELD(m_padUIScrollRect);
}

DESCRIBE_TYPE(CustomizationUIHandler) {
    FIELD(m_customizations);
    OPERATION(TransitionCameraToNewPosition);
}

void CustomizationUIHandler::OnCreate() {
    if (CustomizationManager::IsReady()) return Initialize();
    CustomizationManager::OnInitializationComplete->Subscribe(this, &CustomizationUIHandler::Initialize);
}

void CustomizationUIHandler::OnDestroy() {
    for (const Ref<CustomizationUI>& tile : m_customizationUIs) {
        if (tile) tile->Uninitialize();
    }
}

void CustomizationUIHandler::Initialize() {
    // Keeps another completion event from building the tiles twice. After a direct call from
    // OnCreate there is nothing to remove.
    CustomizationManager::OnInitializationComplete->UnsubscribeAll(this);
    const CustomizationManager& catalogue = *CustomizationManager::Instance();
    for (const CustomizationType& entry : m_customizations) {
        for (const Ref<CustomizationConfigBase>& config :
             catalogue.GetCustomizationConfigs(entry.m_area, entry.m_type)) {
            CustomizationUI& tile = Instantiate(*entry.m_customizationUITemplate, entry.m_contentHolder.Get());
            m_customizationUIs.push_back(tile);
            tile.Initialize(*config, entry.m_padUIScrollRect);
            // Has to follow the tile's Initialize, which records the default border colours. It
            // raises no selection event, so the saved option is not saved again.
            if (catalogue.IsCustomizationOptionSaved(*config)) tile.SetSelected(true);
        }
    }
    PadUIController::OnPanelSwitched->Subscribe(this, [](PadPanelType panelType, PadPullout&) {
        // The camera is on only for the customization panel, and a switch to another panel turns
        // it off.
        if (DummyAvatarHandler::Instance)
            DummyAvatarHandler::Instance->SetCameraActive(panelType == PadPanelType::Customization);
    });
}

void CustomizationUIHandler::TransitionCameraToNewPosition(int value) {
    DummyAvatarHandler::Instance->TransitionCameraToNewPosition(value);
}

}  // namespace orvex
