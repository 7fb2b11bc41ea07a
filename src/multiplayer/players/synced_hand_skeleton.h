#pragma once

#include "player/hands/hand_skeleton.h"

namespace orvex {

/// The hand skeleton of another player's networked hand: its fingers follow the curls that the player sent, not a
/// controller of this device.
class SyncedHandSkeleton : public HandSkeleton {
    DECLARE_TYPE(SyncedHandSkeleton, HandSkeleton);

public:
    void UpdateFingerCurls(const FingerCurls& fingerCurls) { m_fingerCurls = fingerCurls; }
    bool GetFingerCurls(FingerCurls& curls) const override;

private:
    FingerCurls m_fingerCurls;
};

}  // namespace orvex
