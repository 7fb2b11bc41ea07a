#pragma once

#include <string>
#include <vector>

#include "core/config/config_assets.h"
#include "core/types/headset_models.h"
#include "engine/render/render_settings.h"

namespace engine::net {
struct AppSettings;
}

namespace orvex {

class LocalPlayer;
class SceneConfig;
class ShaderPreload;
class ShaderPreloadingFirstTimeSetUp;

/// Replacements for the settings with which shared games and voice chat connect.
class NetworkAppSettingsOverrides : public Asset {
    DECLARE_TYPE(NetworkAppSettingsOverrides, Asset);

public:
    struct Override {
        DECLARE_RECORD(Override);

        std::string m_appIdNetwork;
        std::string m_appIdVoice;
        std::string m_fixedRegion;
        std::string m_server;
        int m_port = 0;

        /// Copies all five, the empty ones too.
        void Apply(engine::net::AppSettings& settings) const;
    };

    Override m_override;
    Override m_overrideVoice;
};

/// What makes this build the one it is: content/resources/GameConfig.json.
class GameConfig : public SingletonConfigAsset<GameConfig> {
    DECLARE_TYPE(GameConfig, SingletonConfigAsset);

public:
    struct ShaderSettings {
        DECLARE_RECORD(ShaderSettings);

        std::vector<std::string> m_shaderDisabledFeatures;  ///< Global keywords to switch off.
        int m_maxShaderLOD = 0;
        engine::MaterialQuality m_materialQuality{};
    };

    struct QualityHeadsetOverride : ShaderSettings {
        DECLARE_RECORD(QualityHeadsetOverride, ShaderSettings);

        HeadsetModels m_headsetModel{};
    };

    struct GameData : ShaderSettings {
        DECLARE_RECORD(GameData, ShaderSettings);

        std::string m_sku;
        Ref<orvex::SceneConfig> m_sceneConfig;
        Ref<orvex::ShaderPreload> m_shaderPreload;
        Ref<ShaderPreloadingFirstTimeSetUp> m_shaderPreloadingTemplate;
        Ref<Object> m_playerTemplate;
        Ref<LocalPlayer> m_networkPlayerTemplate;
        Ref<NetworkAppSettingsOverrides> m_networkOverrides;
        std::vector<QualityHeadsetOverride> m_qualityHeadsetOverrides;  ///< The first that has the headset counts.
    };

    /// Hands the shader settings to the renderer. Those of the running headset replace its own for the rest of the run.
    void Apply();

    const GameData& Data() const { return m_data; }
    const std::string& PlatformName() const { return m_platformName; }
    const std::string& SKU() const { return m_data.m_sku; }
    const std::vector<std::string>& ShaderDisabledFeatures() const { return m_data.m_shaderDisabledFeatures; }
    engine::MaterialQuality MaterialQuality() const { return m_data.m_materialQuality; }
    Ref<orvex::SceneConfig> SceneConfig() const { return m_data.m_sceneConfig; }
    Ref<orvex::ShaderPreload> ShaderPreload() const { return m_data.m_shaderPreload; }
    Ref<ShaderPreloadingFirstTimeSetUp> ShaderPreloadingTemplate() const { return m_data.m_shaderPreloadingTemplate; }
    Ref<Object> PlayerTemplate() const { return m_data.m_playerTemplate; }
    Ref<LocalPlayer> NetworkPlayerTemplate() const { return m_data.m_networkPlayerTemplate; }
    bool UseNetworkAuthentication() const { return m_useNetworkAuthentication; }
    bool HasFixedRegionOverride() const;

private:
    void AdoptHeadsetOverride(HeadsetModels headset);

    bool m_useNetworkAuthentication = false;
    GameData m_data;
    std::string m_platformName;
};

}  // namespace orvex
