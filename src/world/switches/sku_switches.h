#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace orvex {

/// Hides the objects of the first row that names this build's SKU.
class DisableBasedOnSKU : public Component {
    DECLARE_TYPE(DisableBasedOnSKU, Component);

public:
    struct DisableBasedOnSkuStruct {
        DECLARE_RECORD(DisableBasedOnSkuStruct);

        std::string m_sku;
        std::vector<Ref<Object>> m_toDisable;
    };

private:
    void OnStart() override;

    std::vector<DisableBasedOnSkuStruct> m_whatToDisable;
};

/// Gives its object's sprite renderer the picture of the last row that names this build's SKU.
class LogoSwapper : public Component {
    DECLARE_TYPE(LogoSwapper, Component);

public:
    struct OverrideSprite {
        DECLARE_RECORD(OverrideSprite);

        Ref<Sprite> m_sprite;
        std::string m_sku;
    };

private:
    void OnCreate() override;

    std::vector<OverrideSprite> m_overrides;
};

}  // namespace orvex
