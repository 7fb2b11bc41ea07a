#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/types/setting_types.h"
#include "engine/scene/component.h"

namespace orvex {

class CustomizationUI;
class PadUIScrollRect;

/// Fills the customisation panel with a tile for each choice of the catalogue.
class CustomizationUIHandler : public Component {
    DECLARE_TYPE(CustomizationUIHandler, Component);

public:
    /// Where the tiles of one area and type go, and what they look like.
    struct CustomizationType {
        DECLARE_RECORD(CustomizationType);
        CustomizationArea m_area = CustomizationArea::Outfit;
        orvex::CustomizationType m_type = orvex::CustomizationType::Colour;
        Ref<Object> m_contentHolder;
        Ref<CustomizationUI> m_customizationUITemplate;
        Ref<PadUIScrollRect> m_padUIScrollRect;  ///< Optional.
    };

    /// For the panel's tabs. Takes a `CustomizationArea`'s number.
    void TransitionCameraToNewPosition(int value);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Initialize();

    std::vector<CustomizationType> m_customizations;
    std::vector<Ref<CustomizationUI>> m_customizationUIs;
};

}  // namespace orvex
