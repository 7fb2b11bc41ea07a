#pragma once

#include "core/config/asset_variation.h"

namespace orvex {

/// When it starts, makes one copy of whichever template its variation chooses.
class InstantiateAssetVariant : public Component {
    DECLARE_TYPE(InstantiateAssetVariant, Component);

    void OnStart() override;
    void Initialize();
    void InstantiateTemplate(const Ref<Object>& chosen);
    void InitializeTemplate(const Object& copy) const;

    Ref<AssetVariationTemplate> m_assetVariationTemplate;
    Ref<AssetVariationReference> m_assetVariationReference;  ///< Used when the other is not set.
    Ref<Object> m_spawnTransform;                            ///< Without one, the copy takes the template's pose.
    bool m_onlyLoadWhenProviderInitialized = false;
    Ref<Object> m_parent;
    bool m_startEasingAnimation = false;
    bool m_selfDestroyAfterInstantiation = false;
};

}  // namespace orvex
