#pragma once

#include "engine/animation/sequencer/sequence.h"
#include "gameplay/props/fruit_cannon.h"

namespace orvex {

/// A track of `FruitCannonClip`s, bound to a cannon.
class FruitCannonTrack : public SequenceTrack {
    DECLARE_TYPE(FruitCannonTrack, SequenceTrack);
};

/// A volley, which begins when the playhead enters the clip.
class FruitCannonClip : public SequenceClip {
    DECLARE_TYPE(FruitCannonClip, SequenceClip);

public:
    std::unique_ptr<ClipBehaviour> CreateBehaviour() override;

    std::vector<FruitCannon::ShotData> m_shots;
};

}  // namespace orvex
