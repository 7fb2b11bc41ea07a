/*
 * Puts a copy of the chosen template into the scene once the component starts or, if asked, once
 * the platform provider is ready. Initialize picks the source, and the variation calls
 * InstantiateTemplate back with the result, possibly in a later frame. Templates chosen by path
 * are remembered for the run, so later components with the same variation skip the load.
 */
#include "core/config/instantiate_asset_variant.h"

#include <map>

#include "engine/animation/tween/tween_animation.h"
#include "platform/provider_base.h"

namespace orvex {
namespace {

// Only results that are not empty are entered, so after a failed load the next component tries
// again.
PerRun<std::map<Ref<AssetVariationReference>, Ref<Object>>> s_referenceTemplates;

}  // namespace

DESCRIBE_TYPE(InstantiateAssetVariant) {
    FIELD(m_assetVariationTemplate);
    FIELD(m_assetVariationReference);
    FIELD(m_spawnTransform);
    FIELD(m_onlyLoadWhenProviderInitialized);
    FIELD(m_parent);
    FIELD(m_startEasingAnimation);
    FIELD(m_selfDestroyAfterInstantiation);
}

void InstantiateAssetVariant::OnStart() {
    if (m_onlyLoadWhenProviderInitialized && !Platform::ProviderBase::IsReady()) {
        Platform::ProviderBase::OnPlatformProviderInitialized->Subscribe(this, &InstantiateAssetVariant::Initialize);
    } else {
        Initialize();
    }
}

void InstantiateAssetVariant::Initialize() {
    const Callback<Ref<Object>> instantiate(this, &InstantiateAssetVariant::InstantiateTemplate);
    // A direct template variation wins over a reference. With neither set nothing happens, and the
    // owner is not destroyed either.
    if (m_assetVariationTemplate) {
        StartRoutine(m_assetVariationTemplate->LoadAssetAsync(this, instantiate));
    } else if (s_referenceTemplates->contains(m_assetVariationReference)) {
        instantiate(s_referenceTemplates->at(m_assetVariationReference));
    } else if (m_assetVariationReference) {
        StartRoutine(m_assetVariationReference->LoadAssetAsync(this, instantiate));
    }
}

void InstantiateAssetVariant::InstantiateTemplate(const Ref<Object>& chosen) {
    if (chosen) {
        if (m_assetVariationReference) (*s_referenceTemplates)[m_assetVariationReference] = chosen;
        // The spawn transform gives position and rotation only.
        const Object& place = m_spawnTransform ? *m_spawnTransform : *chosen;
        InitializeTemplate(Instantiate(*chosen, place.Position(), place.Rotation(), m_parent.Get()));
    }
    // This stands outside the test above, so the owner goes even when there was nothing to copy.
    if (m_selfDestroyAfterInstantiation) Destroy(Owner());
}

void InstantiateAssetVariant::InitializeTemplate(const Object& copy) const {
    if (!m_startEasingAnimation) return;
    // Only the one animation that the search returns is played, and a copy without any is fine.
    if (const Ref<TweenAnimation> animation = copy.GetComponentInChildren<TweenAnimation>()) animation->Play();
}

}  // namespace orvex
