/*
 * Draws the tiles for avatar options and keeps the selection apart for each area and type. A press
 * raises the shared OnUISelected with the pressed tile, and each subscribed tile compares that
 * tile's config with its own. The pressed one saves its config and takes the selected border
 * colours, its siblings return to their defaults, and the rest ignore the event. The derived tiles
 * run the base Initialize first and then take their colours or picture from the config type they
 * expect.
 */
#include "ui/pad/customization/customization_ui.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "progression/avatar/customization_manager.h"
#include "ui/touch/pad_drag_widgets.h"
#include "ui/touch/pad_ui_element_click.h"
#include "ui/touch/ui_scroll_rect_collider_enabler.h"

namespace orvex {

DESCRIBE_TYPE(CustomizationUI) {
    FIELD(m_outBorder).Required();
    FIELD(m_inBorder).Required();
    FIELD(m_selectedColourOutBorder);
    FIELD(m_selectedColourInBorder);
    FIELD(m_paletteButton).Required();
    OPERATION(SelectThisCustomization);
}

DESCRIBE_TYPE(CustomizationUIColour) { FIELD(m_colourImg).Required(); }

DESCRIBE_TYPE(CustomizationUIColourPalette) {
    FIELD(m_lockedOverlay).Required();
    FIELD(m_primaryColourImg).Required();
    FIELD(m_secondaryColourImg).Required();
    OPERATION(SetLockState);
}

DESCRIBE_TYPE(CustomizationUIMesh) { FIELD(m_image).Required(); }

void CustomizationUI::Initialize(CustomizationConfigBase& config, const Ref<PadUIScrollRect>& padUIScrollRect) {
    m_customizationConfigBase = config;
    OnUISelected->Subscribe(this, &CustomizationUI::UISelected);
    // The default colours are read off the borders themselves, so this must come before the first
    // SetSelected(true). Otherwise the highlight would be kept as the default.
    m_defaultColourOutBorder = m_outBorder->GetColor();
    m_defaultColourInBorder = m_inBorder->GetColor();
    Owner().SetName(config.m_id);

    if (const auto click = m_paletteButton->GetComponent<PadUIElementClick>())
        click->m_padUIScrollRect = padUIScrollRect;
    const auto colliderEnabler = GetComponent<UIScrollRectColliderEnabler>();
    if (!colliderEnabler) return;
    if (padUIScrollRect) {
        colliderEnabler->m_scrollRect = padUIScrollRect->m_scrollRect;
    } else {
        // A tile without a scroll list gives the enabler nothing to follow, so it is switched off.
        colliderEnabler->SetEnabled(false);
    }
}

void CustomizationUI::Uninitialize() { OnUISelected->UnsubscribeAll(this); }

void CustomizationUI::ApplyCustomization() {
    CustomizationManager::Instance()->SaveNewCustomizationConfig(*m_customizationConfigBase);
}

// Changes the borders only and saves nothing, so it can also mark an option that is already saved.
void CustomizationUI::SetSelected(bool isSelected) {
    m_outBorder->SetColor(isSelected ? m_selectedColourOutBorder : m_defaultColourOutBorder);
    m_inBorder->SetColor(isSelected ? m_selectedColourInBorder : m_defaultColourInBorder);
}

void CustomizationUI::UISelected(CustomizationUI& uiSelected) {
    const CustomizationConfigBase& own = *m_customizationConfigBase;
    const CustomizationConfigBase& chosen = *uiSelected.m_customizationConfigBase;
    // A tile reacts only if both area and type match: a press on one of the same area but another
    // type leaves it as it is.
    if (chosen.m_area != own.m_area || chosen.m_type != own.m_type) return;
    // Only the pressed tile saves, so one press is saved once however many tiles are listening.
    if (&uiSelected == this) ApplyCustomization();
    SetSelected(&uiSelected == this);
}

void CustomizationUIColour::Initialize(CustomizationConfigBase& config, const Ref<PadUIScrollRect>& padUIScrollRect) {
    CustomizationUI::Initialize(config, padUIScrollRect);
    // The cast to a reference throws if the config is not a palette. Alpha is set to 1, so the
    // swatch is opaque whatever the palette holds.
    m_colourImg->SetColor(dynamic_cast<CustomizationConfigColourPalette&>(config).m_primaryColor.WithAlpha(1));
}

void CustomizationUIColourPalette::Initialize(CustomizationConfigBase& config,
                                              const Ref<PadUIScrollRect>& padUIScrollRect) {
    CustomizationUI::Initialize(config, padUIScrollRect);
    const auto& palette = dynamic_cast<CustomizationConfigColourPalette&>(config);
    m_primaryColourImg->SetColor(palette.m_primaryColor.WithAlpha(1));
    m_secondaryColourImg->SetColor(palette.m_secondaryColor.WithAlpha(1));
}

// Disables the button as well as showing the overlay, so a locked palette does not respond to a
// press.
void CustomizationUIColourPalette::SetLockState(bool isLocked) {
    m_lockedOverlay->SetActive(isLocked);
    m_paletteButton->SetInteractable(!isLocked);
}

void CustomizationUIMesh::Initialize(CustomizationConfigBase& config, const Ref<PadUIScrollRect>& padUIScrollRect) {
    CustomizationUI::Initialize(config, padUIScrollRect);
    const auto& shape = dynamic_cast<CustomizationConfigMesh&>(config);
    m_image->SetSprite(shape.m_sprite);
    // Multiplies the scale the image already has, so it should run once for each tile: a ratio of
    // 0.5 to 1 turns a scale of 1, 1, 1 into 0.5, 1, 0, and a second run would halve the width
    // again.
    m_image->Owner().SetLocalScale(m_image->Owner().LocalScale() * Vec3(shape.m_aspectRatio, 0));
}

}  // namespace orvex
