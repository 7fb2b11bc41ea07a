#pragma once

#include "core/prelude.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace orvex {

class CustomizationConfigBase;
class PadUIScrollRect;

/// The tile of one avatar choice. Of the tiles for one area and type, one is selected at most.
class CustomizationUI : public Component {
    DECLARE_TYPE(CustomizationUI, Component);

public:
    static inline PerRun<Event<CustomizationUI&>> OnUISelected;

    /// The list may be empty, for a tile that does not scroll.
    virtual void Initialize(CustomizationConfigBase& config, const Ref<PadUIScrollRect>& padUIScrollRect);
    virtual void Uninitialize();
    virtual void ApplyCustomization();
    virtual void SetSelected(bool isSelected);
    virtual void UISelected(CustomizationUI& uiSelected);

    /// For its button.
    void SelectThisCustomization() { OnUISelected->Raise(*this); }

protected:
    Ref<Button> m_paletteButton;

private:
    Ref<Image> m_outBorder;
    Ref<Image> m_inBorder;
    Color m_selectedColourOutBorder;
    Color m_selectedColourInBorder;

    Color m_defaultColourOutBorder;
    Color m_defaultColourInBorder;
    Ref<CustomizationConfigBase> m_customizationConfigBase;
};

/// Shows a palette's first colour.
class CustomizationUIColour : public CustomizationUI {
    DECLARE_TYPE(CustomizationUIColour, CustomizationUI);

public:
    void Initialize(CustomizationConfigBase& config, const Ref<PadUIScrollRect>& padUIScrollRect) override;

private:
    Ref<Image> m_colourImg;
};

/// Shows a palette's first two colours.
class CustomizationUIColourPalette : public CustomizationUI {
    DECLARE_TYPE(CustomizationUIColourPalette, CustomizationUI);

public:
    void Initialize(CustomizationConfigBase& config, const Ref<PadUIScrollRect>& padUIScrollRect) override;
    void SetLockState(bool isLocked);

private:
    Ref<Object> m_lockedOverlay;
    Ref<Image> m_primaryColourImg;
    Ref<Image> m_secondaryColourImg;
};

/// Shows the picture of a shape.
class CustomizationUIMesh : public CustomizationUI {
    DECLARE_TYPE(CustomizationUIMesh, CustomizationUI);

public:
    void Initialize(CustomizationConfigBase& config, const Ref<PadUIScrollRect>& padUIScrollRect) override;

private:
    Ref<Image> m_image;
};

}  // namespace orvex
