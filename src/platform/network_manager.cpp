/*
 * Keeps one routine running that tests whether the internet can be reached, and stores and
 * announces each result. Starting, or a change to the frequency lock, leads to
 * SetPingPeriodically, which replaces the routine; its results come back through OnPingResult.
 */
#include "platform/network_manager.h"

#include "engine/content/content.h"
#include "engine/math/scalar.h"
#include "platform/network_utils.h"
#include "platform/provider_base.h"

namespace orvex::Systems {
namespace {

std::string HostToCheck() {
    using Platform::ProviderBase;
    const Ref<ReachabilitySettings> hosts = Content::LoadResource<ReachabilitySettings>();
    // Without the settings asset the address is empty, which PingHttp answers with yes without
    // sending anything.
    if (!hosts) return {};
    const bool checkChina =
        ProviderBase::Instance && ProviderBase::Instance->PlayerLocale != ProviderBase::PlayerLocales::Global;
    return checkChina ? hosts->PingIPChina : hosts->PingIPGlobal;
}

}  // namespace

DESCRIBE_TYPE(NetworkManager) {
    FIELD(m_defaultFrequencyCheck);
    FIELD(m_defaultOfflineFrequencyCheck);
    FIELD(m_timeoutRange);
    OPERATION(SetPingPeriodically);
}

void NetworkManager::SetPingPeriodically(float checkEvery) {
    // The old routine has to stop first, or two would report results side by side.
    m_checking.Stop();
    m_checkFrequency = checkEvery;
    // With the default range of 0.5 to 5, a period of 60 gives a time-out of 5, and a period of 2
    // gives 2.
    m_timeoutTime = Clamp(checkEvery, m_timeoutRange.m_min, m_timeoutRange.m_max);
    m_checking = StartRoutine(NetworkUtils::PingPeriodically({this, &NetworkManager::OnPingResult}, checkEvery,
                                                             m_timeoutTime, HostToCheck()));
}

void NetworkManager::OnCreate() {
    if (Instance) {
        SetEnabled(false);  // Or it would start a check before the end of the frame.
        return Destroy(Owner());
    }
    Instance = this;
    Owner().Persist();
}

void NetworkManager::OnStart() {
    m_pingFrequencyFeatureLock.m_onChange.Subscribe(this, &NetworkManager::OnLockChanged);
    SetPingPeriodically(m_defaultFrequencyCheck);
}

void NetworkManager::OnLockChanged(bool isLocked) {
    // Once the last owner lets go, the default period comes back.
    SetPingPeriodically(isLocked ? m_pingFrequencyFeatureLock.Min() : m_defaultFrequencyCheck);
}

void NetworkManager::OnPingResult(bool success) {
    OnPingResultReceived->Raise(success);
    m_connected = success;
}

}  // namespace orvex::Systems
