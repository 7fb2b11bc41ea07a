#pragma once

#include "engine/reflection/flags.h"

namespace orvex {

/// Flags, so that content can name a set of models.
enum class HeadsetModels {
    Unidentified = 1 << 1,
    Quest = 1 << 2,
    Quest2 = 1 << 3,
    Rift = 1 << 4,
    RiftS = 1 << 5,
    Vive = 1 << 6,
    ViveProMv = 1 << 7,
    VivePro2 = 1 << 8,
    HtcViveCosmos = 1 << 9,
    ViveElite = 1 << 10,
    HpReverbVirtualRealityHeadsetG20 = 1 << 11,
    Index = 1 << 12,
    PicoNeo3 = 1 << 13,
    Quest3 = 1 << 14,
};
FLAG_OPERATORS(HeadsetModels);

}  // namespace orvex
