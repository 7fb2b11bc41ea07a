/*
 * Supplies the running build's traits, the score by which an override is chosen, and the ways to
 * deliver the chosen asset. Templates and config assets are already references and go straight to
 * the callback, whereas a path goes through ReferenceLoader, which waits for the content to load.
 */
#include "core/config/asset_variation.h"

#include "core/config/game_config.h"
#include "platform/provider_base.h"

namespace orvex {

std::optional<RunningVariant> RunningVariant::Current() {
    const Ref<GameConfig> config = GameConfig::Instance();
    if (!config) {
        Logging::LogError("GameConfig is null so can't check for overrides");
        return std::nullopt;
    }
    RunningVariant running{.sku = config->SKU(), .quality = RenderSettings::Get().Quality().name};
    // Without a provider the headset stays Unidentified, while build and quality still count.
    if (Platform::ProviderBase::Instance) running.headset = Platform::ProviderBase::Instance->GenericHeadsetModel;
    return running;
}

int RunningVariant::Score(const std::string& wantedSku, HeadsetModels wantedHeadsets,
                          const std::string& wantedQuality) const {
    // The weights keep a lower trait from outvoting a higher one: the right build alone gives 100,
    // while headset and quality together give 16. The headset matches when the wanted set contains
    // the running one, so one override can serve several headsets.
    return (wantedSku == sku ? 100 : 0) + (HasAll(wantedHeadsets, headset) ? 15 : 0) +
           (wantedQuality == quality ? 1 : 0);
}

DESCRIBE_TYPE(AssetVariationTemplate) {}

Routine AssetVariationTemplate::LoadAssetAsyncInternal(Ref<Object> chosen, Callback<Ref<Object>> callback) const {
    co_return callback(chosen);
}

DESCRIBE_TYPE(AssetVariationConfigAsset) {}

Routine AssetVariationConfigAsset::LoadAssetAsyncInternal(Ref<Asset> chosen, Callback<Ref<Asset>> callback) const {
    co_return callback(chosen);
}

DESCRIBE_TYPE(AssetVariationReference) {}

void AssetVariationReference::Check(Faults& faults) const {
    const auto check = [&faults](const std::string& path) {
        // An empty path is allowed, since it delivers nothing on purpose.
        if (!path.empty() && !Content::Exists(path)) faults.push_back(fmt::format("there is no template \"{}\"", path));
    };
    check(m_defaultAsset);
    for (const Override<std::string>& entry : m_overrides) check(entry.m_assetVariant);
}

Routine AssetVariationReference::LoadAssetAsyncInternal(std::string chosen, Callback<Ref<Object>> callback) const {
    return ReferenceLoader::LoadTemplate(std::move(chosen), std::move(callback));
}

// Path and callback are taken by value because the routine outlives the call that started it.
Routine ReferenceLoader::LoadTemplate(std::string path, Callback<Ref<Object>> callback) {
    if (path.empty()) co_return callback(nullptr);
    const Task<Ref<Object>> load = Content::LoadAsync<Object>(std::move(path));
    co_await load.Done();
    // A failed load still calls back, so that whoever waits can finish.
    callback(load.HasFailed() ? nullptr : load.Result());
}

DESCRIBE_TYPE(VariationConfig) { FIELD(m_variationList); }

}  // namespace orvex
