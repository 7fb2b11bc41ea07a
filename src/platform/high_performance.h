#pragma once

#include "platform/provider_base.h"

namespace orvex {

/// Holds the headset's processor and graphics at their highest levels in `owner`'s name, or lets them go.
inline void HoldHighPerformance(const Entity& owner, bool hold) {
    using Platform::ProviderBase;
    if (!ProviderBase::Instance) return;
    for (auto* level :
         {&ProviderBase::Instance->HighPerformanceModeCPU, &ProviderBase::Instance->HighPerformanceModeGPU}) {
        hold ? level->Lock(&owner, ProviderBase::HighPerformanceType::High) : level->Release(&owner);
    }
}

}  // namespace orvex
