#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "core/types/headset_models.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace orvex {

/// The build, headset and quality level for which a variant is chosen.
struct RunningVariant {
    /// Nothing, with an error, when there is no game configuration.
    static std::optional<RunningVariant> Current();

    /// The build outweighs the headset, and the headset the quality level. 0 when nothing matches.
    int Score(const std::string& wantedSku, HeadsetModels wantedHeadsets, const std::string& wantedQuality) const;

    std::string sku;
    HeadsetModels headset = HeadsetModels::Unidentified;
    std::string quality;
};

/// One variant, and where it applies.
template <class T>
class Override : public Described {
    DECLARE_TEMPLATE_TYPE(Override, Described) {
        FIELD(m_assetVariant);
        FIELD(m_sku);
        FIELD(m_headsetModel);
        FIELD(m_quality);
    }

public:
    T m_assetVariant;
    std::string m_sku;
    HeadsetModels m_headsetModel{};
    std::string m_quality;
};

/// Content that exists in several versions. It delivers the override that fits best, the later of two that fit
/// equally, or its default when none fits at all.
template <class AssetType, class LoadedAssetType>
class AssetVariation : public Asset {
    DECLARE_TEMPLATE_TYPE(AssetVariation, Asset) {
        FIELD(m_defaultAsset);
        FIELD(m_overrides);
    }

public:
    /// Chooses when the routine first runs. What is delivered may be empty.
    Routine LoadAssetAsync(Ref<Component> owner, Callback<LoadedAssetType> callback) const {
        co_await owner->StartRoutine(LoadAssetAsyncInternal(GetMatchedOverride(), std::move(callback)));
    }

protected:
    virtual Routine LoadAssetAsyncInternal(AssetType chosen, Callback<LoadedAssetType> callback) const = 0;

    AssetType m_defaultAsset;
    std::vector<Override<AssetType>> m_overrides;

private:
    AssetType GetMatchedOverride() const {
        const std::optional<RunningVariant> running = RunningVariant::Current();
        if (!running) return m_defaultAsset;

        const AssetType* best = &m_defaultAsset;
        int bestScore = 1;
        for (const Override<AssetType>& entry : m_overrides) {
            const int score = running->Score(entry.m_sku, entry.m_headsetModel, entry.m_quality);
            if (score < bestScore) continue;
            best = &entry.m_assetVariant;
            bestScore = score;
        }
        return *best;
    }
};

/// Templates, delivered at once.
class AssetVariationTemplate : public AssetVariation<Ref<Object>, Ref<Object>> {
    DECLARE_TYPE(AssetVariationTemplate, AssetVariation);

    Routine LoadAssetAsyncInternal(Ref<Object> chosen, Callback<Ref<Object>> callback) const override;
};

/// Assets, delivered at once.
class AssetVariationConfigAsset : public AssetVariation<Ref<Asset>, Ref<Asset>> {
    DECLARE_TYPE(AssetVariationConfigAsset, AssetVariation);

    Routine LoadAssetAsyncInternal(Ref<Asset> chosen, Callback<Ref<Asset>> callback) const override;
};

/// Paths of templates, of which only the chosen one is loaded, in a later frame.
class AssetVariationReference : public AssetVariation<std::string, Ref<Object>> {
    DECLARE_TYPE(AssetVariationReference, AssetVariation);

public:
    void Check(Faults& faults) const override;

private:
    Routine LoadAssetAsyncInternal(std::string chosen, Callback<Ref<Object>> callback) const override;
};

namespace ReferenceLoader {

/// Calls back once: at once with nothing for an empty path, and with nothing after a failed load.
Routine LoadTemplate(std::string path, Callback<Ref<Object>> callback);

}  // namespace ReferenceLoader

/// The names that authors may give to builds, or to quality levels.
class VariationConfig : public Asset {
    DECLARE_TYPE(VariationConfig, Asset);

public:
    const std::vector<std::string>& VariationList() const { return m_variationList; }

private:
    std::vector<std::string> m_variationList;
};

}  // namespace orvex
