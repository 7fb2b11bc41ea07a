/*
 * Describes the build's configuration to the type system and passes its shader settings to the
 * renderer. Apply first lets AdoptHeadsetOverride replace the settings in `m_data`, then reads
 * them from there, so the accessors of the config also give the adopted values afterwards.
 */
#include "core/config/game_config.h"

#include "engine/net/network_config.h"
#include "platform/provider_base.h"

namespace orvex {

DESCRIBE_TYPE(NetworkAppSettingsOverrides::Override) {
    FIELD(m_appIdNetwork);
    FIELD(m_appIdVoice);
    FIELD(m_fixedRegion);
    FIELD(m_server);
    FIELD(m_port);
}

void NetworkAppSettingsOverrides::Override::Apply(engine::net::AppSettings& settings) const {
    settings.m_appIdNetwork = m_appIdNetwork;
    settings.m_appIdVoice = m_appIdVoice;
    settings.m_fixedRegion = m_fixedRegion;
    settings.m_server = m_server;
    settings.m_port = m_port;
}

DESCRIBE_TYPE(NetworkAppSettingsOverrides) {
    FIELD(m_override);
    FIELD(m_overrideVoice);
}

DESCRIBE_TYPE(GameConfig::ShaderSettings) {
    FIELD(m_shaderDisabledFeatures);
    FIELD(m_maxShaderLOD);
    FIELD(m_materialQuality);
}

DESCRIBE_TYPE(GameConfig::QualityHeadsetOverride) { FIELD(m_headsetModel); }

DESCRIBE_TYPE(GameConfig::GameData) {
    FIELD(m_sku);
    FIELD(m_sceneConfig);
    FIELD(m_shaderPreload);
    FIELD(m_shaderPreloadingTemplate);
    FIELD(m_playerTemplate);
    FIELD(m_networkPlayerTemplate);
    FIELD(m_networkOverrides);
    FIELD(m_qualityHeadsetOverrides);
}

DESCRIBE_TYPE(GameConfig) {
    FIELD(m_useNetworkAuthentication);
    FIELD(m_data);
    FIELD(m_platformName);
}

void GameConfig::Apply() {
    // This has to come before the settings are read below. Without a provider the headset is
    // unknown and the build's own settings stay.
    if (Platform::ProviderBase::Instance) AdoptHeadsetOverride(Platform::ProviderBase::Instance->GenericHeadsetModel);

    RenderSettings& settings = RenderSettings::Get();
    settings.SetMaterialQuality(m_data.m_materialQuality);
    // Listed keywords are switched off and others left alone, so a keyword that an earlier call
    // disabled is not switched on again here.
    for (const std::string& keyword : m_data.m_shaderDisabledFeatures) settings.globalKeywords.Set(keyword, false);
    settings.maxShaderLod = m_data.m_maxShaderLOD;
}

void GameConfig::AdoptHeadsetOverride(HeadsetModels headset) {
    for (const QualityHeadsetOverride& entry : m_data.m_qualityHeadsetOverrides) {
        if (!HasAll(entry.m_headsetModel, headset)) continue;
        // The cast limits the assignment to the ShaderSettings part. Build name, templates and the
        // list of overrides, in which `entry` itself lives, stay as they are.
        static_cast<ShaderSettings&>(m_data) = entry;
        return;
    }
}

bool GameConfig::HasFixedRegionOverride() const {
    // The overrides asset is optional, so it is tested before its region is read. The region for
    // voice chat is not considered.
    return m_data.m_networkOverrides && !m_data.m_networkOverrides->m_override.m_fixedRegion.empty();
}

}  // namespace orvex
