/*
 * Begins a managed asset's work at once when the platform provider is ready, and otherwise when
 * its initialization event fires.
 */
#include "core/config/config_assets.h"

#include "platform/provider_base.h"

namespace orvex {

using Platform::ProviderBase;

DESCRIBE_TYPE(ManagedConfigAsset) {}

void ManagedConfigAsset::OnLoad() {
    if (ProviderBase::IsReady()) {
        OnBegin();
    } else {
        ProviderBase::OnPlatformProviderInitialized->Subscribe(this, &ManagedConfigAsset::OnBegin);
    }
}

void ManagedConfigAsset::OnUnload() {
    // This also runs for an asset that began at once and never subscribed.
    ProviderBase::OnPlatformProviderInitialized->Unsubscribe(this, &ManagedConfigAsset::OnBegin);
}

DESCRIBE_TYPE(ConfigAssetHolder) { FIELD(m_configAssets); }

}  // namespace orvex
