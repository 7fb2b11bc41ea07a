#pragma once

#include <vector>

#include "core/logging/logging.h"
#include "engine/content/content.h"
#include "engine/scene/component.h"

namespace orvex {

/// A class of asset with one shared instance: the first that is loaded, or else "resources/CLASS".
template <class T>
class SingletonConfigAsset : public Asset {
    DECLARE_TEMPLATE_TYPE(SingletonConfigAsset, Asset) {}

public:
    /// Empty, with an error at every call, while there is none.
    static Ref<T> Instance() {
        if (!s_instance) s_instance = Content::LoadResource<T>();
        if (!s_instance) {
            Logging::LogError(fmt::format(
                "Was not able to load {}, make sure it exist at the root of a Resources folder", TypeOf<T>().Name()));
        }
        return s_instance;
    }

    void OnLoad() override {
        if (!s_instance) s_instance = static_cast<T*>(this);
    }

private:
    static inline PerRun<Ref<T>> s_instance;
};

/// An asset that begins its work once the platform facade is ready.
class ManagedConfigAsset : public Asset {
    DECLARE_TYPE(ManagedConfigAsset, Asset);

public:
    void OnLoad() override;
    void OnUnload() override;

protected:
    virtual void OnBegin() {}
    virtual void OnEnd() {}
};

/// Has assets loaded with its scene, so that they register themselves though nothing else refers to them.
class ConfigAssetHolder : public Component {
    DECLARE_TYPE(ConfigAssetHolder, Component);

    std::vector<Ref<Asset>> m_configAssets;
};

}  // namespace orvex
