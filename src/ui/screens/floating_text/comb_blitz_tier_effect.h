#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class ComboBlitzTier;

/// The floating text that names a combo blitz's tier and its reward. It is composed once, at its first use.
class CombBlitzTierEffect : public Component {
    DECLARE_TYPE(CombBlitzTierEffect, Component);

private:
    void OnStart() override;

    Ref<ComboBlitzTier> m_blitzTier;
    Ref<TextGraphic> m_blitzText;
};

}  // namespace orvex
